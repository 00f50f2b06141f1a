#include "graf/dgmfield.h"

#include <unordered_map>

namespace {

std::unordered_map<const tagHEADER*, uint16_t>& flags2()
{
    static std::unordered_map<const tagHEADER*, uint16_t> words;
    return words;
}

bool hasPlacement(uint32_t type)
{
    switch (type) {
    case TYPE_CA:
    case TYPE_CONNECTOR:
    case TYPE_CONTROLLER:
    case TYPE_CUINT:
    case TYPE_DA:
    case TYPE_DEVINT:
    case TYPE_DIR:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_DIRSOC:
    case TYPE_HOS:
    case TYPE_HOSINT:
    case TYPE_LINK:
    case TYPE_LPAR:
    case TYPE_MACHINE:
    case TYPE_OLDPANEL:
    case TYPE_PATH:
    case TYPE_PCS:
    case TYPE_PORT:
    case TYPE_SEGMENT:
    case TYPE_SWITCH:
    case TYPE_UNIT:
    case TYPE_CABINET:
    case TYPE_PANEL:
        return true;
    default:
        return false;
    }
}

} // namespace

DIAGPLACE* dgm_place(tagHEADER* record)
{
    if (!record || !hasPlacement(record->type))
        return nullptr;
    // Every drawable record begins with the header and the placement block.
    return &reinterpret_cast<tagPHYSOBJ*>(record)->place;
}

const DIAGPLACE* dgm_place(const tagHEADER* record)
{
    return dgm_place(const_cast<tagHEADER*>(record));
}

const LINEBLOCK* dgm_line(const tagHEADER* record)
{
    if (!record)
        return nullptr;
    switch (record->type) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_HOSINT:
    case TYPE_PORT:
        return &reinterpret_cast<const tagCMINT*>(record)->line;
    case TYPE_PATH:
        return &reinterpret_cast<const tagPATH*>(record)->line;
    case TYPE_DIRLINK:
        return &reinterpret_cast<const tagDIRLINK*>(record)->line;
    case TYPE_LINK:
        return &reinterpret_cast<const tagLINK*>(record)->line;
    default:
        return nullptr;
    }
}

const LINEBLOCK* dgm_ownLine(const tagHEADER* record)
{
    if (!record || record->type != TYPE_CONNECTOR)
        return nullptr;
    return &reinterpret_cast<const tagCONNECTOR*>(record)->ownLine;
}

uint16_t& drawFlags2(const tagHEADER* record)
{
    return flags2()[record];
}

uint16_t drawFlags2Of(const tagHEADER* record)
{
    const auto found = flags2().find(record);
    return found == flags2().end() ? 0 : found->second;
}

void dgm_clearDrawFlags2()
{
    flags2().clear();
}
