/*
 * Exports converters and strings, some of them without a label, and imports the two files again to
 * check that the made-up names lead back to the same objects or, in a model without them, create
 * equal ones. exportBoth() and importBoth() work on the same output directory, so an import reads
 * what the latest export wrote.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/connector.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "export_fixture.h"
#include "objs/comp.h"

namespace {

using Strings = std::vector<std::string>;

// The names an export makes up for an unlabelled converter and an
// unlabelled string without devices, taken back by the import.
class MadeUpNames : public kwbtest::ExportTest {
protected:
    Strings exportBoth()
    {
        // Converters come before strings in the result, which is why the first case finds its
        // three converters at 0 to 2 and its string at 3.
        EXPECT_EQ(exportQuiet({IETABLE_CONVERTER, IETABLE_STRING}), 1);
        Strings records = fileRecords("CONVERTR.txt");
        for (const std::string& record : fileRecords("STRING.txt"))
            records.push_back(record);
        return records;
    }
    // The whole frame over both files; the messages it listed.
    static Strings importBoth()
    {
        ImportInit();
        // The directory comes first, then the file names, each ended by a null character; a second
        // null closes the list.
        const std::string selection = std::string(kOut) + '\0' + "CONVERTR.txt" + '\0' + "STRING.txt" + '\0' + '\0';
        EXPECT_EQ(IECaptureFileNames(selection.c_str()), 1);
        EXPECT_NE(CreateTablesFromInput(nullptr), 2);
        int32_t unplaced = 0;
        import_physical(false, &unplaced);
        Strings all;
        // The entries are copied into strings before ImportTerm ends the import.
        for (int32_t i = 0; i < ieErrMgr_count(); ++i)
            all.emplace_back(ieErrMgr_entry(i));
        ImportTerm();
        ieResetFileNames();
        return all;
    }
    static int32_t countOf(OBJTYPEID type)
    {
        OCL all = ocl_new(8);
        const int32_t n = obj_allSet(&all, type);
        ocl_del(all);
        return n;
    }
};

TEST_F(MadeUpNames, AnImportIntoTheSameModelFindsTheObjectsUnderTheirMadeUpNamesRoundAfterRound)
{
    tagSTRINGTYPE* type = stringtp_createDefault();
    connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCONNECTOR* labelled = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    // This label takes number 1, so the unlabelled converter saved before it is exported as S->P
    // #2. Numbers run per kind: the P->S converter still gets #1.
    std::strcpy(labelled->szName, "S->P #1");
    connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    hos_saveNew(type);
    const Strings first = exportBoth();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].substr(0, 21), "CONVERTR,\"S->P #2\",\"C");
    EXPECT_EQ(first[1].substr(0, 21), "CONVERTR,\"S->P #1\",\"C");
    EXPECT_EQ(first[2].substr(0, 21), "CONVERTR,\"P->S #1\",\"C");
    EXPECT_EQ(first[3].substr(0, 19), "STRING,\"String #1\",");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // Taken anew in each round, so a change is pinned to the import of that round.
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(importBoth(), Strings{});
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_EQ(exportBoth(), first);
    }
    // Three rounds have added no second copy of an object.
    EXPECT_EQ(countOf(TYPE_CONNECTOR), 3);
    EXPECT_EQ(countOf(TYPE_HOS), 1);
}

TEST_F(MadeUpNames, AnImportWithoutTheObjectsCreatesThemAndTheirExportGivesTheSameRecords)
{
    // Made before the unit that is undone below, so the string type outlives the undo while the
    // converter and the string vanish, as the counts of 0 confirm.
    tagSTRINGTYPE* type = stringtp_createDefault();
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    hos_saveNew(type);
    const Strings first = exportBoth();
    undo_redoInProgressPrivate();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    ASSERT_EQ(countOf(TYPE_CONNECTOR), 0);
    ASSERT_EQ(countOf(TYPE_HOS), 0);
    EXPECT_EQ(importBoth(), Strings{});
    ASSERT_EQ(countOf(TYPE_CONNECTOR), 1);
    ASSERT_EQ(countOf(TYPE_HOS), 1);
    EXPECT_EQ(exportBoth(), first);
}

} // namespace
