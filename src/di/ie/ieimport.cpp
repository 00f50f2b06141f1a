#include "di/ieimport.h"

#include <plat/workers.h>

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/import.h"
#include "di/tmgr.h"
#include "iereadahead.h"
#include "iereadlines.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;

} // namespace

void ImportInit()
{
    ScopedCursor wait(WAIT_CURSOR);
    tmgrInitTables();
    ieLoadCatalogue();
    ieErrMgr_init();
    ieHashTbl_init();
    import_init();
}

void ImportTerm()
{
    tmgrFreeTables();
    ieErrMgr_term();
    ieHashTbl_terminate();
    import_terminate();
}

namespace {

// Reading ahead pays where there are files to share; its held bytes are
// at most a quarter of the stores' budget.
constexpr int32_t READ_MOST_THREADS = 4;

int32_t g_readThreads = 0;

// A file's lines are read in parts of about this many bytes: a thread
// takes a part while another reads the one before, and the last thread to
// end waits for no long file.
constexpr size_t READ_PART_BYTES = size_t{512} << 10;

size_t g_readPartBytes = 0;

int32_t readThreads()
{
    if (ieCountFileNames() < 2)
        return 1;
    return g_readThreads > 0 ? g_readThreads : plat_workerCount(READ_MOST_THREADS);
}

int32_t readInTurn(int32_t& result)
{
    long counted = 0;
    for (int32_t fileIndex = 0; fileIndex < ieCountFileNames(); ++fileIndex) {
        const ieLinesRead read = ieReadFileInTurn(fileIndex, counted);
        if (read.result >= 0)
            result = read.result;
        if (read.state == IE_IMPORT_TERMINATED)
            return IE_IMPORT_TERMINATED;
    }
    return IE_RECORD_READ;
}

} // namespace

int32_t CreateTablesFromInput(OCL filter)
{
    msgstack_pushMessage("");
    ieSetTableFilter(filter);
    ieStartReading();
    int32_t result = IE_RECORD_READ;
    const int32_t threads = readThreads();
    const auto room = static_cast<size_t>(tmgr_budgetBytes() / 4);
    const size_t partBytes = g_readPartBytes > 0 ? g_readPartBytes : READ_PART_BYTES;
    const int32_t state =
        threads > 1 && room > 0 ? ieReadFilesAhead(threads, room, partBytes, result) : readInTurn(result);
    if (state == IE_IMPORT_TERMINATED)
        result = IE_IMPORT_TERMINATED;
    ieSetTableFilter(nullptr);
    msgstack_popMessage();
    tmgrEndLoading();
    return result;
}

void ieSetReadThreads(int32_t threads)
{
    g_readThreads = threads;
}

void ieSetReadPartBytes(size_t bytes)
{
    g_readPartBytes = bytes;
}
