/*
 * Builds, sends, receives and takes apart HTTP messages over a Socket, and holds the encodings,
 * dates and time stamps that go with them. On the way out, addHeader gathers lines in one
 * character buffer reached through offsets, and sendRequest or sendResponse adds the standard
 * lines and passes a start line to sendMessage. On the way in, receiveRequest and receiveResponse
 * go through recvRequestResponse, which resets the object, reads the header, has the derived class
 * parse the start line and then reads the content. An object holds one message at a time, and
 * reset ends it. The role given at construction decides which calls throw.
 */
#include "dxrbahtp.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dxrbaurl.h"
#include "dxrutil.h"
#include "iexception.h"
#include "inetaddress.h"
#include "nbstr.h"
#include "socket.h"
#include "socketimpl.h"

#include "objs/kwbctype.h"
#include "plat/clock.h"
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
    // Setting bit 0x20 folds upper case onto lower case, so 'B' becomes 'b' and gives 1 + 10 = 11.
    // This holds only for hexadecimal digits, which is why the check comes first.
    return kwb_isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A character outside the alphabet, '=' among them, counts as 0. The NUL is tested first because
// strchr would find the alphabet's own terminator and give 64.
int base64Value(char c)
{
    const char* at = c != '\0' ? std::strchr(base64Alphabet, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - base64Alphabet) : 0;
}

} // namespace

// Turns three bytes into four characters and pads a short last group with '='. So "Man" gives
// "TWFu" and "M" gives "TQ==". The caller provides out with room for four characters per started
// group of three, and the NUL.
char* base64Encode(const char* text, char* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    char* o = out;
    for (size_t i = 0; i < length; i += 3) {
        size_t left = length - i;
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        // Bytes the last group lacks stay zero bits in group; the test of left also keeps the loop
        // from reading past the text.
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

// Works on whole groups of four characters; one to three characters left at the end give nothing.
// Since at most three bytes are written after four are read, out may be the same buffer as text.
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
            // Padding decodes to zero bytes, so the first zero byte ends the group's output:
            // "TQ==" makes the group 0x4D0000, which writes 'M' and stops.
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

// Decodes in place: the write index never passes the read index, since an escape shrinks from
// three characters to one. The result is 0 in every case.
int urlDecode(char* text)
{
    size_t length = std::strlen(text);
    size_t w = 0;
    for (size_t r = 0; r < length; ++r) {
        char c = text[r];
        if (c == '+') {
            // An escape needs both its digits inside the text. An incomplete or malformed one such
            // as "%4" or "%zz" is kept as it stands.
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

// Letters, digits and the characters in kept pass unchanged. A blank becomes the character blank,
// or "%20" when that is NUL; the rest becomes % and two upper-case digits. With kept empty and
// blank '+', "a b/" gives "a+b%2F".
std::string percentEncoded(const char* text, const char* kept, char blank)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char* p = text; *p != '\0'; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        if (kwb_isalnum(byte) || std::strchr(kept, *p) != nullptr) {
            encoded += *p;
        } else if (*p == ' ' && blank != '\0') {
            encoded += blank;
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0xF];
        }
    }
    return encoded;
}

// Encodes in place, with size as the whole capacity of text, NUL included. The encoded text is
// built apart first because it can be three times as long as its source. A result of 1 means that
// it did not fit: "a b&" encodes to "a+b%26", which needs a size of 7.
int urlEncode(char* text, int size)
{
    std::string encoded = percentEncoded(text, "*_-.@", '+');
    // With no room even for the NUL, text is left untouched.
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
// Indexed by tm_mon when a date is written and searched by sortableDate when one is read, so the
// order has to stay January to December.
const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Writes the fixed-width form "Sun, 06 Nov 1994 08:49:37 GMT", and out must hold httpDateSize
// bytes. compareHttpDates and setCookie rely on the positions of its parts. A time gmtime_r cannot
// convert gives an empty text.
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

namespace {

// "yyyyMMddhh:mm:ss" with the month as 00 to 11 (12 for none), blanks as 0.
std::string sortableDate(const char* date)
{
    int month = 0;
    while (month < 12 && nbstr_compareNoCase(date + 8, monthNames[month], 3) != 0)
        ++month;
    char text[32];
    // The parts sit at fixed offsets: day at 5, month at 8, year at 12, time at 17. "Sun, 06 Nov
    // 1994 08:49:37 GMT" becomes "1994100608:49:37", with November as 10, so that plain text order
    // is time order.
    std::snprintf(text, sizeof text, "%.4s%02d%.2s%.8s", date + 12, month, date + 5, date + 17);
    // A day written with a leading blank, " 6", then sorts the same as "06".
    nbstr_translate(text, "0", " ");
    return text;
}

} // namespace

// Gives -1, 0 or 1, or -999 when either text is shorter than 26 characters and its parts could not
// be picked out. A caller has to test for -999 before it goes by the sign. The zone at the end is
// not looked at.
int compareHttpDates(const char* first, const char* second)
{
    if (strnlen(first, 26) < 26 || strnlen(second, 26) < 26)
        return -999;
    int order = sortableDate(first).compare(sortableDate(second));
    return (order > 0) - (order < 0);
}

int32_t localUtcOffset()
{
    TIME_ZONE_INFORMATION tz;
    bool daylight = GetTimeZoneInformation(&tz) == TIME_ZONE_ID_DAYLIGHT;
    // Bias is the minutes to add to local time to get UTC, so its negative is the offset east of
    // it. A Bias of 300 gives -18000 seconds, or -14400 while daylight time is on, which counts as
    // one hour.
    return -tz.Bias * 60 + (daylight ? 3600 : 0);
}

// ---- Time stamps ----

namespace {

// Each constructor adds one and the destructor takes one away; assignment leaves the count alone,
// as it makes no object.
std::atomic<int32_t> g_liveTimestamps{0};

// The clock value of 1970-01-01 00:00:00 UTC.
constexpr uint64_t todOf1970 = 0x7D91048BCA000000ull;

// The fields are in range; the modulo only shows the compiler their width.
void formatStamp(char* out, unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                 unsigned second)
{
    // 15 bytes are the 14 digits and the NUL, the size that out must have.
    std::snprintf(out, 15, "%04u%02u%02u%02u%02u%02u", year % 10000, month % 100, day % 100, hour % 100, minute % 100,
                  second % 100);
}

// A valid time stamp text: 14 digits within the ranges the stamps cover.
bool isValidStamp(const char* text)
{
    // A NUL is no digit, so a short text fails here before the range checks read it.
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
        {0, 4, "1970", "2099"}, {4, 2, "00", "12"},  {6, 2, "00", "31"},
        {8, 2, "00", "23"},     {10, 2, "00", "59"}, {12, 2, "00", "59"},
    };
    // Both sides have the same number of digits, so comparing them as text orders them as numbers.
    // Month 00 and day 00 pass, and the days of a particular month are not checked:
    // "20230231000000" is valid here.
    for (const Field& f : fields) {
        if (std::strncmp(text + f.offset, f.low, f.length) < 0 || std::strncmp(text + f.offset, f.high, f.length) > 0)
            return false;
    }
    return true;
}

// Does not check for digits; text has to come from formatStamp, from a text isValidStamp accepted
// or from a constant.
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
    // The text shows local time, and secondsFromText then reads that text as UTC. The seconds
    // therefore differ from the true count since 1970 by the local offset, unlike those of a stamp
    // made from a clock value.
    SYSTEMTIME local;
    GetLocalTime(&local);
    formatStamp(text_, local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
    secondsFromText();
    // Set after secondsFromText, which works only from the text and knows nothing finer than a
    // second.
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
    // Only the first 14 characters count, so a longer text is accepted and its tail ignored.
    size_t length = strnlen(text, 14);
    if (length == 14 && isValidStamp(text)) {
        std::memcpy(text_, text, 14);
        text_[14] = '\0';
    } else {
        // A short or invalid text is not reported; the stamp takes this fixed text instead.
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

// Adds other as a length of time and writes the text anew. Both fractions are below 1000000, so
// one carry is enough: 700000 + 600000 gives 300000 and one more second.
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

// The difference is a length of time held as a stamp, so its text counts from 1970: 90 seconds
// read "19700101000130". A negative fraction borrows one second, as 5.2 - 1.5 goes from 4 seconds
// and -300000 to 3 seconds and 700000.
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

// Goes by the seconds and the fraction, not by the text, which may differ for the same moment: a
// stamp with month 00 keeps its text as given.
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

// Has to follow each change of seconds_, or the text would show an earlier moment. The fraction
// has no place in the text.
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
    // struct tm counts years from 1900 and months from 0, so month 00 becomes -1. "20230000000000"
    // is thus taken as 30 November 2022: the month before January, then the day before its first.
    // The text itself is not corrected.
    utc.tm_year = fieldOf(text_, 0, 4) - 1900;
    utc.tm_mon = fieldOf(text_, 4, 2) - 1;
    utc.tm_mday = fieldOf(text_, 6, 2);
    utc.tm_hour = fieldOf(text_, 8, 2);
    utc.tm_min = fieldOf(text_, 10, 2);
    utc.tm_sec = fieldOf(text_, 12, 2);
    time_t seconds = ::timegm(&utc);
    // seconds_ has 32 bits; a moment they cannot hold, from 2038-01-19 03:14:08 on, is stored as
    // -1 while the text keeps the date.
    seconds_ = seconds >= INT32_MIN && seconds <= INT32_MAX ? static_cast<int32_t>(seconds) : -1;
}

// ---- HTTP messages ----

namespace {

const char httpFile[] = "perf/dxrbahtp";
const char crlf[] = "\r\n";

// Overwrites bytes that may hold credentials, in a way the compiler keeps.
void wipe(void* buffer, size_t length)
{
    if (buffer != nullptr && length > 0)
        ::explicit_bzero(buffer, length);
}

// capacity counts elements, not bytes, and must be the one the buffer was allocated with. The
// pointer becomes null, which receiveContent uses to see that it must allocate; the capacity field
// is left for the caller to set.
template <class T> void wipeAndDelete(T*& buffer, int capacity)
{
    wipe(buffer, sizeof(T) * static_cast<size_t>(capacity));
    delete[] buffer;
    buffer = nullptr;
}

// Copies at most size-1 characters and the NUL.
void copyBounded(char* out, size_t size, const char* text)
{
    // A longer text is cut without notice; size has to be at least 1.
    size_t length = strnlen(text, size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// Reads a decimal count; false when it is no count or does not fit.
bool readCount(const char* text, int& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!kwb_isdigit(static_cast<unsigned char>(*text)))
        return false;
    // The 64-bit total is checked after each digit, so it cannot overflow itself however long the
    // number is. "2147483648" fails, and "12abc" gives 12, since reading stops at the first other
    // character. On failure value keeps its old content.
    int64_t total = 0;
    for (; kwb_isdigit(static_cast<unsigned char>(*text)); ++text) {
        total = total * 10 + (*text - '0');
        if (total > INT32_MAX)
            return false;
    }
    value = static_cast<int>(total);
    return true;
}

// A prefix test, not a test of the whole name. Header names are passed with their colon, so that
// "Host:" cannot match a longer name that begins the same way.
bool startsNoCase(const char* text, const char* prefix)
{
    return nbstr_compareNoCase(text, prefix, static_cast<int>(std::strlen(prefix))) == 0;
}

[[noreturn]] void notSupported(const char* text, const char* function)
{
    IException e(text, 9999, 0);
    dxrThrow(e, httpFile, function, __LINE__);
}

} // namespace

DxrHttpBase::DxrHttpBase(Socket* socket)
    : socket_(socket), header_(new char[1024]), headerCapacity_(1024), headerOffsets_(new int[32]), offsetCapacity_(32)
{
    // Named with its class because the derived part does not exist yet; the derived constructors
    // run their own reset.
    DxrHttpBase::reset();
}

DxrHttpBase::~DxrHttpBase()
{
    // The socket is not deleted here, so whoever passed it in has to keep it alive while messages
    // are sent or received.
    DxrHttpBase::reset();
    wipeAndDelete(header_, headerCapacity_);
    wipeAndDelete(content_, contentCapacity_);
    wipeAndDelete(headerOffsets_, offsetCapacity_);
}

// Makes the object ready for another message. The buffers stay allocated for reuse, and a content
// length of 0 hides the old content. The role, the deadline and the byte counts stay as they are.
void DxrHttpBase::reset()
{
    version_[0] = '\0';
    contentType_[0] = '\0';
    messageTime_ = static_cast<time_t>(plat_wallClockNow() / 1000);
    headerCount_ = 0;
    keepAlive_ = 0;
    // The lines of the last message, the "Authorization:" line among them,
    // do not outlive it.
    wipe(header_, static_cast<size_t>(headerUsed_));
    headerUsed_ = 0;
    contentLength_ = 0;
    // Back to 1 for each message, so a caller that wants to know about the last one reads it
    // before the next reset.
    reusable_ = 1;
}

// The role checks throw instead of returning, so the code after them in a method does not run for
// the wrong role.
void DxrHttpBase::assertServer() const
{
    if (role_ != roleServer)
        notSupported("Function not supported, if non-server", "DxrHttpBase::assertServer");
}

void DxrHttpBase::assertClient() const
{
    if (role_ != roleClient)
        notSupported("Function not supported, if non-client", "DxrHttpBase::assertClient");
}

const char* DxrHttpBase::getHeaderLine(int index) const
{
    if (index < 0 || index >= headerCount_)
        return nullptr;
    // Points into header_, so it holds only until a header is added or the object is reset.
    return header_ + headerOffsets_[index];
}

// Gives the value of the first line that begins with name, which should include the colon: "Host:"
// finds "a" in "Host: a". The result points into header_ and lasts no longer than the line.
const char* DxrHttpBase::getHeaderValue(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (int i = 0; i < headerCount_; ++i) {
        const char* line = getHeaderLine(i);
        if (!startsNoCase(line, name))
            continue;
        // The smaller length keeps value inside a line that is shorter than the name.
        const char* value = line + std::min(std::strlen(name), std::strlen(line));
        while (*value == ' ')
            ++value;
        return value;
    }
    return nullptr;
}

// Neither receiveContent nor appendContent writes a NUL after the content, so a reader has to go
// by the content length.
const char* DxrHttpBase::getContent() const
{
    return contentLength_ > 0 ? content_ : nullptr;
}

void DxrHttpBase::setVersion(const char* version)
{
    copyBounded(version_, sizeof version_, version);
}

void DxrHttpBase::setContentType(const char* type)
{
    copyBounded(contentType_, sizeof contentType_, type);
}

// Raises the capacity by needed, not to it. Lines are kept as offsets, so they stay valid when the
// buffer moves, but pointers from getHeaderLine do not. Only the first headerUsed_ bytes are
// carried over.
void DxrHttpBase::growHeader(int needed)
{
    int capacity = headerCapacity_ + needed;
    char* grown = new char[capacity];
    std::memcpy(grown, header_, static_cast<size_t>(headerUsed_));
    wipeAndDelete(header_, headerCapacity_);
    header_ = grown;
    headerCapacity_ = capacity;
}

// Puts "name value" at the end of the buffer and points an offset at it. With replace, the first
// line of that name has its offset moved to the new text, while the old text stays in the buffer
// until reset; without it, a second line of the same name is added. Neither name nor value may
// point into header_, which growHeader may free before they are copied.
void DxrHttpBase::addHeader(const char* name, const char* value, int replace)
{
    int index = -1;
    for (int i = 0; replace && i < headerCount_ && index < 0; ++i) {
        if (startsNoCase(getHeaderLine(i), name))
            index = i;
    }
    if (index < 0) {
        if (headerCount_ == offsetCapacity_) {
            int* grown = new int[offsetCapacity_ + 32];
            std::memcpy(grown, headerOffsets_, sizeof(int) * static_cast<size_t>(headerCount_));
            wipeAndDelete(headerOffsets_, offsetCapacity_);
            headerOffsets_ = grown;
            offsetCapacity_ += 32;
        }
        index = headerCount_++;
    }
    size_t nameLength = std::strlen(name);
    // A line break of either kind would end the line on the wire and let
    // the rest pass for a header of its own.
    size_t valueLength = std::strcspn(value, "\r\n");
    int lineLength = static_cast<int>(nameLength + 1 + valueLength);
    // The line needs its length and a NUL: "Host: a:8080" takes 13 bytes. Growing by 1024 more
    // saves a new buffer for each of the lines that follow.
    if (lineLength + 1 >= headerCapacity_ - headerUsed_)
        growHeader(lineLength + 1 + 1024);
    char* line = header_ + headerUsed_;
    std::memcpy(line, name, nameLength);
    line[nameLength] = ' ';
    std::memcpy(line + nameLength + 1, value, valueLength);
    line[lineLength] = '\0';
    headerOffsets_[index] = headerUsed_;
    headerUsed_ += lineLength + 1;
}

// Sends the start line, the header lines and the content in that order. It gives 0 when a send
// throws an IException; what went out before that stays counted in bytesSent_.
int DxrHttpBase::sendMessage(const char* startLine)
{
    // The header lines go as one piece from a buffer that is wiped after;
    // it is sized once, so that no outgrown copy of the lines is freed
    // unwiped.
    std::vector<char> lines;
    int result = 1;
    try {
        int startLength = static_cast<int>(std::strlen(startLine));
        socket_->send(startLine, startLength);
        bytesSent_ += startLength;
        if (headerCount_ > 0) {
            // The 2 is for the empty line that ends the header, and each line adds its own line
            // break: "Host: a" and "Connection: close" make 2 + 9 + 19 = 30. Both callers add
            // "Connection:", so the empty line is sent for their messages.
            size_t total = 2;
            for (int i = 0; i < headerCount_; ++i)
                total += std::strlen(getHeaderLine(i)) + 2;
            lines.reserve(total);
            for (int i = 0; i < headerCount_; ++i) {
                const char* line = getHeaderLine(i);
                lines.insert(lines.end(), line, line + std::strlen(line));
                lines.insert(lines.end(), crlf, crlf + 2);
            }
            lines.insert(lines.end(), crlf, crlf + 2);
            socket_->send(lines.data(), static_cast<int>(lines.size()));
            bytesSent_ += static_cast<int>(lines.size());
        }
        if (contentLength_ > 0) {
            socket_->send(content_, contentLength_);
            bytesSent_ += contentLength_;
        }
    } catch (const IException&) {
        result = 0;
    }
    // Placed after the catch so that the copy is wiped whether or not a send failed.
    wipe(lines.data(), lines.size());
    return result;
}

int DxrHttpBase::receiveHeader(int& asideStart, int& asideLength)
{
    // Only the bytes that came since the last look, and the three before
    // them, can complete the empty line: a header that trickles in is not
    // searched again and again.
    size_t searched = 0;
    for (;;) {
        // One byte is held back for the NUL written after the received bytes.
        int got = receiveSome(header_ + headerUsed_, headerCapacity_ - headerUsed_ - 1);
        if (got <= 0)
            return 0;
        headerUsed_ += got;
        header_[headerUsed_] = '\0';
        std::string_view received(header_, static_cast<size_t>(headerUsed_));
        size_t end = received.find("\r\n\r\n", searched);
        // For "GET / HTTP/1.1" and "Host: a", end is 14 + 2 + 7 = 23. The lines with their breaks
        // take 25 bytes and the whole header 27. What lies behind it is already content and is
        // reported through asideStart and asideLength.
        if (end != std::string_view::npos) {
            // The limit holds for the lines before the empty one, however
            // the bytes were cut into pieces on their way.
            if (static_cast<int>(end) + 2 >= maxHeaderBytes)
                return 0;
            int headerLength = static_cast<int>(end) + 4;
            asideStart = headerLength;
            asideLength = headerUsed_ - headerLength;
            return headerLength;
        }
        searched = received.size() > 3 ? received.size() - 3 : 0;
        // Without the empty line in `used` bytes, the lines before it are at
        // least used - 1 bytes long.
        if (headerUsed_ > maxHeaderBytes)
            return 0;
        // Growing early keeps at least some 256 bytes free for the next receive, so its length
        // cannot fall to 0.
        if (headerUsed_ >= headerCapacity_ - 256)
            growHeader(1024);
    }
}

// Fills content_ with the declared number of bytes: first those that came along with the header,
// then the rest from the socket. False means a length out of range or a peer that stopped early.
bool DxrHttpBase::receiveContent(const char* aside, int asideLength)
{
    if (contentLength_ < 0 || contentLength_ > maxContentBytes)
        return false;
    if (contentLength_ == 0)
        return true;
    int needed = contentLength_ + 256;
    // A buffer that is large enough is kept for the next message; a smaller one goes first, and
    // the null pointer it leaves leads to the new allocation.
    if (contentCapacity_ < needed)
        wipeAndDelete(content_, contentCapacity_);
    if (content_ == nullptr) {
        content_ = new char[needed];
        contentCapacity_ = needed;
    }
    // Bytes beyond the declared length are not this message's; they are
    // dropped, and the connection, now out of step with its peer, is not
    // used for another message.
    int arrived = std::min(asideLength, contentLength_);
    if (asideLength > contentLength_)
        reusable_ = 0;
    if (arrived > 0)
        std::memcpy(content_, aside, static_cast<size_t>(arrived));
    while (arrived < contentLength_) {
        int got = receiveSome(content_ + arrived, contentLength_ - arrived);
        if (got <= 0)
            return false;
        arrived += got;
    }
    return true;
}

// Every receive of a message goes through here, so one deadline covers the whole message however
// slowly its bytes come. A deadline of 0 means none, and then the socket's own time-out applies
// alone.
int DxrHttpBase::receiveSome(char* into, int length)
{
    if (deadline_ == 0)
        return socket_->receive(into, length, false);
    uint64_t now = plat_clockNow();
    SocketImpl* impl = socket_->getImpl();
    if (now >= deadline_ || impl == nullptr)
        dxrThrow(InterruptedException("The message's deadline has passed", 1), httpFile, "DxrHttpBase::receiveSome",
                 __LINE__);
    // The wait for this receive ends with the deadline at the latest; the
    // socket's own time-out comes back after it.
    int timeout = impl->getOption(SocketImpl::optionTimeout);
    uint64_t left = deadline_ - now;
    // The shorter wait wins: with a time-out of 30000 and 500 left, the socket waits 500. As now
    // is before the deadline, left is at least 1 and never sets a time-out of 0.
    if (timeout <= 0 || left < static_cast<uint64_t>(timeout))
        socket_->setSoTimeout(static_cast<int>(std::min<uint64_t>(left, INT32_MAX)));
    try {
        int got = socket_->receive(into, length, false);
        socket_->setSoTimeout(timeout);
        return got;
    } catch (const IException&) {
        socket_->setSoTimeout(timeout);
        throw;
    }
}

// The way in for both kinds of message; reset and parseStartLine are those of the derived class.
// It gives 1 only for a message received whole, and 0 for a lost connection, a header too long or
// a length that cannot be used.
int DxrHttpBase::recvRequestResponse(const char*)
{
    reset();
    try {
        int asideStart = 0;
        int asideLength = 0;
        int headerLength = receiveHeader(asideStart, asideLength);
        if (headerLength == 0)
            return 0;
        // The content that came with the header moves out before the header
        // is cut into lines.
        std::vector<char> aside(header_ + asideStart, header_ + asideStart + asideLength);
        headerUsed_ = headerLength;
        header_[headerUsed_] = '\0';

        std::string_view text(header_, static_cast<size_t>(headerLength));
        int pairs = 0;
        for (size_t at = text.find(crlf); at != std::string_view::npos; at = text.find(crlf, at + 2))
            ++pairs;
        // One pair ends the start line and one is the empty line; the others end a header line
        // each. A header always ends in two pairs, so the count is not negative.
        headerCount_ = pairs - 2;
        if (offsetCapacity_ < headerCount_) {
            // The old offsets need no copy, since the loop below writes one for each line.
            wipeAndDelete(headerOffsets_, offsetCapacity_);
            headerOffsets_ = new int[headerCount_];
            offsetCapacity_ = headerCount_;
        }

        size_t lineEnd = text.find(crlf);
        // Putting a NUL over the CR makes each line a text of its own inside header_. The search
        // goes on two characters later, so it is not disturbed.
        header_[lineEnd] = '\0';
        parseStartLine(header_);
        for (int i = 0; i < headerCount_; ++i) {
            size_t start = lineEnd + 2;
            lineEnd = text.find(crlf, start);
            header_[lineEnd] = '\0';
            headerOffsets_[i] = static_cast<int>(start);
            char token[1025];
            const char* rest = nbstr_nextToken(header_ + start, 1024, token);
            // A line without a token keeps its place and offset; it only is not examined further.
            if (rest == nullptr)
                continue;
            if (nbstr_compareNoCase(token, "Connection:", 1025) == 0) {
                if (nbstr_nextToken(rest, 1024, token) != nullptr &&
                    nbstr_compareNoCase(token, "keep-alive", 1025) == 0)
                    keepAlive_ = 1;
            } else if (nbstr_compareNoCase(token, "Content-Length:", 1025) == 0) {
                // Without a readable length the end of the content is unknown, so the message
                // fails as a whole.
                if (!readCount(rest, contentLength_))
                    return 0;
            }
        }
        bool whole = receiveContent(aside.data(), asideLength);
        wipe(aside.data(), aside.size());
        if (!whole)
            return 0;
    } catch (const IException&) {
        return 0;
    }
    // Reached only for whole messages; bytes beyond the declared content are not counted.
    bytesReceived_ += headerUsed_ + contentLength_;
    return 1;
}

// ---- Requests ----

DxrHttpRequest::DxrHttpRequest(Socket* socket, Role role) : DxrHttpBase(socket)
{
    // The role can be set only after the base is built, and the checks in the public methods
    // depend on it.
    role_ = role;
    DxrHttpRequest::reset();
}

DxrHttpRequest::~DxrHttpRequest()
{
    clearRequest();
}

void DxrHttpRequest::clearRequest()
{
    dxrFreeText(target_);
    delete url_;
    url_ = nullptr;
    dxrFreeText(userAgent_);
    dxrFreeText(host_);
    method_[0] = '\0';
}

// keepAlive_ and the header lines go too, so a client sets them again for its next request.
void DxrHttpRequest::reset()
{
    DxrHttpBase::reset();
    clearRequest();
}

// Splits "GET /a?b HTTP/1.1" into method, target and version. The method and version are limited
// to 15 characters, but the target is measured first and copied whole. A line without a version
// leaves version_ empty. The return value is not used by recvRequestResponse.
int DxrHttpRequest::parseStartLine(char* line)
{
    char token[16];
    const char* rest = nbstr_nextToken(line, 15, method_);
    if (rest == nullptr)
        return 0;
    const char* targetStart = rest;
    while (*targetStart == ' ' || *targetStart == '\t')
        ++targetStart;
    size_t targetLength = std::strcspn(targetStart, " \t");
    dxrFreeText(target_);
    target_ = new char[targetLength + 1];
    std::memcpy(target_, targetStart, targetLength);
    target_[targetLength] = '\0';
    if (nbstr_nextToken(targetStart + targetLength, 15, token) != nullptr)
        setVersion(token);
    return 0;
}

void DxrHttpRequest::setKeepAlive(int flag)
{
    assertClient();
    keepAlive_ = flag;
}

void DxrHttpRequest::addHeader(const char* name, const char* value, int replace)
{
    assertClient();
    DxrHttpBase::addHeader(name, value, replace);
}

namespace {

// A text that can stand on the request line: visible ASCII only, so that a
// blank, CR or LF cannot split the line or start a header of its own.
bool fitsRequestLine(const char* text)
{
    // A null text fits, since a URL may have no query. Bytes from 0x80 up are refused whether char
    // is signed, and they are negative, or unsigned, and they are above 0x7E.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        if (*p < 0x21 || *p > 0x7E)
            return false;
    }
    return true;
}

} // namespace

// Sends a GET unless a method is given. The check of the URL comes before anything is sent, so a
// result of 0 from it leaves the connection untouched. With resetAfter 0 the header lines stay for
// another request.
int DxrHttpRequest::sendRequest(const URL* url, const char* method, int resetAfter)
{
    assertClient();
    if (!fitsRequestLine(url->getPath()) || !fitsRequestLine(url->getQuery())) {
        if (resetAfter)
            reset();
        return 0;
    }
    // The lines set here replace those of the same name that the caller added.
    addHeader("Connection:", keepAlive_ ? "keep-alive" : "close", 1);
    std::string host = url->getHost();
    // Port 80 is the default of HTTP and is left out; another one shows, as in "Host: a:8080".
    if (url->getPort() != 80)
        host += ":" + std::to_string(url->getPort());
    addHeader("Host:", host.c_str(), 1);
    // reset sets this time to the present, so a request carries a date unless the time was set to
    // 0.
    if (messageTime_ != 0) {
        char date[httpDateSize];
        addHeader("Date:", formatHttpDate(messageTime_, date), 1);
    }
    if (contentLength_ > 0) {
        addHeader("Content-Length:", std::to_string(contentLength_).c_str(), 1);
        if (contentType_[0] != '\0')
            addHeader("Content-Type:", contentType_, 1);
    }
    if (version_[0] == '\0')
        setVersion("HTTP/1.1");
    std::string startLine = method != nullptr ? method : "GET";
    startLine += " ";
    startLine += url->getPath();
    if (url->getQuery() != nullptr)
        startLine += std::string("?") + url->getQuery();
    startLine += std::string(" ") + version_ + crlf;
    int result = sendMessage(startLine.c_str());
    if (resetAfter)
        reset();
    return result;
}

// After the common part has read the message, a second pass over the lines picks out the content
// type, host and user agent, and then the target is made into a full URL. A result of 1 does not
// promise a URL.
int DxrHttpRequest::receiveRequest()
{
    assertServer();
    int result = recvRequestResponse("Request");
    if (result == 0)
        return 0;
    for (int i = 0; i < headerCount_; ++i) {
        const char* line = getHeaderLine(i);
        char token[64];
        const char* rest = nbstr_nextToken(line, 63, token);
        if (rest == nullptr)
            continue;
        char** field = nullptr;
        if (nbstr_compareNoCase(token, "Content-Type:", 64) == 0) {
            if (nbstr_nextToken(rest, 63, token) != nullptr)
                setContentType(token);
        } else if (nbstr_compareNoCase(token, "Host:", 64) == 0) {
            field = &host_;
        } else if (nbstr_compareNoCase(token, "User-Agent:", 64) == 0) {
            field = &userAgent_;
        }
        if (field != nullptr) {
            // A repeated line replaces the value of the earlier one.
            dxrFreeText(*field);
            *field = nbstr_strip(dxrCopyText(rest), ' ', 3);
        }
    }
    std::string absolute;
    if (target_ != nullptr && std::strcmp(target_, "*") != 0) {
        if (startsNoCase(target_, "http://")) {
            absolute = target_;
        } else if (host_ != nullptr) {
            absolute = std::string("http://") + host_ + target_;
        } else {
            const InetAddress* local = InetAddress::getLocalHost();
            const char* name = local == nullptr                  ? "unknown"
                               : local->getHostName() != nullptr ? local->getHostName()
                                                                 : local->getNumericAddress();
            int port = socket_->getImpl() != nullptr ? socket_->getImpl()->localPort() : 0;
            absolute = std::string("http://") + name + ":" + std::to_string(port) + target_;
        }
    }
    delete url_;
    url_ = nullptr;
    if (!absolute.empty()) {
        try {
            url_ = new URL(absolute.c_str());
        } catch (const MalformedURLException&) {
            // A target that makes no valid URL does not fail the request; the caller sees a null
            // URL instead.
            url_ = nullptr;
        }
    }
    return result;
}

namespace {

const char msieMarker[] = "compatible; MSIE ";
const char mozillaMarker[] = "Mozilla/";

} // namespace

int DxrHttpRequest::isMSIE() const
{
    return userAgent_ != nullptr && std::strstr(userAgent_, msieMarker) != nullptr;
}

int DxrHttpRequest::isNetscape() const
{
    // The test for the other marker comes first because browsers of that kind put "Mozilla/" in
    // their user agent as well.
    return userAgent_ != nullptr && !isMSIE() && std::strstr(userAgent_, mozillaMarker) != nullptr;
}

// Compares the user agent from the marker on with marker and version, byte by byte over their
// length. For "compatible; MSIE 5.5" the version "5.0" gives 1 and "6.0" gives 0. It is an order
// of text, not of numbers.
int DxrHttpRequest::isBrowserVersionAtLeast(const char* version) const
{
    if (userAgent_ == nullptr)
        return 0;
    const char* marker = isMSIE() ? msieMarker : std::strstr(userAgent_, mozillaMarker) ? mozillaMarker : nullptr;
    if (marker == nullptr)
        return 0;
    std::string candidate = std::string(marker) + version;
    const char* found = std::strstr(userAgent_, marker);
    // The marker was found above, so found is not null; this test keeps memcmp inside the user
    // agent.
    if (std::strlen(found) < candidate.size())
        return 0;
    return std::memcmp(found, candidate.data(), candidate.size()) >= 0;
}

// ---- Responses ----

DxrHttpResponse::DxrHttpResponse(Socket* socket, Role role) : DxrHttpBase(socket)
{
    // The version is set after reset, which empties it.
    DxrHttpResponse::reset();
    copyBounded(serverName_, sizeof serverName_, "unknown");
    setVersion("HTTP/1.1");
    role_ = role;
}

DxrHttpResponse::~DxrHttpResponse()
{
    dxrFreeText(reason_);
}

void DxrHttpResponse::reset()
{
    DxrHttpBase::reset();
    // Unlike a request, a response carries a date only if the caller sets a time. The server name
    // is not cleared and serves all responses of the object.
    messageTime_ = 0;
    contentType_[0] = '\0';
    dxrFreeText(reason_);
}

// Splits "HTTP/1.1 404 Not Found" into version, 404 and "Not Found". A code that is missing or no
// number becomes 0, and the message still counts as received, so the caller has to look at the
// status as well.
int DxrHttpResponse::parseStartLine(char* line)
{
    char token[21];
    const char* rest = nbstr_nextToken(line, 15, token);
    if (rest == nullptr)
        return statusCode_ = 0;
    setVersion(token);
    rest = nbstr_nextToken(rest, 20, token);
    if (rest == nullptr || !readCount(token, statusCode_))
        statusCode_ = 0;
    dxrFreeText(reason_);
    reason_ = dxrCopyText(rest != nullptr ? rest : "");
    nbstr_strip(reason_, ' ', 3);
    return statusCode_;
}

int DxrHttpResponse::receiveResponse()
{
    assertClient();
    reset();
    return recvRequestResponse("Response");
}

void DxrHttpResponse::addHeader(const char* name, const char* value, int replace)
{
    assertServer();
    DxrHttpBase::addHeader(name, value, replace);
}

// Adds the standard lines, sends what setCookie, addHeader and appendContent have gathered, and
// then resets the object whether or not the sending worked. The next response starts empty.
int DxrHttpResponse::sendResponse(int code, const char* reason)
{
    assertServer();
    if (serverName_[0] != '\0')
        addHeader("Server:", serverName_, 1);
    if (messageTime_ != 0) {
        char date[httpDateSize];
        addHeader("Date:", formatHttpDate(messageTime_, date), 1);
    }
    addHeader("Connection:", keepAlive_ ? "keep-alive" : "close", 1);
    // Sent even for 0, so that the client knows there is no content to wait for.
    addHeader("Content-Length:", std::to_string(contentLength_).c_str(), 1);
    if (contentLength_ > 0 && contentType_[0] != '\0')
        addHeader("Content-Type:", contentType_, 1);
    // The version is empty after the reset that followed an earlier response.
    if (version_[0] == '\0')
        setVersion("HTTP/1.1");
    std::string statusLine = std::string(version_) + " " + std::to_string(code) + " " + reason + crlf;
    int result = sendMessage(statusLine.c_str());
    reset();
    return result;
}

void DxrHttpResponse::setCookie(const char* name, const char* value, time_t expires, const char* path)
{
    assertServer();
    char expiry[httpDateSize] = " ";
    if (expires != 0) {
        formatHttpDate(expires, expiry);
        // Positions 7 and 11 are the blanks around the month: "Sun, 06 Nov 1994" becomes "Sun,
        // 06-Nov-1994", the date form of cookies. With expires 0 the expiry is a single blank.
        expiry[7] = '-';
        expiry[11] = '-';
    }
    std::string cookie = std::string(name) + "=" + value + "; path=" + path + "; expires=" + expiry;
    // No replacing here, so that one response can set several cookies.
    addHeader("Set-Cookie:", cookie.c_str(), 0);
}

// May be called repeatedly; each call puts its data behind what is there. A length of 0 or less
// changes nothing.
void DxrHttpResponse::appendContent(const char* data, int length)
{
    assertServer();
    if (length <= 0)
        return;
    // Grows while 256 bytes are still free beyond the data. The new capacity is twice the old one
    // plus the data, so many small pieces cause few copies: 1000 bytes into an empty buffer make
    // 2000.
    if (static_cast<int64_t>(length) + 256 >= contentCapacity_ - contentLength_) {
        int64_t capacity = (static_cast<int64_t>(length) + contentCapacity_) * 2;
        char* grown = new char[static_cast<size_t>(capacity)];
        if (contentLength_ > 0)
            std::memcpy(grown, content_, static_cast<size_t>(contentLength_));
        wipeAndDelete(content_, contentCapacity_);
        content_ = grown;
        contentCapacity_ = static_cast<int>(capacity);
    }
    std::memcpy(content_ + contentLength_, data, static_cast<size_t>(length));
    contentLength_ += length;
}
