// Joins of the processor side and of segments, units and CU-interface links,
// and the bindings of host objects to physical records. A bind logs both
// records and sets the link on each side; an unbind does nothing when the
// link is empty, else it checks the other side, logs both and clears both.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Bindings.
void HPort_joinToDirSoc(tagHPORT* port, tagDIRSOC* socket);
void HProc_joinToView(tagHPROC* proc, tagVIEW* view);
tagHSWITCH* HSwitch_joinToDir(tagHSWITCH* hswitch, tagDIR* dir);
void HSwitch_unjoinFromDir(tagHSWITCH* hswitch);
void lpar_unbindHPart(tagLPAR* lpar);
void view_unbindHProc(tagVIEW* view);

// Partitions in views, views in domains.
void lpar_joinToView(tagLPAR* lpar, tagVIEW* view);
void lpar_unjoinFromView(tagLPAR* lpar);
void view_destroyLpars(tagVIEW* view);
// A new view joined to the domain; in the one-partition-per-view style with
// its one partition.
tagVIEW* view_createInDomain(tagDOMAIN* domain);
// Keeps the domain's current view where it stays in the list: the current
// view going makes the first one current (none when the list is empty).
void view_unjoinFromDomain(tagVIEW* view);

// Domains and channel paths of machines.
void machine_destroyDomains(tagMACHINE* machine);
// Every numbered path, then every floating one.
void machine_destroyPaths(tagMACHINE* machine);
void machine_destroyPathList(tagVLA* paths);
// Every numbered path disconnected physically, first to last.
void machine_disconnectPaths(tagMACHINE* machine);
tagPATH* path_addToMachine(int32_t number, int32_t pathType, tagMACHINE* machine);
// The host CHPIDs of the machine's processors whose proper path this is
// move onto it; an unnumbered path one of them leaves empty goes.
void path_collectHChpids(tagPATH* path);
// Floating paths (number -1) are appended; numbered ones go after every
// path with the same or a smaller number.
void path_joinToMachine(tagPATH* path, tagMACHINE* machine);
// The path must be in the list its number selects (internal failure
// otherwise), so its number changes only through path_setNumber.
void path_unjoinFromMachine(tagPATH* path);
// A new number for a path of a machine: the path moves to the list and the
// place the number selects, so that machine_findPath finds it and its
// unjoin finds it where it is.
void path_setNumber(tagPATH* path, int32_t number);

// Segments of controllers; labels are cut to 16 characters.
tagSEGMENT* segment_createInController(tagCONTROLLER* controller, const char* label);
void segment_joinToController(tagSEGMENT* segment, tagCONTROLLER* controller);
void segment_unjoinFromController(tagSEGMENT* segment);
void segment_destroyCAs(tagSEGMENT* segment);
void segment_destroyDAs(tagSEGMENT* segment);
void segment_destroyCtrlUnits(tagSEGMENT* segment);
void subsystem_destroyControllers(tagSUBSYSTEM* subsystem);

// Units of strings.
tagUNIT* unit_addToHos(tagHOS* hos, const char* label);
void unit_joinToHos(tagUNIT* unit, tagHOS* hos);
void unit_unjoinFromHos(tagUNIT* unit);
void unit_destroyDevices(tagUNIT* unit);

// CU-interface links. A join needs the link's field for the target empty and
// creates the target's list on first use; an unjoin destroys the list when
// it becomes empty.
void cuIntCu_joinToCuInt(tagCUINTCU* link, tagCUINT* cuInt);
void cuIntCu_joinToCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit);
void cuIntCu_joinToSourceCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit);
void cuIntCu_unjoinFromCuInt(tagCUINTCU* link);
tagCUINTCU* cuIntCu_unjoinFromCu(tagCUINTCU* link);
tagCUINTCU* cuIntCu_unjoinFromSourceCu(tagCUINTCU* link);
// Makes the control unit the link's source, unjoined from the one it had;
// false when it was the source already.
bool cuIntCu_rejoinToSourceCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit);

// Composite binders. The processor gets a view in the machine's one domain
// (maker's style) or in a new domain (MDF style); a domain's first view
// becomes current; the domains are sorted.
void HProc_bindToMachine(tagHPROC* hproc, tagMACHINE* machine);
// The view is destroyed, which may take the domain and the machine along.
void HProc_unbindFromView(HWND window, tagHPROC* hproc);
// A new socket for the port's number on every call; returns it.
tagDIRSOC* HPort_bindToDir(tagHPORT* port, tagDIR* dir);
// The director must have no socket left; it is destroyed.
void HSwitch_unbindFromDir(tagHSWITCH* hswitch);
// Stable, by the processor id of each domain's first view.
void machine_sortDomains(tagMACHINE* machine);
// Stable: bound partitions by host partition name, then the I/O clusters by
// their own names.
void view_sortLpars(tagVIEW* view);
// The CHPIDs of unnumbered paths that the mapping sends to this numbered
// path move to it; the emptied unnumbered paths are destroyed.
void path_adoptHChpids(tagPATH* path);
// A new control unit in the segment, bound to the host CU.
tagCTRLUNIT* HCu_joinToSegment(tagHCU* hcu, tagSEGMENT* segment);
