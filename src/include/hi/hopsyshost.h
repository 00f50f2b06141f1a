// The host half of OS configurations: devices defined to a set of
// configurations with one set of attributes through the connection
// protocol (start, connect, model update, end), disconnected again, the
// devices of esoteric groups set, one generic group updated and the
// disaster-recovery configurations generated. Each change asks the host
// inside the unit's host change; the model follows as each operation says.
// The host-call seam (hi/rhcalls.h) holds the plain names of the nine
// operations it carries; their bodies here end in OnHost.
#pragma once

#include <cstdint>

#include "hi/hdevostemp.h"
#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"
#include "plat/core.h"

// Starts a connection of the device to the configuration: the host's
// record of the definition (its defaults for a new one) into the
// connection buffer and its attributes into *attrs. Standalone, a
// production file's definition is built from the model (RH_RC_STANDALONE,
// 10007, when there is none) and a work file has none to give
// (RH_RC_STANDALONE, nothing opened). A second start while one is open is
// an internal failure. Any failure closes the connection again.
int32_t HOpsys_getHDevConnectionAttrsOnHost(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs);
// Defines every device of the set to every configuration of the set with
// the edited attributes in one request. The first configuration must be
// the one the connection was started for. Below host level 14 a set of
// more than one member that touches a console gives RH_RC_NOT_SUPPORTED
// before anything is sent. Refused: ulErrorParm holds the index the host
// returned; accepted: *attrs as the host completed them. The model is not
// changed.
int32_t HOpsysSet_connectHDevSetOnHost(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs);
// The model after an accepted connect: each device's link to each
// configuration made or updated with the attributes merged into its own,
// linked to the template of the result. The last two arguments are not
// read. Returns 0.
int32_t HOpsysSet_hiUpdateHDevConnectionsOnHost(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                                HWND window);
// Frees the connection buffer; nothing when no connection is open.
void HOpsys_endHDevConnection();
// True between a successful start and its end.
bool HOpsys_hDevConnectionOpen();
// Takes the devices out of the configurations on the host; once it has
// accepted, each existing link leaves the model with the device's
// esoteric groups of that configuration. Refused, nothing changes.
int32_t HOpsysSet_disconnectHDevSetOnHost(OCL opsyss, OCL hdevs);

// The ids of the configuration's consoles (eligible 0) or console-eligible
// devices, appended to *list; the code of building the console list.
int32_t hiHOpsys_consoleDevSetOnHost(tagHOPSYS* opsys, int32_t eligible, OCL* list);
// Sends a copy of the generic group's record inside the unit's host
// change; the caller's record is not changed.
int32_t HOpsys_updateGenericOnHost(const LHGGI* lhggi);
// Generates the disaster-recovery configurations on the host and loads
// those of the result; the shared copy result is released on every path.
int32_t hiHOpsysGen();

// The devices of esoteric groups, the model changed before the request is
// sent (a refusal is backed out by the caller's unit of work). Setting
// replaces each device's groups of the configuration by the set; an empty
// device set sends nothing and gives 0, for the ranges too.
int32_t HEsotericSet_setHDevConnectionsOnHost(tagHOPSYS* opsys, OCL esoterics, OCL hdevs);
int32_t HEsoteric_connectHDevSetOnHost(tagHESOTERIC* esoteric, OCL hdevs);
int32_t HEsoteric_disconnectHDevSetOnHost(tagHESOTERIC* esoteric, OCL hdevs);
// The device leaves the esoteric groups of the configuration (those of
// other configurations stay), last first.
void HDev_leaveHEsoterics(tagHDEV* hdev, const tagHOPSYS* opsys);

// The attributes and the device-OS record.
// Texts, count and entries of *attrs into the record; the subchannel-set
// indicator 'N' when bUpdateSCHS is set, each entry's 'N' when its bUpdate
// is, else 'Y'. The record's subchannel set is left as it is.
void HDevOSAttrs_toLHODI(LHODI* lhodi, const HDevOSAttrs* attrs);
// Texts and count from src; per entry the four flags, description, help
// panel, bUpdate and user word from src, name and value too unless mode is
// 1 and the entry's bUpdate is clear; in mode 1 the subchannel set from src
// when its bUpdateSCHS is set.
void HDevOSAttrs_merge(HDevOSAttrs* dst, const HDevOSAttrs* src, int32_t mode);
// The link's template as attributes: texts, entry names and values, the
// subchannel set; nothing to update.
void HDevOS_attrsFromTemplate(const tagHDEVOS* hdevos, HDevOSAttrs* attrs);
// The link's record from the model, for standalone work: the device's
// flags, type and model, the template's subchannel set and parameters,
// console 'Y' when the device is a console in the console list.
void HDevOS_toLHODI(LHODI* lhodi, const tagHDEVOS* hdevos);
// Gives every link of the set the template of the attributes with this
// subchannel set, found or made.
void HDevOSSet_setTemplate(OCL hdevosSet, HDevOSAttrs* attrs, uint32_t schs);
// Isolates and destroys every device-OS link; no unit of work may be in
// progress.
void HDevOS_destroyAll();
