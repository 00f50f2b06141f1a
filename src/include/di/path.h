// Queries of channel paths: their machine, interface type, physical
// number, and the linkage controller a path may be cabled to.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

tagMACHINE* path_machine(const tagPATH* path);
bool path_isSerial(const tagPATH* path);
bool path_isParallel(const tagPATH* path);
// A floating path has no physical channel number.
bool path_isNAPath(const tagPATH* path);
int32_t path_physicalNumber(const tagPATH* path);
// A scratch string: the number as two hexadecimal digits, or "NA".
const char* path_szPhysicalNumber(const tagPATH* path);

// The linkage controller whose CU interface ends the path's first chain;
// null when the path ends elsewhere.
tagCONTROLLER* path_getLinkageController(const tagPATH* path);
// The path above the linkage's other CU interface; null when the path is no
// linkage path or nothing is cabled on the other side.
tagPATH* path_otherLinkagePath(const tagPATH* path);
// The far path when the linkage controller is a physical coupling-facility
// link, else null.
tagPATH* path_otherCFPath(const tagPATH* path);
// Of the two paths of the linkage the path is cabled to, the one above the
// controller's first CU interface: it owns the linkage cable. Null when the
// path is no linkage path.
tagPATH* path_getLinkageCableOwningPath(const tagPATH* path);
