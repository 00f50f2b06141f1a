// A status text on the message stack for exactly the lifetime of the
// object, so that every path of an operation pops what it pushed.
#pragma once

#include <cstdint>

#include "objs/msgcat.h"
#include "objs/status.h"
#include "plat/core.h"
#include "plat/text.h"

class HIStatusShown {
public:
    explicit HIStatusShown(const char* text) { msgstack_pushMessage(text); }
    // The catalogue's text of the id, formatted with one number.
    HIStatusShown(int32_t id, uint32_t number)
    {
        LPSTR text = RingString(0);
        wsprintf(text, RingString(id), static_cast<unsigned long>(number));
        msgstack_pushMessage(text);
    }
    ~HIStatusShown() { msgstack_popMessage(); }
    HIStatusShown(const HIStatusShown&) = delete;
    HIStatusShown& operator=(const HIStatusShown&) = delete;
};
