/*
 * Runs the table import against hand-made records and checks the objects made, the messages logged
 * and the state the import keeps between its start and its end. The fixture captures one file
 * name, starts the import and keeps a copy of the processor table's descriptor, because tests
 * overwrite that shared row with recording routines. A typical pass adds records, ends loading,
 * starts the progress display and then calls import_applyTable, which calls back into the
 * recording routines. What happened is read from g_recorded, from the error manager's entries and
 * from the call log. Tests that end the import themselves start it again, since the fixture's
 * teardown ends it once more.
 */
#include "di/import.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "di/bind.h"
#include "di/cable.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ieprogress.h"
#include "di/traccess.h"
#include "ie_model.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "support/assert_hook.h"
#include "support/status_line.h"

namespace {

// What the recording routines of the test table saw.
struct Recorded {
    // Keys in the order the create routine was called, including calls that returned null.
    std::vector<std::string> created;
    // Line numbers rather than keys, so that two records with the same key can be told apart.
    std::vector<int32_t> updatedLines;
    bool createNothing = false;
};
// Global because the create and update routines are plain functions that receive no fixture; SetUp
// resets it for each test.
Recorded g_recorded;

class ImportDriver : public kwbtest::IeModelTest {
protected:
    void SetUp() override
    {
        IeModelTest::SetUp();
        // The null characters are appended as single characters, so the string keeps them and the
        // selection ends in more than one null after its one path.
        const std::string selection = std::string("D:\\data\\PROC.txt") + '\0' + '\0';
        IECaptureFileNames(selection.c_str());
        ImportInit();
        // Taken by value after ImportInit. import_tableDesc gives access to the shared row itself,
        // so without this copy a test's recording routines would stay in place for the next test.
        saved_ = import_tableDesc(IETABLE_PROCESSOR);
        g_recorded = {};
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the descriptor goes back while the import is still running, and
        // the captured file names go last.
        import_tableDesc(IETABLE_PROCESSOR) = saved_;
        ieProgress_end();
        ImportTerm();
        ieResetFileNames();
        IeModelTest::TearDown();
    }
    // A record of the table at the line, committed; the stores stay loading
    // until loaded().
    static ieTableRecord* add(int32_t table, const char* key, int32_t line)
    {
        ieTableRecord* record = nullptr;
        EXPECT_TRUE(tmgr_beginAdd(table, &record));
        std::strcpy(record->keyText, key);
        // Index 0 is the one file captured in SetUp; messages about the record name that file.
        record->fileIndex = 0;
        record->lineNumber = line;
        tmgr_commitAdd(table);
        // Callers go on using the pointer after the commit, to pass it to lookups and to set its
        // fields.
        return record;
    }
    static std::vector<std::string> entries()
    {
        std::vector<std::string> all;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i)
            all.emplace_back(ieErrMgr_entry(i));
        return all;
    }
    // The one message, which must name the line.
    static std::string onlyMessage(int32_t line)
    {
        const std::vector<std::string> all = entries();
        EXPECT_EQ(all.size(), 1u);
        // The size is tested again because gtest's ASSERT macros cannot be used in a function that
        // returns a value; without this test an empty list would be indexed.
        if (all.size() != 1)
            return "";
        const std::string at = "line #" + std::to_string(1000000 + line).substr(1) + ": ";
        EXPECT_NE(all[0].find(at), std::string::npos) << all[0];
        // The colon of the drive letter is followed by a backslash, not a space, so this search
        // passes over it and stops at the colon after the line number.
        const size_t text = all[0].find(": ");
        return text == std::string::npos ? all[0] : all[0].substr(text + 2);
    }
    // The lookup of the key in a unit of work, which must leave the model
    // as it was; its message.
    std::string refused(int32_t table, const char* key, int32_t line, bool required = false)
    {
        const ieTableRecord* record = add(table, key, line);
        freshUnit();
        // Noted after the record is added and the unit started, so that the comparison below
        // covers the lookup alone.
        StoreNote* note = comp_noteStore();
        // Starts at 0, so the 1 expected below must have been written by the lookup.
        int32_t failed = 0;
        EXPECT_EQ(import_findObjectWithMsg(table, key, record, required, &failed), nullptr);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        return onlyMessage(line);
    }

    // Discards the units left by the test's setup and opens a new one, so that the call under test
    // starts with no setup changes in its unit.
    static void freshUnit()
    {
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    ieImportTableDesc saved_{};
};

// Stands in for a table's create routine. It makes a processor named by the key and files it in
// the table's hash, unless createNothing is set.
void* recordingCreate(const ieTableRecord* record)
{
    // Noted before the createNothing check, so refused creations are counted too.
    g_recorded.created.emplace_back(record->keyText);
    if (g_recorded.createNothing)
        return nullptr;
    tagHPROC* proc = reinterpret_cast<tagHPROC*>(undo_saveNew(TYPE_HPROC));
    std::strcpy(proc->szProcId, record->keyText);
    // Filing the object lets a later record with the same key find it. Without this entry the
    // second "P1" of a pass would be created again instead of being refused as already updated.
    ieHashTbl_addEntry(IETABLE_PROCESSOR, record->keyText, proc);
    return proc;
}

// Ignores the object and notes just the record's line, which is enough to show which records got
// as far as an update.
void recordingUpdate(void*, const ieTableRecord* record)
{
    g_recorded.updatedLines.push_back(record->lineNumber);
}

TEST_F(ImportDriver, TheDescriptorsFollowTheTableOrder)
{
    // Indexed by table id, each value being the expected parent id: tables 2 and 4 have parent 7,
    // and table 16 has parent 0.
    const int32_t parents[IETABLE_COUNT] = {30, 30, 7,  30, 7,  20, 30, 30, 30, 30, 30, 30, 30, 30, 30,
                                            30, 0,  20, 30, 14, 30, 22, 30, 30, 22, 30, 30, 25, 25, 30};
    // Ids of the tables whose keys have one part; the loop expects compoundKey to be 1 for the
    // rest.
    const int32_t singlePart[] = {3, 7, 9, 14, 20, 22, 25};
    for (int32_t t = 0; t < IETABLE_COUNT; ++t) {
        EXPECT_EQ(import_tableDesc(t).tableId, t);
        EXPECT_EQ(import_tableDesc(t).parentTableId, parents[t]) << t;
        const bool single = std::find(std::begin(singlePart), std::end(singlePart), t) != std::end(singlePart);
        EXPECT_EQ(import_tableDesc(t).compoundKey, single ? 0 : 1) << t;
    }
    // The count is one past the last valid id, so it must be rejected rather than read beyond the
    // rows.
    EXPECT_INTERNAL_FAILURE(import_tableDesc(IETABLE_COUNT));
}

TEST_F(ImportDriver, ARecordOfAnObjectUpdatedAlreadyIsRefusedAtItsLine)
{
    ieTableDesc* table = ieGetTableDesc(IETABLE_PROCESSOR);
    ASSERT_NE(table, nullptr);
    import_tableDesc(IETABLE_PROCESSOR).create = recordingCreate;
    import_tableDesc(IETABLE_PROCESSOR).update = recordingUpdate;
    add(IETABLE_PROCESSOR, "P1", 12);
    add(IETABLE_PROCESSOR, "P1", 13);
    add(IETABLE_PROCESSOR, "P2", 14);
    add(IETABLE_PROCESSOR, "P1.X", 15);
    tmgrEndLoading();
    // Sends status lines to the call log, which is then cleared so that the steps checked below
    // come from this pass.
    kwbtest::StatusLineInCallLog status;
    calllog_clear();
    // The total matches the four records, so one record is worth 25%. The two refused records must
    // advance the display as well, or it would end at 50%.
    ieProgress_start("Processing PROC records", 4);
    import_applyTable(IETABLE_PROCESSOR);

    EXPECT_EQ(g_recorded.created, (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(g_recorded.updatedLines, (std::vector<int32_t>{12, 14}));
    const std::vector<std::string> all = entries();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].find("line #000013: Record not processed. This object was already updated from file "
                          "D:\\ data\\ PROC.txt line #000012."),
              std::string::npos)
        << all[0];
    EXPECT_NE(all[1].find("line #000015: Record not processed. Key 'P1.X' cannot be interpreted"), std::string::npos)
        << all[1];
    int32_t n = 0;
    void* first = nullptr;
    n = ieHash_findObject(IETABLE_PROCESSOR, "P2", &first);
    EXPECT_EQ(n, 1);
    std::vector<std::string> steps;
    // The log may hold other calls, so just the percentage lines are compared.
    for (const std::string& line : calllog_entries())
        if (line.find("% complete") != std::string::npos)
            steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{"status Processing PROC records (25% complete)",
                                               "status Processing PROC records (50% complete)",
                                               "status Processing PROC records (75% complete)",
                                               "status Processing PROC records (100% complete)"}));
}

// When create returns null, nothing is filed, so the second record with the key asks for creation
// again. Neither record reaches the update routine, and the driver itself adds no message.
TEST_F(ImportDriver, ACreateThatGivesNoneLeavesNothing)
{
    import_tableDesc(IETABLE_PROCESSOR).create = recordingCreate;
    import_tableDesc(IETABLE_PROCESSOR).update = recordingUpdate;
    g_recorded.createNothing = true;
    add(IETABLE_PROCESSOR, "P1", 2);
    add(IETABLE_PROCESSOR, "P1", 3);
    tmgrEndLoading();
    ieProgress_start("Processing PROC records", 2);
    import_applyTable(IETABLE_PROCESSOR);
    EXPECT_EQ(g_recorded.created, (std::vector<std::string>{"P1", "P1"}));
    EXPECT_TRUE(g_recorded.updatedLines.empty());
    EXPECT_TRUE(entries().empty());
}

// The tally of objects without a record takes these answers instead of
// asking every key again: they must go whenever they may no longer hold.
TEST_F(ImportDriver, APassKeepsItsAnswersWhileTheTablesEntriesStand)
{
    tagHPROC* p1 = host.proc("P1");
    tagHPROC* p2 = host.proc("P2");
    import_tableDesc(IETABLE_PROCESSOR).create = recordingCreate;
    import_tableDesc(IETABLE_PROCESSOR).update = recordingUpdate;
    // Keeps the first passes from filing P9, which would throw away the answers this test wants to
    // read.
    g_recorded.createNothing = true;
    add(IETABLE_PROCESSOR, "P2", 2);
    add(IETABLE_PROCESSOR, "P9", 3);
    add(IETABLE_PROCESSOR, "P1.X", 4);
    add(IETABLE_PROCESSOR, "P1", 5);
    tmgrEndLoading();
    // Reads the kept answers afresh at each call and reduces them to pairs of count and first
    // match, which can be compared directly.
    const auto answers = [] {
        std::vector<std::pair<int32_t, void*>> all;
        for (const ImportKeptAnswer& a : import_keptAnswers(IETABLE_PROCESSOR))
            all.emplace_back(a.count, a.first);
        return all;
    };
    using Answers = std::vector<std::pair<int32_t, void*>>;
    EXPECT_TRUE(answers().empty()) << "before a pass";
    ieProgress_start("Processing PROC records", 4);
    import_applyTable(IETABLE_PROCESSOR);
    // One answer per record, in record order: P2 found once, P9 not found, P1.X marked -1 because
    // its key was refused before the lookup, and P1 found once.
    const Answers asked = {{1, p2}, {0, nullptr}, {-1, nullptr}, {1, p1}};
    EXPECT_EQ(answers(), asked) << "the refused key was never asked";
    ieHashTbl_addEntry(IETABLE_CABLE, "P9", p1);
    EXPECT_EQ(answers(), asked) << "another table's entries changed";
    // Files p1 under a second key in the same table. The kept count of 0 for P9 is now wrong, so
    // the answers must be gone.
    ieHashTbl_addEntry(IETABLE_PROCESSOR, "P9", p1);
    EXPECT_TRUE(answers().empty()) << "an entry filed";
    import_applyTable(IETABLE_PROCESSOR);
    // P9 now leads to p1 through the entry filed by hand, so its answer changes from 0 to 1.
    EXPECT_EQ(answers(), (Answers{{1, p2}, {1, p1}, {-1, nullptr}, {1, p1}}));
    ieHashTbl_removeEntry(IETABLE_PROCESSOR, "P9", p1);
    EXPECT_TRUE(answers().empty()) << "an entry taken out";
    g_recorded.createNothing = false;
    // With P9 taken out and creation allowed again, this pass asks, finds nothing and then files a
    // new P9, which makes its own earlier answer stale.
    import_applyTable(IETABLE_PROCESSOR);
    EXPECT_EQ(g_recorded.created.back(), "P9");
    EXPECT_TRUE(answers().empty()) << "the pass filed what it made after it had asked";
    // P9 exists by now, so nothing is created or filed and the four answers survive the pass.
    import_applyTable(IETABLE_PROCESSOR);
    EXPECT_EQ(answers().size(), 4u) << "a pass that files nothing";
    import_terminate();
    EXPECT_TRUE(answers().empty()) << "outside an import";
    // Starts the import again for the teardown, which ends it.
    import_init();
}

// Breaks the processor row in three ways, one after the other. The table is empty, so the failures
// come from checking the descriptor and not from handling a record.
TEST_F(ImportDriver, ADescriptorOutOfItsRowOrWithoutRoutinesIsAnInternalFailure)
{
    tmgrEndLoading();
    ieProgress_start("Processing PROC records", 1);
    import_tableDesc(IETABLE_PROCESSOR).create = nullptr;
    import_tableDesc(IETABLE_PROCESSOR).update = nullptr;
    EXPECT_INTERNAL_FAILURE(import_applyTable(IETABLE_PROCESSOR)) << "no routines";
    import_tableDesc(IETABLE_PROCESSOR).create = recordingCreate;
    EXPECT_INTERNAL_FAILURE(import_applyTable(IETABLE_PROCESSOR)) << "no update routine";
    import_tableDesc(IETABLE_PROCESSOR).update = recordingUpdate;
    // A row must carry the id of the table it is reached by.
    import_tableDesc(IETABLE_PROCESSOR).tableId = IETABLE_PARTITION;
    EXPECT_INTERNAL_FAILURE(import_applyTable(IETABLE_PROCESSOR)) << "another row's id";
    import_tableDesc(IETABLE_PROCESSOR).tableId = IETABLE_PROCESSOR;
    // The repaired row must pass without an internal failure, which shows that the earlier calls
    // failed for the reasons given.
    import_applyTable(IETABLE_PROCESSOR);
}

TEST_F(ImportDriver, LookupsThatFailSayWhyAndChangeNothing)
{
    // Two processors named P1 make that key ambiguous, while P2 is unique and owns CHPID 10.
    tagHPROC* p1 = host.proc("P1");
    host.chpid(p1, 0x10, 0);
    host.proc("P1");
    tagHPROC* p2 = host.proc("P2");
    host.chpid(p2, 0x10, 0);
    controller(subsystem());
    // The hash tables are filled from the model, so this has to follow the creation of the
    // objects.
    for (int32_t t : {IETABLE_PROCESSOR, IETABLE_CHPID, IETABLE_CONTROLLER, IETABLE_CABLE})
        ieHashTbl_populate(t);
    // The CHPID cases fail at different steps of a compound key: an empty processor part, an
    // unknown processor, an ambiguous processor, and a known processor without that CHPID. The
    // last gives a message because the object is required.
    struct Case {
        int32_t table;
        const char* key;
        bool required;
        const char* message;
    } cases[] = {
        {IETABLE_CONTROLLER, "A.B", false,
         "Record not processed. Key 'A.B' cannot be interpreted because the key itself contains the character you "
         "have chosen to build compound keys with (.)."},
        {IETABLE_CHPID, ".10", false,
         "Record not processed. The key for the PROC identifier could not be determined from '.10'."},
        {IETABLE_CHPID, "P9.10", false, "Record not processed. A PROC object with the identifier 'P9' does not exist."},
        {IETABLE_CHPID, "P1.10", false,
         "Record not processed. The configuration contains more than one PROC object which matches 'P1'."},
        {IETABLE_PROCESSOR, "P1", false,
         "Record not processed. The configuration contains more than one PROC object which matches 'P1'."},
        {IETABLE_CHPID, "P2.11", true,
         "Record not processed. A CHPID object with the identifier 'P2.11' does not exist."},
    };
    int32_t line = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Restarts the error manager for each case, because refused() insists on exactly one
        // message.
        ieErrMgr_term();
        ieErrMgr_init();
        EXPECT_EQ(refused(c.table, c.key, ++line, c.required), c.message);
    }

    ieErrMgr_term();
    ieErrMgr_init();
    const ieTableRecord* record = add(IETABLE_CABLE, "A.B", 40);
    // Starts at 1, so the 0 expected below shows that the lookup resets the flag when a missing
    // object is acceptable.
    int32_t failed = 1;
    EXPECT_EQ(import_findObjectWithMsg(IETABLE_CABLE, "A.B", record, false, &failed), nullptr);
    EXPECT_EQ(failed, 0) << "a compound key table takes the concatenator; not found and not required";
    // Number 0x10 is written "10" in the key, so this finds the CHPID given to P2 above.
    EXPECT_NE(import_findObjectWithMsg(IETABLE_CHPID, "P2.10", record, true, &failed), nullptr);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(entries().empty());
    EXPECT_INTERNAL_FAILURE(import_findObjectWithMsg(IETABLE_CABLE, "A", record, false, nullptr));
}

TEST_F(ImportDriver, UserFieldsGivenAreSetOrClearedAndEqualOnesChangeNothing)
{
    tagCONTROLLER* ctrl = controller(subsystem());
    // The slots are typed as object headers but hold string objects, hence the casts here and in
    // the lambda below. "User field n" is slot n - 1.
    ctrl->lpUserFields[0] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("old one"));
    ctrl->lpUserFields[1] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("kept"));
    ctrl->lpUserFields[2] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("same"));
    ieTableRecord* record = add(IETABLE_CONTROLLER, "C", 2);
    const int32_t field1 = ieFindField("CONTRLLR", "User field 1");
    const int32_t field3 = ieFindField("CONTRLLR", "User field 3");
    const int32_t field4 = ieFindField("CONTRLLR", "User field 4");
    ASSERT_GE(field1, 0);
    // Shows an empty slot as "<null>", so that a cleared field cannot be mistaken for one holding
    // an empty text.
    auto text = [&](int j) {
        return ctrl->lpUserFields[j] != nullptr
                   ? std::string(string_text(reinterpret_cast<tagPSTR*>(ctrl->lpUserFields[j])))
                   : std::string("<null>");
    };

    const size_t serial = offsetof(tagCONTROLLER, szSerial);
    traccess_setText(record, field3, "same");
    traccess_setGiven(record, field3, 1);
    EXPECT_FALSE(logs(ctrl, serial, [&] { import_applyUserFields(ctrl, ctrl->lpUserFields, record); }))
        << "an equal text makes no undo entry";
    EXPECT_EQ(text(2), "same");
    traccess_setText(record, field4, "backed out");
    traccess_setGiven(record, field4, 1);
    // The helper takes the change back after looking for the log entry, so slot 3 is empty again
    // below.
    EXPECT_TRUE(logs(ctrl, serial, [&] { import_applyUserFields(ctrl, ctrl->lpUserFields, record); }))
        << "a new text is logged";
    EXPECT_EQ(text(3), "<null>");

    // An empty text counts as a value once the field is marked as given, and so clears the slot.
    // Field 2 is never marked and keeps its text.
    traccess_setText(record, field1, "");
    traccess_setGiven(record, field1, 1);
    traccess_setText(record, field4, "new");
    traccess_setGiven(record, field4, 1);
    freshUnit();
    import_applyUserFields(ctrl, ctrl->lpUserFields, record);
    EXPECT_EQ(text(0), "<null>") << "given empty clears";
    EXPECT_EQ(text(1), "kept") << "not given keeps";
    EXPECT_EQ(text(2), "same");
    EXPECT_EQ(text(3), "new");

    tagCABLE* cable = cable_saveNew("C1", 3, "");
    tagHEADER* none[20] = {};
    // The array is valid and merely empty, so the failure is due to the type of the object.
    EXPECT_INTERNAL_FAILURE(import_applyUserFields(cable, none, record)) << "a cable has no user fields";
}

TEST_F(ImportDriver, TheCandidateSetsHoldEachLiveObjectOnce)
{
    tagHCU* cu = host.cu(0x10);
    tagHCU* deleted = host.cu(0x11);
    // The object is marked but still present, so the set has to look at the status to leave it
    // out.
    deleted->wStatus |= HOBJS_DELETED;
    tagHPORT* port = host.port(host.hswitch(1), 2);
    import_addSerialCandidate(cu);
    import_addSerialCandidate(cu);
    import_addSerialCandidate(deleted);
    import_addPortLinkCandidate(port);
    OCL list = ocl_new(4);
    EXPECT_EQ(import_getSerialCandidates(&list), 1);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(ocl_at(list, 0)), cu);
    // The result is the length of the whole list: one serial candidate from the call before plus
    // one port.
    EXPECT_EQ(import_getPortLinkCandidates(&list), 2) << "appended to the list";
    ocl_del(list);
    EXPECT_INTERNAL_FAILURE(import_getSerialCandidates(nullptr));
    // A valid pointer to a null list must fail just like the null pointer above.
    OCL absent = nullptr;
    EXPECT_INTERNAL_FAILURE(import_getPortLinkCandidates(&absent));
    EXPECT_INTERNAL_FAILURE(import_init()) << "twice without import_terminate";
    import_setOldCabinetFormat(true);
    EXPECT_TRUE(import_getOldCabinetFormat());
}

TEST_F(ImportDriver, TheStartAndEndClearTheImportMarksAndSetTheImportTime)
{
    // Ends the import begun in SetUp, so that marks can be placed before the next start.
    import_terminate();
    EXPECT_EQ(objs_getImportTime(), 0);
    tagCONTROLLER* ctrl = controller(subsystem());
    tagCUINT* ci = cuInt(segment(ctrl, 0));
    // Sets the pending bits together with one unrelated bit in each word, so that clearing too
    // much shows up as well as clearing too little.
    auto mark = [&] {
        ctrl->wClass |= CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING | 0x1;
        ci->cm.wCmIntFlags |= CUINT_TYPE_PENDING | CMINT_PERMANENT;
    };
    mark();
    EXPECT_FALSE(logs(ctrl, offsetof(tagCONTROLLER, szSerial), [] { import_init(); }))
        << "the marks are cleared without undo";
    EXPECT_EQ(ctrl->wClass & (CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING), 0);
    EXPECT_EQ(ctrl->wClass & 0x1, 0x1);
    EXPECT_EQ(ci->cm.wCmIntFlags & (CUINT_TYPE_PENDING | CMINT_PERMANENT), CMINT_PERMANENT);
    EXPECT_GT(objs_getImportTime(), 0);
    import_addSerialCandidate(host.cu(0x10));
    // The start removed the marks, so they are placed again to show that the end removes them too.
    mark();
    import_terminate();
    EXPECT_EQ(ci->cm.wCmIntFlags & (CUINT_TYPE_PENDING | CMINT_PERMANENT), CMINT_PERMANENT);
    EXPECT_EQ(ctrl->wClass & CONTROLLER_CLASS_PENDING, 0);
    EXPECT_EQ(objs_getImportTime(), 0);
    EXPECT_FALSE(import_getOldCabinetFormat());
    OCL list = ocl_new(4);
    EXPECT_INTERNAL_FAILURE(import_getSerialCandidates(&list)) << "the sets are gone";
    ocl_del(list);
    import_init();
}

TEST_F(ImportDriver, OnlyTrunkCablesTheImportTookOutAreDeletedAtItsEnd)
{
    // A trunk cable made by the CABLE table in the import's second carries
    // the same stamp as one that a disconnection took out.
    tagCABLE* made = cable_saveNew("T1", CABLE_MM_TRUNK, "");
    made->lTimeStamp = objs_getImportTime();
    tagCUINT* end = cuInt();
    tagCABLE* takenOut = cabled(end, "T2", CABLE_SM_TRUNK);
    tagCUINT* other = cuInt();
    tagCABLE* reconnected = cabled(other, "T3", CABLE_MM_TRUNK);
    cable_disconnect(end);
    cable_disconnect(other);
    // T3 was disconnected like T2 but gets a new end before the import finishes, so the stamp
    // alone must not decide its fate.
    cable_assign(reconnected, cuInt());
    ASSERT_EQ(takenOut->lTimeStamp, objs_getImportTime());
    // The deletion happens as the import ends; a cable that was deleted no longer has TYPE_CABLE
    // in its header.
    ImportTerm();
    EXPECT_EQ(made->hdr.type, TYPE_CABLE) << "made by the table: kept";
    EXPECT_EQ(reconnected->hdr.type, TYPE_CABLE) << "connected again: kept";
    EXPECT_NE(takenOut->hdr.type, TYPE_CABLE) << "taken out and left: deleted";
    ImportInit();
}

} // namespace
