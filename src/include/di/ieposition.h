// The positions that an interface key of the CCI, CDI and SI tables names,
// built from the labels of the controller's or string's type as the export
// names the interfaces; the import and the mismatch resolution make an
// interface where its key points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/records.h"

// A controller interface's place: segment, adapter, interface; -1 for none.
struct CtrlPosition {
    int32_t segment = -1;
    int32_t adapter = -1;
    int32_t interface = -1;
};

// The position of the controller's segments (of its subsystem type) whose
// name is the key: a channel adapter's CU interface or, with deviceSide, a
// device adapter's device interface. A key without its interface part names
// the one interface of a position that holds only one. Segments the
// controller lacks are not searched.
CtrlPosition ctrl_keyPosition(const tagCONTROLLER* controller, bool deviceSide, const std::string& key);
// Makes the segment's adapters and the adapter's interfaces up to the
// position, appends every interface made, and gives the interface there;
// nothing is appended when the position existed.
void* ctrl_growToPosition(tagCONTROLLER* controller, bool deviceSide, const CtrlPosition& at, std::vector<void*>& made);

// The position 0 to 63 among the string's interfaces whose name, on the
// string's key, is the key; -1 for none.
int32_t hos_keyPosition(const tagHOS* hos, const std::string& stringKey, const std::string& key);
