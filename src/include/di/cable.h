// Cables: the record of one physical cable between two cable ends, kept
// with its label when its connection is taken apart so that it can be laid
// again, and the texts and lists of cables.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Cable types.
constexpr int16_t CABLE_MM_JUMPER = 3;
constexpr int16_t CABLE_GRAY_FULL = 5;
constexpr int16_t CABLE_BI_DI = 9;
constexpr int16_t CABLE_SM_JUMPER = 10;
constexpr int16_t CABLE_MM_TRUNK = 11;
constexpr int16_t CABLE_SM_TRUNK = 12;

// Flags of cable_listText and cable_show.
constexpr uint32_t CABLE_TEXT_LABEL = 0x1;
constexpr uint32_t CABLE_TEXT_LENGTH = 0x2;
constexpr uint32_t CABLE_TEXT_TYPE = 0x4;
constexpr uint32_t CABLE_TEXT_CONNECTION = 0x8;
constexpr uint32_t CABLE_TEXT_DAISY_INDENT = 0x10;
constexpr uint32_t CABLE_TEXT_BLANKS = 0x20;
constexpr uint32_t CABLE_TEXT_COMMENT = 0x40;

// Flags of cable_getFilteredSet.
constexpr uint32_t CABLE_SET_DEFINED = 0x1;
constexpr uint32_t CABLE_SET_UNDEFINED = 0x2;
constexpr uint32_t CABLE_SET_KEPT = 0x4;
constexpr uint32_t CABLE_SET_PARALLEL = 0x10;
constexpr uint32_t CABLE_SET_JUMPERS = 0x20;
constexpr uint32_t CABLE_SET_TRUNKS = 0x40;

// A new cable, logged; label and length are cut to their fields. A type of
// 0 is an internal failure.
tagCABLE* cable_saveNew(const char* label, int16_t type, const char* length);
// Stores the cable (back in use) as the cable end's cable; the caller has
// logged the cable end. Returns the cable end.
tagCMINT* cable_assign(tagCABLE* cable, void* cableEnd);
// Logs the cable and takes it back into use: no connection text, no time.
tagCABLE* cable_markAsNonLIFO(tagCABLE* cable);
tagCABLE* cable_delete(tagCABLE* cable);
// Logs the cable and keeps it as disconnected: the text as its last
// connection (cut to a text record) and the time now.
tagCABLE* cable_markAsKept(tagCABLE* cable, const char* lastConnection);
// Logs the cable and replaces the text of its last connection (cut to a
// text record); its time stays.
tagCABLE* cable_setKeptText(tagCABLE* cable, const char* text);
// Takes the cable off the cable end: a labelled cable is kept (with the text
// of its connection and the time, or during an import a labelled trunk with
// the import time), any other is deleted.
tagCMINT* cable_disconnect(void* cableEnd);
// The cable end must have no cable; returns the new anonymous trunk.
tagCABLE* cable_addAnonymousTrunk(void* cableEnd);
// Disconnects every cable end of a daisy chain whose predecessor differs
// between the old and the new order; returns count.
int32_t cable_reorder(void* const* oldOrder, void* const* newOrder, int32_t count);

bool cable_defined(const void* cableEnd);
bool cableType_isSerial(int16_t type);
bool cable_isAnonymousTrunk(const tagCABLE* cable);
tagHEADER* cable_goesTo(const void* cableEnd);
// The object the cable reaching the end comes from.
tagHEADER* cable_cameFrom(const void* cableEnd);

// Finders, in pool order.
// The kept cable of exactly this label.
tagCABLE* cable_findCableLIFO(const char* label);
// The cable end other than except whose typed cable has this label.
tagCMINT* cable_findCableUsed(const char* label, const void* except);
tagCMINT* cable_findCmInt(const tagCABLE* cable);

// Texts into the caller's buffer of size bytes, cut to fit; each returns the
// length written.
int32_t cable_text(const void* cableEnd, LPSTR buffer, size_t size);
int32_t cable_listText(const tagCABLE* cable, LPSTR buffer, size_t size, uint32_t flags);
int32_t cable_show(const void* object, LPSTR buffer, size_t size, uint32_t flags);
int32_t cable_connection(const void* object, LPSTR buffer, size_t size);
int32_t cable_upperEndText(const void* cableEnd, LPSTR buffer, size_t size);

// Fills the set with the cable ends (flags 1, 2) or kept cables (flag 4)
// of the chosen type groups; its size. Adding may move the set: its handle
// comes back in *set.
int32_t cable_getFilteredSet(uint32_t flags, OCL* set);
