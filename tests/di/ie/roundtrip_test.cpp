// The tables of the large installation built for them, imported into the
// configuration they were exported from: valid data describing what is
// already there, so the import lists nothing and changes nothing, and the
// next export writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "export_fixture.h"
#include "objs/comp.h"
#include "support/large_install.h"

namespace {

class RoundTrip : public kwbtest::ExportTest, public ::testing::WithParamInterface<int32_t> {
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
    // Every file of the export folder, read and applied in one frame.
    static std::string importAll()
    {
        std::string selection = std::string(kOut) + '\0';
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(kOut)))
            selection += entry.path().filename().string() + '\0';
        ImportInit();
        EXPECT_EQ(IECaptureFileNames((selection + '\0').c_str()), 1);
        EXPECT_NE(CreateTablesFromInput(nullptr), 2);
        int32_t unplaced = 0;
        import_physical(false, &unplaced);
        const std::string text = listed();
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

TEST_P(RoundTrip, TheLargeInstallationsTablesImportedIntoItListNothingAndChangeNothing)
{
    kwbtest::LargeInstallationOptions options;
    options.patchports = true;
    options.daisyChains = true;
    options.volsers = true;
    options.tables = true;
    kwbtest::buildLargeInstallation(host, GetParam(), options);
    const std::vector<std::string> shown = exportAll();
    EXPECT_EQ(shown.size(), 0u) << (shown.empty() ? "" : shown.front());
    const std::map<std::string, std::string> first = files();
    dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(importAll(), "");
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    exportAll();
    EXPECT_TRUE(files() == first);
}

INSTANTIATE_TEST_SUITE_P(Factors, RoundTrip, ::testing::Values(1));

} // namespace
