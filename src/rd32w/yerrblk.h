// The error block of the exports: filled from a failed conversation, with
// the conversation's error stack kept here under an id (the block is copied
// byte for byte by its callers, so it holds no pointer), and turned into
// the message text. The last 16 stacks are kept; printing one forgets it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "rd32w/busc3.h"
#include "yestk.h"

// A text field of a caller's block, which may lack its terminator.
template <size_t N> std::string yblockText(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// Code, kind 1, an id of a copy of the stack (0 when it has no entry), the
// location and operation texts; the rest empty.
void yerrblk_fill(BusC3Error& error, int32_t code, const char* location, const char* operation, const t_yestk* stack);
// The code of the oldest entry of the block's stack; false when none is
// kept for it.
bool yerrblk_firstCode(const BusC3Error& error, int32_t& code);
// The message of the block (at most bufferLength - 1 characters and the
// terminator) and its length; the standard line with the code when the
// block is null.
int32_t yerrblk_message(int32_t code, char* buffer, int32_t bufferLength, BusC3Error* error);
