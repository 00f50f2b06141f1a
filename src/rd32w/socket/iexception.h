// The exception family of the socket classes: every failure of a socket,
// address or packet operation reaches its caller as one of these, thrown by
// value and caught by class.
#pragma once

#include <atomic>
#include <cstdint>

#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

// One place from which an exception was thrown. The texts are static and
// not owned; a default location has both null and line 0.
struct ThrowLocation {
    const char* fileName = nullptr;
    const char* functionName = nullptr;
    int32_t lineNumber = 0;
};

// Receives the exception's lines: kind 0 those of logExceptionData, kind 1
// those of dbgTrace. Null until the transport's connection objects set it;
// atomic, as they set it on any thread while others throw.
using ExceptionLogFn = void (*)(int kind, const char* format, ...);
extern std::atomic<ExceptionLogFn> exceptionLogHook;

class IException {
public:
    static constexpr int maxLocations = 5;
    static constexpr int classNameSize = 80;

    IException(const char* text, int32_t errorId, int32_t severity);
    IException(const IException& other);
    IException& operator=(const IException&) = delete;
    virtual ~IException();

    virtual bool isRecoverable() const;
    virtual void addLocation(const ThrowLocation& location);
    virtual const char* className() const;
    virtual void logExceptionData();

    void appendText(const char* text);
    void setText(const char* text);
    void setErrorCodeGroup(const char* group) { errorCodeGroup_ = group; }
    void dbgTrace(const char* fileName, const char* functionName, int32_t lineNumber) const;

    const char* text() const { return msgtxt_; }
    int32_t errorId() const { return errorId_; }
    int32_t severity() const { return severity_; }
    const char* errorCodeGroup() const { return errorCodeGroup_; }
    int32_t locationCount() const { return ulexlocClCount_; }
    const ThrowLocation& location(int index) const { return locations_[index]; }
    int64_t exceptionTime() const { return exceptionTime_; }

    // The text of a socket failure: format filled with argument (when given),
    // then " : " and the system's text for errorNumber when it is not 0; at
    // most 255 characters.
    static const char* buildFailureText(char (&buffer)[256], const char* format, const char* argument, int errorNumber);

protected:
    // Writes the most derived class's name, cut to 79 characters.
    void setClassName(const char* name);

private:
    char className_[classNameSize];
    int32_t severity_;
    int32_t errorId_;
    int32_t ulexlocClCount_;
    ThrowLocation locations_[maxLocations];
    char* msgtxt_;
    const char* errorCodeGroup_;
    int64_t exceptionTime_;
};

// The general classes: same behaviour as the base, their own names.
#define KWB_GENERAL_EXCEPTION(name, base)                                                                              \
    class name : public base {                                                                                         \
    public:                                                                                                            \
        name(const char* text, int32_t errorId, int32_t severity);                                                     \
        name(const name&) = default;                                                                                   \
        ~name() override;                                                                                              \
    }

KWB_GENERAL_EXCEPTION(IAccessError, IException);
KWB_GENERAL_EXCEPTION(IAssertionFailure, IException);
KWB_GENERAL_EXCEPTION(IDeviceError, IException);
KWB_GENERAL_EXCEPTION(IInvalidParameter, IException);
KWB_GENERAL_EXCEPTION(IInvalidRequest, IException);
KWB_GENERAL_EXCEPTION(IResourceExhausted, IException);
KWB_GENERAL_EXCEPTION(IOutOfMemory, IResourceExhausted);
KWB_GENERAL_EXCEPTION(IOutOfSystemResource, IResourceExhausted);
KWB_GENERAL_EXCEPTION(IOutOfWindowResource, IResourceExhausted);
KWB_GENERAL_EXCEPTION(IDecimalDataError, IException);
#undef KWB_GENERAL_EXCEPTION

// The socket exceptions: fixed severity (1 may go on, 0 may not).
#define KWB_SOCKET_EXCEPTION(name)                                                                                     \
    class name : public IException {                                                                                   \
    public:                                                                                                            \
        name(const char* text, int32_t errorId);                                                                       \
        name(const name&) = default;                                                                                   \
        ~name() override;                                                                                              \
    }

KWB_SOCKET_EXCEPTION(IOException);
KWB_SOCKET_EXCEPTION(UnknownHostException);
KWB_SOCKET_EXCEPTION(InterruptedException);
KWB_SOCKET_EXCEPTION(IllegalArgumentException);
#undef KWB_SOCKET_EXCEPTION

} // namespace KWB_SOCKET_COPY
