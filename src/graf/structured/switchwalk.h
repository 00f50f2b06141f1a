// What the switch reports, printed and structured, walk of a director: the
// object at the far end of a port's cable, the links they report and the
// objects a link's chains start at.
#pragma once

#include <cstdint>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "objs/records.h"

// A socket whose link the switch reports leave out.
inline constexpr uint16_t SWITCHWALK_SKIPPED_SOCKET = 0x20;
// A socket of a laser port.
inline constexpr uint16_t SWITCHWALK_LASER_SOCKET = 0x08;

// The object the port is joined to: a connector, a channel path or another
// director's port; null when the port is joined to nothing.
inline const tagHEADER* switchwalk_farEnd(const tagDIRPORT* port)
{
    return port->lpSuper;
}

inline int32_t switchwalk_linkedCount(const tagDIRLINK* link)
{
    return logcableSrc_getnSubCmInts(link);
}

inline const tagHEADER* switchwalk_linkedObject(const tagDIRLINK* link, int32_t index)
{
    return logcableSrc_getSubCmInt(link, index);
}

// Whether the reports show the link: its socket is not left out and it
// leads somewhere.
inline bool switchwalk_reportsLink(const tagDIRLINK* link)
{
    return link->lpDirSoc != nullptr && (link->lpDirSoc->wFlags & SWITCHWALK_SKIPPED_SOCKET) == 0 &&
           switchwalk_linkedCount(link) > 0;
}

// The CU interface of the director's own control unit, the first object of
// its internal link; null without one, or when a file links anything else
// there.
inline const tagCUINT* switchwalk_internalInterface(const tagDIR* director)
{
    const tagDIRLINK* link = dir_findInternalDirLink(director);
    if (link == nullptr || switchwalk_linkedCount(link) == 0)
        return nullptr;
    const tagHEADER* first = switchwalk_linkedObject(link, 0);
    return first != nullptr && first->type == TYPE_CUINT ? reinterpret_cast<const tagCUINT*>(first) : nullptr;
}
