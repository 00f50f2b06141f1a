// Implied changes: the host's implied-change records of a request applied
// to the host objects, the deletes that follow from a delete worked out,
// and the data interface's side: the objects that the open change marked
// deleted or new, their pending marks acknowledged, and the clean-up that
// destroys the deleted ones and closes the change.
#pragma once

#include <cstdint>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"
#include "hi/sta.h"
#include "objs/ocl.h"

struct tagHCHPID;
struct tagHCU;

// Applies the n implied-change records of the last request (rhIDI_next),
// GstaHiUpdates existing: processors, partitions and added CHPIDs reloaded,
// deleted CHPIDs, ports, control units and devices marked with what they
// imply, added ports loaded per switch, devices of a ranged add made.
// 0, or HI_RC_IMPLIED_CHANGES when GstaHiUpdates holds objects. On a
// failure the change is dropped (GstaHiUpdates gone, host state as it was,
// range context reset) and the code returned; the caller's backout undoes
// the marks. A record of the wrong shape gives HI_RC_UNEXPECTED_OUTPUT, one
// naming an object the model lacks HI_RC_UNEXPECTED_OBJECT_ID.
int32_t hiImpUpd_processRecords(uint32_t n);
// The implied changes of a loaded reply whose code `rc` says it holds some
// (HI_RC_IMPLIED_CHANGES, as HIRHReplyLoader::judge adds it): its "IDI "
// records handed over from the context and applied as above. Outside a
// sending operation the change is opened here and kept only when it holds
// objects. `rc` with the reader's bit in place of the loader's, or the
// reader's failing code; any other `rc` as it came.
int32_t hiImpUpd_processReply(rhCtxt* ctxt, int32_t rc);
// Marks for implied delete, recursively, everything that the deletion of
// the object (already marked by the caller) implies. 0 or
// HI_RC_IMPLIED_CHANGES, by whether GstaHiUpdates holds objects; or the
// first failing code.
int32_t hiImpUpd_markImpliedDeletes(void* object);
// Logs the object for undo, marks it deleted and delete pending and records
// it in GstaHiUpdates, which must exist.
void hiImpUpd_markForImpliedDelete(void* object);
// The device record that a ranged add sent and the range count (not 0),
// while no context is set; (null, 0) resets it. 0.
int32_t hiImpUpd_setRangeAddContext(const LHDVI* record, uint16_t count);
// The devices the host made for the ranged add, from its device records
// (object code 15) in the order reported: g = (records + 1) / count per
// range element, a base and g - 1 exposures. 0 or the failing code.
int32_t hiImpUpd_addRangeDevices(const std::vector<LHIDI>& records);
// The added ports of the records loaded, one port request per switch of
// the set, and linked with their switch. 0 or the failing code.
int32_t hiImpUpd_addSwitchPorts(const std::vector<uint32_t>& switches, const std::vector<LHIDI>& records);
// The qualifier index (0 to 4) of the object code, -1 when none has it.
int32_t hiImpUpd_findQualifier(const LHIDI& record, int32_t objectCode);
// The control unit of a coupling pair's one CU-CHPID connection, and the
// sender's coupling-facility devices appended to *devices. 0.
int32_t hiCF_getCUAndDevices(tagHCHPID* sender, tagHCHPID* receiver, tagHCU** cu, OCL* devices);

// Append every live object of the open change marked deleted (new) to the
// caller's array, which must exist; the array's size. Without an open
// change nothing is appended.
uint32_t hiDeletedHObjSet(STA** set);
uint32_t hiAddedHObjSet(STA** set);
// Log the object for undo and clear its delete-pending (add-pending) mark,
// the data interface's acknowledgement; 0.
int32_t hiHObj_clearDeletePending(void* object);
int32_t hiHObj_clearAddPending(void* object);
// Destroys the deleted objects (CHPIDs first, so that their connections go
// before the units and processors they join), settles the new ones and
// closes the change, host state idle. An object the data interface was
// shown and did not acknowledge is an internal failure. 0.
int32_t hiImpUpdate_cleanup();
// Abandons the open change unprocessed, host state idle; its marks go with
// the caller's backout of the unit of work.
void hiImpUpdate_drop();
