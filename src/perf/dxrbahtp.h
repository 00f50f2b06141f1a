// The HTTP layer of the performance client: encodings, HTTP dates and time
// stamps.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "perf/dxrquery.h"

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
// -1, 0 or 1 by the dates of two such texts; -999 when either is shorter
// than 26 characters.
int compareHttpDates(const char* first, const char* second);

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

class URL;

// One HTTP/1.1 message at a time over a connected socket, which the message
// never owns. Content travels by "Content-Length:" only. Header lines are
// kept as "Name: value" texts in one growing buffer with an offset per line.
class DxrHttpBase {
public:
    enum Role { roleNone = 0, roleServer = 1, roleClient = 2 };

    explicit DxrHttpBase(Socket* socket);
    DxrHttpBase(const DxrHttpBase&) = delete;
    DxrHttpBase& operator=(const DxrHttpBase&) = delete;

    // Reads one message; 1 on success, 0 when the socket failed, the peer
    // closed, the header grew past its limit or the content length was bad.
    virtual int recvRequestResponse(const char* label);
    virtual int parseStartLine(char* line) = 0;
    // Wipes every buffer before it is freed: the header may hold the
    // "Authorization:" line.
    virtual ~DxrHttpBase();
    // Empties the message; its time becomes the platform's wall clock.
    virtual void reset();
    virtual const char* getHeaderLine(int index) const;
    // The value of the first line that begins with `name` (ignoring case),
    // after the blanks that follow the name.
    virtual const char* getHeaderValue(const char* name) const;
    virtual const char* getContent() const;
    virtual int isKeepAlive() const { return keepAlive_; }
    virtual const char* getVersion() const { return version_; }
    virtual int getContentLength() const { return contentLength_; }
    virtual int getBytesSent() const { return bytesSent_; }
    virtual int getBytesReceived() const { return bytesReceived_; }
    virtual Socket* getSocket() const { return socket_; }

    int getHeaderCount() const { return headerCount_; }
    // 0 once a received message brought bytes beyond its declared length:
    // the connection is out of step and must not carry another message.
    int isReusable() const { return reusable_; }
    // Receives fail once the platform clock reaches `clockMs` (0: never),
    // however the bytes trickle in; kept across resets.
    void setDeadline(uint64_t clockMs) { deadline_ = clockMs; }
    // Throw IException unless the message has that role.
    void assertServer() const;
    void assertClient() const;

    // The lines before a header block's empty line stay below
    // maxHeaderBytes; the content is at most maxContentBytes.
    static constexpr int maxHeaderBytes = 65136;
    static constexpr int maxContentBytes = 64 * 1024 * 1024;

protected:
    // Adds "name value", or replaces the first line of that name.
    void addHeader(const char* name, const char* value, int replace);
    // Sends the start line, the header lines and the content; 0 when the
    // socket failed.
    int sendMessage(const char* startLine);
    void setVersion(const char* version);
    void setContentType(const char* type);

    int bytesReceived_ = 0;
    int bytesSent_ = 0;
    int keepAlive_ = 0;
    int headerCount_ = 0;
    Socket* socket_;
    char* header_ = nullptr;
    int headerCapacity_ = 0;
    int headerUsed_ = 0;
    int* headerOffsets_ = nullptr;
    int offsetCapacity_ = 0;
    char* content_ = nullptr;
    int contentCapacity_ = 0;
    int contentLength_ = 0;
    time_t messageTime_ = 0;
    int reusable_ = 1;
    uint64_t deadline_ = 0;
    char version_[16] = {};
    char contentType_[64] = {};
    Role role_ = roleNone;

private:
    void growHeader(int needed);
    // Reads the header block; its length, or 0 when it did not come whole.
    int receiveHeader(int& asideStart, int& asideLength);
    bool receiveContent(const char* aside, int asideLength);
    // At least one byte and at most `length`, within the deadline.
    int receiveSome(char* into, int length);
};

class DxrHttpRequest : public DxrHttpBase {
public:
    DxrHttpRequest(Socket* socket, Role role);
    ~DxrHttpRequest() override;

    int parseStartLine(char* line) override;
    void reset() override;

    void setKeepAlive(int flag);
    void addHeader(const char* name, const char* value, int replace);
    // Client role: sends `method` (GET when null) for the URL; 1 on success.
    int sendRequest(const URL* url, const char* method, int resetAfter);
    // Server role: reads a request and makes its absolute URL.
    int receiveRequest();

    const char* getMethod() const { return method_; }
    const char* getTarget() const { return target_; }
    const URL* getURL() const { return url_; }
    int isMSIE() const;
    int isNetscape() const;
    int isBrowserVersionAtLeast(const char* version) const;

private:
    void clearRequest();

    char method_[16] = {};
    char* target_ = nullptr;
    URL* url_ = nullptr;
    char* userAgent_ = nullptr;
    char* host_ = nullptr;
};

class DxrHttpResponse : public DxrHttpBase {
public:
    DxrHttpResponse(Socket* socket, Role role);
    ~DxrHttpResponse() override;

    int parseStartLine(char* line) override;
    void reset() override;

    // Client role: reads a response; 1 on success.
    int receiveResponse();
    int getStatusCode() const { return statusCode_; }
    const char* getReason() const { return reason_; }

    void addHeader(const char* name, const char* value, int replace);
    // Server role.
    int sendResponse(int code, const char* reason);
    void setCookie(const char* name, const char* value, time_t expires, const char* path);
    void appendContent(const char* data, int length);
    void setContentType(const char* type) { DxrHttpBase::setContentType(type); }
    void setKeepAlive(int flag) { keepAlive_ = flag != 0; }

private:
    char serverName_[16] = {};
    char* reason_ = nullptr;
    int statusCode_ = 0;
};
