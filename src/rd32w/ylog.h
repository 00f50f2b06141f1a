// The host transport's log: trace and error messages of every conversation,
// filtered by message class, behind a prefix of date, time and function,
// written to a file and handed to an optional call-back.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

// The message classes, one bit each of the log's mask; the letters are those
// of the conversations' mask settings.
enum t_ylogClass : uint32_t {
    ylogException = 1,       // X: lines of the exception-log function
    ylogInformation = 2,     // I: progress messages
    ylogError = 4,           // E: reported errors of the transport layers
    ylogSpare = 8,           // F
    ylogCredential = 16,     // C: key and credential traces
    ylogDebug = 32,          // D: package headers sent
    ylogExceptionDebug = 64, // M: debug lines of the exception-log function
};

class t_ylog;

// Called for every message, whatever the mask says. The arguments are valid
// for this call only.
using t_ylogCallback = void (*)(void* userData, t_ylog* log, uint32_t messageClass, const char* functionName,
                                const char* sourceFile, int32_t line, const char* format, va_list args);

#define KWB_YLOG_FORMAT __attribute__((format(printf, 5, 6)))

class t_ylog {
public:
    static constexpr int prefixSize = 256;
    static constexpr const char* defaultPrefix = "$d $t -- $c: ";

    // Standard output, not owned.
    t_ylog();
    // No file means nothing is written; the call-back still sees every message.
    t_ylog(FILE* file, bool owned, const char* prefixTemplate = defaultPrefix);
    t_ylog(const t_ylog&) = delete;
    t_ylog& operator=(const t_ylog&) = delete;
    virtual ~t_ylog();

    // One message line of the class; the number of characters written, the
    // newline included, or 0.
    int write(uint32_t messageClass, const char* functionName, const char* sourceFile, int32_t line, const char* format,
              ...) __attribute__((format(printf, 6, 7)));
    int vwrite(uint32_t messageClass, const char* functionName, const char* sourceFile, int32_t line,
               const char* format, va_list args);

    virtual int information(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                            ...) KWB_YLOG_FORMAT;
    virtual int error(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                      ...) KWB_YLOG_FORMAT;
    virtual int spare(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                      ...) KWB_YLOG_FORMAT;
    virtual int credential(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                           ...) KWB_YLOG_FORMAT;
    virtual int debug(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                      ...) KWB_YLOG_FORMAT;
    virtual int exceptionDebug(const char* functionName, const char* sourceFile, int32_t line, const char* format,
                               ...) KWB_YLOG_FORMAT;

    // The mask from letters X I E F C D M, either case; others are ignored.
    void setMaskLetters(const char* letters);
    void setMask(uint32_t mask) { mask_ = mask; }
    uint32_t getMask() const { return mask_; }
    bool isEnabled(uint32_t messageClass) const { return (mask_ & messageClass) != 0; }
    FILE* getFile() const { return file_; }
    void setCallback(t_ylogCallback callback, void* userData);
    // While positive, messages that pass the mask are dropped, one per message.
    void setSkipCount(int32_t count) { skipCount_ = count; }
    int32_t getSkipCount() const { return skipCount_; }

private:
    FILE* file_;
    bool owned_;
    uint32_t mask_ = 0xFFFFFFFFu;
    char prefix_[prefixSize] = {};
    const char* currentFunction_ = nullptr;
    const char* currentFile_ = nullptr;
    t_ylogCallback callback_ = nullptr;
    void* userData_ = nullptr;
    int32_t skipCount_ = 0;
};

#undef KWB_YLOG_FORMAT
