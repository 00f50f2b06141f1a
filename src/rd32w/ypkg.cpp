/*
 * Holds a package as a header and a chain of body segments, which copies of a t_ypkg share instead
 * of duplicating. The copies form a list from head_ along next_; a changed chain is passed to the
 * whole list, and the last copy destroyed frees the memory. exp writes the magic into the header,
 * so setChecksum has to come after it and after any other header change.
 */
#include "ypkg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char moduleText[] = "ypkg.cpp 1.0";

void copyText(char (&to)[t_yx::textSize], const char* from)
{
    std::snprintf(to, sizeof to, "%s", from ? from : "");
}

t_dseg* newSegment(uint8_t* bytes, bool owned, uint32_t length)
{
    auto* seg = static_cast<t_dseg*>(palloc(sizeof(t_dseg)));
    seg->bytes = bytes;
    seg->owned = owned;
    seg->length = length;
    seg->next = nullptr;
    return seg;
}

t_dseg* newOwnedSegment(uint32_t length)
{
    uint8_t* bytes = length ? static_cast<uint8_t*>(palloc(length)) : nullptr;
    // The bytes have no owner until the segment exists, so a failed second allocation must free
    // them here.
    try {
        return newSegment(bytes, true, length);
    } catch (...) {
        std::free(bytes);
        throw;
    }
}

void freeSegment(t_dseg* seg)
{
    if (seg->owned)
        std::free(seg->bytes);
    std::free(seg);
}

uint8_t headerSum(const uint8_t* header)
{
    unsigned sum = 0;
    for (uint32_t i = 0; i < t_yhdr::size; ++i)
        sum += header[i];
    return static_cast<uint8_t>(sum);
}

} // namespace

t_yx::t_yx(int32_t code_, const char* function_, const char* file_, int32_t line_, const char* module_,
           const char* format, ...)
    : code(code_), line(line_)
{
    copyText(function, function_);
    copyText(file, file_);
    copyText(module, module_);
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
}

void* palloc(size_t size)
{
    // Zeroed memory, to be released with std::free. At least one byte is asked for, so that null
    // can only mean failure, even for size 0.
    void* p = std::calloc(1, size ? size : 1);
    if (!p)
        throw t_yx(t_yx::noMemory, "palloc", __FILE__, __LINE__, moduleText, "memory allocation failure (%u bytes)",
                   static_cast<unsigned>(size));
    return p;
}

t_ypkg::t_ypkg(uint32_t bodySize)
    : length_(bodySize), header_(static_cast<uint8_t*>(palloc(t_yhdr::size))), first_(nullptr), head_(this),
      next_(nullptr), state_(raw)
{
    // The destructor does not run for a constructor that throws, so the header is freed here.
    try {
        first_ = newOwnedSegment(bodySize);
    } catch (...) {
        std::free(header_);
        throw;
    }
    setTotalLength(bodySize + t_yhdr::size);
}

t_ypkg::t_ypkg(t_ypkg& other)
    : length_(other.length_), header_(other.header_), first_(other.first_), head_(other.head_), next_(other.next_),
      state_(other.state_)
{
    // Links the new copy in right behind other, which is why other is not const: with A and B in
    // the list, copying A to C gives A, C, B.
    other.next_ = this;
}

t_ypkg::~t_ypkg() noexcept(false)
{
    t_ypkg* before = nullptr;
    t_ypkg* v = head_;
    while (v && v != this) {
        before = v;
        v = v->next_;
    }
    if (!v)
        throw t_yx(t_yx::inconsistent, "t_ypkg::~t_ypkg", __FILE__, __LINE__, moduleText,
                   "(can't happen:) list of t_pkg objects is inconsistent");
    if (before) {
        before->next_ = next_;
        return;
    }
    // The head goes while others remain: the next one becomes head, and all of them have to learn
    // it, or their next walk would start at a destroyed object.
    if (next_) {
        for (t_ypkg* w = next_; w; w = w->next_)
            w->head_ = next_;
        return;
    }
    // No other copy is left, so chain and header go; bytes taken in by append belong to the caller
    // and are not freed.
    for (t_dseg* seg = first_; seg;) {
        t_dseg* next = seg->next;
        freeSegment(seg);
        seg = next;
    }
    std::free(header_);
}

uint8_t* t_ypkg::byteAt(uint32_t i)
{
    for (t_dseg* seg = first_; seg; seg = seg->next) {
        if (i < seg->length)
            return seg->bytes + i;
        // With segments of 4 and 10 bytes, index 6 becomes 2 in the second one; index 14 runs off
        // the chain and gives null.
        i -= seg->length;
    }
    return nullptr;
}

uint8_t* t_ypkg::contiguous(uint32_t n) const
{
    t_dseg* seg = first_;
    while (seg && seg->length == 0)
        seg = seg->next;
    if (!seg)
        return nullptr;
    return seg->length >= n ? seg->bytes : nullptr;
}

uint32_t t_ypkg::receivedLength() const
{
    const uint32_t total = getTotalLength();
    // A total below the header size would wrap around in the unsigned subtraction, so it counts as
    // an empty body.
    return total < t_yhdr::size ? 0 : total - t_yhdr::size;
}

void t_ypkg::setStateAll(State s)
{
    for (t_ypkg* v = head_; v; v = v->next_)
        v->state_ = s;
}

void t_ypkg::setFirstAll(t_dseg* first, uint32_t length)
{
    for (t_ypkg* v = head_; v; v = v->next_) {
        v->first_ = first;
        v->length_ = length;
    }
}

void t_ypkg::exp()
{
    if (state_ == exported)
        return;
    std::memcpy(header_ + t_yhdr::offMagic, t_yhdr::magic, sizeof t_yhdr::magic);
    setStateAll(exported);
}

int32_t t_ypkg::checkHeader() const
{
    if (std::memcmp(header_ + t_yhdr::offMagic, t_yhdr::magic, sizeof t_yhdr::magic) != 0)
        return impMagic;
    if (headerSum(header_) != 0)
        return impChecksum;
    return 0;
}

int32_t t_ypkg::imp()
{
    if (const int32_t rc = checkHeader())
        return rc;
    markImported();
    return 0;
}

void t_ypkg::setChecksum()
{
    put(t_yhdr::offChecksum, 0);
    // Brings the header sum to 0 modulo 256, as checkHeader expects: other bytes adding up to 1000
    // leave 232, so 24 is stored. The field is zeroed first so that an old checksum does not
    // count.
    put(t_yhdr::offChecksum, static_cast<uint8_t>(256 - headerSum(header_)));
}

void t_ypkg::setHeader(const uint8_t* bytes)
{
    std::memcpy(header_, bytes, t_yhdr::size);
    state_ = exported;
}

void t_ypkg::reserve(uint32_t n)
{
    t_dseg* firstFull = first_;
    while (firstFull && firstFull->length == 0)
        firstFull = firstFull->next;
    if (firstFull && firstFull->length >= n)
        return;
    // Allocated before anything is freed, so a failure leaves the package as it was. Owned
    // segments are then dropped with their contents, and appended ones keep their order behind the
    // new one: 20 owned and 50 appended bytes with n of 30 give a length of 80.
    t_dseg* front = newOwnedSegment(n);
    uint32_t removed = 0;
    t_dseg** tail = &front->next;
    for (t_dseg* seg = first_; seg;) {
        t_dseg* next = seg->next;
        if (seg->owned) {
            removed += seg->length;
            freeSegment(seg);
        } else {
            *tail = seg;
            tail = &seg->next;
        }
        seg = next;
    }
    *tail = nullptr;
    setFirstAll(front, length_ - removed + n);
    setTotalLength(length_ + t_yhdr::size);
}

void t_ypkg::append(void* bytes, uint32_t n)
{
    // The bytes are not copied and must stay valid as long as any copy of the package uses them.
    t_dseg* seg = newSegment(static_cast<uint8_t*>(bytes), false, n);
    t_dseg** tail = &first_;
    while (*tail)
        tail = &(*tail)->next;
    *tail = seg;
    // If the chain was empty, only this copy's first_ has been set so far; the others get it here.
    setFirstAll(first_, length_ + n);
    setTotalLength(length_ + t_yhdr::size);
}

int t_ypkg::forEachSegment(SegmentFn fn, void* context, uint32_t n)
{
    for (t_dseg* seg = first_; seg && n; seg = seg->next) {
        if (seg->length == 0)
            continue;
        // Segments of 10 and 30 bytes with n of 25 give calls for 10 and 15 bytes; a chain shorter
        // than n still ends with 0.
        const uint32_t count = seg->length < n ? seg->length : n;
        if (const int rc = fn(context, seg->bytes, count))
            return rc;
        n -= count;
    }
    return 0;
}

const char* t_ypkg::impText(int32_t code)
{
    switch (code) {
    case 0:
        return "OK";
    case impNoData:
        return "c_imp_no_data";
    case impMagic:
        return "c_imp_magic";
    case impChecksum:
        return "c_imp_chksum";
    }
    // The transport runs on one thread; the text lives until the next call.
    static char number[16];
    std::snprintf(number, sizeof number, "%d", code);
    return number;
}
