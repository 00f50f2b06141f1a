// What the catalogue's actions share: the selected objects as records of
// one type, and the refusal a locate action shows.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The list's objects as records of the type; another type is an internal
// failure.
template <class T> std::vector<T*> listacts_records(OCL objects, OBJTYPEID type)
{
    std::vector<T*> records;
    for (int32_t i = 0; i < ocl_size(objects); ++i) {
        auto* record = reinterpret_cast<tagHEADER*>(ocl_at(objects, i));
        LOCALASSERT(record != nullptr && record->type == type);
        records.push_back(reinterpret_cast<T*>(record));
    }
    return records;
}

// A beep and the text in an error box with the application's caption;
// false, for the locate action to return.
bool listacts_refuse(const char* text);

// The locate and edit actions of the catalogue's kinds.
bool listacts_locateSystems(HWND parent, OCL objects);
bool listacts_locateProcessors(HWND parent, OCL objects);
bool listacts_locatePartitions(HWND parent, OCL objects);
bool listacts_locateSwitches(HWND parent, OCL objects);
bool listacts_locatePorts(HWND parent, OCL objects);
bool listacts_locateControlUnits(HWND parent, OCL objects);
bool listacts_locateDevices(HWND parent, OCL objects);
bool listacts_locateCtcConnections(HWND parent, OCL objects);
bool listacts_locateImageConnections(HWND parent, OCL objects);
bool listacts_locateCouplingConnections(HWND parent, OCL objects);
bool listacts_locateConverters(HWND parent, OCL objects);
bool listacts_locatePatchports(HWND parent, OCL objects);
bool listacts_locateTWILConnections(HWND parent, OCL objects);
bool listacts_accept(HWND parent, OCL objects);

bool listacts_editProcessors(HWND parent, OCL objects, int32_t* cancel);
bool listacts_editPartitions(HWND parent, OCL objects, int32_t* cancel);
bool listacts_editSwitches(HWND parent, OCL objects, int32_t* cancel);
bool listacts_editPorts(HWND parent, OCL objects, int32_t* cancel);
bool listacts_editControlUnits(HWND parent, OCL objects, int32_t* cancel);
bool listacts_editDevices(HWND parent, OCL objects, int32_t* cancel);
