// The fields of table records, by catalogue index (di/ie.h): each field's
// given flag, its value and a setter of the value. A field of another table
// than the record's, or read as the wrong kind of value, is an internal
// failure.
#pragma once

#include <cstdint>
#include <string_view>

#include <plat/core.h>

#include "di/tmgr.h"

int32_t traccess_given(const ieTableRecord* record, int32_t field);
void traccess_setGiven(ieTableRecord* record, int32_t field, int32_t given);

LPCSTR traccess_text(const ieTableRecord* record, int32_t field);
int32_t traccess_int(const ieTableRecord* record, int32_t field);
void traccess_setInt(ieTableRecord* record, int32_t field, int32_t value);
float traccess_real(const ieTableRecord* record, int32_t field);
void traccess_setReal(ieTableRecord* record, int32_t field, float value);

// Copies the text into the field through traccessSetText; a field of a
// fixed vocabulary only asserts that the text fits.
void traccess_setText(ieTableRecord* record, int32_t field, LPCSTR text);
// Copies the text into the field when it fits; false, with the field
// unchanged, when it is too long. A null text changes nothing.
bool traccessTrySetText(ieTableRecord* record, int32_t field, LPCSTR text);
// The same for a text that may hold a zero: the text up to it.
bool traccessTrySetText(ieTableRecord* record, int32_t field, std::string_view text);

// Copies the text and its zero into `field`, `width` bytes wide; a null text
// changes nothing. A text longer than width - 1 is an internal failure: a
// warning box "Forcing '%s' (%d chars) into %s %s (%d)" comes first, and the
// field receives no more than width - 1 characters of it.
void traccessSetText(LPSTR field, LPCSTR text, int32_t width, int32_t tableId, LPCSTR fieldName);
