// The export of all 30 tables and their import back, as the table commands
// run them: the files written under "D:\out", read back as the export wrote
// them, and imported in one frame that gives its message list.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "di/importh.h"
#include "export_fixture.h"
#include "support/large_install.h"

namespace kwbtest {

class RoundTripTest : public ExportTest {
protected:
    // The number of entries and the first of each kind of text.
    static std::string listed()
    {
        const int32_t count = ieErrMgr_count();
        std::string text = count > 0 ? std::to_string(count) + " listed, first of each kind:\n" : "";
        std::map<std::string, int32_t> kinds;
        for (int32_t i = 0; i < count; ++i) {
            const std::string entry = ieErrMgr_entry(i);
            const size_t at = entry.find(": ", entry.find("line #"));
            const std::string kind = entry.substr(0, 9) + entry.substr(at, entry.find('\'', at) - at);
            if (kinds[kind]++ == 0)
                text += entry + "\n";
        }
        return text;
    }
    // Every file of the export folder, read and applied in one frame, the
    // VOLSERs copied as for a host without VOLSERs when asked; the entries
    // listed, and whether the changes may be kept.
    static std::string importAll(bool afterHostAdditions = false, bool* canContinue = nullptr, bool copyVolsers = false)
    {
        std::string selection = std::string(kOut) + '\0';
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(kOut)))
            selection += entry.path().filename().string() + '\0';
        ImportInit();
        EXPECT_EQ(IECaptureFileNames((selection + '\0').c_str()), 1);
        EXPECT_NE(CreateTablesFromInput(nullptr), 2);
        int32_t unplaced = 0;
        import_physical(afterHostAdditions, &unplaced);
        if (copyVolsers)
            import_updatePhysicalVOLSERs();
        const std::string text = listed();
        if (canContinue != nullptr)
            *canContinue = ieErrMgr_canContinue() != 0;
        ImportTerm();
        ieResetFileNames();
        return text;
    }
    static std::map<std::string, std::string> files()
    {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(kOut)))
            all[entry.path().filename().string()] = readFile(entry.path().string());
        return all;
    }
    // All 30 tables with their field names; the messages the export gave.
    static std::vector<std::string> exportAll()
    {
        std::vector<std::string> shown;
        OCL selection = ocl_new(IETABLE_COUNT);
        for (int32_t id = 0; id < IETABLE_COUNT; ++id)
            selection = ocl_add(selection, 1);
        static std::vector<std::string>* sink;
        sink = &shown;
        ieErrMgr_setExportSink(+[](LPCSTR entry) { sink->emplace_back(entry); });
        EXPECT_EQ(runExport(kOut, 0, selection, 0), 1);
        ieErrMgr_setExportSink(nullptr);
        ocl_del(selection);
        return shown;
    }
};

} // namespace kwbtest
