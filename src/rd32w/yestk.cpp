/*
 * Keeps the records in a doubly linked list that the stack owns. The push methods with variable
 * arguments hand over to vpush, which links one new record at the tail, so the first one stays the
 * oldest until clear empties the list.
 */
#include "yestk.h"

#include <cstdio>
#include <new>

namespace {

// A null text is stored as an empty one; a longer text is cut to 255 characters and its
// terminator.
void copyText(char (&field)[t_yerr::textSize], const char* text)
{
    snprintf(field, sizeof field, "%s", text ? text : "");
}

} // namespace

t_yestk::~t_yestk()
{
    clear();
}

void t_yestk::clear()
{
    while (first_) {
        t_yerr* next = first_->next;
        delete first_;
        first_ = next;
    }
    last_ = nullptr;
}

void t_yestk::push(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                   const char* module, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vpush(layer, code, functionName, sourceFile, line, module, format, args);
    va_end(args);
}

void t_yestk::vpush(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                    const char* module, const char* format, va_list args)
{
    // An error while reporting an error is dropped, never thrown.
    auto* record = new (std::nothrow) t_yerr{};
    if (!record)
        return;
    record->layer = layer;
    record->code = code;
    record->line = line;
    copyText(record->sourceFile, sourceFile);
    copyText(record->module, module);
    copyText(record->functionName, functionName);
    vsnprintf(record->message, sizeof record->message, format, args);
    // The record starts zeroed, so its next link is already null and ends the list.
    record->prev = last_;
    if (last_)
        last_->next = record;
    else
        first_ = record;
    last_ = record;
}

void t_yestk::clearAndPush(int32_t layer, int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                           const char* module, const char* format, ...)
{
    // The old records go before the new message is formatted, so no text argument may point into
    // them.
    clear();
    va_list args;
    va_start(args, format);
    vpush(layer, code, functionName, sourceFile, line, module, format, args);
    va_end(args);
}
