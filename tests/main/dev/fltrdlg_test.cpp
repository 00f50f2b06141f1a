// "Filter I/O Device List" on the bundled sample: its layout by the
// filter's modes, its lists, the check of the control-unit fields and what
// OK writes into the caller's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "devfltr_fixture.h"
#include "di/dierror.h"
#include "hi/hcu.h"
#include "hi/rhhrb.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

RECT placeOf(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    return r;
}

int heightOf(HWND window)
{
    const RECT r = placeOf(window);
    return r.bottom - r.top;
}

class FilterDialogTest : public DevFilterTest {
protected:
    void SetUp() override
    {
        DevFilterTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            opsys = m.opsys("OS1");
            opsys->ulType = DEVFLTR_KIND_KRQ;
        });
    }
    tagHOPSYS* opsys = nullptr;
};

TEST_F(FilterDialogTest, TheModesChooseTheGroupsShownAndTheDialogsHeight)
{
    int plain = 0, withOs = 0, withParms = 0;
    int osTop = 0, parmTop = 0, parmGroupBottom = 0, rowBottom = 0;
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_OS_GROUP));
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_DEFINED));
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_PARM_GROUP));
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_PARM_VALUE_FIRST));
        EXPECT_TRUE(d.visible(DEVFLTR_IDC_PROCESSOR));
        EXPECT_LT(placeOf(d.item(DEVFLTR_IDC_PROCESSOR)).bottom, placeOf(d.hwnd()).bottom);
        plain = heightOf(d.hwnd());
        d.cancel();
    });
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(DEVFLTR_IDC_OS_GROUP));
        EXPECT_TRUE(d.checked(DEVFLTR_IDC_DEFINED));
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_PARM_GROUP));
        osTop = placeOf(d.item(DEVFLTR_IDC_OS_GROUP)).top - placeOf(d.hwnd()).top;
        withOs = heightOf(d.hwnd());
        d.cancel();
    });
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(DEVFLTR_IDC_OS_GROUP));
        for (int row = 0; row < DEVFLTR_MAX_COLUMNS; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(d.visible(DEVFLTR_IDC_PARM_LABEL_FIRST + row), row < 2);
            EXPECT_EQ(d.visible(DEVFLTR_IDC_PARM_VALUE_FIRST + row), row < 2);
        }
        EXPECT_EQ(d.text(DEVFLTR_IDC_PARM_LABEL_FIRST), "DYNAMIC");
        EXPECT_EQ(d.text(DEVFLTR_IDC_PARM_LABEL_FIRST + 1), "OFFLINE");
        EXPECT_EQ(d.text(DEVFLTR_IDC_PARM_VALUE_FIRST + 1), "N");
        parmTop = placeOf(d.item(DEVFLTR_IDC_PARM_GROUP)).top - placeOf(d.hwnd()).top;
        parmGroupBottom = placeOf(d.item(DEVFLTR_IDC_PARM_GROUP)).bottom;
        rowBottom = placeOf(d.item(DEVFLTR_IDC_PARM_VALUE_FIRST + 1)).bottom;
        withParms = heightOf(d.hwnd());
        d.cancel();
    });
    DeviceFilter neither = filterInUse();
    EXPECT_FALSE(devfltr_editFilter(window(), &neither, nullptr));
    DeviceFilter os = filterInUse(0, 1);
    os.osDefinitionFilter = os.osDefined = 1;
    EXPECT_FALSE(devfltr_editFilter(window(), &os, nullptr));
    DeviceFilter parms = filterInUse(1, 0);
    fill(parms.columnValueText[0][1], "N");
    EXPECT_FALSE(devfltr_editFilter(window(), &parms, opsys));

    EXPECT_LT(plain, withOs);
    EXPECT_EQ(osTop, parmTop) << "the OS group stands in the parameters' place";
    EXPECT_GT(parmGroupBottom, rowBottom);
    EXPECT_LT(parmGroupBottom - rowBottom, 30) << "the group ends below its last row shown";
    EXPECT_LT(withParms - withOs, 40) << "two parameter rows take about the OS group's height";
}

TEST_F(FilterDialogTest, TheListsOfferTheClassesTheControlUnitsAndTheProcessorsWithTheirPartitions)
{
    tagHPROC* procB = processor("PROCB");
    procB->ulConfigMode = 1; // BASIC
    OclTemplate<tagHCU> cus(32);
    HCu_allSet(cus.getOclRef());
    ASSERT_GT(cus.size(), 0);
    char firstCu[8];
    std::snprintf(firstCu, sizeof firstCu, "%04X", cus.at(0)->ulCuNumber);
    DeviceFilter f = filterInUse();
    f.deviceClass = 10;
    f.partition = partition("PROCA", "TESTA");
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVFLTR_IDC_CLASS),
                  (Strings{"All", "DASD", "Tape", "Printer", "Card reader/punch", "MICR/OCR", "Cluster controller",
                           "Display station", "Terminal printer", "Telecommunications", "Graphics", "Other"}));
        EXPECT_EQ(d.text(DEVFLTR_IDC_CLASS), "Terminal printer");
        EXPECT_EQ(d.items(DEVFLTR_IDC_PROCESSOR), (Strings{"", "PROCA-PRODA", "PROCA-TESTA", "PROCA-DEVA", "PROCB"}));
        EXPECT_EQ(d.text(DEVFLTR_IDC_PROCESSOR), "PROCA-TESTA");
        EXPECT_TRUE(d.checked(DEVFLTR_IDC_NO_CU_FILTER));
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_CU_FIRST + 2));
        d.click(DEVFLTR_IDC_CONNECTED);
        EXPECT_TRUE(d.enabled(DEVFLTR_IDC_CU_FIRST + 2));
        dropDown(d, DEVFLTR_IDC_CU_FIRST + 2);
        const Strings numbers = d.items(DEVFLTR_IDC_CU_FIRST + 2);
        EXPECT_EQ(numbers.size(), static_cast<size_t>(cus.size()));
        EXPECT_EQ(numbers.front(), firstCu);
        d.click(DEVFLTR_IDC_NOT_CONNECTED);
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_CU_FIRST + 2));
        d.cancel();
    });
    EXPECT_FALSE(devfltr_editFilter(window(), &f, nullptr));
    procB->ulConfigMode = 2;
}

TEST_F(FilterDialogTest, ControlUnitTextsAreCheckedOnlyWhenConnectedIsChosen)
{
    DeviceFilter f = filterInUse();
    f.cuFilter = f.cuConnected = f.specificCus = 1;
    fill(f.cuText[0], "01*");
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(DEVFLTR_IDC_CONNECTED));
        EXPECT_EQ(d.text(DEVFLTR_IDC_CU_FIRST), "01*");
        EXPECT_TRUE(d.enabled(DEVFLTR_IDC_CU_FIRST + 1));
        d.setText(DEVFLTR_IDC_CU_FIRST + 1, "0G");
        d.ok();
        EXPECT_EQ(focused(d), DEVFLTR_IDC_CU_FIRST + 1);
        d.setText(DEVFLTR_IDC_CU_FIRST + 1, "*");
        d.ok();
    });
    user.answerBox(IDOK, box(RingString(MSGID_FILTER_MAY_CONTAIN_ONLY_HEX)));
    EXPECT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_STREQ(f.cuText[0], "01*");
    EXPECT_STREQ(f.cuText[1], "*");
    EXPECT_TRUE(f.cuFilter && f.cuConnected && f.specificCus);

    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVFLTR_IDC_CU_FIRST + 1, "0G");
        d.click(DEVFLTR_IDC_NOT_CONNECTED);
        d.ok();
    });
    EXPECT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_TRUE(f.cuFilter);
    EXPECT_FALSE(f.cuConnected);

    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVFLTR_IDC_CU_FIRST), "") << "the texts show with Connected only";
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_CU_FIRST));
        d.click(DEVFLTR_IDC_NO_CU_FILTER);
        d.ok();
    });
    EXPECT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_FALSE(f.cuFilter);
    EXPECT_FALSE(f.specificCus);
}

TEST_F(FilterDialogTest, OkWritesTheCriteriaAndCancelNothing)
{
    DeviceFilter f = filterInUse(0, 1);
    f.processor = processor("PROCB");
    fill(f.processorName, "PROCB");
    const DeviceFilter before = f;
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVFLTR_IDC_TYPE, "3390");
        d.select(DEVFLTR_IDC_CLASS, "Tape");
        d.click(DEVFLTR_IDC_DEFINED);
        d.cancel();
    });
    EXPECT_FALSE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0) << "Cancel leaves the record as it was";

    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVFLTR_IDC_TYPE, " 3390-A* ");
        d.select(DEVFLTR_IDC_CLASS, "Tape");
        d.setText(DEVFLTR_IDC_SERIAL, "SER*");
        d.setText(DEVFLTR_IDC_DESCRIPTION, "Pool *");
        d.click(DEVFLTR_IDC_NOT_DEFINED);
        d.select(DEVFLTR_IDC_PROCESSOR, "PROCB-TESTC");
        d.ok();
    });
    EXPECT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_STREQ(f.typeText, "3390-A*");
    EXPECT_EQ(f.deviceClass, 2);
    EXPECT_STREQ(f.serialText, "SER*");
    EXPECT_STREQ(f.descriptionText, "Pool *");
    EXPECT_TRUE(f.osDefinitionFilter);
    EXPECT_FALSE(f.osDefined);
    EXPECT_EQ(f.partition, partition("PROCB", "TESTC"));
    EXPECT_STREQ(f.partitionName, "TESTC");
    EXPECT_STREQ(f.processorName, "PROCB");
    EXPECT_EQ(f.processor, nullptr);

    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVFLTR_IDC_PROCESSOR), "PROCB-TESTC");
        d.select(DEVFLTR_IDC_PROCESSOR, 0);
        d.ok();
    });
    EXPECT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_EQ(f.partition, nullptr);
    EXPECT_EQ(f.processor, nullptr);
    EXPECT_STREQ(f.partitionName, "");
    EXPECT_STREQ(f.processorName, "");
}

TEST_F(FilterDialogTest, ParameterValuesAreWrittenWithinTheirSlots)
{
    DeviceFilter f = filterInUse(1, 0);
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        SetWindowText(d.item(DEVFLTR_IDC_PARM_VALUE_FIRST), "YES");
        // Longer than the field lets a user type: cut at the slot's limit.
        SetWindowText(d.item(DEVFLTR_IDC_PARM_VALUE_FIRST + 1), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        SetWindowText(d.item(DEVFLTR_IDC_DESCRIPTION), std::string(60, 'D').c_str());
        d.ok();
    });
    EXPECT_TRUE(devfltr_editFilter(window(), &f, opsys));
    EXPECT_STREQ(f.columnValueText[0][0], "YES");
    EXPECT_STREQ(f.columnValueText[0][1], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(std::string(f.descriptionText), std::string(32, 'D'));
    EXPECT_STREQ(f.columnName[0][0], "DYNAMIC") << "the next slot is untouched";
}

class FilterDialogOnlineTest : public DevFilterTest {
protected:
    FilterDialogOnlineTest() : DevFilterTest(DialogConfig::online) {}
};

TEST_F(FilterDialogOnlineTest, TheTypeListPromptsWithTheClassHeldAtTheOpening)
{
    DeviceFilter f = filterInUse();
    f.deviceClass = 255;
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVFLTR_IDC_CLASS, "DASD");
        host().server().clearLog();
        answerPrompt({"3390", "6639-A"});
        dropDown(d, DEVFLTR_IDC_TYPE);
        EXPECT_EQ(d.items(DEVFLTR_IDC_TYPE), (Strings{"3390", "6639-A"}));
        EXPECT_TRUE(promptAsked("255"));
        failNext(HRB_PROMPT);
        dropDown(d, DEVFLTR_IDC_TYPE);
        // The error the filler posted is shown once the drop-down is done.
        user.pump();
        EXPECT_EQ(d.items(DEVFLTR_IDC_TYPE), Strings{});
        d.cancel();
    });
    answerHostMessage();
    EXPECT_FALSE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown by the dialog";
    EXPECT_EQ(f.deviceClass, 255);
}

} // namespace
} // namespace maintest
