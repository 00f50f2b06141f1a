// The catalogue of the kinds the Edit and Locate menus list, with each
// kind's edit and locate actions, the runner that opens a kind's list, the
// refresh of the open list after a unit of work and the location of a
// spanned CHPID's instance in another channel subsystem.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/objlistdlg.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct CatalogueEntry {
    const char* kind; // a record type's name
    ObjectListEdit edit;
    ObjectListLocate locate;
};

class ObjectListCatalogue {
public:
    static int32_t size();
    static const CatalogueEntry& at(int32_t index);
    // The entry of that exact name; a kind outside the catalogue is an
    // internal failure.
    static const CatalogueEntry& find(const char* kind);
    // The list's title in edit or locate mode.
    static std::string title(const char* kind, bool edit);
    // Opens the kind's list for editing (edit) or locating; true when the
    // dialog ended with a non-zero result.
    static bool run(HWND parent, const char* kind, bool edit);
};

class KComp_List;

// The mismatch resolution list over what the compare found: its mismatch
// records, the master and the local file and its list, passed on
// unchanged. It is not the open object list. The dialog's result.
int32_t runMCFResolutionList(HWND parent, OCL mismatches, LPCSTR masterPath, LPCSTR localPath, KComp_List* list);

// After every accepted unit of work: the open catalogue list drops the rows
// of deleted objects and shows its count again; nothing without one.
void refreshOpenObjectList();

// Locates the spanned CHPID's instance: 1 the lowest connected one, 2 the
// one in the nearest lower channel subsystem, 3 in the nearest higher one.
bool locateSpannedChpid(HWND parent, tagHCHPID* chpid, int32_t direction);

// Edits each still living object in its own dialog, until one sets cancel.
bool editEachObject(HWND parent, OCL objects, int32_t* cancel);
// None: nothing; one: zoomed to; several: made visible, selected, fitted.
bool locateObjects(HWND parent, OCL objects);
