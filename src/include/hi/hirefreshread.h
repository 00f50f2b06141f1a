// The later steps of a refresh's read: control units and devices, the
// operating-system side (OS configurations with their EDTs and esoterics,
// the device-to-OS definitions of every OS configuration) and the reduced
// attachment data of the CTC devices. Each returns 0 or the first failing
// code (low 16 bits); every reply is released on every path.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// All control units with their CU-CHPID links and port lists, then their
// processor attachments; all devices, an exposure's number kept in its
// base's list of exposures, with their CU, partition and coupling-facility
// lists. A list of a kind its owner does not take, an exposure without its
// base and a coupling-facility device without its flag are the host's bad
// data (HI_RC_UNEXPECTED_OUTPUT, traced).
int32_t hiRefresh_readControlUnits();
int32_t hiRefresh_readDevices();

// OS data the model cannot take is refused with
// HI_RC_UNEXPECTED_NUMOF_OBJECTS (counts) or HI_RC_UNEXPECTED_OBJECT_ID
// (names, numbers), traced.
// Refresh (cacheOnly false): the OS configurations, their EDTs and
// esoterics read and made, each EDT linked to its OS configuration, each
// esoteric to its EDT and its devices. Cache only: the records taken into
// the typed caches and nothing made, the counts checked against the
// configuration's objects; with none of the three nothing is sent. The
// status line, prefixed in cache-only mode, is left for the caller to pop.
int32_t hiRefresh_readOSConfigs(bool cacheOnly, const char* prefix);
// The next `count` EDTs of the OS configuration's reply (null in cache-only
// mode), their esoterics added to *esoterics.
int32_t hiRefresh_readEDTs(tagHOPSYS* opsys, uint32_t count, bool cacheOnly, uint32_t* esoterics);
// The device-to-OS definitions of every OS configuration of the
// configuration, each made a device-OS link with its shared template;
// outside a refresh the status texts say it is an upgrade.
int32_t hiRefresh_readDeviceOSData();
// The further devices of a definition's device list (kind CII, devices),
// each given a device-OS link like the first's, appended to *links.
int32_t hiRefresh_linkDeviceOSGroup(tagHDEVOS* first, const LHCII* list, OCL* links);

// The upgrade step that reads every device-OS connection again: all
// destroyed (no unit of work may be in progress), the key tables built for
// the read and freed after it. The read's code.
int32_t hiUpgradeReloadHDevOSs();

// The unit-address data of the CTC kinds present (SCTC, BCTC, FCTC, in that
// order, one request each), from the host. No unit of work may be in
// progress. The seam's hiRefreshFetchSCTCSemiliteData (hi/rhcalls.h)
// reaches it online.
int32_t hiRefreshFetchSCTCSemiliteDataOnHost();
