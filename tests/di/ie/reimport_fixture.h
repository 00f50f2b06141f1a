// The export's fixture with the way back: one written table file imported
// into the model it came from, as the import command runs it, giving the
// texts of the messages it listed.
#pragma once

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
    static std::vector<std::string> importFile(int32_t table)
    {
        ImportInit();
        const std::string name = std::string(ieGetTableDesc(table)->name) + ".txt";
        EXPECT_EQ(IECaptureFileNames((std::string(kOut) + '\0' + name + '\0' + '\0').c_str()), 1);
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
