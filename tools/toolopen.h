// The configuration opened by a tool as the program opens it: the file read
// into the empty store and refused as the program's open refuses it, and the
// physical descriptions loaded beside it. Each tells its refusal on
// standard error, in the tool's name.
#pragma once

#include <cstdio>

#include <plat/kernel.h>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/pdfparse.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "objs/file.h"
#include "objs/rdwrt.h"

// The file refused with the reader's message, and so is one whose links
// only a damaged file breaks.
inline bool toolopen_configuration(const char* tool, const char* path)
{
    OFSTRUCT info;
    HFILE file = file_OpenFile(path, &info, OF_READ);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "%s: %s cannot be opened\n", tool, path);
        return false;
    }
    uint32_t bytes = 0;
    BOOL read = rdwrt_readFile(file, path, &bytes);
    file_lclose(file);
    if (read && (!view_domainLinksAgree() || !cmInt_chainsEnd() || !dir_reachedSocketsHaveAddresses())) {
        rdwrt_refuseReadFile(path);
        read = FALSE;
    }
    if (!read) {
        LPCSTR detail = nullptr;
        rdwrt_getReadFailure(&detail);
        std::fprintf(stderr, "%s: %s refused: %s\n", tool, path, detail != nullptr ? detail : "");
    }
    return read != FALSE;
}

// The physical descriptions, as the program's open loads them after the
// read.
inline bool toolopen_descriptions(const char* tool)
{
    if (pdfparse_loadControllerPDFs(nullptr) && pdfparse_loadStringPDFs(nullptr) && chpidTypeSet_populatePool())
        return true;
    std::fprintf(stderr, "%s: the physical descriptions cannot be loaded\n", tool);
    return false;
}
