// Controller attributes that the first host control unit settles.
#pragma once

#include <cstdint>

#include "di/pcuquery.h"
#include "objs/records.h"

// Controller state flag: the controller is integrated.
constexpr uint16_t CONTROLLER_INTEGRATED = 0x2;
bool controller_integrated(const tagCONTROLLER* controller);

// For a controller of the built-in type "Default" only: the class becomes
// the bit of the host CU's last class flag that is set (DASD 1 to other 128),
// other (128) when none is.
void controller_setControllerClass(tagCONTROLLER* controller, const tagSUBSYSTYPE* type, const tagHCU* hostCu);
// The type's integrated value when it gives one; else integrated unless the
// host CU (null: that of the first physical control unit) is DASD or tape.
void controller_setIntegrated(tagCONTROLLER* controller, const tagHCU* hostCu);
// The interface type new CU interfaces get: serial (2) without a host CU,
// for DASD and tape and for the "other" class; internal (5) for the unit
// types of internal links; else parallel (1).
int32_t pcu_HCu_getDefaultInterfaceType(const tagHCU* hostCu);

// The bound host CU of lowest number among the physical control units of a
// segment (of all segments of a controller); the first found of equal ones,
// null when none is bound.
const tagHCU* segment_firstHCu(const tagSEGMENT* segment);
const tagHCU* controller_firstHCu(const tagCONTROLLER* controller);
// A scratch text: the number of segment_firstHCu as four hexadecimal digits,
// "+" after it when the segment has more physical control units; empty when
// it has none bound.
const char* segment_szCUNUM(const tagSEGMENT* segment);
// The interface type of new CU interfaces of the segment: that of its
// first host CU.
int32_t segment_getDefaultCUINTType(const tagSEGMENT* segment);
// The type's "CanGroupAdapters" value.
bool controller_canOrderAdaptersBySegment(const tagCONTROLLER* controller);
// True when some channel (device) adapter holds more than one interface.
bool controller_hasVisibleCAs(const tagCONTROLLER* controller);
bool controller_hasVisibleDAs(const tagCONTROLLER* controller);
// True when the segment's device adapters hold more than one device
// interface in total.
bool segment_hasMultipleDevInts(const tagSEGMENT* segment);
