// Whole runs of the I/O subsystem wizard on the bundled sample over the HOM
// server stand-in: a Create from a description file finished and undone, a
// Copy of what it made with a new serial that leaves its source alone, and
// an Edit without an SSID that changes no control unit's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "di/hiterat.h"
#include "di/relsets.h"
#include "graf/graf.h"
#include "hi/hdev.h"
#include "hi/rhhrb.h"
#include "main/iosub/subsystempages.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "stringsfixture.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

// The tests run the wizard from its first page to its end and compare two transcripts with exact
// expectations: requestLines, which renders the requests the host logged, and configurationLines,
// which renders what the model holds for a controller. create makes the controller that the Copy
// and the Edits start from; those tests then commit it, so that their own run is a separate piece
// of work. The log has to be cleared just before the part of interest, since requestLines prints
// everything in it. Failing runs are checked on both sides, the model by expectStoreUnchanged and
// the host by comparing a copy of its UPKO.
class SubsystemRunsTest : public SubsystemSaveFixture {
protected:
    // A Create of 4 strings from 8000 on on 2 control units from 4000 on
    // (numbers the sample leaves free), finished: the controller it made.
    tagCONTROLLER* create()
    {
        // The callback presses Finish itself. Strings are 16 devices each, so the four take 8000
        // to 803F, and the two control units are 4000 and 4001.
        runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toDiSi(sheet, 4, "One segment", 2, "4000");
            sheet.click(ID_WIZNEXT);
            user.pump();
            verifyNext(sheet);
            user.pump();
            sheet.click(ID_WIZFINISH);
        });
        // A finished Create leaves its new controller as the object to go to, which is how the
        // record is found without searching the model.
        tagHEADER* made = getGotoObject();
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure. Callers must still test the result, which is null as well when the object is of
        // another type.
        EXPECT_NE(made, nullptr);
        return made != nullptr && made->type == TYPE_CONTROLLER ? reinterpret_cast<tagCONTROLLER*>(made) : nullptr;
    }
    // Next through a Copy's or Edit's working pages to the Finish page.
    void throughPages(kwbtest::Dialog& sheet)
    {
        // Five plain Nexts go from page 1 to page 6, and the sixth, through verifyNext, shows page
        // 7 and saves. A box that an earlier page raises is not answered here, so the caller has
        // to queue its answer beforehand.
        for (int page = 1; page <= 5; ++page) {
            sheet.click(ID_WIZNEXT);
            user.pump();
        }
        verifyNext(sheet);
        user.pump();
    }
    static std::vector<tagHCU*> controlUnitsOf(const tagCONTROLLER* controller)
    {
        // Only the set is local. The vector returned holds pointers to the model's own records, so
        // they show later changes and must not be freed.
        OclTemplate<tagHCU> units(8);
        controller_HCuSet(controller, units.getOclRef());
        return units.toVector();
    }
    static int32_t records(OBJTYPEID type) { return static_cast<int32_t>(op_recordsOf(type).size()); }

    // The requests since the log was cleared, a line each: the function and
    // object, the control unit or first device a record names, the control
    // unit a connection goes to, the records answered and a failure's code.
    Strings requestLines()
    {
        // A function or object code that is not in these tables is printed as its number, so an
        // unexpected request shows up as a differing line instead of being lost.
        static const std::map<uint32_t, const char*> functions = {
            {HRB_IVIEW, "IVIEW"},     {HRB_INITCHANGE, "INITCHANGE"},
            {HRB_COMMIT, "COMMIT"},   {HRB_BACKOUT, "BACKOUT"},
            {HRB_GET, "GET"},         {HRB_ADD, "ADD"},
            {HRB_UPDATE, "UPDATE"},   {HRB_DELETE, "DELETE"},
            {HRB_CONNECT, "CONNECT"}, {HRB_DISCONNECT, "DISCONNECT"},
            {HRB_PROMPT, "PROMPT"},   {HRB_MGET, "MGET"},
        };
        // The names carry their own leading blank, so a request without an object adds nothing to
        // the line, not even a trailing space.
        static const std::map<uint32_t, const char*> objects = {
            {HRB_NOO, ""}, {HRB_UPKO, " UPKO"}, {HRB_PCU, " PCU"}, {HRB_DEV, " DEV"}};
        Strings lines;
        for (const HomLoggedRequest& r : host().server().requests()) {
            const auto function = functions.find(r.function);
            const auto object = objects.find(r.object);
            std::string line = function != functions.end() ? function->second : std::to_string(r.function);
            line += object != objects.end() ? object->second : " " + std::to_string(r.object);
            for (const HomRecord& record : r.records) {
                // The first four bytes of a record are its type, padded with blanks, as in "CUI ".
                // The padding is kept for the comparisons below and cut off only when the line is
                // put together.
                const std::string type(record.begin(), record.begin() + 4);
                // Stays empty for types other than the two below, which then print their name
                // alone. A control unit's number is the word at offset 8; a device's is the upper
                // half of that word, so 80100000 gives 8010.
                char number[16] = "";
                if (type == "CUI ")
                    std::snprintf(number, sizeof number, " %04X", le_get32(record.data() + 8));
                else if (type == "DVI ")
                    std::snprintf(number, sizeof number, " %04X", le_get32(record.data() + 8) >> 16);
                line += " " + type.substr(0, type.find(' ')) + number;
            }
            // The target of a connection is in the request block and not in its records. The
            // length is checked first so that the field is never read past the end of a short
            // block.
            if ((r.function == HRB_CONNECT || r.function == HRB_DISCONNECT) && r.hrb.size() >= HRB_SIZE) {
                char unit[16];
                std::snprintf(unit, sizeof unit, " to %04X", le_get32(r.hrb.data() + HRB_SOBJ_NR));
                line += unit;
            }
            // An empty reply adds nothing: "PROMPT INP ELP" without an arrow was answered with no
            // records, which differs from " -> 1".
            if (!r.replyRecords.empty())
                line += " -> " + std::to_string(r.replyRecords.size());
            if (r.returnCode != 0)
                line += " rc " + std::to_string(r.returnCode);
            lines.push_back(line);
        }
        return lines;
    }
    // What the controller holds, a line each: itself, its control units by
    // segment and its strings with their devices and control unit.
    static Strings configurationLines(const tagCONTROLLER* controller)
    {
        // The controller's line always comes first, so even a controller without control units and
        // strings gives one line.
        Strings lines{std::string("controller ") + controller->szName + " serial " + controller->szSerial};
        char line[160];
        for (const tagHCU* hcu : controlUnitsOf(controller)) {
            std::snprintf(line, sizeof line, "control unit %04X %s serial %s", hcu->ulCuNumber, hcu->szCuUnit,
                          hcu->szCuSerial);
            lines.emplace_back(line);
        }
        OclTemplate<tagHOS> strings(8);
        controller_hosSet(controller, strings.getOclRef());
        std::vector<tagHOS*> sorted = strings.toVector();
        // Sorting by name makes the lines independent of the order in which the relation returns
        // the strings. Only the pointers in the local vector move. It also puts a string labelled
        // from 9000 after those from 8000, which the Edit test relies on when it appends its
        // expected line.
        std::sort(sorted.begin(), sorted.end(),
                  [](const tagHOS* a, const tagHOS* b) { return std::strcmp(a->szName, b->szName) < 0; });
        for (const tagHOS* hos : sorted) {
            OclTemplate<tagHDEV> devices(16);
            hos_HDevSet(hos, devices.getOclRef());
            std::vector<tagHDEV*> all = devices.toVector();
            // A set, because the devices of a string usually share a control unit: 16 devices on
            // 4000 give one " on 4000". A string spread over several would list each number once,
            // in ascending order.
            std::set<uint32_t> units;
            for (const tagHDEV* device : all) {
                OclTemplate<tagHCU> on(4);
                hiHDev_HCuSet(device, on.getOclRef());
                for (const tagHCU* hcu : on.toVector())
                    units.insert(hcu->ulCuNumber);
            }
            // The range is taken from the first and last device in the order the set returns them,
            // the number being the upper half of the id. A string without devices prints 0000-0000
            // and an empty type instead of reading from an empty vector.
            std::snprintf(line, sizeof line, "string %s: %zu devices %04X-%04X %s", hos->szName, all.size(),
                          all.empty() ? 0u : all.front()->ulDevId >> 16, all.empty() ? 0u : all.back()->ulDevId >> 16,
                          all.empty() ? "" : all.front()->szDevUnit);
            // Copied out before the loop, which reuses the buffer for each control unit's number.
            std::string text = line;
            for (uint32_t unit : units) {
                std::snprintf(line, sizeof line, " on %04X", unit);
                text += line;
            }
            lines.push_back(text);
        }
        return lines;
    }
};

TEST_F(SubsystemRunsTest, ACreateFinishedMakesTheControllerWithItsStringsAndUndoRemovesIt)
{
    const int32_t controllers = records(TYPE_CONTROLLER);
    const int32_t devices = records(TYPE_HDEV);
    // Cleared before the wizard opens, so the expected requests begin with the prompts its pages
    // make.
    host().server().clearLog();
    tagCONTROLLER* made = create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers + 1);
    // Four strings of 16 devices make 64 new device records.
    EXPECT_EQ(records(TYPE_HDEV), devices + 4 * 16);
    EXPECT_EQ(controlUnitsOf(made).size(), 2u);
    // The 64 devices travel in four requests, one run of 16 for each string; with the two control
    // units that makes six adds.
    EXPECT_EQ(sent(HRB_ADD), 2u + 4u) << "a control unit each and a run of devices a string";
    // The order matters as much as the content. The change is opened first, then both control
    // units are added, and only then the devices, since each CONNECT names a control unit that
    // must already exist. The four strings are shared out two to a unit, the first two to 4000 and
    // the others to 4001. No COMMIT appears, so the work is still open to undo.
    EXPECT_EQ(requestLines(),
              (Strings{"PROMPT INP ELP -> 1", "PROMPT INP -> 32", "PROMPT INP ELP -> 32", "PROMPT INP ELP -> 32",
                       "PROMPT INP ELP -> 5", "IVIEW UPKO rc 8", "INITCHANGE UPKO", "ADD PCU CUI 4000 -> 1",
                       "ADD PCU CUI 4001 -> 1", "ADD DEV DVI 8000 -> 16", "CONNECT DEV CII to 4000 -> 16",
                       "ADD DEV DVI 8010 -> 16", "CONNECT DEV CII to 4000 -> 16", "ADD DEV DVI 8020 -> 16",
                       "CONNECT DEV CII to 4001 -> 16", "ADD DEV DVI 8030 -> 16", "CONNECT DEV CII to 4001 -> 16"}));
    EXPECT_EQ(configurationLines(made),
              (Strings{"controller 3390 #1 serial ", "control unit 4000 3990 serial ", "control unit 4001 3990 serial ",
                       "string String 8000-800F: 16 devices 8000-800F 3390 on 4000",
                       "string String 8010-801F: 16 devices 8010-801F 3390 on 4000",
                       "string String 8020-802F: 16 devices 8020-802F 3390 on 4001",
                       "string String 8030-803F: 16 devices 8030-803F 3390 on 4001"}));
    EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
    // One backout has to take away the controller and all 64 devices.
    uow_backoutMenuUOW();
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers);
    EXPECT_EQ(records(TYPE_HDEV), devices);
}

TEST_F(SubsystemRunsTest, ACopyWithANewSerialMakesASecondControllerAndLeavesItsSourceAlone)
{
    tagCONTROLLER* source = create();
    ASSERT_NE(source, nullptr);
    // Commits the Create first, so that the source is settled and the counts taken below include
    // it.
    uow_commitMenuUOW();
    // Copied into a string: the serial is an array inside the record, so a kept pointer would show
    // a later change and the comparison would compare the record with itself.
    const std::string serial = source->szSerial;
    std::vector<std::string> unitSerials;
    for (const tagHCU* hcu : controlUnitsOf(source))
        unitSerials.emplace_back(hcu->szCuSerial);
    const int32_t controllers = records(TYPE_CONTROLLER);
    const Strings sourceLines = configurationLines(source);
    // Without this the requests of the Create would stand before those of the Copy in the
    // transcript.
    host().server().clearLog();
    runToEnd(SubsystemWizardMode::Copy, source, [&](kwbtest::Dialog& sheet) {
        sheet.setText(SWATTR_IDC_SERIAL, "NEW1");
        sheet.setText(SWATTR_IDC_CU_START, "3000");
        sheet.setText(SWATTR_IDC_DEVICE_START, "5000");
        // Queued before throughPages, which answers only the box of the save. This one is for a
        // box that comes up earlier, on the way through the pages.
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        throughPages(sheet);
        EXPECT_EQ(sheet.caption(), "Copy I/O Subsystem (7) - Finish");
        EXPECT_TRUE(page<SubsystemWizardPage8>(6)->isValidated());
        sheet.click(ID_WIZFINISH);
    });
    dropUnits();
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers + 1);
    const auto* copy = reinterpret_cast<tagCONTROLLER*>(getGotoObject());
    ASSERT_NE(copy, nullptr);
    // The object to go to has to be a new record. Getting the source back would mean that the Copy
    // had changed it in place.
    ASSERT_NE(copy, source);
    EXPECT_STREQ(copy->szSerial, "NEW1");
    EXPECT_EQ(std::string(source->szSerial), serial) << "the source keeps its serial";
    std::vector<std::string> after;
    for (const tagHCU* hcu : controlUnitsOf(source))
        after.emplace_back(hcu->szCuSerial);
    EXPECT_EQ(after, unitSerials);
    std::vector<uint32_t> numbers;
    for (const tagHCU* hcu : controlUnitsOf(copy))
        numbers.push_back(hcu->ulCuNumber);
    // The start typed for the control units replaces 4000, and the second unit follows it by one.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{0x3000, 0x3001}));
    // The copy's strings keep their source's labels.
    EXPECT_EQ(requestLines(),
              (Strings{"PROMPT INP ELP -> 32", "PROMPT INP ELP -> 32", "PROMPT INP ELP", "IVIEW UPKO rc 8",
                       "INITCHANGE UPKO", "ADD PCU CUI 3000 -> 1", "ADD PCU CUI 3001 -> 1", "ADD DEV DVI 5000 -> 16",
                       "CONNECT DEV CII to 3000 -> 16", "ADD DEV DVI 5010 -> 16", "CONNECT DEV CII to 3000 -> 16",
                       "ADD DEV DVI 5020 -> 16", "CONNECT DEV CII to 3001 -> 16", "ADD DEV DVI 5030 -> 16",
                       "CONNECT DEV CII to 3001 -> 16"}));
    // The labels still read 8000 to 803F while the devices are 5000 to 503F, since only the
    // numbers move. The new serial reaches the controller and both of its control units, and the
    // source's two strings to a unit are kept.
    EXPECT_EQ(configurationLines(copy), (Strings{"controller 3390 #2 serial NEW1", "control unit 3000 3990 serial NEW1",
                                                 "control unit 3001 3990 serial NEW1",
                                                 "string String 8000-800F: 16 devices 5000-500F 3390 on 3000",
                                                 "string String 8010-801F: 16 devices 5010-501F 3390 on 3000",
                                                 "string String 8020-802F: 16 devices 5020-502F 3390 on 3001",
                                                 "string String 8030-803F: 16 devices 5030-503F 3390 on 3001"}));
    // Compared with the lines taken before the Copy, which covers the source's serials, numbers,
    // devices and connections at once.
    EXPECT_EQ(configurationLines(source), sourceLines);
}

TEST_F(SubsystemRunsTest, AnEditWithoutAnSsidAddsItsStringAndChangesNoControlUnitsSsid)
{
    tagCONTROLLER* source = create();
    ASSERT_NE(source, nullptr);
    uow_commitMenuUOW();
    // Values and not record pointers are kept, so the comparison after the Edit sees a change made
    // in place.
    std::vector<int32_t> ssids;
    for (const tagHCU* hcu : controlUnitsOf(source))
        ssids.push_back(hcu->lSSID);
    const Strings before = configurationLines(source);
    host().server().clearLog();
    runToEnd(SubsystemWizardMode::Edit, source, [&](kwbtest::Dialog& sheet) {
        editToStrings(sheet);
        sheet.setText(SWSTR_IDC_TYPE, "3390");
        // The string type gives the new string its two interfaces, which are connected on the next
        // page. A type typed without this choice makes the save fail, as the last test shows.
        sheet.select(SWSTR_IDC_STRING_TYPES, kTwoInterfaces);
        add(sheet, "9000", "16");
        sheet.click(ID_WIZNEXT);
        user.pump();
        // Both interfaces of the new string to the first device interface.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 0);
        // Rows 0 and 1 are the two interfaces of the string just added.
        selectRows(sheet, SWDISI_IDC_CONNECTABLE, {0, 1});
        sheet.click(SWDISI_IDC_CONNECT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        // The new string under the first control unit.
        const Strings strings = sheet.items(SWCUSTR_IDC_STRINGS);
        const auto added = std::find_if(strings.begin(), strings.end(),
                                        [](const std::string& row) { return row.find("9000") != std::string::npos; });
        // The position is worked out from the iterator below, so a missing row must stop here.
        // Inside a lambda an ASSERT leaves only the lambda, not the test.
        ASSERT_NE(added, strings.end()) << ::testing::PrintToString(strings);
        sheet.select(SWCUSTR_IDC_STRINGS, static_cast<int>(added - strings.begin()));
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 0);
        sheet.click(SWCUSTR_IDC_CONNECT);
        verifyNext(sheet);
        user.pump();
        EXPECT_EQ(sheet.caption(), "Edit I/O Subsystem (7) - Finish");
        sheet.click(ID_WIZFINISH);
    });
    std::vector<int32_t> after;
    for (const tagHCU* hcu : controlUnitsOf(source))
        after.push_back(hcu->lSSID);
    EXPECT_EQ(after, ssids);
    EXPECT_EQ(undoText(), "Undo changes of I/O Subsystem\tAlt+Backspace");
    // The only changes sent are one ADD for the 16 new devices and one CONNECT to the control unit
    // chosen for them.
    EXPECT_EQ(requestLines(),
              (Strings{"PROMPT INP ELP -> 1", "PROMPT INP -> 32", "PROMPT INP ELP -> 1", "IVIEW UPKO rc 8",
                       "INITCHANGE UPKO", "ADD DEV DVI 9000 -> 16", "CONNECT DEV CII to 4000 -> 16"}))
        << "the loaded strings and control units are not sent again";
    // Appending is enough, because the transcript sorts strings by name and 9000 comes after the
    // existing ones.
    Strings added = before;
    added.push_back("string String 9000-900F: 16 devices 9000-900F 3390 on 4000");
    EXPECT_EQ(configurationLines(source), added);
}

// The host is given control unit 4001 after the control-unit page checked
// the numbers (as by another user): it refuses the add, the page reads the
// failure and Finish leaves the configuration and the host as they were.
TEST_F(SubsystemRunsTest, AControlUnitNumberTheHostHoldsIsRefusedAndFinishChangesNothing)
{
    // Points into the host's live store, so it shows the state at the time it is read; the state
    // to compare with has to be copied.
    const HomUpko* upko = host().server().store().find(kUpko);
    ASSERT_NE(upko, nullptr);
    HomUpko before;
    std::string status;
    std::string text;
    // This covers the configuration alone. The host is changed on purpose inside the run, so it is
    // checked apart from this, against the copy in `before`.
    expectStoreUnchanged([&] {
        runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toDiSi(sheet, 4, "One segment", 2, "4000");
            sheet.click(ID_WIZNEXT);
            user.pump();
            // Planted once the control-unit page has been passed and before the Next that saves.
            // Any earlier and the number check would already find it taken.
            kwbtest::UpkoBuilder(host().server().store(), kUpko).controlUnit(0x4001, "3990");
            // Copied after planting 4001, so that the unit that was planted counts as part of the
            // expected state.
            before = *upko;
            host().server().clearLog();
            user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
            answerHostMessage();
            user.answerBox(IDOK, {std::nullopt, std::string("Verification failed"), std::nullopt});
            sheet.click(ID_WIZNEXT);
            user.pump();
            // Kept in variables outside the run, because the sheet no longer exists when they are
            // checked.
            status = sheet.text(SWFIN_IDC_STATUS);
            text = sheet.text(SWFIN_IDC_TEXT);
            sheet.click(ID_WIZFINISH);
        });
    });
    EXPECT_EQ(status, "NLT validation FAILED. Pressing <FINISH> will ignore Subsystem definitions.");
    EXPECT_NE(text.find("Verification:\r\n-------------\r\nNLT validation FAILED.\r\n"), std::string::npos) << text;
    const Strings lines = requestLines();
    // The code of the refusal is taken from the constant, and the line is looked for anywhere in
    // the log, so the test does not depend on the requests around it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ADD PCU CUI 4001 rc " + std::to_string(HOM_FAILED)), lines.end())
        << ::testing::PrintToString(lines);
    // The add of 4000 comes before the refused 4001 and goes through, so this equality holds only
    // if that first unit was taken back as well.
    EXPECT_TRUE(*upko == before) << "the host's change backed out";
    // A failed run leaves nothing to go to, in contrast to the controller that create reads from
    // the same call.
    EXPECT_EQ(getGotoObject(), nullptr);
}

// The type typed, no string type chosen: no physical string can be made of
// it, so the validation fails instead of the program ending.
TEST_F(SubsystemRunsTest, AnEditsStringWithoutAStringTypeFailsTheValidationAndFinishChangesNothing)
{
    tagCONTROLLER* source = create();
    ASSERT_NE(source, nullptr);
    uow_commitMenuUOW();
    const Strings before = configurationLines(source);
    expectStoreUnchanged([&] {
        runToEnd(SubsystemWizardMode::Edit, source, [&](kwbtest::Dialog& sheet) {
            editToStrings(sheet);
            // Typing the type enables Add, but no row of the string-type list is selected, unlike
            // in the Edit above.
            sheet.setText(SWSTR_IDC_TYPE, "3390");
            add(sheet, "9000", "16");
            // The fifth and sixth pages are passed without connecting anything; neither stops the
            // run, so the problem comes out only at the save.
            for (int page = 5; page <= 6; ++page) {
                sheet.click(ID_WIZNEXT);
                user.pump();
            }
            verifyNext(sheet, "Verification failed");
            user.pump();
            EXPECT_FALSE(page<SubsystemWizardPage8>(6)->isValidated());
            sheet.click(ID_WIZFINISH);
        });
    });
    // Covers the loaded controller itself: the refused string must not have left a trace among its
    // strings, devices or connections.
    EXPECT_EQ(configurationLines(source), before);
}

} // namespace
} // namespace maintest
