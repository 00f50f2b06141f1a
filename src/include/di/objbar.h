// Object-bar texts and connection texts of model objects.
// Partial: deterministic stand-ins, the object's name (objname.h) followed
// by a mark of the kind of text, until the full texts come.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Each writes a terminated text into the buffer (a scratch string is always
// large enough) and returns its length.
int32_t fullObjectBarText(const void* object, LPSTR buffer);
// The flag bits choose the parts of the text.
int32_t objectBarText(const void* object, LPSTR buffer, uint16_t flags);
int32_t connectionText(const void* object, LPSTR buffer);
