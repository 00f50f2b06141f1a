// LIST_DEVICE_OSCONFIGS and INCLUDE_DEVICES_IN_ESOTERICS on the bundled
// sample's volumes online, with OS configurations the test adds here and on
// the HOM server stand-in: the rows and their marks, Define through
// DEVICE_OSCONFIG for each chosen configuration, Remove and its messages,
// the esoterics' check and dialog, and the host's refusals backed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "devos_fixture.h"
#include "di/genwin.h"
#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "main/dev/devoscheck.h"
#include "main/devos.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/vla.h"
#include "support/memory_dc.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class DeviceOsListTest : public DeviceOsTest {
protected:
    void SetUp() override
    {
        DeviceOsTest::SetUp();
        hollo = addOpsys("HOLLO2", DEVFLTR_KIND_HOLLO, "Second system");
        lower = addOpsys("os3", DEVFLTR_KIND_KRQ, "Lower case");
        host().server().clearLog();
    }
    int32_t list(const std::vector<tagHDEV*>& devices)
    {
        OclTemplate<tagHDEV> set(static_cast<int32_t>(devices.size()));
        for (tagHDEV* d : devices)
            set.add(d);
        return devos_listDeviceOsConfigs(window(), set.getOcl());
    }
    static int rowOf(kwbtest::Dialog& d, const tagHOPSYS* o)
    {
        for (int i = 0, n = static_cast<int>(SendMessage(d.item(DEVOS_IDC_LIST), LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (d.itemData(DEVOS_IDC_LIST, i) == reinterpret_cast<LPARAM>(o))
                return i;
        ADD_FAILURE() << "no row of " << o->szId;
        return -1;
    }
    static std::string messageOf(int32_t id, const char* a, const char* b)
    {
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(id), a, b);
        return text;
    }

    tagHOPSYS* hollo = nullptr;
    tagHOPSYS* lower = nullptr;
};

TEST_F(DeviceOsListTest, TheRowsShowEveryConfigurationSortedByNameWithTheFirstDevicesMark)
{
    // The first device of the caller's list decides the mark, not the
    // lowest.
    define({volumes[2]}, {}, 0, hollo);
    define({volumes[0]}, {});
    const std::vector<tagHDEV*> devices = {volumes[2], volumes[0], volumes[3]};
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "List Device <==> OS Configuration Definitions");
        char number[16] = {};
        std::snprintf(number, sizeof number, "%04X, ...", static_cast<unsigned>(volumes[0]->ulDevId >> 16));
        EXPECT_EQ(d.text(DEVOS_IDC_NUMBER), number) << "the lowest device";
        EXPECT_EQ(d.text(DEVOS_IDC_COUNT), "3");
        EXPECT_TRUE(d.visible(DEVOS_IDC_GAP)) << "0002 is missing";
        Strings rows;
        for (const kwbtest::DrawnRow& r : d.drawnRows(DEVOS_IDC_LIST))
            rows.push_back(r.text);
        EXPECT_EQ(rows, (Strings{"HOLLO2HolloSecond system", "OS1KRQFirst system", "os3KRQLower case"}))
            << "case-sensitive order; the mark is drawn, not written";
        EXPECT_EQ(GetWindowLong(d.item(IDCANCEL), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON) << "Cancel is the default";
        for (int id : {DEVOS_IDC_DEFINE, DEVOS_IDC_REMOVE, DEVOS_IDC_ESOTERICS})
            EXPECT_FALSE(d.enabled(id));
        d.select(DEVOS_IDC_LIST, rowOf(d, hollo));
        for (int id : {DEVOS_IDC_DEFINE, DEVOS_IDC_REMOVE, DEVOS_IDC_ESOTERICS})
            EXPECT_TRUE(d.enabled(id));

        // The mark centred under "Defined", for the first device's HOLLO2.
        RECT header{};
        GetWindowRect(d.item(DEVOS_IDC_DEFINED_HEADER), &header);
        gen_rcScreenToClient(d.hwnd(), &header);
        RECT listRect{};
        GetWindowRect(d.item(DEVOS_IDC_LIST), &listRect);
        gen_rcScreenToClient(d.hwnd(), &listRect);
        const int offset = (header.right - header.left - static_cast<int>(LOWORD(GetMenuCheckMarkDimensions()))) / 2;
        for (const tagHOPSYS* o : {hollo, opsys}) {
            kwbtest::MemoryDc dc(400, 20);
            DRAWITEMSTRUCT item{ODT_LISTBOX,
                                DEVOS_IDC_LIST,
                                static_cast<UINT>(rowOf(d, o)),
                                ODA_DRAWENTIRE,
                                0,
                                d.item(DEVOS_IDC_LIST),
                                dc.dc(),
                                RECT{0, 0, 300, 16},
                                static_cast<ULONG_PTR>(reinterpret_cast<uintptr_t>(o))};
            SendMessage(d.hwnd(), WM_DRAWITEM, DEVOS_IDC_LIST, reinterpret_cast<LPARAM>(&item));
            std::vector<int> marks;
            for (const PlatDrawRecord& r : plat_dcRecords(dc.dc()))
                if (r.op == PLAT_DRAW_BLIT)
                    marks.push_back(r.rect.left);
            EXPECT_EQ(marks, o == hollo ? std::vector<int>{offset} : std::vector<int>{}) << o->szId;
        }
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(list(devices), 0);
    EXPECT_EQ(helpTopics(), Strings{"5520"});
}

TEST_F(DeviceOsListTest, TheTapeDrivesOfControlUnit0500ShowWhereTheyAreDefined)
{
    tagHCU* cu = hiHCu_find(0x0500);
    ASSERT_NE(cu, nullptr);
    std::vector<tagHDEV*> drives;
    for (int32_t i = 0; i < vla_size(cu->vlaHDevs); ++i)
        drives.push_back(reinterpret_cast<tagHDEV*>(vla_get(cu->vlaHDevs, i)));
    ASSERT_EQ(drives.size(), 4u);
    define(drives, {}, 0, hollo);
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVOS_IDC_NUMBER), "0500, ...");
        EXPECT_EQ(d.text(DEVOS_IDC_COUNT), "4");
        EXPECT_FALSE(d.visible(DEVOS_IDC_GAP));
        d.cancel();
    });
    EXPECT_EQ(list(drives), 0);
    EXPECT_NE(devos_definitionOf(drives[3], hollo), nullptr);
    EXPECT_EQ(devos_definitionOf(drives[3], opsys), nullptr);
}

TEST_F(DeviceOsListTest, DevicesOfTwoModelsOrWithoutDeepDataAreNotListed)
{
    tagHDEV* other = nullptr;
    build([&](kwbtest::HostModel& m) {
        other = m.dev(0x0FF0 << 16, "3390");
        fill(other->szDevModel, "Z9");
    });
    user.answerBox(IDOK, box(RingString(MSGID_ALL_OF_DEVICES_MUST_BE)));
    EXPECT_EQ(list({volumes[0], other}), 0);
    setKWBMode(KWBMODE_STANDALONE);
    user.answerBox(IDOK, box(RingString(3872)));
    EXPECT_EQ(list({volumes[0]}), 0);
}

TEST_F(DeviceOsListTest, DefineRunsForEachChosenConfigurationUntilOneIsCancelled)
{
    define(first(2), {{"OFFLINE", "NO"}});
    define(first(2), {{"OFFLINE", "NO"}}, 0, hollo);
    define(first(2), {{"OFFLINE", "NO"}}, 0, lower);
    std::vector<std::string> offered;
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // What a keyboard user reaches with nothing selected.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVOS_IDC_DEFINE, BN_CLICKED), 0);
        d.select(DEVOS_IDC_LIST, 0);
        d.ctrlSelect(DEVOS_IDC_LIST, 1);
        d.ctrlSelect(DEVOS_IDC_LIST, 2);
        d.click(DEVOS_IDC_DEFINE);
        EXPECT_EQ(d.text(IDCANCEL), "Close") << "the first configuration changed";
        d.cancel();
    });
    user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& p) {
        offered.push_back(p.text(DEVOS_IDC_OPSYS));
        p.setText(gridId(0, 1), "YES");
        p.ok();
    });
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& p) {
        offered.push_back(p.text(DEVOS_IDC_OPSYS));
        p.cancel();
    });
    EXPECT_EQ(list(first(2)), 1);
    EXPECT_EQ(offered, (Strings{"HOLLO2", "OS1"})) << "os3 not offered after the cancel";
}

TEST_F(DeviceOsListTest, RemoveSaysWhenNothingIsDefinedAndAsksBeforeItDisconnects)
{
    struct Case {
        size_t devices;
        bool both;
        const char* text;
    };
    for (const Case& c : {Case{1, false, "The device is not defined to the selected OS configuration"},
                          Case{3, true, "The devices are not defined to the selected OS configurations"}}) {
        SCOPED_TRACE(c.text);
        user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(DEVOS_IDC_LIST, rowOf(d, hollo));
            if (c.both)
                d.ctrlSelect(DEVOS_IDC_LIST, rowOf(d, lower));
            d.click(DEVOS_IDC_REMOVE);
            d.cancel();
        });
        user.answerBox(IDOK, kwbtest::BoxMatch{c.text, std::nullopt, MB_OK});
        EXPECT_EQ(list(first(c.devices)), 0);
    }

    define(first(3), {});
    host().server().clearLog();
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVOS_IDC_LIST, rowOf(d, opsys));
        d.click(DEVOS_IDC_REMOVE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "No disconnects nothing";
        d.click(DEVOS_IDC_REMOVE);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerBox(IDNO, kwbtest::BoxMatch{RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521), std::nullopt, MB_YESNO});
    user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521)));
    EXPECT_EQ(list(first(3)), 1);
    EXPECT_EQ(sent(HRB_DISCONNECT), 1u);
    EXPECT_EQ(undoText(), "Undo disconnect device(s) from OS\tAlt+Backspace");
    for (tagHDEV* d : first(3))
        EXPECT_EQ(devos_definitionOf(d, opsys), nullptr);
}

TEST_F(DeviceOsListTest, ARefusedRemovalIsBackedOutAndTheListStaysOpen)
{
    define(first(2), {});
    failNext(HRB_DISCONNECT);
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVOS_IDC_LIST, rowOf(d, opsys));
        d.click(DEVOS_IDC_REMOVE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521)));
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(list(first(2)), 0); });
}

TEST_F(DeviceOsListTest, EsotericsNeedEveryDeviceDefinedFirst)
{
    define(first(1), {});
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVOS_IDC_LIST, rowOf(d, opsys));
        d.click(DEVOS_IDC_ESOTERICS);
        d.cancel();
    });
    std::string numbers;
    for (size_t i = 1; i < 9; ++i) {
        char n[8] = {};
        std::snprintf(n, sizeof n, "%04X", static_cast<unsigned>(volumes[i]->ulDevId >> 16));
        numbers += (i == 1 ? "    " : ",") + std::string(n);
    }
    user.answerBox(IDOK,
                   kwbtest::BoxMatch{messageOf(MSGID_FOLLOWING_DEVICE_MUST_BE_DEFINED, "s", "OS1") + numbers + ",...",
                                     std::nullopt, MB_OK | MB_ICONWARNING});
    EXPECT_EQ(list(first(10)), 0);
}

class DeviceEsotericsTest : public DeviceOsListTest {
protected:
    void SetUp() override
    {
        DeviceOsListTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            tagHEDT* edt1 = m.edt(opsys, "E1");
            tagHEDT* edt2 = m.edt(opsys, "E2");
            eso1 = m.esoteric(edt1, "ESO1");
            eso2 = m.esoteric(edt1, "ESO2");
            eso3 = m.esoteric(edt2, "ESO3");
        });
        define(first(3), {});
        build([&](kwbtest::HostModel&) { ASSERT_EQ(HObjs_link(volumes[0], eso1), 0); });
        host().server().clearLog();
    }
    int32_t include(size_t devices)
    {
        OclTemplate<tagHDEV> set(static_cast<int32_t>(devices));
        for (tagHDEV* d : first(devices))
            set.add(d);
        return devos_includeInEsoterics(window(), set.getOcl(), opsys);
    }
    tagHESOTERIC* eso1 = nullptr;
    tagHESOTERIC* eso2 = nullptr;
    tagHESOTERIC* eso3 = nullptr;
};

TEST_F(DeviceEsotericsTest, TheFirstDevicesEsotericsAreIncludedAndOkSetsExactlyTheIncludedOnes)
{
    user.answerDialog(DEVOS_ESOTERICS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Include Devices in Esoterics");
        EXPECT_EQ(d.text(DEVOS_IDC_ESOTERICS_TITLE),
                  "Include device(s) in the following esoterics within OS configuration OS1");
        EXPECT_EQ(d.text(DEVOS_IDC_COUNT), "3");
        EXPECT_EQ(d.items(DEVOS_IDC_INCLUDE), Strings{"E1.ESO1"});
        EXPECT_EQ(d.items(DEVOS_IDC_EXCLUDE), (Strings{"E1.ESO2", "E2.ESO3"}));
        EXPECT_FALSE(d.enabled(DEVOS_IDC_ADD));
        d.select(DEVOS_IDC_EXCLUDE, "E2.ESO3");
        EXPECT_TRUE(d.enabled(DEVOS_IDC_ADD));
        EXPECT_FALSE(d.enabled(DEVOS_IDC_TAKE_BACK));
        d.click(DEVOS_IDC_ADD);
        EXPECT_EQ(d.items(DEVOS_IDC_INCLUDE), (Strings{"E1.ESO1", "E2.ESO3"}));
        d.doubleClick(DEVOS_IDC_INCLUDE, 0);
        EXPECT_EQ(d.items(DEVOS_IDC_INCLUDE), Strings{"E2.ESO3"}) << "a double click in Include removes";
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(include(3), 1);
    EXPECT_EQ(sent(HRB_SET), 1u);
    EXPECT_EQ(undoText(), "Undo make device-esoteric connections\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5521"});
    for (tagHDEV* d : first(3)) {
        ASSERT_EQ(vla_size(d->vlaHEsoterics), 1);
        EXPECT_EQ(reinterpret_cast<tagHESOTERIC*>(vla_get(d->vlaHEsoterics, 0)), eso3);
    }
}

TEST_F(DeviceEsotericsTest, ARefusedChangeIsBackedOutAndTheDialogStays)
{
    failNext(HRB_SET);
    user.answerDialog(DEVOS_ESOTERICS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVOS_IDC_EXCLUDE, "E1.ESO2");
        d.click(DEVOS_IDC_ADD);
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(include(2), 0); });
}

TEST_F(DeviceEsotericsTest, TheListOpensTheEsotericsOfEachChosenConfiguration)
{
    user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVOS_IDC_LIST, rowOf(d, opsys));
        d.click(DEVOS_IDC_ESOTERICS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(DEVOS_ESOTERICS_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(list(first(3)), 1);
}

} // namespace
} // namespace maintest
