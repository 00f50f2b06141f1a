// Strings of devices, their string interfaces and units: the questions
// asked of a string, the address texts, attaching and detaching string
// interfaces, and the changes of a string's interfaces and type.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Questions.
// Every string, in pool order, added to the list (which must be empty),
// respectively to the set; the number.
int32_t hos_allSet(OCL* list);
int32_t hos_hosAllSet(OCL* set);
// The number of the string's interfaces attached to a device interface.
int32_t hos_hosIntsInUse(const tagHOS* hos);
int32_t hos_intsOn6624DAs(const tagHOS* hos);
// The host device of the first device position whose unit has devices (by
// the string type's position table), else of the first unit with devices.
tagHDEV* hos_firstHDev(const tagHOS* hos);
// Attached to exactly one controller, which is integrated.
bool hos_integrated(const tagHOS* hos);
bool hos_isDASD(const tagHOS* hos);
// A string of the 6649 tape kind: its type's unit type is "6649".
bool hos_is6649(const tagHOS* hos);
bool unit_isDASD(const tagUNIT* unit);
bool device_isDASD(const tagDEVICE* device);
// The host switch whose director has a controller above the string as its
// control-unit port; null when none has.
tagHSWITCH* hos_findInternalHSwitch(const tagHOS* hos);
bool hos_isInternalDirectorDevice(const tagHOS* hos);
// Coupling-facility and channel-to-channel containers: by the host device
// of the first device of the first unit (of any device of it for the
// "containsAny" forms).
bool hos_isCFContainer(const tagHOS* hos);
bool hos_containsAnyCF(const tagHOS* hos);
bool hos_isSCTCContainer(const tagHOS* hos);
bool hos_containsAnySCTC(const tagHOS* hos);
tagCONTROLLER* devInt_getController(const tagDEVINT* devInt);
bool devInt_onInternalDirController(const tagDEVINT* devInt);

// Scratch strings.
// Four hexadecimal digits of the host device's number; empty when unbound.
const char* device_szAddress(const tagDEVICE* device);
// "0100-01FF", "0100" for one device, "No Devices".
const char* hos_szAddressRange(const tagHOS* hos);
const char* unit_szAddressRange(const tagUNIT* unit);
// The address of the first device of the first unit; "NA" without one.
const char* hos_szFirstAddress(const tagHOS* hos);
const char* unit_szFirstAddress(const tagUNIT* unit);
// The unit text of the first device's host device; empty without one.
const char* unit_szUnit(const tagUNIT* unit);
const char* hos_szUnit(const tagHOS* hos);

// String interfaces on their device interface: the one after hosInt in
// the device interface's list; null when hosInt is the last or not there.
tagHOSINT* devInt_nextHosInt(const tagDEVINT* devInt, const tagHOSINT* hosInt);
tagHOSINT* hosInt_nextHosIntOnCable(const tagHOSINT* hosInt);
tagHOSINT* hosInt_prevHosIntOnCable(const tagHOSINT* hosInt);
// Attaches directly after `after` (at the end when it is null or not
// there); the interface that then follows loses its cable. The string
// leaves the orphan list; the unit of work holds a connection change.
void hosInt_physConnectAt(tagHOSINT* hosInt, tagDEVINT* devInt, tagHOSINT* after);
// At the end of the device interface's daisy chain.
void hosInt_physConnect(tagHOSINT* hosInt, tagDEVINT* devInt);
// Detaches with its cable and that of the interface after it; the string
// goes back on the orphan list when none of its interfaces is attached.
void hosInt_detach(tagHOSINT* hosInt);
// Detaches, then takes the string's host devices off every host CU it no
// longer reaches; 0 when the host refused (the interface stays detached).
int32_t hosInt_disconnect(tagHOSINT* hosInt, HWND window);
// Disconnects an attached interface (a refusal gives false), then destroys
// it.
bool hosInt_delete(HWND window, tagHOSINT* hosInt);

// Changes.
int32_t hos_assignDevicesToUnit(OCL devices, tagUNIT* unit);
int32_t hos_changeNumberOfHosInts(tagHOS* hos, int32_t count, HWND window);
int32_t hos_hosRelabel(tagHOS* hos, const tagSTRINGTYPE* stringType);
// The interfaces take the positions of the new order (exactly the string's
// interfaces); labels stay with positions.
int32_t hos_reorderHosInts(tagHOS* hos, OCL newOrder);
// False, with the reason in the buffer (cut to its size), when attached
// interfaces would be lost and force is not set. The lost interfaces are
// added to *lost when it is given.
bool hos_canChangeStringType(const tagHOS* hos, const tagSTRINGTYPE* stringType, bool force, OCL* lost, LPSTR buffer,
                             size_t bufferSize);
// The string takes the type; its host devices are bound anew to the
// devices of the new layout, each keeping its VOLSER.
int32_t hos_changeStringType(tagHOS* hos, tagSTRINGTYPE* stringType, HWND window);
