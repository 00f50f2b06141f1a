// The bracket of every changing operation of the host interface's thin
// layers: the host change of the unit in progress opened first, and its
// failure returned without sending anything.
#pragma once

#include <cstdint>

#include "hi/hiuow.h"
#include "hi/rhcalls.h"

template <typename Send> int32_t inHostChange(Send send)
{
    if (const uint32_t rc = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(rc)))
        return static_cast<int32_t>(rc);
    return static_cast<int32_t>(send());
}
