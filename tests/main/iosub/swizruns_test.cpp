// Whole runs of the I/O subsystem wizard on the bundled sample over the HOM
// server stand-in: a Create from a description file finished and undone, a
// Copy of what it made with a new serial that leaves its source alone, and
// an Edit without an SSID that changes no control unit's.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "di/hiterat.h"
#include "graf/graf.h"
#include "hi/rhhrb.h"
#include "main/iosub/subsystempages.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "stringsfixture.h"

namespace maintest {
namespace {

class SubsystemRunsTest : public SubsystemSaveFixture {
protected:
    // A Create of 4 strings from 8000 on on 2 control units from 4000 on
    // (numbers the sample leaves free), finished: the controller it made.
    tagCONTROLLER* create()
    {
        runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toDiSi(sheet, 4, "One segment", 2, "4000");
            sheet.click(ID_WIZNEXT);
            user.pump();
            verifyNext(sheet);
            user.pump();
            sheet.click(ID_WIZFINISH);
        });
        tagHEADER* made = getGotoObject();
        EXPECT_NE(made, nullptr);
        return made != nullptr && made->type == TYPE_CONTROLLER ? reinterpret_cast<tagCONTROLLER*>(made) : nullptr;
    }
    // Next through a Copy's or Edit's working pages to the Finish page.
    void throughPages(kwbtest::Dialog& sheet)
    {
        for (int page = 1; page <= 5; ++page) {
            sheet.click(ID_WIZNEXT);
            user.pump();
        }
        verifyNext(sheet);
        user.pump();
    }
    static std::vector<tagHCU*> controlUnitsOf(const tagCONTROLLER* controller)
    {
        OclTemplate<tagHCU> units(8);
        controller_HCuSet(controller, units.getOclRef());
        return units.toVector();
    }
    static int32_t records(OBJTYPEID type) { return static_cast<int32_t>(op_recordsOf(type).size()); }
};

TEST_F(SubsystemRunsTest, ACreateFinishedMakesTheControllerWithItsStringsAndUndoRemovesIt)
{
    const int32_t controllers = records(TYPE_CONTROLLER);
    const int32_t devices = records(TYPE_HDEV);
    host().server().clearLog();
    tagCONTROLLER* made = create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers + 1);
    EXPECT_EQ(records(TYPE_HDEV), devices + 4 * 16);
    EXPECT_EQ(controlUnitsOf(made).size(), 2u);
    EXPECT_EQ(sent(HRB_ADD), 2u + 4u) << "a control unit each and a run of devices a string";
    EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers);
    EXPECT_EQ(records(TYPE_HDEV), devices);
}

TEST_F(SubsystemRunsTest, ACopyWithANewSerialMakesASecondControllerAndLeavesItsSourceAlone)
{
    tagCONTROLLER* source = create();
    ASSERT_NE(source, nullptr);
    uow_commitMenuUOW();
    const std::string serial = source->szSerial;
    std::vector<std::string> unitSerials;
    for (const tagHCU* hcu : controlUnitsOf(source))
        unitSerials.emplace_back(hcu->szCuSerial);
    const int32_t controllers = records(TYPE_CONTROLLER);
    runToEnd(SubsystemWizardMode::Copy, source, [&](kwbtest::Dialog& sheet) {
        sheet.setText(SWATTR_IDC_SERIAL, "NEW1");
        sheet.setText(SWATTR_IDC_CU_START, "3000");
        sheet.setText(SWATTR_IDC_DEVICE_START, "5000");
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
    EXPECT_EQ(numbers, (std::vector<uint32_t>{0x3000, 0x3001}));
}

TEST_F(SubsystemRunsTest, AnEditWithoutAnSsidChangesNoControlUnitsSsid)
{
    tagCONTROLLER* source = create();
    ASSERT_NE(source, nullptr);
    uow_commitMenuUOW();
    std::vector<int32_t> ssids;
    for (const tagHCU* hcu : controlUnitsOf(source))
        ssids.push_back(hcu->lSSID);
    runToEnd(SubsystemWizardMode::Edit, source, [&](kwbtest::Dialog& sheet) {
        editToStrings(sheet);
        for (int page = 5; page <= 6; ++page) {
            sheet.click(ID_WIZNEXT);
            user.pump();
        }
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
}

} // namespace
} // namespace maintest
