// The printed processor reports: the Processor Summary (a page per
// processor with its details, partitions and channel-path table) and the
// Channel Path Connections (each channel path's box and the boxes of what
// its cable route reaches). Also the processor collectors that the report
// dialog counts and the processor order that the structured processor and
// CHPID reports share. User-interface thread only, inside a print job for
// the printing functions.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The collectors take the collector scope (0 all, 1 visible in the diagram,
// 2 the selection; Limited is counted as all), add to the caller's list (its
// handle may move) and return its size.
// Processors: all in machine order, the visible ones, or the selected ones
// in selection order.
int32_t rpt_mac_collectProcessors(int32_t scope, OCL* list);
// Processors with channel paths to report: all; those with a visible path;
// the selected ones and the owners of selected paths or channel subsystems.
int32_t rpt_mac_collectPathProcessors(int32_t scope, OCL* list);
// The channel paths of a processor or of a channel subsystem by the scope.
int32_t rpt_mac_collectPaths(const tagHEADER* owner, int32_t scope, OCL* list);
bool rpt_mac_isPathVisible(const tagPATH* path);
// The processor a physical channel subsystem belongs to; null without one.
tagMACHINE* rpt_mac_machineOfCss(const tagPCS* css);
// Processors by the id of their first current host processor, in the
// platform's collation; one without such a processor sorts as an empty id.
int32_t rpt_mac_compareProcessors(intptr_t a, intptr_t b);
void rpt_mac_sortProcessors(OCL list);
// The collectors' counts for the report dialog.
int32_t rpt_mac_countProcessors(int32_t scope);
int32_t rpt_mac_countPathProcessors(int32_t scope);

// The two reports: false when a page could not be started or the user
// cancelled.
bool rpt_mac_printProcessorSummary(HDC dc);
bool rpt_mac_printChannelPathConnections(HDC dc);

// The Processor Summary's pieces; y is the report's running position.
bool rpt_mac_printPartitions(OCL partitions, bool makerStyle, HDC dc, int32_t x, int32_t& y);

// The columns of a channel-path table, in twips from the page's left edge.
struct RptChpidColumns {
    int32_t chpid = 0;
    int32_t type = 0;
    int32_t managed = 0;
    int32_t cluster = 0;
    int32_t devices = 0;
    int32_t mfs = 0;
    int32_t mode = 0;
    int32_t pchid = 0;
    int32_t tcpip = 0;
    int32_t spanned = 0;
    int32_t spannedWidth = 0; // of one spanned sub-column
    int32_t partitions = 0;   // the first partition column
    int32_t partitionWidth = 0;
    int32_t partitionCount = 0;
};
// What a table shows beyond its fixed columns.
struct RptChpidShown {
    bool managed = false;
    bool mfs = false;
    bool pchid = false;
    bool spanned = false;
    bool osdSupported = false;
    bool osdAny = false;
};
// The headings print their lines and set the columns.
void rpt_mac_printChpidHeaderCorvell(HDC dc, int32_t x, int32_t& y, OCL partitions, const RptChpidShown& shown,
                                     RptChpidColumns& columns);
void rpt_mac_printChpidHeader(HDC dc, int32_t x, int32_t& y, int32_t domains, const RptChpidShown& shown,
                              RptChpidColumns& columns);
// The partition fields of a row, each "|" and its marks, appended to the
// row text.
using RptPartitionFormatter = void (*)(const tagPATH* path, OCL partitions, std::string& row);
void rpt_mac_formatPartitionAccess(const tagPATH* path, OCL partitions, std::string& row);
void rpt_mac_formatPartitionChpids(const tagPATH* path, OCL partitions, std::string& row);
// The row's value fields, tab-separated.
void rpt_mac_formatChpidColumns(const tagPATH* path, std::string& row, const RptChpidShown& shown);
// The 1-based column of the host partition in the ordered partitions; 0
// when it is not there.
int32_t rpt_mac_partitionColumn(const tagHPART* hostPartition, OCL partitions);
bool rpt_mac_printChpidRow(const tagPATH* path, OCL partitions, int32_t& y, const RptChpidColumns& columns, HDC dc,
                           RptPartitionFormatter formatter, const RptChpidShown& shown);
bool rpt_mac_anyManaged(OCL paths);
bool rpt_mac_anyMfs(OCL paths);
bool rpt_mac_anyPchid(OCL paths);
bool rpt_mac_anySpanned(OCL paths);
bool rpt_mac_anyOsdPriority(OCL paths, bool supported);
void rpt_mac_printLegendCorvell(HDC dc, int32_t x, int32_t& y);
void rpt_mac_printLegend(HDC dc, int32_t x, int32_t& y);

// The Channel Path Connections' boxes; y is the running position. The box
// of a channel path names it with its processor when it stands for the
// other path of a linkage (spannedText); false when a page could not be
// started.
bool rpt_mac_printChpidBox(const tagPATH* path, int32_t pad, int32_t x, int32_t& y, bool plainProcessor, HDC dc,
                           bool spannedText);
// One element of the path's route; false when a page could not be started
// or the route ends with this element.
bool rpt_mac_printRouteElement(const tagPATH* path, HDC dc, const tagHEADER* element, int32_t& y, bool& ended);
bool rpt_mac_printConverter(const tagHEADER* converter, HDC dc, int32_t& y);
bool rpt_mac_printDirectorPortBox(const tagDIRPORT* port, HDC dc, int32_t& y);
bool rpt_mac_printPatchportBox(const tagCONNECTOR* patchport, HDC dc, int32_t& y);
bool rpt_mac_printCuInterfaceBox(const tagPATH* path, const tagCUINT* interface, HDC dc, int32_t& y);
