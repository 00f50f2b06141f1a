// The state of the switch-configuration edit session, shared by the
// session's files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/records.h"

struct DirCfgSession {
    tagHSWITCHCONFIG* config = nullptr;
    tagDIR* dir = nullptr;
    tagPORTCONFIGSET* work = nullptr;
    // The switch's port names by port number.
    std::vector<std::string> names;
    // 32-bit so that undo can log them.
    int32_t matrixChanged = 0;
    int32_t namesChanged = 0;
};

DirCfgSession& dircfg_session();
// The open session (an internal failure without one).
DirCfgSession& dircfg_openSession();

// The configuration of the switch with the name and location, or null.
tagHSWITCHCONFIG* dircfg_findConfig(const tagHSWITCH* hswitch, const char* name, uint32_t location);
// Writes the names (by port number) to the switch's installed ports whose
// names differ, in two passes when a new name is still another changed
// port's; 0 or the first host code.
int32_t dircfg_writePortNames(tagHSWITCH* hswitch, const std::vector<std::string>& names);
// The set with every default pair given the default's state and default
// 'N'.
void dircfg_makeExplicit(tagPORTCONFIGSET* set);
// The host code shown on the owner; false when it failed.
bool dircfg_succeeded(int32_t code, HWND owner);
