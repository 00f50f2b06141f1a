// The CHPID type table: the vocabulary of channel-path types (names,
// properties, partner types). At start-up the table holds the built-in
// types; the tests on a code read the current table and answer false for an
// unknown code.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// Type flags.
constexpr uint32_t CHPT_SCTC = 0x01; // may take part in a serial CTC connection
constexpr uint32_t CHPT_CF_RECEIVER = 0x02;
constexpr uint32_t CHPT_CF_SENDER = 0x04;
constexpr uint32_t CHPT_MFS = 0x10;      // has a maximum frame size
constexpr uint32_t CHPT_OSD_PRIO = 0x20; // priority queuing
constexpr uint32_t CHPT_HCA = 0x40;      // host channel adapter attributes

constexpr uint32_t CHPID_TYPE_LURKE = 14; // fibre channel

// The built-in table becomes current; it is not from the host.
void chpidTypeSet_createBuiltIn();
// The host's table becomes current, flagged as from the host; a failure
// leaves the table and clears the flag. The host code.
int32_t chpidTypeSet_createFromHOST();
bool chpidTypeSet_isFromHost();
// Keeps the configuration's type objects in step with the table: one per
// description, made when missing and updated with the description's fields,
// partners and default frame size (logged for undo). With the built-in
// table a pool that holds type objects is left as the file brought it.
// Online on a host below level 12, types that CHPIDs use and the table
// does not know are shown in a warning and nothing is changed (false).
bool chpidTypeSet_populatePool();
uint32_t chpidTypeSet_count();
// The description at a position of the current table (below the count).
const LHCTQ& chpidTypeSet_at(uint32_t index);

// The type objects: appended in pool order to the caller's list, which must
// exist; the list's size.
int32_t HChpidType_allSet(OCL* set);
// The type object of the code, or null.
tagHCHPIDTYPE* HChpidType_find(uint32_t code);
// The type objects whose code the current table does not know and that some
// host CHPID uses, appended to the caller's list; its size.
int32_t HChpidType_unrecognisedSet(OCL* set);
// Coupling plus channel-to-channel partners.
uint32_t HChpidType_getNumPartnerTypes(const tagHCHPIDTYPE* type);
// The partner at an index below that number (an internal failure beyond).
tagHCHPIDTYPE* HChpidType_getPartnerType(const tagHCHPIDTYPE* type, uint32_t index);

// The number of type objects, and the name of the one at a position in pool
// order (a scratch string).
uint32_t chpidtype_count();
const char* chpidtype_ultoaByIndex(uint32_t index);

// The type's name, or the empty text for an unknown code.
const char* chpidtype_ultoa(uint32_t code);
// The code of the type named so, ignoring case; 0 when none is.
uint32_t chpidtype_atoul(const char* name);

bool HChpidtype_canParticipateInSCTC(uint32_t code);
// Both codes take part in serial CTC and the partner is among the partner
// types (of either group) of the first.
bool HChpidtype_hasSCTCPartner(uint32_t code, uint32_t partner);
bool HChpidtype_canParticipateInMFS(uint32_t code);
bool HChpidtype_canHaveHcaAttributes(uint32_t code);

// Tests of a host CHPID's type code; the object must be a CHPID.
bool HChpid_isCFreceiverType(const tagHCHPID* chpid);
bool HChpid_isCFsenderType(const tagHCHPID* chpid);
bool HChpid_isPeerCFType(const tagHCHPID* chpid); // both coupling bits
bool HChpid_isMFSType(const tagHCHPID* chpid);
bool HChpid_isOSDPRIOType(const tagHCHPID* chpid);
bool HChpid_isHcaType(const tagHCHPID* chpid);
bool HChpid_isLurke(const tagHCHPID* chpid);
// The default maximum frame size of the CHPID's type object, 0 when no type
// object has its code.
uint32_t HChpid_getDefaultMFS(const tagHCHPID* chpid);
// The partner's type is among the partner types (of either group) of the
// CHPID's type; false when either type takes no part in serial CTC.
bool HChpid_canTalkToCTC(const tagHCHPID* chpid, const tagHCHPID* partner);
// The CHPID's type is a coupling partner of the sender type (false for an
// unknown sender code).
bool HChpid_isCFreceiverTypeForCFsenderType(const tagHCHPID* chpid, uint32_t senderCode);
