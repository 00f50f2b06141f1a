// The HTTP layer of the performance client: encodings, HTTP dates and time
// stamps.
#pragma once

#include <cstdint>
#include <ctime>

// Base64 of the NUL-terminated `text` into `out`, which holds four
// characters per started group of three bytes plus the NUL. Returns `out`.
char* base64Encode(const char* text, char* out);
// The reverse; a zero byte ends what a group appends, and characters that
// do not complete a group of four are dropped. Returns `out`.
char* base64Decode(const char* text, char* out);
// Decodes "+" and "%xx" in place; a "%" without two hexadecimal digits
// after it stays. Returns 0.
int urlDecode(char* text);
// Encodes in place within `size` bytes; 1 when the encoded text had to be
// cut to fit, else 0.
int urlEncode(char* text, int size);

// Length of an RFC 1123 date and the room for it with its NUL.
constexpr int httpDateLength = 29;
constexpr int httpDateSize = httpDateLength + 1;
// "ddd, dd mmm yyyy hh:mm:ss GMT" of `time` taken as UTC. Returns `out`.
char* formatHttpDate(time_t time, char* out);

// The local zone's offset from UTC in seconds east, daylight time included.
int32_t localUtcOffset();

// A date and time as a 14-digit text (UTC), as seconds since 1970 and as
// microseconds within the second. The seconds are 32 bits: a text after
// 2038-01-19 03:14:07 gives -1, as the 32-bit clock of the original did.
class Timestamp {
public:
    struct Now {};
    static constexpr Now now{};
    // A mainframe time-of-day clock value (bit 51 is a microsecond, epoch
    // 1900).
    struct Tod {
        uint64_t value;
    };

    // The local date and time of the clock; its seconds read that local
    // text as if it were UTC.
    explicit Timestamp(Now);
    explicit Timestamp(Tod clock);
    // From "yyyymmddhhmmss"; an invalid text gives "20401231000000".
    explicit Timestamp(const char* text);
    explicit Timestamp(int32_t seconds);
    Timestamp(const Timestamp& other);
    Timestamp& operator=(const Timestamp& other);
    ~Timestamp();

    Timestamp operator+(const Timestamp& other) const;
    Timestamp& operator+=(const Timestamp& other);
    Timestamp operator-(const Timestamp& other) const;
    Timestamp& operator-=(const Timestamp& other);
    bool operator==(const Timestamp& other) const;
    bool operator>=(const Timestamp& other) const;
    bool operator<=(const Timestamp& other) const;

    const char* getText() const { return text_; }
    int32_t getSeconds() const { return seconds_; }
    int32_t getMicroseconds() const { return microseconds_; }

    // Number of Timestamp objects alive in the process.
    static int32_t liveCount();

private:
    void textFromSeconds();
    void secondsFromText();

    char text_[15];
    int32_t seconds_;
    int32_t microseconds_;
};
