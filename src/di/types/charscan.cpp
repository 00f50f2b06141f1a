/*
 * Splits a file into tokens through a single Scanner that the charscan functions share. The
 * scanner holds one character of look-ahead in current_: advance() loads it, the class table says
 * what kind it is, and next() picks the token rule from it. A pushed-back token is delivered
 * before anything more is read from the file. A file must be opened before tokens can come;
 * without one, next() gives the empty token.
 */
#include "charscan.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "objs/fatal.h"

namespace {

enum class CharClass : uint8_t { Other, Letter, Digit, HexLetter, Blank, LineEnd, Comment, Quote };

constexpr int END = EOF;

// Indexed by the character code read unsigned: codes of 0x80 and above are
// "other" like every character the files do not use.
constexpr std::array<CharClass, 256> makeClasses()
{
    // Value initialization sets all entries to Other, which works because Other is the enumerator
    // with value 0.
    std::array<CharClass, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = CharClass::Letter;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = CharClass::Letter;
    // These loops must follow the letter loops, as they overwrite a to f and A to F with the class
    // that can be read either way.
    for (int c = 'a'; c <= 'f'; ++c)
        classes[c] = CharClass::HexLetter;
    for (int c = 'A'; c <= 'F'; ++c)
        classes[c] = CharClass::HexLetter;
    classes['_'] = CharClass::Letter;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = CharClass::Digit;
    classes[' '] = classes['\t'] = classes['\f'] = classes[14] = CharClass::Blank;
    classes['\n'] = CharClass::LineEnd;
    classes['!'] = CharClass::Comment;
    classes['\''] = classes['"'] = CharClass::Quote;
    return classes;
}

constexpr std::array<CharClass, 256> CLASSES = makeClasses();

class Scanner {
public:
    ~Scanner() { close(); }

    bool open(const char* path)
    {
        // Closing first also drops a pushed-back token and a pending hexadecimal mode, so nothing
        // of the former file reaches the new one, and a failed open leaves the scanner closed.
        close();
        file_ = std::fopen(path, "rb");
        if (file_ == nullptr)
            return false;
        line_ = 1;
        // Loads the look-ahead, which next() expects to be in place already.
        advance();
        return true;
    }

    void close()
    {
        if (file_ != nullptr)
            std::fclose(file_);
        file_ = nullptr;
        pushed_.reset();
        hex_ = false;
        // With END as look-ahead, next() does not touch the null file_. The line number is kept,
        // so it can still be asked for after closing.
        current_ = END;
    }

    int32_t next(char* buffer, int32_t size)
    {
        LOCALASSERT(size > 0);
        buffer[0] = '\0';
        if (pushed_) {
            std::string token = std::move(*pushed_);
            pushed_.reset();
            return put(token, buffer, size);
        }
        // The mode is taken and cleared before reading, so it covers this one token however the
        // read ends.
        const bool hex = hex_;
        hex_ = false;
        skipSpace();
        std::string token;
        int32_t result = CHARSCAN_OK;
        if (current_ == END) {
            // The empty token.
        } else if (isLetter(current_, hex)) {
            // Only the first character is judged by the mode. In hexadecimal mode "FFG" starts as
            // a number and gives "FF", then "G"; without it "1F" gives "1", then "F".
            while (current_ != END && (isLetter(current_, false) || isDigit(current_, false)) && fits(token, size))
                take(token);
        } else if (isDigit(current_, hex)) {
            while (current_ != END && isDigit(current_, hex) && fits(token, size))
                take(token);
        } else if (classOf(current_) == CharClass::Quote) {
            const int quote = current_;
            take(token);
            // The line end is left unread, so that skipSpace counts it when the next token is
            // read.
            while (current_ != END && current_ != quote && classOf(current_) != CharClass::LineEnd && fits(token, size))
                take(token);
            // When the loop stopped for lack of room neither branch applies, and the length test
            // below reports the token as too long.
            if (current_ == quote && fits(token, size))
                take(token);
            else if (fits(token, size))
                result = CHARSCAN_INVALID_SEQUENCE;
        } else if (current_ == '\0') {
            // Not a token a zero-terminated text can hold: refused rather
            // than read as the end of the file.
            advance();
            result = CHARSCAN_INVALID_SEQUENCE;
        } else {
            take(token);
        }
        // A token may grow to size characters, one more than the buffer can hold, and that marks
        // it as too long: with size 4, "abc" passes and "abcd" fails. The buffer then stays empty,
        // and the unread rest of the word would come as the next token.
        if (!fits(token, size) || put(token, buffer, size) != CHARSCAN_OK)
            return CHARSCAN_TOO_LONG;
        return result;
    }

    void pushBack(const char* token) { pushed_ = token; }

    void expectHex()
    {
        LOCALASSERT(!pushed_);
        hex_ = true;
    }

    int32_t line() const { return line_; }

    // The text of the current line, read again from the start of the file.
    void lineText(char* text, int32_t size) const
    {
        LOCALASSERT(size > 0);
        text[0] = '\0';
        if (file_ == nullptr)
            return;
        // The position is put back at the end, so the scan goes on where it was; the look-ahead is
        // kept in current_ and needs no second read. A character returned by ungetc is lost on
        // rewinding, but in a binary stream ftell already counts it as unread.
        const long kept = std::ftell(file_);
        std::rewind(file_);
        int32_t line = 1;
        int32_t length = 0;
        for (int c = std::fgetc(file_); c != END; c = std::fgetc(file_)) {
            if (c == '\n') {
                if (line == line_)
                    break;
                ++line;
                continue;
            }
            // Characters beyond size - 1 are skipped, not stored, while the loop runs on to the
            // line end.
            if (line == line_ && c != '\r' && length < size - 1)
                text[length++] = static_cast<char>(c);
        }
        text[length] = '\0';
        std::fseek(file_, kept, SEEK_SET);
    }

private:
    static CharClass classOf(int c) { return c == END ? CharClass::Other : CLASSES[static_cast<unsigned char>(c)]; }
    static bool isLetter(int c, bool hex)
    {
        const CharClass k = classOf(c);
        return k == CharClass::Letter || (k == CharClass::HexLetter && !hex);
    }
    static bool isDigit(int c, bool hex)
    {
        const CharClass k = classOf(c);
        return k == CharClass::Digit || (k == CharClass::HexLetter && hex);
    }
    // Room for one more character and the terminating zero.
    static bool fits(const std::string& token, int32_t size) { return static_cast<int32_t>(token.size()) < size; }

    static int32_t put(const std::string& token, char* buffer, int32_t size)
    {
        if (static_cast<int32_t>(token.size()) >= size)
            return CHARSCAN_TOO_LONG;
        token.copy(buffer, token.size());
        buffer[token.size()] = '\0';
        return CHARSCAN_OK;
    }

    // The next character; a carriage return right before a line feed is dropped.
    void advance()
    {
        current_ = std::fgetc(file_);
        if (current_ == '\r') {
            // A lone carriage return stays a character of its own, so the one read after it goes
            // back to the stream: CR LF gives LF, CR "x" gives CR and then "x".
            const int after = std::fgetc(file_);
            if (after == '\n')
                current_ = after;
            else if (after != END)
                std::ungetc(after, file_);
        }
    }

    void take(std::string& token)
    {
        token.push_back(static_cast<char>(current_));
        advance();
    }

    void skipSpace()
    {
        for (;;) {
            const CharClass k = classOf(current_);
            if (current_ == END)
                return;
            if (k == CharClass::LineEnd) {
                // Lines are counted when the line end is skipped, not when it becomes the
                // look-ahead, so after a token the number is still that of the token's line.
                ++line_;
                advance();
            } else if (k == CharClass::Blank) {
                advance();
            } else if (k == CharClass::Comment) {
                // Stops in front of the line end, which the next round then counts.
                while (current_ != END && classOf(current_) != CharClass::LineEnd)
                    advance();
            } else {
                return;
            }
        }
    }

    std::FILE* file_ = nullptr;
    int current_ = END;
    int32_t line_ = 0;
    std::optional<std::string> pushed_;
    bool hex_ = false;
};

Scanner& scanner()
{
    static Scanner s;
    return s;
}

} // namespace

int32_t charscan_open(const char* path)
{
    return scanner().open(path) ? CHARSCAN_OK : CHARSCAN_CANNOT_OPEN;
}

void charscan_close()
{
    scanner().close();
}

int32_t charscan_nextToken(char* buffer, int32_t size)
{
    return scanner().next(buffer, size);
}

void charscan_pushBack(const char* token)
{
    scanner().pushBack(token);
}

void charscan_expectHex()
{
    scanner().expectHex();
}

void charscan_currentLine(int32_t* line, char* text, int32_t size)
{
    *line = scanner().line();
    scanner().lineText(text, size);
}
