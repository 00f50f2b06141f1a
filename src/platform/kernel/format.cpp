/*
 * Formats text in the manner of printf into a buffer taken to hold WSPRINTF_MAX characters.
 * wvsprintf walks the format once, gathers each conversion's flags, width and precision, and takes
 * the argument its type letter asks for; emitNumber makes digits and emit lays out padding, prefix
 * and body. Output passes through one Sink, which drops what does not fit and ends the text.
 */
#include "plat/text.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Output with a fixed capacity; characters past it are dropped.
class Sink {
public:
    Sink(char* out, size_t capacity) : out_(out), capacity_(capacity) {}
    void put(char c)
    {
        // One place stays free for the NUL that finish() writes: a capacity of 4 keeps 3
        // characters.
        if (used_ + 1 < capacity_)
            out_[used_++] = c;
    }
    void repeat(char c, int n)
    {
        // A count of zero or less writes nothing, so emit can pass its padding unchecked.
        for (; n > 0; --n)
            put(c);
    }
    bool full() const { return used_ + 1 >= capacity_; }
    int finish()
    {
        out_[used_] = 0;
        return static_cast<int>(used_);
    }

private:
    char* out_;
    size_t capacity_;
    size_t used_ = 0;
};

struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // -1: none
};

// Reads a width or precision: digits, or '*' taking the next int argument.
int readCount(const char*& f, va_list& args)
{
    if (*f == '*') {
        ++f;
        return va_arg(args, int);
    }
    // No digits give 0: "%d" has width 0, and "%.d" has precision 0.
    int n = 0;
    while (*f >= '0' && *f <= '9')
        n = n * 10 + (*f++ - '0');
    return n;
}

// Writes `body` (length n) padded to the width; `prefix` (sign or 0x) goes
// before any zero padding, `minDigits` zeros fill numbers up to a precision.
void emit(Sink& out, const Conversion& s, const char* prefix, const char* body, int n, int minDigits)
{
    int prefixLen = 0;
    while (prefix[prefixLen])
        ++prefixLen;
    // "%06d" of -42 has no precision: pad is 6 - 1 - 2 = 3 and turns into zeros after the sign,
    // "-00042". "%6.4d" has 2 zeros from its precision, which switches the zero flag off, and pad
    // 1 stays blank: " -0042".
    int zeros = minDigits > n ? minDigits - n : 0;
    int pad = s.width - prefixLen - zeros - n;
    if (pad > 0 && s.zero && !s.left && s.precision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!s.left)
        out.repeat(' ', pad);
    for (int i = 0; i < prefixLen; ++i)
        out.put(prefix[i]);
    out.repeat('0', zeros);
    for (int i = 0; i < n; ++i)
        out.put(body[i]);
    if (s.left)
        out.repeat(' ', pad);
}

void emitNumber(Sink& out, const Conversion& s, uint64_t magnitude, bool negative, unsigned base, bool upper,
                const char* hexPrefix)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Room for the 20 decimal digits of the largest 64-bit number.
    char buf[24];
    int n = 0;
    // "%.0d" of 0 prints no digit, as in C.
    if (magnitude != 0 || s.precision != 0) {
        // Division yields the lowest digit first, so 42 lands here as "24" and is turned round
        // into buf.
        char rev[24];
        int r = 0;
        do {
            rev[r++] = digits[magnitude % base];
            magnitude /= base;
        } while (magnitude);
        while (r)
            buf[n++] = rev[--r];
    }
    const char* prefix = negative ? "-" : hexPrefix;
    emit(out, s, prefix, buf, n, s.precision);
}

// Characters and texts pad with blanks only; a precision of a text is its
// greatest length, not a count of digits.
Conversion asText(Conversion s)
{
    s.zero = false;
    // The 's' case has already applied the precision to the length.
    s.precision = -1;
    return s;
}

} // namespace

int wvsprintf(LPSTR out, LPCSTR format, va_list argsIn)
{
    va_list args;
    // The caller's list stays where it was. The copy is also a true va_list: a parameter of that
    // type may have become a pointer, which readCount's reference could not bind to.
    va_copy(args, argsIn);
    Sink sink(out, WSPRINTF_MAX);
    const char* f = format;
    while (*f && !sink.full()) {
        if (*f != '%') {
            sink.put(*f++);
            continue;
        }
        ++f;
        Conversion s;
        // Flags come in any order and may repeat. A leading 0 is taken here, so "%08d" sets zero
        // and leaves 8 as the width.
        for (;; ++f) {
            if (*f == '-')
                s.left = true;
            else if (*f == '#')
                s.alternate = true;
            else if (*f == '0')
                s.zero = true;
            else
                break;
        }
        s.width = readCount(f, args);
        // A '*' width of -5 means left-aligned in 5 places, as in C.
        if (s.width < 0) {
            s.left = true;
            s.width = -s.width;
        }
        if (*f == '.') {
            ++f;
            s.precision = readCount(f, args);
            if (s.precision < 0)
                s.precision = -1;
        }
        char size = 0;
        // An 'l' is passed over without effect; only 'h' is asked about below.
        if (*f == 'l' || *f == 'h')
            size = *f++;
        char type = *f;
        // A format that ends inside a conversion, such as "50%", ends the output before it.
        if (!type)
            break;
        ++f;
        switch (type) {
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            emit(sink, asText(s), "", &c, 1, 0);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            int n = 0;
            while (text[n] && (s.precision < 0 || n < s.precision))
                ++n;
            emit(sink, asText(s), "", text, n, 0);
            break;
        }
        case 'd':
        case 'i': {
            // With 'h' only the low 16 bits count: 70000 prints as 4464.
            int32_t v = size == 'h' ? static_cast<int16_t>(va_arg(args, int)) : static_cast<int32_t>(va_arg(args, int));
            // Widened before negating, because 2147483648, the magnitude of the lowest int32_t,
            // does not fit 32 bits.
            uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
            emitNumber(sink, s, magnitude, v < 0, 10, false, "");
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint32_t v = size == 'h' ? static_cast<uint16_t>(va_arg(args, unsigned))
                                     : static_cast<uint32_t>(va_arg(args, unsigned));
            const char* prefix = "";
            // Zero gets no prefix even with '#', as in C.
            if (type != 'u' && s.alternate && v != 0)
                prefix = type == 'x' ? "0x" : "0X";
            emitNumber(sink, s, v, false, type == 'u' ? 10 : 16, type == 'X', prefix);
            break;
        }
        case 'p': {
            Conversion pointer = s;
            // Fills with zeros to the pointer's full size, 16 digits where it has 8 bytes; a
            // greater width adds blanks.
            pointer.precision = static_cast<int>(2 * sizeof(void*));
            emitNumber(sink, pointer, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, 16, true, "");
            break;
        }
        // An unknown letter prints itself and takes no argument; "%%" becomes '%' this way.
        default:
            sink.put(type);
            break;
        }
    }
    va_end(args);
    return sink.finish();
}

int wsprintf(LPSTR out, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wvsprintf(out, format, args);
    va_end(args);
    return n;
}
