// The error stack of one conversation: one record per reporting layer,
// oldest first, so that the exports can tell the caller what went wrong from
// the socket upwards.
#pragma once

#include <cstdarg>
#include <cstdint>

struct t_yerr {
    static constexpr int textSize = 256;

    t_yerr* prev;
    t_yerr* next;
    int32_t layer;
    char sourceFile[textSize];
    char module[textSize];
    char functionName[textSize];
    int32_t line;
    char message[textSize];
    int32_t code;
};

class t_yestk {
public:
    t_yestk() = default;
    t_yestk(const t_yestk&) = delete;
    t_yestk& operator=(const t_yestk&) = delete;
    ~t_yestk();

    void clear();
    // Appends one record with the formatted message (cut to 255 characters);
    // nothing when the record cannot be allocated.
    void push(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
              const char* module, const char* format, ...) __attribute__((format(printf, 8, 9)));
    void vpush(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
               const char* module, const char* format, va_list args);
    // A new error: the stack starts again with this record.
    void clearAndPush(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                      const char* module, const char* format, ...) __attribute__((format(printf, 8, 9)));

    // The oldest record; the others follow along the next links.
    const t_yerr* first() const { return first_; }

private:
    t_yerr* first_ = nullptr;
    t_yerr* last_ = nullptr;
};
