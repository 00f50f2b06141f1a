// The spanned CHPID instances the connection dialogs ask for, and the rules
// under which a selection of host control units is connected as a group:
// the same CHPID definitions for each, the CU address counting up from the
// first.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

struct tagHCHPID;
struct tagHCU;
struct tagHCUCHPID;
struct tagHCUPROC;

// The CHPID's instance in the channel subsystem (0 to 7): itself when it is
// not spanned or is that subsystem's, null when its mask leaves the
// subsystem out or no instance is found by key.
tagHCHPID* rchpids_chpidInCss(tagHCHPID* chpid, uint32_t cssId);
// The instance in the lowest subsystem of the mask that has one; the CHPID
// itself when it is not spanned or none is found.
tagHCHPID* rchpids_firstSpannedInstance(tagHCHPID* chpid);

// A control unit's CU-CHPID links and CU-processor attachments in array
// order (none for a missing array).
std::vector<tagHCUCHPID*> rchpids_collectCuChpidLinks(const tagHCU* cu);
std::vector<tagHCUPROC*> rchpids_collectCuProcLinks(const tagHCU* cu);
// Links by their CHPID's processor id (case-sensitive), CHPID number and
// link address (none counting as -1): below 0, 0 or above 0.
int rchpids_compareCuChpidLinks(const tagHCUCHPID* a, const tagHCUCHPID* b);
// Attachments by managed CHPID count: true when a comes before b.
bool rchpids_compareManagedCounts(const tagHCUPROC* a, const tagHCUPROC* b);
// The same links whatever their order.
bool rchpids_sameStaticConnectivity(const tagHCU* a, const tagHCU* b);
// The same managed CHPID counts, whichever processors carry them.
bool rchpids_sameManagedConnectivity(const tagHCU* a, const tagHCU* b);

// Whether the control units (at least one) can be connected as a group:
// each has the first one's static and managed connectivity and a default
// CUADD of its own. With `warn` the first rule broken is shown as a warning.
bool rchpids_checkCuGroup(const std::vector<tagHCU*>& cus, bool warn);
// The same rules asked as Yes/No questions owned by `owner` (null: the main
// window's last active pop-up): true when all hold or at the first Yes.
bool rchpids_confirmCuGroup(const std::vector<tagHCU*>& cus, HWND owner);
// Whether a selection that is no proper group keeps its CUADDs counting up
// from the first control unit, unconnected ones filling the gaps; a broken
// rule is shown as a warning and gives false. `owner` is not read: the
// warnings belong to the main window's last active pop-up.
bool rchpids_checkCuaddOrder(const std::vector<tagHCU*>& cus, HWND owner);
