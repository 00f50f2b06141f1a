// Keys of objects in the import and export tables: the text by which a table
// record names a model object. A compound key joins the keys of the
// containing objects with the concatenator (ieGetConcatenator). A key is an
// owned text of any length, or no key at all (which is not the empty text):
// a table without keys of its own, an object of the wrong kind of
// connector, a host object marked deleted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "di/ieoptions.h"
#include "di/ietableid.h"
#include "objs/ocl.h"
#include "objs/records.h"

using IeKey = std::optional<std::string>;

// One row of the key routine table: the row of table id n carries id n.
struct ieKeyRoutine {
    int32_t tableId;
    IeKey (*routine)(const void* object);
};
// The 30 rows in table-id order.
std::span<const ieKeyRoutine> iegen_keyRoutines();

// The key through the table's routine. A table without keys of its own
// (iegen_noKey), and a row whose id is not its position, are internal
// failures; so is an object of another kind than the table's.
IeKey iegen_objectKey(int32_t tableId, const void* object);
// The same as a scratch string that lives as long as the ring's others;
// null for no key.
const char* iegen_getObjectKey(int32_t tableId, const void* object);

// The key routines: each takes an object of its own kind (another kind is an
// internal failure).
IeKey iegen_noKey(const void* object);
IeKey iegen_cabinetKey(const void* cabinet);
IeKey iegen_cableKey(const void* cable);
IeKey iegen_cciKey(const void* cuInt);
IeKey iegen_cdiKey(const void* devInt);
IeKey iegen_chpidKey(const void* hchpid);
IeKey iegen_controllerKey(const void* controller);
IeKey iegen_converterKey(const void* connector);
IeKey iegen_cuKey(const void* hcu);
IeKey iegen_dirKey(const void* hswitch);
IeKey iegen_panelKey(const void* panel);
IeKey iegen_partKey(const void* hpart);
IeKey iegen_patchportKey(const void* connector);
IeKey iegen_portKey(const void* hport);
IeKey iegen_procKey(const void* hproc);
IeKey iegen_xbarKey(const void* crossbar);
IeKey iegen_xciKey(const void* crossbarPort);
IeKey iegen_xcuiKey(const void* crossbarLink);

// Keys built on a given parent key. A unit: the string tag and the unit's
// position in its string; a string interface: the tag and its label, or its
// position when it has none; a crossbar configuration: the crossbar's key
// and the configuration's name.
std::string iegen_unitKey(const tagUNIT* unit, const std::string& stringTag);
std::string iegen_siKey(const tagHOSINT* hosInt, const std::string& stringTag);
std::string iegen_xbarcfgKey(const tagSWITCH* crossbar, int32_t configIndex);
// A host device's number and suffix, "0100-0000", always joined by "-";
// with an OS configuration its id follows in brackets, "0100-0000(OS1)".
std::string iegen_deviceKey(const tagHDEV* hdev, const tagHOPSYS* opsys = nullptr);
// The short key of a device interface where its adapter (or segment) can
// hold only the one: the CDI key without its last part; no key otherwise.
IeKey iegen_shortCdiKey(const tagDEVINT* devInt);

// The part of a compound key before its first concatenator; the whole key
// when it has none.
std::string ie_extractParentKey(const std::string& key);

// Scratch strings: a host control unit's or device's unit type, followed by
// "-" and the model when there is one.
const char* getCUType(const tagHCU* hcu);
const char* getDEVICEType(const tagHDEV* hdev);
// A scratch string: the CU's SSID in four hex digits, empty when unset.
const char* getCUSSID(const tagHCU* hcu);

// A file name as the import's message list shows it: a blank after every
// slash and backslash, so that a long path can wrap.
std::string iegen_displayFileName(const char* fileName);

// Connection chains of the CONNECT and LOGLINK tables: a chain runs from its
// start (a bottom cable end, or the lower path of a linkage pair) up, hop by
// hop, to the object at its top.
// Appends the start of every chain of the configuration, in the fixed order
// of the kinds and pool order within each.
void iegen_collectChainStarts(OCL* list);
// Whether the object is one of those starts, as a source above it or the
// object itself gives it: true is certain; false only says that none was
// found that way (a chain of an unusual shape is found by the walk alone).
bool iegen_startsChainFromAbove(const void* object);
// The bottom cable end of the chain below a cable source; null when none.
tagHEADER* iegen_chainBottom(const void* source);
// The object one hop above the end of the chain that begins at start.
tagHEADER* iegen_upperEnd(const void* end, const void* start);
// The next end to describe walking up; null when the hop from end reaches
// the top.
tagHEADER* iegen_chainNext(const void* end, const void* start);
tagHEADER* iegen_chainTop(const void* start);
// The cable end below a linkage pair: the logical lower end of the first
// chain of the path that owns the linkage cable; null without an owner.
tagHEADER* iegen_linkageLowerEnd(const tagPATH* path);
