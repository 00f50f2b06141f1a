// The texts the connection dialogs build: object names, hexadecimal
// numbers, and a template's "%s" places filled with texts that are never
// read as a format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr char CONNTEXTS_SWITCH_ADDRESS_MISSING[] =
    "%s must be given a switch address before this connection can be completed.";

// The object-bar name in the current form, and without its container.
std::string conntexts_name(const void* object);
std::string conntexts_shortName(const void* object);
// One unsigned number in the printf format.
std::string conntexts_hex(const char* format, uint32_t value);
// The format's "%s" places in order take the texts as they are.
std::string conntexts_withTexts(std::string format, const std::vector<std::string>& texts);
