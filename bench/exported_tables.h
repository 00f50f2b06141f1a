// The large installation's table files as the table and compare benchmarks
// take them: the installation of a factor (patchports, daisy chains,
// VOLSERs, what every table takes back and remote-copy links) built once per
// factor, and its export into a folder of its own.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "di/export.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "installation.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "support/pools_fixture.h"

namespace kwbbench {

namespace fs = std::filesystem;

inline const kwbtest::LargeInstallationOptions kTablesOptions = kwbtest::everyTableOptions();

// The installation of the factor, built once per factor; the pools of the
// first build replace those the main program started.
inline void useInstallation(int64_t factor)
{
    static bool handedOver = false;
    if (!handedOver) {
        kwbtest::PoolsTest::dropUnits();
        op_freePools();
        handedOver = true;
    }
    installation(factor, kTablesOptions);
}

inline OCL selectionOf(int32_t only)
{
    OCL list = ocl_new(IETABLE_COUNT);
    for (int32_t id = 0; id < IETABLE_COUNT; ++id)
        list = ocl_add(list, only < 0 || id == only ? 1 : 0);
    return list;
}

inline int64_t folderBytes(const std::string& folder)
{
    int64_t bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        bytes += static_cast<int64_t>(entry.file_size());
    return bytes;
}

inline std::string newFolder()
{
    char name[] = "/tmp/kwbtablesXXXXXX";
    return mkdtemp(name) != nullptr ? name : "";
}

inline int32_t g_exportMessages = 0;

inline void countExportMessage(LPCSTR)
{
    ++g_exportMessages;
}

// The export's messages are counted, not shown: no window is there.
inline bool exportInto(const std::string& folder, int32_t only)
{
    OCL selection = selectionOf(only);
    g_exportMessages = 0;
    ieErrMgr_setExportSink(countExportMessage);
    const bool written = runExport(folder.c_str(), 0, selection, 0) != 0;
    ieErrMgr_setExportSink(nullptr);
    ocl_del(selection);
    return written;
}

// The import's selection of every file of the folder.
inline std::string selectionText(const std::string& folder)
{
    std::string text = folder + '\0';
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        text += entry.path().filename().string() + '\0';
    return text + '\0';
}

// The folder's tables read into the import's table store, once ImportInit
// started the import; false when the reading terminated.
inline bool readStarted(const std::string& folder)
{
    return IECaptureFileNames(selectionText(folder).c_str()) == 1 && CreateTablesFromInput(nullptr) != 2;
}

// The same with the import started; endImport ends it.
inline bool readTables(const std::string& folder)
{
    ImportInit();
    return readStarted(folder);
}

inline void endImport()
{
    ImportTerm();
    ieResetFileNames();
}

// E1 of the factor, written once into a folder of its own, which goes at
// the end of the program.
inline const std::string& exportedTables(int64_t factor)
{
    static struct Exported {
        int64_t madeFor = 0;
        std::string folder;
        ~Exported()
        {
            if (!folder.empty())
                fs::remove_all(folder);
        }
    } exported;
    useInstallation(factor);
    if (exported.madeFor != factor) {
        if (!exported.folder.empty())
            fs::remove_all(exported.folder);
        exported.folder = newFolder();
        exportInto(exported.folder, -1);
        exported.madeFor = factor;
    }
    return exported.folder;
}

} // namespace kwbbench
