// The generic and console dialogs of an OS configuration "OS1" on the
// bundled sample online: the generics the HOM server stand-in holds for it,
// listed by name or by preference, one of them changed on the host, a
// generic's devices in ranges; and its consoles over the sample's volumes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "devfltr_fixture.h"
#include "di/generic.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "main/dev/consoles.h"
#include "main/dev/generics.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class GenericDialogTest : public DevFilterTest {
protected:
    GenericDialogTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        generic_forgetViewChoice();
        build([&](kwbtest::HostModel& m) {
            opsys = m.opsys("OS1");
            opsys->ulType = DEVFLTR_KIND_KRQ;
            edt = m.edt(opsys, "01");
        });
        generic("SYSDA", 120, 100, 'Y');
        generic("TAPE", 0, 90, 'N');
        generic("CART", 0, 110, 'N');
        host().server().clearLog();
    }
    void TearDown() override
    {
        generic_forgetViewChoice();
        DevFilterTest::TearDown();
    }
    // A generic of OS1 on the host: a user preference when `user` is not 0.
    void generic(const char* name, uint32_t user, uint32_t system, char vio)
    {
        HomRecord r = kwbtest::UpkoBuilder::record("GGI ", RH_GGI_SIZE);
        kwbtest::UpkoBuilder::text(r, 8, 8, name);
        kwbtest::UpkoBuilder::text(r, 16, 8, "OS1");
        kwbtest::UpkoBuilder::text(r, 24, 2, "");
        const char flags[] = {vio, user != 0 ? 'Y' : 'N', '\0'};
        kwbtest::UpkoBuilder::text(r, 26, 1, std::string(1, flags[0]).c_str());
        kwbtest::UpkoBuilder::text(r, 27, 1, std::string(1, flags[1]).c_str());
        kwbtest::UpkoBuilder::number(r, 32, user);
        kwbtest::UpkoBuilder::number(r, 36, system);
        std::string error;
        ASSERT_TRUE(
            HomStore::put(*host().server().store().find(kUpko), r.data(), static_cast<uint32_t>(r.size()), error))
            << error;
    }
    // A device of the generic SYSDA defined to OS1, here and on the host.
    void sysdaDevice(uint32_t number, const char* type, const char* model)
    {
        build([&](kwbtest::HostModel& m) {
            tagHDEV* device = m.dev(number << 16, type);
            fill(device->szDevModel, model);
            HDevOSAttrs attrs = kwbtest::HostModel::attrs(type, model, {});
            fill(attrs.szGenericId, "SYSDA");
            m.devOS(device, opsys, attrs);
        });
        HomRecord dvi = kwbtest::UpkoBuilder::record("DVI ", RH_DVI_SIZE);
        kwbtest::UpkoBuilder::number(dvi, 8, number << 16);
        kwbtest::UpkoBuilder::text(dvi, 20, 8, type);
        kwbtest::UpkoBuilder::text(dvi, 28, 4, model);
        HomRecord odi = kwbtest::UpkoBuilder::record("ODI ", RH_ODI_SIZE);
        kwbtest::UpkoBuilder::number(odi, 8, number << 16);
        kwbtest::UpkoBuilder::text(odi, 12, 8, "OS1");
        kwbtest::UpkoBuilder::text(odi, 32, 8, type);
        kwbtest::UpkoBuilder::text(odi, 40, 4, model);
        kwbtest::UpkoBuilder::text(odi, 56, 8, "SYSDA");
        for (const HomRecord* r : {&dvi, &odi}) {
            std::string error;
            ASSERT_TRUE(
                HomStore::put(*host().server().store().find(kUpko), r->data(), static_cast<uint32_t>(r->size()), error))
                << error;
        }
    }
    // The list's rows as the user reads them.
    static Strings rows(kwbtest::Dialog& d) { return d.items(GENERIC_IDC_LIST); }

    tagHOPSYS* opsys = nullptr;
    tagHEDT* edt = nullptr;
};

TEST_F(GenericDialogTest, TheDevicesOfAGenericShowInRangesThatExpand)
{
    for (uint32_t n = 0x0100; n <= 0x0110; ++n)
        sysdaDevice(n, "6639", "A");
    sysdaDevice(0x0200, "6639", "A");
    sysdaDevice(0x0201, "6639", "B");
    sysdaDevice(0x0300, "6639S", "");
    host().server().clearLog();
    user.answerDialog(GENERIC_SYSTEM_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(rows(d)[1], "SYSDA\t*120\tYes");
        d.doubleClick(GENERIC_IDC_LIST, 1);
        d.cancel();
    });
    user.answerDialog(GENERIC_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(GENERIC_IDC_OPSYS), "OS1");
        EXPECT_EQ(d.text(GENERIC_IDC_NAME), "SYSDA");
        EXPECT_EQ(rows(d), (Strings{"+\t0100,17\t6639-A", "\t0200\t6639-A", "\t0201\t6639-B"}))
            << "no row for the alternate-set type";
        d.doubleClick(GENERIC_IDC_LIST, 0);
        const Strings expanded = rows(d);
        ASSERT_EQ(expanded.size(), 20u);
        EXPECT_EQ(expanded[1], "\t\t0100\t6639-A");
        EXPECT_EQ(expanded[17], "\t\t0110\t6639-A");
        d.key(VK_LEFT);
        EXPECT_EQ(rows(d).size(), 3u) << "the left arrow collapses";
        d.key(VK_RIGHT);
        EXPECT_EQ(rows(d).size(), 20u) << "the right arrow expands";
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(generic_runListSystemGenerics(window(), opsys), 0);
    EXPECT_EQ(helpTopics(), Strings{"5508"});
}

TEST_F(GenericDialogTest, AFailedListShowsTheHostErrorAndNoGeneric)
{
    failNext(HRB_GET);
    answerHostMessage();
    user.answerDialog(GENERIC_SYSTEM_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(rows(d), Strings{});
        d.click(GENERIC_IDC_BY_PREFERENCE);
        EXPECT_EQ(rows(d), Strings{});
        d.cancel();
    });
    EXPECT_EQ(generic_runListSystemGenerics(window(), opsys), 0);
}

TEST_F(GenericDialogTest, AGenericWithoutDefinitionsShowsNoDevices)
{
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(opsys, nullptr, &count));
    EXPECT_EQ(generic_runListDevices(window(), 2), 0) << "TAPE has no devices: no dialog opens";
    generic_endList();
}

TEST_F(GenericDialogTest, TheUserListShowsEachGenericsPreferenceAndVioAndSortsByPreference)
{
    user.answerDialog(GENERIC_USER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(GENERIC_IDC_OPSYS), "OS1");
        EXPECT_EQ(d.text(GENERIC_IDC_EDT), "01");
        EXPECT_EQ(d.items(GENERIC_IDC_LIST), (Strings{"CART\t110\tNo", "SYSDA\t*120\tYes", "TAPE\t90\tNo"}));
        EXPECT_TRUE(d.checked(GENERIC_IDC_BY_NAME));
        EXPECT_FALSE(d.enabled(GENERIC_IDC_EDIT));
        EXPECT_FALSE(d.enabled(GENERIC_IDC_DEVICES));
        // What a keyboard user reaches with the button greyed.
        SendMessage(d.hwnd(), WM_COMMAND, GENERIC_IDC_EDIT, 0);
        d.select(GENERIC_IDC_LIST, 1);
        EXPECT_TRUE(d.enabled(GENERIC_IDC_EDIT));
        EXPECT_TRUE(d.enabled(GENERIC_IDC_DEVICES));
        d.click(GENERIC_IDC_BY_PREFERENCE);
        EXPECT_EQ(d.items(GENERIC_IDC_LIST), (Strings{"TAPE\t90\tNo", "CART\t110\tNo", "SYSDA\t*120\tYes"}));
        EXPECT_EQ(d.selection(GENERIC_IDC_LIST), -1) << "the refill keeps no selection";
        EXPECT_FALSE(d.enabled(GENERIC_IDC_EDIT));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
    EXPECT_EQ(generic_runListUserGenerics(window(), edt), 0);
    EXPECT_EQ(helpTopics(), Strings{"5509"});

    user.answerDialog(GENERIC_SYSTEM_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(GENERIC_IDC_BY_PREFERENCE)) << "the choice of the last list";
        EXPECT_EQ(d.items(GENERIC_IDC_LIST), (Strings{"TAPE\t90\tNo", "CART\t110\tNo", "SYSDA\t*120\tYes"}));
        d.cancel();
    });
    EXPECT_EQ(generic_runListSystemGenerics(window(), opsys), 0);
}

TEST_F(GenericDialogTest, AnEditInThePreferenceListMovesTheRowAndTheSelectionFollows)
{
    user.answerDialog(GENERIC_USER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(GENERIC_IDC_BY_PREFERENCE);
        d.select(GENERIC_IDC_LIST, 0);
        d.doubleClick(GENERIC_IDC_LIST, 0);
        EXPECT_EQ(d.items(GENERIC_IDC_LIST), (Strings{"CART\t110\tNo", "SYSDA\t*120\tYes", "TAPE\t*200\tYes"}));
        EXPECT_EQ(d.selection(GENERIC_IDC_LIST), 2) << "TAPE, by name";
        EXPECT_EQ(d.text(IDCANCEL), RingString(MSGID_CLOSE));
        d.cancel();
    });
    user.answerDialog(GENERIC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(GENERIC_IDC_NAME), "TAPE");
        EXPECT_EQ(d.text(GENERIC_IDC_PREFERENCE), "90");
        EXPECT_FALSE(d.checked(GENERIC_IDC_VIO));
        d.setText(GENERIC_IDC_PREFERENCE, "200");
        d.check(GENERIC_IDC_VIO);
        d.ok();
    });
    EXPECT_EQ(generic_runListUserGenerics(window(), edt), 1);
    EXPECT_EQ(undoText(), "Undo change to generic TAPE\tAlt+Backspace");
}

TEST_F(GenericDialogTest, ThePreferenceMustBeANumberAndAnEmptyOneTakesTheSystems)
{
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(opsys, nullptr, &count));
    ASSERT_EQ(count, 3);
    user.answerDialog(GENERIC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(GENERIC_IDC_PREFERENCE), "120");
        EXPECT_TRUE(d.checked(GENERIC_IDC_VIO));
        d.setText(GENERIC_IDC_PREFERENCE, "x");
        d.ok();
        EXPECT_EQ(focused(d), GENERIC_IDC_PREFERENCE);
        put(d, GENERIC_IDC_PREFERENCE, "");
        d.ok();
    });
    user.answerBox(IDOK, box(RingString(MSGID_ENTER_VALID_NUMERIC_PREFERENCE)));
    EXPECT_EQ(generic_runEdit(window(), 1), 1);
    char name[GENERIC_NAME_SIZE];
    uint32_t preference = 0;
    int32_t given = 1, vio = 0;
    generic_get(1, name, &preference, &given, &vio);
    EXPECT_EQ(preference, 100u);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(undoText(), "Undo change to generic SYSDA\tAlt+Backspace");

    dropUnits();
    host().server().clearLog();
    user.answerDialog(GENERIC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, GENERIC_IDC_PREFERENCE, "");
        d.ok();
    });
    EXPECT_EQ(generic_runEdit(window(), 1), 0) << "already the system's, VIO as it was";
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    generic_endList();
}

TEST_F(GenericDialogTest, AHostRefusalNamingVioFocusesItAndBacksOut)
{
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(opsys, nullptr, &count));
    refuseNaming(HRB_UPDATE, "GGIFVIO");
    user.answerDialog(GENERIC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.check(GENERIC_IDC_VIO);
        d.ok();
        EXPECT_EQ(focused(d), GENERIC_IDC_VIO);
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(generic_runEdit(window(), 0), 0); });
    generic_endList();
}

TEST_F(GenericDialogTest, NoCollectionListIsLeftBehindByAnyOfTheGenericDialogs)
{
    sysdaDevice(0x0100, "6639", "A");
    host().server().clearLog();
    setDebug(1);
    uint32_t snapshot = 0;
    ocl_check(nullptr, &snapshot, TRUE);
    user.answerDialog(GENERIC_SYSTEM_DIALOG, [](kwbtest::Dialog& d) {
        d.doubleClick(GENERIC_IDC_LIST, 1);
        d.cancel();
    });
    user.answerDialog(GENERIC_DEVICES_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(generic_runListSystemGenerics(window(), opsys), 0);
    EXPECT_EQ(ocl_check(nullptr, &snapshot, FALSE), 1) << "the system list and the devices";
    user.answerDialog(GENERIC_USER_DIALOG, [](kwbtest::Dialog& d) {
        d.doubleClick(GENERIC_IDC_LIST, 0);
        d.cancel();
    });
    user.answerDialog(GENERIC_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(generic_runListUserGenerics(window(), edt), 0);
    EXPECT_EQ(ocl_check(nullptr, &snapshot, FALSE), 1) << "the user list and the edit";
    setDebug(0);
}

class ConsoleDialogTest : public DevFilterTest {
protected:
    ConsoleDialogTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        volumes = sampleDevices("3390");
        ASSERT_GE(volumes.size(), 4u);
        build([&](kwbtest::HostModel& m) {
            opsys = m.opsys("OS1");
            opsys->ulType = DEVFLTR_KIND_KRQ;
            for (size_t i = 0; i < 4; ++i)
                definitions.push_back(m.devOS(volumes[i], opsys, kwbtest::HostModel::attrs("3390", "", {})));
            definitions[0]->eConsole = definitions[1]->eConsole = 'Y';
        });
        kwbtest::UpkoBuilder(host().server().store(), kUpko).opsys("OS1");
        host().server().settings().consoleEligibleTypes = {"3390"};
        for (size_t i = 0; i < 4; ++i)
            define(volumes[i], i < 2 ? 'Y' : 'N', static_cast<uint32_t>(i + 1));
        host().server().clearLog();
    }
    void define(const tagHDEV* device, char console, uint32_t order)
    {
        HomRecord dvi = kwbtest::UpkoBuilder::record("DVI ", RH_DVI_SIZE);
        kwbtest::UpkoBuilder::number(dvi, 8, device->ulDevId);
        kwbtest::UpkoBuilder::text(dvi, 20, 8, device->szDevUnit);
        HomRecord odi = kwbtest::UpkoBuilder::record("ODI ", RH_ODI_SIZE);
        kwbtest::UpkoBuilder::number(odi, 8, device->ulDevId);
        kwbtest::UpkoBuilder::text(odi, 12, 8, "OS1");
        kwbtest::UpkoBuilder::text(odi, 32, 8, device->szDevUnit);
        odi[64] = static_cast<uint8_t>(console);
        kwbtest::UpkoBuilder::number(odi, 68, order);
        for (const HomRecord* r : {&dvi, &odi}) {
            std::string error;
            ASSERT_TRUE(
                HomStore::put(*host().server().store().find(kUpko), r->data(), static_cast<uint32_t>(r->size()), error))
                << error;
        }
    }
    // The console mark and order of the n-th definition sent to the host.
    std::pair<char, uint32_t> sentConsole(size_t n = 0)
    {
        size_t seen = 0;
        for (const HomLoggedRequest& r : host().server().requests())
            for (const HomRecord& record : r.records)
                if (r.function == HRB_PUTLINK && record.size() > 72 && std::memcmp(record.data(), "ODI ", 4) == 0 &&
                    seen++ == n)
                    return {static_cast<char>(record[64]), le_get32(record.data() + 68)};
        return {};
    }
    static std::string number(const tagHDEV* device)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", device->ulDevId >> 16);
        return text;
    }
    std::string row(size_t volume, int order) const
    {
        return number(volumes[volume]) + "\t3390\t" + std::to_string(order);
    }

    std::vector<tagHDEV*> volumes;
    std::vector<tagHDEVOS*> definitions;
    tagHOPSYS* opsys = nullptr;
};

TEST_F(ConsoleDialogTest, TheListShowsTheConsolesInOrderAndTheirButtonsWaitForASelection)
{
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CONSOLE_IDC_OPSYS), "OS1");
        EXPECT_EQ(d.items(CONSOLE_IDC_LIST), (Strings{row(0, 1), row(1, 2)}));
        EXPECT_FALSE(d.enabled(CONSOLE_IDC_EDIT));
        EXPECT_FALSE(d.enabled(CONSOLE_IDC_REMOVE));
        d.select(CONSOLE_IDC_LIST, 1);
        EXPECT_TRUE(d.enabled(CONSOLE_IDC_EDIT));
        EXPECT_TRUE(d.enabled(CONSOLE_IDC_REMOVE));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_FALSE(console_listConsoles(window(), opsys));
    EXPECT_EQ(helpTopics(), Strings{"5511"});
}

TEST_F(ConsoleDialogTest, AddOffersTheEligibleDevicesAndChecksWhatItIsGiven)
{
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CONSOLE_IDC_ADD);
        EXPECT_EQ(d.text(IDCANCEL), RingString(MSGID_CLOSE));
        d.cancel();
    });
    user.answerDialog(CONSOLE_ADD_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CONSOLE_IDC_ORDER), "3") << "the rows plus 1";
        dropDown(d, CONSOLE_IDC_DEVICE);
        EXPECT_EQ(d.items(CONSOLE_IDC_DEVICE), (Strings{number(volumes[2]), number(volumes[3])}));
        put(d, CONSOLE_IDC_DEVICE, "G");
        d.ok();
        EXPECT_EQ(focused(d), CONSOLE_IDC_DEVICE);
        put(d, CONSOLE_IDC_DEVICE, "0A00");
        d.ok();
        put(d, CONSOLE_IDC_DEVICE, number(volumes[0]).c_str());
        d.ok();
        put(d, CONSOLE_IDC_DEVICE, number(volumes[2]).c_str());
        put(d, CONSOLE_IDC_ORDER, "1x");
        d.ok();
        EXPECT_EQ(focused(d), CONSOLE_IDC_ORDER);
        put(d, CONSOLE_IDC_ORDER, "3");
        d.ok();
    });
    user.answerBox(IDOK, box(RingString(MSGID_INVALID_VALUE)));
    user.answerBox(IDOK, box("Device 0A00 is not defined to this OS configuration"));
    user.answerBox(IDOK, box("Device " + number(volumes[0]) + " is already defined as a console"));
    user.answerBox(IDOK, box(RingString(MSGID_ENTER_VALID_ORDER_NUMBER)));
    EXPECT_TRUE(console_listConsoles(window(), opsys));
    EXPECT_EQ(undoText(), "Undo add console\tAlt+Backspace");
    EXPECT_EQ(sentConsole(), (std::pair<char, uint32_t>{'Y', 3}));
}

TEST_F(ConsoleDialogTest, EditChangesTheOrderAndRemoveAsksFirst)
{
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.doubleClick(CONSOLE_IDC_LIST, 1);
        d.select(CONSOLE_IDC_LIST, 0);
        d.click(CONSOLE_IDC_REMOVE);
        EXPECT_EQ(d.items(CONSOLE_IDC_LIST).size(), 2u) << "No keeps the console";
        d.click(CONSOLE_IDC_REMOVE);
        d.cancel();
    });
    user.answerDialog(CONSOLE_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CONSOLE_IDC_DEVICE), number(volumes[1]));
        EXPECT_EQ(d.text(CONSOLE_IDC_ORDER), "2");
        put(d, CONSOLE_IDC_ORDER, "-1");
        d.ok();
    });
    user.answerBox(IDNO, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_5681)));
    user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_5681)));
    EXPECT_TRUE(console_listConsoles(window(), opsys));
    EXPECT_EQ(undoText(), "Undo remove console\tAlt+Backspace");
    EXPECT_EQ(sentConsole(0), (std::pair<char, uint32_t>{'Y', 0xFFFFFFFFu})) << "-1 is sent as it stands";
    EXPECT_EQ(sentConsole(1), (std::pair<char, uint32_t>{'N', 0}));
}

TEST_F(ConsoleDialogTest, AHostRefusalFocusesTheOrderBacksOutAndKeepsTheDialogOpen)
{
    refuseNaming(HRB_PUTLINK, "ODINCID");
    user.answerDialog(CONSOLE_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.ok();
        EXPECT_EQ(focused(d), CONSOLE_IDC_ORDER);
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_FALSE(console_editConsole(window(), definitions[1], 2)); });

    refuseNaming(HRB_PUTLINK, "ODINCID");
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CONSOLE_IDC_ADD);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerDialog(CONSOLE_ADD_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, CONSOLE_IDC_DEVICE, number(volumes[3]).c_str());
        d.ok();
        EXPECT_EQ(focused(d), CONSOLE_IDC_ORDER);
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_FALSE(console_listConsoles(window(), opsys)); });
}

TEST_F(ConsoleDialogTest, ARefusedRemovalBacksOutAndKeepsTheConsoleListed)
{
    failNext(HRB_PUTLINK);
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(CONSOLE_IDC_LIST, 0);
        d.click(CONSOLE_IDC_REMOVE);
        EXPECT_EQ(d.items(CONSOLE_IDC_LIST), (Strings{row(0, 1), row(1, 2)}));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_5681)));
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_FALSE(console_listConsoles(window(), opsys)); });
}

TEST_F(ConsoleDialogTest, NoCollectionListIsLeftBehindByTheConsoleDialogs)
{
    setDebug(1);
    uint32_t snapshot = 0;
    ocl_check(nullptr, &snapshot, TRUE);
    user.answerDialog(CONSOLE_LIST_DIALOG, [](kwbtest::Dialog& d) {
        d.click(CONSOLE_IDC_ADD);
        d.doubleClick(CONSOLE_IDC_LIST, 0);
        d.cancel();
    });
    user.answerDialog(CONSOLE_ADD_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    user.answerDialog(CONSOLE_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(console_listConsoles(window(), opsys));
    EXPECT_EQ(ocl_check(nullptr, &snapshot, FALSE), 1);
    setDebug(0);
}

TEST_F(ConsoleDialogTest, AConsoleWithoutItsDefinitionIsLeftOutAndNoListIsLeftBehind)
{
    tagHDEV* stranger = nullptr;
    build([&](kwbtest::HostModel& m) { stranger = m.dev(0x0F00u << 16, "3390"); });
    define(stranger, 'Y', 3);
    setDebug(1);
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CONSOLE_IDC_LIST), (Strings{row(0, 1), row(1, 2)}));
        d.cancel();
    });
    EXPECT_FALSE(console_listConsoles(window(), opsys));
    setDebug(0);
}

} // namespace
} // namespace maintest
