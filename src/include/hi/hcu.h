// Host control units and their CHPID links: the records, their loading
// from LH records and the collections over them.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// An update handle with a zeroed LHCUI holding the CU number; nothing is
// created.
int32_t HCu_accessAsNew(uint32_t cuNumber, HHObj** out);
// Empty link arrays, the CU number and SSID -1.
tagHCU* HCu_saveNew(uint32_t cuNumber);
// Loads *cu, or when null the control unit of the record's number (created
// when new, with default CU address 255, indicator 'N' and SSID -1): the
// group indicators, the coupling-facility flag and the four texts. The
// record's new CU number is not read. 0.
int32_t HCu_updateFromLHCUI(tagHCU** cu, const LHCUI* record);
// Null gives 0; the binding and every link must be gone.
int32_t HCu_destroy(tagHCU* cu);
// Fills only the CU number, type, model, description, serial and the new
// CU number (the same number); the rest of the record stays as it was.
void HCu_toLHCUI(LHCUI* record, const tagHCU* cu);

// A new link with both link-address indicators 'N'.
tagHCUCHPID* HCuChpid_create();
// Null gives 0; control unit and CHPID must be unset.
int32_t HCuChpid_destroy(tagHCUCHPID* link);
// Loads *link, or when null the link of the record's key (created when
// new): the link-address indicator, the link address and the two-byte
// indicator. 0.
int32_t HCuChpid_updateFromLHCOI(tagHCUCHPID** link, const LHCOI* record);
// Loads the record and links a link that has no CHPID yet to its CHPID and
// control unit, into *link when given; 0, or RH_RC_BAD_HOST_DATA when the
// model lacks either, and then nothing is made.
int32_t HCuChpid_loadAndLink(const LHCOI* record, tagHCUCHPID** link = nullptr);

// The collections append to the caller's list, which must exist, and
// return its size. Every control unit, every CU-CHPID link, in pool order.
int32_t HCu_allSet(OCL* set);
int32_t HCuChpid_allSet(OCL* set);
// The control units whose serial (cut to 10 characters) or type (cut to 8)
// equals the text, compared whole and case-sensitively; a null text is an
// internal failure.
int32_t hiHCu_allSetBySerial(OCL* set, const char* serial);
int32_t hiHCu_allSetByType(OCL* set, const char* unitType);
// The CHPIDs of the control unit's links, each once; the _noDels form
// leaves out links and CHPIDs marked deleted.
int32_t hiHCu_HChpidAllSet(tagHCU* cu, OCL* set);
int32_t hiHCu_HChpidSet_noDels(tagHCU* cu, OCL* set);
// The channel-path containers of the CHPIDs of the two sets above, each
// once.
int32_t hiHCu_HCPSetViaHChpids(tagHCU* cu, OCL* set);
int32_t hiHCu_HCPSetViaHChpids_noDels(tagHCU* cu, OCL* set);
// The link objects themselves, in link order.
int32_t HCu_HCuChpidAllSet(const tagHCU* cu, OCL* list);
int32_t HChpid_HCuChpidAllSet(const tagHCHPID* chpid, OCL* list);
// Appended, not as a set: the control unit of each of the CHPID's CU-CHPID
// links, in link order; the list's size. The list must exist.
int32_t HChpid_HCuSet(const tagHCHPID* chpid, OCL* list);
