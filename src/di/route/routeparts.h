// What the route searchers share beside their base class: the checked
// records a searcher starts from and lists taken out of object collections.
#pragma once

#include <vector>

#include "di/find.h"
#include "objs/ocl.h"
#include "physrec.h"

// The segment of the host CU's bound control unit; a missing binding is an
// internal failure.
inline tagSEGMENT* routeParts_segment(const tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    RECORD_CHECK(hostCu->lpCtrlunit, TYPE_CTRLUNIT);
    tagSEGMENT* segment = HCu_findSegment(hostCu);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return segment;
}

// The CHPID's bound channel path, which must exist.
inline tagPATH* routeParts_path(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(chpid->lpPath, TYPE_PATH);
    return chpid->lpPath;
}

inline const tagHCUCHPID* routeParts_attachment(const tagHCUCHPID* attachment)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    return attachment;
}

// The items of the collection, which is deleted.
template <class T> std::vector<T*> routeParts_take(OCL list)
{
    std::vector<T*> items;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        items.push_back(reinterpret_cast<T*>(ocl_at(list, i)));
    ocl_del(list);
    return items;
}

// The socket bound to the host port of the director's host switch that has
// the port number; null without one.
inline tagDIRSOC* routeParts_hostPortSocket(const tagDIR* dir, uint32_t portNumber)
{
    if (dir == nullptr || dir->lpHSwitch == nullptr)
        return nullptr;
    tagHPORT* port = HPort_find(dir->lpHSwitch, portNumber);
    return port != nullptr ? port->lpDirSoc : nullptr;
}
