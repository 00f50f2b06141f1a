// Loading the records that a host copy, an OS generation or a discovery
// definition leaves behind: the shared copy result and the discovery area,
// each read in three passes (objects; links and the coupling-facility
// confirmation; the implied attachments of coupling-facility control
// units), and the exposure members that become numbers of their base
// device instead of devices.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The copy result (rhCpy_next) loaded and then released. *object keeps its
// value unless an object of the wanted host type (TYPE_HPROC, TYPE_HPART,
// TYPE_HOPSYS, TYPE_HEDT, TYPE_HESOTERIC, TYPE_HCS; another is an internal
// failure) is loaded: then it holds the last such one. A fetch code other
// than the end's (-1) ends its pass, and the last pass's code is returned;
// a failing load ends all at once with its code (as LHOBJ_loadOne's, and
// HI_RC_UNEXPECTED_OUTPUT for a record type no pass takes).
int32_t LHOBJ_loadCopyResult(tagHOBJ** object, uint32_t wantedType);
// The discovery area (rhNubo_NextHOMRecord) loaded the same way. Wanted type
// TYPE_HCU appends each control unit made to *collector and the links that
// the port lists of control units name, as HObjLinkTriple {control unit,
// port} blocks (op_allocMem, the caller's), to *triples; TYPE_HDEV the
// devices and {device, control unit} from the devices' CU lists.
int32_t LHOBJ_loadDiscoveryResult(OCL* collector, OCL* triples, uint32_t wantedType);

// The record is a further exposure of a base device: either exposure flag
// 'Y' and a base number other than its own.
bool LHDVI_isExposureMember(const LHDVI* record);
// The record's number appended to the exposures of its base device, unless
// there already. 0, or the host's bad data, traced, nothing changed: a base
// that the model lacks (HI_RC_UNEXPECTED_OBJECT_ID) or one that keeps no
// exposures (HI_RC_UNEXPECTED_OUTPUT).
int32_t LHDVI_addToBaseDevice(const LHDVI* record);

// The coupling-facility control unit of a copied CU-CHPID link live again
// (saved for undo), with its links to the CHPID and its processor
// attachments in every CSS that the CHPID reaches: its spanning mask when
// spanned (access mode 4), else its own CSS. A control unit that is not a
// coupling facility is left alone. 0, or HI_RC_UNEXPECTED_OUTPUT, traced,
// for a link whose ends or CHPID's processor are missing.
int32_t LHOBJ_confirmCFControlUnit(tagHCUCHPID* link);
// The copied device-processor attachment's device live again with its
// attachments in the CSSs of the CHPID's mask (as above). 0, or
// HI_RC_UNEXPECTED_OUTPUT, traced, for an attachment without its device or
// processor, or a CHPID without its processor.
int32_t LHOBJ_confirmCFDeviceAttachments(tagHDEVPROC* attachment, tagHCHPID* chpid);
// A copied CHPID list of `owner` names `chpid` as its coupling partner: when
// that CHPID already has another partner, the old connection is
// disconnected with its implied deletes, from its sender's side.
void LHOBJ_resolveCFConflict(tagHCHPID* owner, tagHCHPID* chpid);
