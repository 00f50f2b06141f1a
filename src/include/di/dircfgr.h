// Switch configurations held in the switches themselves (location 'S') and
// the switches' active matrices, reached through the host: each operation
// finds the switch's CUP device on the primary host image, runs one switch
// operation and turns a failure into a message on the owner window (none:
// nothing is shown) and a false result.
#pragma once

#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// Port names travel as 256 texts by port number; an empty vector leaves the
// switch's names as they are.
using DirCfgPortNames = std::vector<std::string>;

// Re-reads every switch-held configuration that a director visualises; a
// director whose matrix cannot be read stops visualising, all such listed
// in one warning. True when a visualised matrix changed or was dropped.
BOOL dircfgr_refreshVisualizedConfigs(HWND owner);
// Re-reads the list of the switch's configurations.
BOOL dircfgr_refreshSwitchConfigs(tagHSWITCH* hswitch, HWND owner);
// Writes the configuration into the switch (without a set its pairs stay);
// the director's matrix is re-read when it visualises that configuration.
BOOL dircfgr_createOrUpdate(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, const tagPORTCONFIGSET* set,
                            const DirCfgPortNames& names, HWND owner);
BOOL dircfgr_delete(tagHSWITCHCONFIG* config, HWND owner);
// Re-reads the configuration's pairs, and the port names into *names when
// that is given.
BOOL dircfgr_refreshPortConfigs(tagHSWITCHCONFIG* config, DirCfgPortNames* names, HWND owner);
// Makes the UPKO configuration, or the matrix and names, the switch's
// active matrix; the director's matrix is re-read when it visualises the
// active one.
BOOL dircfgr_activateFromUPKO(tagHSWITCHCONFIG* config, HWND owner);
BOOL dircfgr_activateMatrix(tagHSWITCH* hswitch, const tagPORTCONFIGSET* set, const DirCfgPortNames& names, HWND owner);
