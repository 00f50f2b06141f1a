// A status-line text for the life of a scope: pushed on the status bar's
// message stack and popped again, also when the scope is left early.
#pragma once

#include <plat/text.h>

#include "objs/status.h"

class StatusText {
public:
    explicit StatusText(LPCSTR text) { msgstack_pushMessage(text); }
    // The format takes one or two texts ("%s").
    StatusText(LPCSTR format, LPCSTR first, LPCSTR second = "")
    {
        char text[WSPRINTF_MAX];
        wsprintf(text, format, first, second);
        msgstack_pushMessage(text);
    }
    ~StatusText() { msgstack_popMessage(); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};
