#include "dxrbahtp.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "objs/kwbctype.h"
#include "plat/kernel.h"
#include "plat/timezone.h"

// ---- Encodings ----

namespace {

const char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a hexadecimal digit, or -1.
int hexValue(char c)
{
    if (!kwb_isxdigit(static_cast<unsigned char>(c)))
        return -1;
    return kwb_isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

int base64Value(char c)
{
    const char* at = c != '\0' ? std::strchr(base64Alphabet, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - base64Alphabet) : 0;
}

} // namespace

char* base64Encode(const char* text, char* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    char* o = out;
    for (size_t i = 0; i < length; i += 3) {
        size_t left = length - i;
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        if (left > 1)
            group |= static_cast<uint32_t>(in[i + 1]) << 8;
        if (left > 2)
            group |= in[i + 2];
        *o++ = base64Alphabet[group >> 18 & 0x3F];
        *o++ = base64Alphabet[group >> 12 & 0x3F];
        *o++ = left > 1 ? base64Alphabet[group >> 6 & 0x3F] : '=';
        *o++ = left > 2 ? base64Alphabet[group & 0x3F] : '=';
    }
    *o = '\0';
    return out;
}

char* base64Decode(const char* text, char* out)
{
    char* o = out;
    uint32_t group = 0;
    int characters = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        group = group << 6 | static_cast<uint32_t>(base64Value(*p));
        if (++characters < 4)
            continue;
        for (int shift = 16; shift >= 0; shift -= 8) {
            char byte = static_cast<char>(group >> shift & 0xFF);
            if (byte == '\0')
                break;
            *o++ = byte;
        }
        group = 0;
        characters = 0;
    }
    *o = '\0';
    return out;
}

int urlDecode(char* text)
{
    size_t length = std::strlen(text);
    size_t w = 0;
    for (size_t r = 0; r < length; ++r) {
        char c = text[r];
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && r + 2 < length) {
            int high = hexValue(text[r + 1]);
            int low = hexValue(text[r + 2]);
            if (high >= 0 && low >= 0) {
                c = static_cast<char>(high << 4 | low);
                r += 2;
            }
        }
        text[w++] = c;
    }
    text[w] = '\0';
    return 0;
}

int urlEncode(char* text, int size)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char* p = text; *p != '\0'; ++p) {
        char c = *p;
        if (kwb_isalnum(static_cast<unsigned char>(c)) || std::strchr("*_-.@", c) != nullptr) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0xF];
        }
    }
    if (size < 1)
        return 1;
    auto room = static_cast<size_t>(size);
    bool cut = encoded.size() >= room;
    if (cut)
        encoded.resize(room - 1);
    std::memcpy(text, encoded.c_str(), encoded.size() + 1);
    return cut ? 1 : 0;
}

// ---- HTTP dates ----

namespace {

const char* const weekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

char* formatHttpDate(time_t time, char* out)
{
    struct tm utc;
    if (::gmtime_r(&time, &utc) == nullptr) {
        out[0] = '\0';
        return out;
    }
    std::snprintf(out, httpDateSize, "%s, %02u %s %04u %02u:%02u:%02u GMT", weekdayNames[utc.tm_wday],
                  static_cast<unsigned>(utc.tm_mday) % 100, monthNames[utc.tm_mon],
                  static_cast<unsigned>(utc.tm_year + 1900) % 10000, static_cast<unsigned>(utc.tm_hour) % 100,
                  static_cast<unsigned>(utc.tm_min) % 100, static_cast<unsigned>(utc.tm_sec) % 100);
    return out;
}

int32_t localUtcOffset()
{
    TIME_ZONE_INFORMATION tz;
    bool daylight = GetTimeZoneInformation(&tz) == TIME_ZONE_ID_DAYLIGHT;
    return -tz.Bias * 60 + (daylight ? 3600 : 0);
}

// ---- Time stamps ----

namespace {

std::atomic<int32_t> g_liveTimestamps{0};

// The clock value of 1970-01-01 00:00:00 UTC.
constexpr uint64_t todOf1970 = 0x7D91048BCA000000ull;

// The fields are in range; the modulo only shows the compiler their width.
void formatStamp(char* out, unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                 unsigned second)
{
    std::snprintf(out, 15, "%04u%02u%02u%02u%02u%02u", year % 10000, month % 100, day % 100, hour % 100,
                  minute % 100, second % 100);
}

// A valid time stamp text: 14 digits within the ranges the stamps cover.
bool isValidStamp(const char* text)
{
    for (int i = 0; i < 14; ++i) {
        if (!kwb_isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    struct Field {
        int offset, length;
        const char* low;
        const char* high;
    };
    static const Field fields[] = {
        {0, 4, "1970", "2099"}, {4, 2, "00", "12"}, {6, 2, "00", "31"},
        {8, 2, "00", "23"},     {10, 2, "00", "59"}, {12, 2, "00", "59"},
    };
    for (const Field& f : fields) {
        if (std::strncmp(text + f.offset, f.low, f.length) < 0 || std::strncmp(text + f.offset, f.high, f.length) > 0)
            return false;
    }
    return true;
}

int fieldOf(const char* text, int offset, int length)
{
    int value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 10 + (text[offset + i] - '0');
    return value;
}

} // namespace

Timestamp::Timestamp(Now) : seconds_(0), microseconds_(0)
{
    ++g_liveTimestamps;
    SYSTEMTIME local;
    GetLocalTime(&local);
    formatStamp(text_, local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
    secondsFromText();
    microseconds_ = local.wMilliseconds * 1000;
}

Timestamp::Timestamp(Tod clock) : microseconds_(0)
{
    ++g_liveTimestamps;
    int64_t sinceEpoch = static_cast<int64_t>(clock.value - todOf1970) >> 12;
    seconds_ = static_cast<int32_t>(sinceEpoch / 1000000);
    microseconds_ = static_cast<int32_t>(sinceEpoch % 1000000);
    textFromSeconds();
}

Timestamp::Timestamp(const char* text) : seconds_(0), microseconds_(0)
{
    ++g_liveTimestamps;
    size_t length = strnlen(text, 14);
    if (length == 14 && isValidStamp(text)) {
        std::memcpy(text_, text, 14);
        text_[14] = '\0';
    } else {
        std::memcpy(text_, "20401231000000", 15);
    }
    secondsFromText();
}

Timestamp::Timestamp(int32_t seconds) : seconds_(seconds), microseconds_(0)
{
    ++g_liveTimestamps;
    textFromSeconds();
}

Timestamp::Timestamp(const Timestamp& other) : seconds_(other.seconds_), microseconds_(other.microseconds_)
{
    ++g_liveTimestamps;
    std::memcpy(text_, other.text_, sizeof text_);
}

Timestamp& Timestamp::operator=(const Timestamp& other)
{
    std::memcpy(text_, other.text_, sizeof text_);
    seconds_ = other.seconds_;
    microseconds_ = other.microseconds_;
    return *this;
}

Timestamp::~Timestamp()
{
    --g_liveTimestamps;
}

int32_t Timestamp::liveCount()
{
    return g_liveTimestamps.load();
}

Timestamp Timestamp::operator+(const Timestamp& other) const
{
    Timestamp sum(*this);
    sum += other;
    return sum;
}

Timestamp& Timestamp::operator+=(const Timestamp& other)
{
    seconds_ += other.seconds_;
    microseconds_ += other.microseconds_;
    if (microseconds_ > 999999) {
        microseconds_ -= 1000000;
        ++seconds_;
    }
    textFromSeconds();
    return *this;
}

Timestamp Timestamp::operator-(const Timestamp& other) const
{
    Timestamp difference(*this);
    difference -= other;
    return difference;
}

Timestamp& Timestamp::operator-=(const Timestamp& other)
{
    seconds_ -= other.seconds_;
    microseconds_ -= other.microseconds_;
    if (microseconds_ < 0) {
        microseconds_ += 1000000;
        --seconds_;
    }
    textFromSeconds();
    return *this;
}

bool Timestamp::operator==(const Timestamp& other) const
{
    return seconds_ == other.seconds_ && microseconds_ == other.microseconds_;
}

bool Timestamp::operator>=(const Timestamp& other) const
{
    return seconds_ != other.seconds_ ? seconds_ > other.seconds_ : microseconds_ >= other.microseconds_;
}

bool Timestamp::operator<=(const Timestamp& other) const
{
    return other >= *this;
}

void Timestamp::textFromSeconds()
{
    time_t t = seconds_;
    struct tm utc;
    if (::gmtime_r(&t, &utc) == nullptr) {
        std::memcpy(text_, "19700101000000", 15);
        return;
    }
    formatStamp(text_, static_cast<unsigned>(utc.tm_year + 1900), static_cast<unsigned>(utc.tm_mon + 1),
                static_cast<unsigned>(utc.tm_mday), static_cast<unsigned>(utc.tm_hour),
                static_cast<unsigned>(utc.tm_min), static_cast<unsigned>(utc.tm_sec));
}

void Timestamp::secondsFromText()
{
    // timegm normalises out-of-range fields (month 00, day 00) as mktime does.
    struct tm utc = {};
    utc.tm_year = fieldOf(text_, 0, 4) - 1900;
    utc.tm_mon = fieldOf(text_, 4, 2) - 1;
    utc.tm_mday = fieldOf(text_, 6, 2);
    utc.tm_hour = fieldOf(text_, 8, 2);
    utc.tm_min = fieldOf(text_, 10, 2);
    utc.tm_sec = fieldOf(text_, 12, 2);
    time_t seconds = ::timegm(&utc);
    seconds_ = seconds >= INT32_MIN && seconds <= INT32_MAX ? static_cast<int32_t>(seconds) : -1;
}
