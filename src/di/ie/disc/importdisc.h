// The five lists of a table import and the routines their builders and
// resolves share.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "di/tmgr.h"
#include "discrepancylist.h"
#include "objs/ocl.h"
#include "objs/records.h"

class SerialNumberDiscrepancyList : public DiscrepancyList {
public:
    bool resolve(HWND window) override;
};

class DescriptionDiscrepancyList : public DiscrepancyList {
public:
    bool resolve(HWND window) override;
};

class VOLSERDiscrepancyList : public DiscrepancyList {
public:
    bool resolve(HWND window) override;
};

class HPortLabelDiscrepancyList : public DiscrepancyList {
public:
    bool resolve(HWND window) override;
};

class HPortLinkDiscrepancyList : public DiscrepancyList {
public:
    bool resolve(HWND window) override;
};

// Whether the record gives the compared field.
using ImportFieldTest = bool (*)(const ieTableRecord* record);
// Adds the object's row when its value differs from the record's.
using ImportRowMaker = void (*)(DiscrepancyList* list, const ieTableRecord* record, void* object);

// Every record of the table in store order, one progress step each: the
// object its key names alone, not yet registered, gets the row maker when
// the field test accepts the record, and is registered either way, so that
// the first record naming an object decides.
void import_scanForDiscrepancies(DiscrepancyList* list, int32_t tableId, ImportFieldTest test, ImportRowMaker maker);

// The row: object, object text and both column texts.
void import_addRow(DiscrepancyList* list, void* object, LPCSTR objectText, LPCSTR imported, LPCSTR host);
// A device row's text: the device as given, its unit type with the model,
// and its serial, tab-separated.
std::string import_deviceRowText(LPCSTR device, const tagHDEV* hdev);

// Sends column 0 of the chosen rows through the update routine, which
// shows a host error itself; the lists are given even when empty.
using ImportUpdateRoutine = BOOL (*)(OCL objects, OCL texts);
bool import_resolveHostUpdates(HWND window, DiscrepancyList* list, ImportUpdateRoutine update);

// The host device's physical device takes the VOLSER, cut to six
// characters, undo-logged; false for a host device without one.
bool import_copyVOLSERToDevice(tagHDEV* hdev, LPCSTR volser);

bool import_portHasNonCuPartner(const tagHPORT* hport);
// By the switch number, then the port number.
int32_t import_comparePorts(const tagHPORT* a, const tagHPORT* b);
