// The table appliers' fixture: a model of physical and host objects, an
// import started on one captured file, records added to the stores with
// the fields they give, and the messages the import collected.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "di/connect.h"
#include "di/hos.h"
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
#include "import_record.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "support/assert_hook.h"

namespace kwbtest {

class ImportTablesTest : public IeModelTest {
protected:
    using Fields = ImportFields;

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
        ASSERT_TRUE(addImportRecord(table, key, line, fields)) << key;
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

    // Director 0A whose CUP socket is the control-unit port of controller
    // label (a new subsystem of the type) with a string of the string type
    // on its first device interface: the switch's internal controller and
    // string. The director comes back.
    tagDIR* cupDirector(tagSUBSYSTYPE* type, tagSTRINGTYPE* stringType, const char* label, tagCONTROLLER** controller,
                        tagHOS** hos)
    {
        tagDIR* dir = director(0x0A, {0x1E});
        tagDIRSOC* socket = dirSoc_create(0xFE, dir);
        socket->wFlags |= DIRSOC_CUP;
        tagSUBSYSTEM* sub = subsystem_create(type, label, "", INTTYPE_SERIAL);
        *controller = first<tagCONTROLLER>(sub->vlaControllers);
        tagSEGMENT* seg = segment(*controller, 0);
        EXPECT_TRUE(cmInt_connectPhysically(&cuInt(seg)->cm, reinterpret_cast<tagPHYSOBJ*>(socket), -1, nullptr));
        *hos = hos_create(stringType, "");
        hosInt_physConnect(first<tagHOSINT>((*hos)->vlaHosInts), devInt(seg));
        return dir;
    }

    // A later import over the same model.
    static void nextImport()
    {
        ieProgress_end();
        ImportTerm();
        ImportInit();
        ieProgress_start("Processing records", 1000);
    }
    // The case starts afresh, as a table of cases over new models needs it.
    void again()
    {
        TearDown();
        SetUp();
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

    // A record the generic apply loop refuses or warns about, alone in an
    // import of its own over the same model.
    struct RefusedRecord {
        int32_t table;
        const char* key;
        Fields fields;
        const char* message; // the whole text after file and line
    };
    // Each leaves the store as it was, with its one message.
    template <class Load> static void expectEachRefused(const std::vector<RefusedRecord>& records, Load load)
    {
        for (const RefusedRecord& r : records) {
            SCOPED_TRACE(r.key);
            nextImport();
            add(r.table, r.key, 2, r.fields);
            load();
            const int32_t table = r.table;
            expectUnchanged([table] { import_applyTable(table); });
            EXPECT_EQ(messages(), std::vector<std::string>{r.message});
        }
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

// The tables filed by the steps before the controllers' or the strings'.
inline void fileControllers()
{
    ieHashTbl_populate(IETABLE_CONTROLLER);
}
inline void fileStrings()
{
    fileControllers();
    // Devices before strings: a string key may name one of its devices.
    ieHashTbl_populate(IETABLE_DEVICE);
    ieHashTbl_populate(IETABLE_STRING);
}

// The appliers of a later step: File fills what the earlier steps left in
// the key index, also after a back-out.
template <void (*File)()> class ImportStepTest : public ImportTablesTest {
protected:
    static void loaded()
    {
        ImportTablesTest::loaded();
        File();
    }
    template <class Step> static void backedOutFirst(Step step)
    {
        ImportTablesTest::backedOutFirst(step);
        File();
    }
    static void expectEachRefused(const std::vector<RefusedRecord>& records)
    {
        ImportTablesTest::expectEachRefused(records, [] { loaded(); });
    }
};

} // namespace kwbtest
