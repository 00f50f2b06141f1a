// Changing the interface type of a CU interface and adapting its
// connection: a converter goes in or out, and the serial link follows.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Whether the CU interface may become parallel, serial, or a type of
// neither kind (4 or 5). A refusal with a window given tells the user why
// (3365) in an error box owned by the window.
bool cmInt_canChangeToParallel(const tagCUINT* cuInt, HWND window);
bool cmInt_canChangeToSerial(const tagCUINT* cuInt, HWND window);
bool cmInt_canChangeToOther(const tagCUINT* cuInt, HWND window);
// Sets the type and adapts the connection: 1 when it was adapted, 0 when
// there was nothing to do. A change the check refuses is an internal
// failure.
int32_t cmInt_changeTypeToParallel(tagCUINT* cuInt);
int32_t cmInt_changeTypeToSerial(tagCUINT* cuInt);
// Sets a type of neither kind; 0.
int32_t cmInt_changeTypeToOther(tagCUINT* cuInt, int32_t type);
// Refuses an interface type change of the object: with a window given, an
// error box owned by it names the object (3365). Always false.
bool cmInt_refuseTypeChange(const void* object, HWND window);
// Takes out the converter of the kind found upwards from the object above
// the cable end; none, or one of another kind, is an internal failure.
void removeConverterAbove(const void* cableEnd, uint16_t kind);
// A new converter of the kind put in directly above the cable end.
tagCONNECTOR* cmInt_addConverter(void* cableEnd, uint16_t kind);
