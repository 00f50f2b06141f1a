// The consoles of an OS configuration "OS1" over the bundled sample's
// volumes, online: the HOM server stand-in holds the definitions, two of
// them consoles, and three volumes' type may be a console.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "devfltr_fixture.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "main/dev/consoles.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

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
