// Control-unit interfaces: their place in the controller, the linkage
// between two of them, and their remote-copy links to secondary control
// units.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// The interface's position in its channel adapter.
int32_t cuInt_caInt(const tagCUINT* cuInt);
tagSEGMENT* cuInt_getSegment(const tagCUINT* cuInt);
tagCONTROLLER* cuInt_getController(const tagCUINT* cuInt);
tagSUBSYSTEM* cuInt_getSubsystem(const tagCUINT* cuInt);
// False when the interface is not (yet) in a controller.
bool cuInt_onInternalDirController(const tagCUINT* cuInt);
// False also when the interface is not (yet) in a controller.
bool cuInt_onLinkageController(const tagCUINT* cuInt);
// The other CU interface of a linkage controller (of exactly two segments).
tagCUINT* cuInt_getOtherLinkageCuInt(const tagCUINT* cuInt);
// Of a linkage pair, the CU interface that owns the serial link and so the
// cable; the interface itself when it is not the upper one of a pair.
tagCUINT* cuInt_getCableOwningCuInt(tagCUINT* cuInt);
// The interface when it owns the cable, else its upper object.
tagHEADER* cuInt_getCableOwningCmInt(tagCUINT* cuInt);

// Remote-copy links.
// 1 when a remote-copy link can run from the source interface to the
// target one: the source is a serial interface that is connected, and its
// logical connection reaches the target or some link address leads through
// a director to the target's host control unit by way of the target; 0
// otherwise, told in one warning box when showMessages is set.
int32_t twilLinkPossible(const tagCUINT* source, const tagCUINT* target, bool showMessages);
// The first link in pool order of the interface to the host CU's control
// unit with the link address; null when none.
tagCUINTCU* cuIntCu_find(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t linkAddress);
tagHCU* cuIntCu_getHCu(const tagCUINTCU* link);
tagHCU* cuIntCu_getSourceHCu(const tagCUINTCU* link);
void cuIntCu_setDLA(tagCUINTCU* link, int32_t address);
void cuIntCu_setCUADD(tagCUINTCU* link, int32_t value);
void cuIntCu_setDEVN(tagCUINTCU* link, int32_t value);
// A longer text is cut to the field's 80 characters.
void cuIntCu_setDescription(tagCUINTCU* link, const char* text);
// Scratch strings; an unset value gives the empty text.
const char* cuIntCu_getDEVN(const tagCUINTCU* link);
const char* cuIntCu_getPrimarySSID(const tagCUINTCU* link);
const char* cuIntCu_getSecondarySSID(const tagCUINTCU* link);
const char* cuIntCu_getPrimarySerial(const tagCUINTCU* link);
const char* cuIntCu_getSecondarySerial(const tagCUINTCU* link);
// Eight characters: the SAID ("????" unset), the link address and the
// CUADD (each 00 unset).
const char* cuIntCu_getLink(const tagCUINTCU* link);
bool cuIntCu_isPointToPoint(const tagCUINTCU* link);
// Adds the CU interfaces that the link's routes end at; the set's size.
int32_t cuIntCu_getTargetCuInts(const tagCUINTCU* link, OCL* set);
// The one target CU interface, or null.
tagCUINT* cuIntCu_getTargetCuInt(const tagCUINTCU* link);
// Append the links of the interface, the links to the host CU's control
// unit, the links from it; the list's size.
int32_t cuInt_getCuIntCus(const tagCUINT* cuInt, OCL* list);
int32_t HCu_getCuIntCus(const tagHCU* hostCu, OCL* list);
int32_t HCu_getSourceCuIntCus(const tagHCU* hostCu, OCL* list);
// Appends the links of the interface's segment that no route carries any
// more; the vector's size.
int32_t cuInt_getCuIntCusToDisconnect(const tagCUINT* cuInt, std::vector<tagCUINTCU*>* links);
// The link addresses, ascending, that a link from the interface to the host
// CU can take through a director: those of sockets with a single defined
// route when there are any, else all with a dynamic hop. Restricted to the
// routes through otherCuInt and to the director, when given.
int32_t cuIntCu_getValidDLAs(const tagCUINT* cuInt, const tagHCU* hostCu, const tagCUINT* otherCuInt,
                             const tagDIR* director, std::vector<int32_t>* addresses);
