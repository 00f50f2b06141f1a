#include "iexception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "plat/clock.h"
#include "sockettrace.h"

inline namespace KWB_SOCKET_COPY {

std::atomic<ExceptionLogFn> exceptionLogHook = nullptr;

namespace {

const char defaultGroup[] = "Other Error Group";

char* copyText(const char* text)
{
    if (!text)
        return nullptr;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// One line of the exception's block: through the hook, or for kind 0 to
// standard error when no hook is set.
template <typename... Args> void emit(int kind, const char* format, Args... args)
{
    if (const ExceptionLogFn hook = exceptionLogHook) {
        hook(kind, format, args...);
    } else if (kind == 0) {
        // A line without arguments is put as it stands.
        if constexpr (sizeof...(Args) == 0)
            std::fputs(format, stderr);
        else
            std::fprintf(stderr, format, args...);
    }
}

} // namespace

IException::IException(const char* text, int32_t errorId, int32_t severity)
    : severity_(severity), errorId_(errorId), ulexlocClCount_(0), msgtxt_(copyText(text)),
      errorCodeGroup_(defaultGroup), exceptionTime_(plat_wallClockNow() / 1000)
{
    setClassName("IException");
    dbgTrace(__FILE__, "IException::IException", __LINE__);
}

IException::IException(const IException& other)
    : severity_(other.severity_), errorId_(other.errorId_), ulexlocClCount_(other.ulexlocClCount_),
      msgtxt_(copyText(other.msgtxt_)), errorCodeGroup_(other.errorCodeGroup_), exceptionTime_(other.exceptionTime_)
{
    std::memcpy(className_, other.className_, sizeof className_);
    std::copy(other.locations_, other.locations_ + ulexlocClCount_, locations_);
    dbgTrace(__FILE__, "IException::IException", __LINE__);
}

IException::~IException()
{
    dbgTrace(__FILE__, "IException::~IException", __LINE__);
    delete[] msgtxt_;
}

bool IException::isRecoverable() const
{
    return severity_ == 1;
}

void IException::addLocation(const ThrowLocation& location)
{
    if (ulexlocClCount_ < maxLocations)
        locations_[ulexlocClCount_++] = location;
}

const char* IException::className() const
{
    return className_;
}

void IException::setClassName(const char* name)
{
    std::memset(className_, 0, sizeof className_);
    std::strncpy(className_, name, sizeof className_ - 1);
}

void IException::appendText(const char* text)
{
    dbgTrace(__FILE__, "IException::appendText", __LINE__);
    if (!msgtxt_) {
        msgtxt_ = copyText(text);
        return;
    }
    const size_t old = std::strlen(msgtxt_);
    char* joined = new char[old + 1 + std::strlen(text) + 1];
    std::memcpy(joined, msgtxt_, old);
    joined[old] = '\n';
    std::strcpy(joined + old + 1, text);
    delete[] msgtxt_;
    msgtxt_ = joined;
}

void IException::setText(const char* text)
{
    dbgTrace(__FILE__, "IException::setText", __LINE__);
    delete[] msgtxt_;
    msgtxt_ = nullptr;
    appendText(text);
}

void IException::logExceptionData()
{
    dbgTrace(__FILE__, "IException::logExceptionData", __LINE__);
    char timeText[32];
    localTimeText(exceptionTime_, timeText);

    emit(0, "\n");
    emit(0, "%s exception thrown.\n", className());
    emit(0, "  Time of exception: %.24s\n", timeText);
    for (int i = 0; i < ulexlocClCount_; ++i)
        emit(0, "  Function: %s\n  File: %s\n  Line: %d\n", locations_[i].functionName, locations_[i].fileName,
             locations_[i].lineNumber);
    emit(0, "  Error Id is %d\n", errorId_);
    emit(0, "  Error Code group is %s\n", errorCodeGroup_);
    if (msgtxt_)
        emit(0, "  Exception text is:\n    %s\n", msgtxt_);
    emit(0, "\n");
}

void IException::dbgTrace(const char*, const char* functionName, int32_t lineNumber) const
{
    if (!exceptionLogHook)
        return;
    emit(1, "IException::dbgTrace: %s/%d:\n", functionName, lineNumber);
    emit(1, "this           = %08lx\n", reinterpret_cast<unsigned long>(this));
    emit(1, "msgtxt         = %08lx\n", reinterpret_cast<unsigned long>(msgtxt_));
    emit(1, "ulexlocClCount = %d\n", ulexlocClCount_);
}

const char* IException::buildFailureText(char (&buffer)[256], const char* format, const char* argument, int errorNumber)
{
    if (argument)
        std::snprintf(buffer, sizeof buffer, format, argument);
    else
        std::snprintf(buffer, sizeof buffer, "%s", format);
    if (errorNumber != 0) {
        const size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, sizeof buffer - used, " : %s", std::strerror(errorNumber));
    }
    return buffer;
}

#define KWB_GENERAL_EXCEPTION(name, base)                                                                              \
    name::name(const char* text, int32_t errorId, int32_t severity) : base(text, errorId, severity)                    \
    {                                                                                                                  \
        setClassName(#name);                                                                                           \
    }                                                                                                                  \
    name::~name() = default;

KWB_GENERAL_EXCEPTION(IAccessError, IException)
KWB_GENERAL_EXCEPTION(IAssertionFailure, IException)
KWB_GENERAL_EXCEPTION(IDeviceError, IException)
KWB_GENERAL_EXCEPTION(IInvalidParameter, IException)
KWB_GENERAL_EXCEPTION(IInvalidRequest, IException)
KWB_GENERAL_EXCEPTION(IResourceExhausted, IException)
KWB_GENERAL_EXCEPTION(IOutOfMemory, IResourceExhausted)
KWB_GENERAL_EXCEPTION(IOutOfSystemResource, IResourceExhausted)
KWB_GENERAL_EXCEPTION(IOutOfWindowResource, IResourceExhausted)
KWB_GENERAL_EXCEPTION(IDecimalDataError, IException)

#define KWB_SOCKET_EXCEPTION(name, severity)                                                                           \
    name::name(const char* text, int32_t errorId) : IException(text, errorId, severity)                                \
    {                                                                                                                  \
        setClassName(#name);                                                                                           \
        setErrorCodeGroup(defaultGroup);                                                                               \
    }                                                                                                                  \
    name::~name() = default;

KWB_SOCKET_EXCEPTION(IOException, 1)
KWB_SOCKET_EXCEPTION(UnknownHostException, 1)
KWB_SOCKET_EXCEPTION(InterruptedException, 1)
KWB_SOCKET_EXCEPTION(IllegalArgumentException, 0)

} // namespace KWB_SOCKET_COPY
