// The table appliers' fixture: a model of physical and host objects, an
// import started on one captured file, records added to the stores with
// the fields they give, and the messages the import collected.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/traccess.h"
#include "ie_model.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "support/assert_hook.h"

namespace kwbtest {

class ImportTablesTest : public IeModelTest {
protected:
    using Fields = std::vector<std::pair<const char*, const char*>>;

    void SetUp() override
    {
        IeModelTest::SetUp();
        const std::string selection = std::string("D:\\data\\TABLES.txt") + '\0' + '\0';
        IECaptureFileNames(selection.c_str());
        ImportInit();
        ieProgress_start("Processing records", 1000);
    }
    void TearDown() override
    {
        ieProgress_end();
        ImportTerm();
        ieResetFileNames();
        IeModelTest::TearDown();
    }

    // A record of the table at the line with every field not given but
    // those named, each set from its text (numbers in hexadecimal or
    // decimal as the field reads them).
    static void add(int32_t table, const char* key, int32_t line, const Fields& fields = {})
    {
        ieTableRecord* record = nullptr;
        ASSERT_TRUE(tmgr_beginAdd(table, &record));
        std::memset(record->keyText, 0, sizeof record->keyText);
        std::strcpy(record->keyText, key);
        record->fileIndex = 0;
        record->lineNumber = line;
        const auto catalogue = ieCatalogue();
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].tableId == table)
                traccess_setGiven(record, static_cast<int32_t>(i), 0);
        const char* tableName = ieGetTableDesc(table)->name;
        for (const auto& [name, value] : fields) {
            const int32_t field = ieFindField(tableName, name);
            ASSERT_GE(field, 0) << name;
            const ieCatalogueField& desc = catalogue[static_cast<size_t>(field)];
            if (desc.value == IeValue::Int32)
                traccess_setInt(
                    record, field,
                    static_cast<int32_t>(std::strtol(value, nullptr, desc.check == IeCheck::Hex ? 16 : 10)));
            else
                traccess_setText(record, field, value);
            traccess_setGiven(record, field, 1);
        }
        tmgr_commitAdd(table);
    }
    // The stores loaded, the parents' keys filed as the earlier steps of
    // an import leave them.
    static void loaded()
    {
        tmgrEndLoading();
        fileParents();
    }
    static void fileParents()
    {
        ieHashTbl_populate(IETABLE_PROCESSOR);
        ieHashTbl_populate(IETABLE_SWITCH);
    }

    // The texts of the messages after their file and line, and the lines.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> all;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i) {
            const std::string entry = ieErrMgr_entry(i);
            const size_t at = entry.find(": ", entry.find("line #"));
            all.push_back(at == std::string::npos ? entry : entry.substr(at + 2));
        }
        return all;
    }
    static std::vector<int32_t> messageLines()
    {
        std::vector<int32_t> lines;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i) {
            const std::string entry = ieErrMgr_entry(i);
            const size_t at = entry.find("line #");
            lines.push_back(at == std::string::npos ? -1 : std::stoi(entry.substr(at + 6, 6)));
        }
        return lines;
    }
    static void clearMessages()
    {
        ieErrMgr_term();
        ieErrMgr_init();
    }

    // The step must change nothing at all.
    template <class Step> static void expectUnchanged(Step step)
    {
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        StoreNote* note = comp_noteStore();
        step();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
    // The step backed out must leave the store as it was; then the key
    // index, the messages and the disconnect list start afresh, as the
    // back-out of a whole import leaves them, for the step to run again.
    template <class Step> static void backedOutFirst(Step step)
    {
        backedOut(step);
        ieHashTbl_terminate();
        ieHashTbl_init();
        fileParents();
        clearMessages();
        DisconnectList::destroyInstance();
    }
};

} // namespace kwbtest
