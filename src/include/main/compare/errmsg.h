// The one message routine of the configuration compare's data classes.
#pragma once

#include <cstdarg>
#include <string>

// Formats the message and adds the finished text to the in-memory trace as
// it stands (never as a format); with "kcomp_errmsgbox" of section
// "qavtrace" true it also shows it in a warning box. Callers decide their
// own result.
void KComp_ErrMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The formatted text, however long.
std::string KComp_VFormat(const char* format, va_list args);
