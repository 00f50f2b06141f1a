// A text slot of a host record read as a string: up to its terminator, or
// to the slot's end when it has none; and the device type a device-OS
// definition holds.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "objs/records_host.h"

template <size_t N> std::string devtext_slot(const char (&slot)[N])
{
    return std::string(slot, strnlen(slot, N));
}

// "type-model", or the type alone without a model; empty without the
// definition's template.
inline std::string devtext_definitionType(const tagHDEVOS* definition)
{
    const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
    if (temp == nullptr)
        return {};
    std::string text = devtext_slot(temp->szDevUnit);
    if (const std::string model = devtext_slot(temp->szDevModel); !model.empty())
        text += "-" + model;
    return text;
}
