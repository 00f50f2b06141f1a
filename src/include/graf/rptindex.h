// The index of a printed report: every object that a report recorded a
// page reference for, by category, with its pages. Plain functions over the
// pools and the page references of the running print job; user-interface
// thread only.
#pragma once

#include <string>

#include <plat/gdi.h>

#include "objs/objhdr.h"
#include "objs/ocl.h"

struct tagPSTR;

// The index on the open job, its pages numbered on from the reports; false
// when a page could not be started or the user cancelled.
bool rptindex_printIndex(HDC dc);
// One entry: the name's words from x0, then the page references ("3,B7":
// B bold), y advanced past it; false when a page could not be started.
bool rptindex_printEntry(HDC dc, const std::string& name, const std::string& pageRefs, int32_t& y, int32_t x0);
// Appends each live record of the type that has page references to *list;
// the list's size.
int32_t rptindex_collectReferenced(OCL* list, OBJTYPEID type);
// At least one controller of the list has a hardware device type text.
bool rptindex_hasDeviceTypes(OCL controllers);
// The user-field block of an object: a machine's is that of the view bound
// to its first current host processor; null when it has none.
tagPSTR** rptindex_userFieldBlock(tagHEADER* object);
bool rptindex_hasUserFieldBlock(tagHEADER* object);
// The text of user field `field` (0 to 19); empty without one.
std::string rptindex_userFieldText(tagHEADER* object, int32_t field);
// By the field's text in the platform's collation.
void rptindex_sortByUserField(OCL objects, int32_t field);
