// The export's fixture with the way back: written table files imported
// into the model it came from, as the import command runs it, giving the
// texts of the messages it listed.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "export_fixture.h"

namespace kwbtest {

class ReimportTest : public ExportTest {
protected:
    // The texts after each entry's "line #…: ", the whole entry where it has none.
    static std::vector<std::string> importFile(int32_t table) { return importFiles({table}); }
    // The same for one import of the tables' files together.
    static std::vector<std::string> importFiles(std::initializer_list<int32_t> tables)
    {
        ImportInit();
        std::string selection = kOut;
        for (const int32_t table : tables)
            selection += std::string(1, '\0') + ieGetTableDesc(table)->name + ".txt";
        selection += std::string(2, '\0');
        EXPECT_EQ(IECaptureFileNames(selection.c_str()), 1);
        EXPECT_NE(CreateTablesFromInput(nullptr), 2);
        int32_t unplaced = 0;
        import_physical(false, &unplaced);
        std::vector<std::string> texts;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i) {
            const std::string entry = ieErrMgr_entry(i);
            const size_t at = entry.find(": ", entry.find("line #"));
            texts.push_back(at == std::string::npos ? entry : entry.substr(at + 2));
        }
        ImportTerm();
        ieResetFileNames();
        return texts;
    }
};

} // namespace kwbtest
