// The printed serial CTC report ("Channel-to-Channel Connections"): each
// serial channel-to-channel connection with its two CHPIDs, the route
// between them through the directors, and the details that pair the images
// of both sides with their control units, devices and unit addresses. The
// route text and the detail rows also serve the CTC connection details
// dialog; the structured CTC report shares the collector, the order and the
// unit-address pairing. User-interface thread only, inside a print job for
// the printing functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <plat/core.h>
#include <plat/gdi.h>

#include "di/sctcinfo.h"
#include "objs/ocl.h"
#include "objs/records.h"

// One host device per unit address 0x00-0xFF of one side, or none.
constexpr int32_t RPT_SCTC_UNIT_ADDRESSES = 256;
using RptSctcUnitTable = std::array<const tagHDEV*, RPT_SCTC_UNIT_ADDRESSES>;

// The route of the connection into text, cut to size; its length.
int32_t rptSCTC_route(const tagSCTCCPINFO* info, LPSTR text, size_t size);
// Appends one allocated text per detail row to the caller's list (its
// handle may move), which the caller frees with ocl_deepDelete. True.
bool rptSCTC_details(const tagSCTCCPINFO* info, OCL* lines);

// The report; false when a page could not be started or the user
// cancelled.
bool rpt_sctc_printCtcReport(HDC dc);
// One connection and its details; y is the report's running position.
bool rpt_sctc_printConnection(const tagSCTCCPINFO* connection, HDC dc, int32_t& y);
void rpt_sctc_printDetailHeadings(HDC dc, const tagHCHPID* ctcChpid, const tagHCHPID* cncChpid, int32_t& y);

// Adds to the caller's list the connections of the list that the collector
// scope takes (0 all, 1 visible in the diagram, 2 the selection); its size.
int32_t rpt_sctc_collectConnections(OCL connections, int32_t scope, OCL* list);
// The connections the scope takes, dummies left out, for the dialog.
int32_t rpt_sctc_countConnections(int32_t scope);
// By the CTC CHPID's text, then the CNC CHPID's.
int32_t rpt_sctc_compareConnections(intptr_t a, intptr_t b);
std::string rpt_sctc_ctcChpidText(const tagSCTCCPINFO* connection);
std::string rpt_sctc_cncChpidText(const tagSCTCCPINFO* connection);
// A dummy connection is never reported.
bool rpt_sctc_isDummy(const tagSCTCCPINFO* connection);

// The devices of the control unit that the image sees, by unit address;
// all empty without a control unit. True.
bool rpt_sctc_devicesByUnitAddress(const tagHEADER* image, const tagHCU* controlUnit, RptSctcUnitTable& table);
// The next run at or after address; length 0 when there is none.
void rpt_sctc_nextUnitAddressRun(const RptSctcUnitTable& left, const RptSctcUnitTable& right, int32_t& address,
                                 int32_t& length);
// Whether a side's run goes on from previous to next.
bool rpt_sctc_continuesRun(const tagHDEV* previous, const tagHDEV* next);
// A device of type "BCTC"; a device with operating-system definitions.
bool rpt_sctc_isBctc(const tagHDEV* device);
bool rpt_sctc_hasOsDefinitions(const tagHDEV* device);
// The nine tab-separated fields of one row, appended as a new block.
void rpt_sctc_formatDetailLine(const std::string& leftImageText, const tagHCU* leftControlUnit,
                               const tagHDEV* leftDevice, int32_t address, int32_t length, const tagHDEV* rightDevice,
                               const tagHCU* rightControlUnit, const std::string& rightImageText, OCL* lines);

// What both the details and the structured report walk: each pair of
// images (left of the CTC CHPID, right of the CNC CHPID) with its control
// units and unit-address tables.
struct RptSctcImagePair {
    const tagHEADER* leftImage = nullptr;
    const tagHEADER* rightImage = nullptr;
    const tagHCU* leftControlUnit = nullptr;
    const tagHCU* rightControlUnit = nullptr;
    RptSctcUnitTable left{};
    RptSctcUnitTable right{};
};
using RptSctcPairFn = std::function<void(const RptSctcImagePair& pair)>;
void rpt_sctc_forEachImagePair(const tagSCTCCPINFO* info, const RptSctcPairFn& fn);
// The short name of an object; that of the director bound to a host
// switch (the switch's own without one).
std::string rpt_sctc_shortName(const void* object);
std::string rpt_sctc_switchName(const tagHSWITCH* sw);
// The image's display text for the CHPID's side.
std::string rpt_sctc_imageText(const tagHEADER* image, tagHCHPID* chpid);
