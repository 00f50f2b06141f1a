// The configuration-file tools: the base library started as the program
// starts it, the store standalone with empty pools and a null unit of work
// (a tool has nothing to undo), and the save of a file in the kind its name
// asks for.
#pragma once

#include <plat/text.h>

#include "marlock/startobjs.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

inline void toolstore_start()
{
    marlock_startObjs(nullptr);
    lstrcpy(oglobals_getAppName(), "Lattimer");
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
}

// Saves the store as a work file, compressed when the name has a compressed
// extension (".kwbz", ".kwrz": its plain form is another name). The
// compression setting is the program's: it is set for this save only and
// put back afterwards.
inline BOOL toolstore_save(const char* path, uint32_t* bytes)
{
    BOOL setting = file_isCompressionOn();
    file_setCompression(lstrcmp(fMgmt_adaptCFGFileExtension(path, FALSE), path) != 0);
    BOOL saved = rdwrt_saveFile(path, FALSE, nullptr, nullptr, bytes);
    file_setCompression(setting);
    return saved;
}
