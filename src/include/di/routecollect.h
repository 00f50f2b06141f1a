// The CU-CHPID collection: the logical connections that concern a part of
// the physical configuration, gathered as a CU-CHPID list (see route.h) for
// the route queries. Every function appends to the caller's list, which may
// already hold entries and may move, and returns its size. CU-interface
// links are added once each; attachments and managed pairs are appended, so
// an attachment may stand twice where two collections meet. With
// leaveOutManaged the (managed CHPID, CU) pairs are left out.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

int32_t HCuSet_collectHCuChpids(OCL hostCus, OCL* hostLinks, bool leaveOutManaged);
int32_t segment_collectHCuChpids(const tagSEGMENT* segment, OCL* hostLinks, bool leaveOutManaged);
int32_t segmentSet_collectHCuChpids(OCL segments, OCL* hostLinks, bool leaveOutManaged);
// The segments of the interfaces, each once in first-seen order.
int32_t cuIntSet_collectHCuChpids(OCL cuInts, OCL* hostLinks, bool leaveOutManaged);
// A director link: the CU interfaces linked to it. A director port chained
// to another director: the entries of that director with a route through
// this very port; else the paths cabled to it and the CUs of its host port.
int32_t dirPL_collectHCuChpids(const tagHEADER* plug, OCL* hostLinks, bool leaveOutManaged);
// The connections through the director and its fabric or chain: the CHPIDs
// (in view, or all) entering here or naming it as dynamic switch with their
// managed pairs, those entering elsewhere in the fabric with the
// attachments whose CU hangs on this director, and the CU-interface links
// of the fabric. The managed pairs always come: leaveOutManaged is not
// looked at.
int32_t dir_collectHCuChpids(const tagDIR* dir, OCL* hostLinks, bool leaveOutManaged, bool allChpids);

// The first director port below a cable end of the path, or null.
tagDIRPORT* path_findFirstDirPort(const tagPATH* path);
