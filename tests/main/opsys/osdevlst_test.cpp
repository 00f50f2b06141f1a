// The device lists of an OS configuration and of an esoteric group: ranges
// that expand, the selection that stands for whole ranges, the Group Edit
// rules, removal in a unit of work, the view modes that widen the dialog,
// the filter and view kept between openings, Save As, and what the two add
// dialogs offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <plat/fault.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>

#include "../dev/devos_fixture.h"
#include "di/genwin.h"
#include "hi/hilink.h"
#include "hi/hopsys.h"
#include "main/devos.h"
#include "main/explb.h"
#include "main/opsys/osdevlst.h"
#include "main/savedlist.h"
#include "main/syserr.h"
#include "moscfg_fixture.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Each row of the list as drawn ("+" marks a collapsed range).
Strings drawnRows(kwbtest::Dialog& d)
{
    Strings out;
    for (const kwbtest::DrawnRow& row : d.drawnRows(OSDEVLST_IDC_LIST))
        out.push_back(row.runs);
    return out;
}

// OSROAD defines 0100-0104 and 0200 (DASD) and 0300-0301 (tape); the
// group TAPE holds 0300 and 0301.
class OsDevListTest : public MoscfgTest {
protected:
    void SetUp() override
    {
        // The base comes first because it makes osroad and tape, which the steps below use.
        MoscfgTest::SetUp();
        // The filter and the view chosen in one opening are kept for the next. Resetting them
        // before and after each test keeps one test's choices out of another's first opening.
        savedlist_resetRun();
        build([&](kwbtest::HostModel& m) {
            // The device number sits in the upper half of the id: 0x0100 becomes 0x01000000, and
            // `numbers` shifts it back by 16.
            for (uint32_t n : {0x0100u, 0x0101u, 0x0102u, 0x0103u, 0x0104u, 0x0200u})
                devices.push_back(m.dev(n << 16, "3390"));
            for (uint32_t n : {0x0300u, 0x0301u})
                devices.push_back(m.dev(n << 16, "3490"));
            // All eight get the same two parameters, which is why the rows in the tests end in
            // "YES N".
            for (tagHDEV* device : devices)
                m.devOS(device, osroad,
                        kwbtest::HostModel::attrs(device->szDevUnit, "", {{"DYNAMIC", "YES"}, {"OFFLINE", "N"}}));
            // Indexes 6 and 7 are the tapes 0300 and 0301, pushed after the six DASD volumes.
            for (size_t i = 6; i < 8; ++i)
                EXPECT_EQ(HObjs_link(tape, devices[i]), 0);
        });
    }
    void TearDown() override
    {
        savedlist_resetRun();
        MoscfgTest::TearDown();
    }
    // Hides the fixture's `rows`, so that inside these tests the name reads the device list and
    // not the tree of configurations.
    static Strings rows(kwbtest::Dialog& d) { return drawnRows(d); }
    // The raw text of the items with its tabs, where `rows` gives what is drawn. Empty columns can
    // be seen only here.
    static Strings texts(kwbtest::Dialog& d) { return d.items(OSDEVLST_IDC_LIST); }
    // The numbers are sorted, so a test compares which devices were chosen and not the order in
    // which the list returned them.
    static std::vector<std::string> numbers(const std::vector<tagHDEV*>& chosen)
    {
        Strings out;
        for (const tagHDEV* device : chosen) {
            char text[8] = {};
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(device->ulDevId >> 16));
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The devices the list acts on, read as the dialog reads them.
    Strings selectedNumbers(kwbtest::Dialog& d)
    {
        // The ranges are collected anew from the fixture's eight devices and not taken from the
        // dialog, so this fits a list that shows them all.
        DeviceRangeList ranges;
        OclTemplate<tagHDEV> set(8);
        for (tagHDEV* device : devices)
            set.add(device);
        ranges.collectRanges(set, nullptr);
        return numbers(osdevlst_selectedDevices(d.item(OSDEVLST_IDC_LIST), ranges));
    }
    static int32_t definitionCount(const tagHOPSYS* opsys)
    {
        // The 8 is no upper limit: one test adds a definition and counts 9 through here.
        OclTemplate<tagHDEVOS> all(8);
        hiHOpsys_HDevOSSet(opsys, all.getOclRef());
        return all.size();
    }
    // The list answered by `act`; `inner` scripts the dialogs it opens.
    bool listOs(const std::function<void(kwbtest::Dialog&)>& act, tagHOPSYS* opsys = nullptr,
                const std::function<void()>& inner = {})
    {
        // The answers are used in the order they are queued. The list opens first, so its answer
        // goes in ahead of those that `inner` adds for the dialogs opened from it. The call at the
        // end blocks until all of that is over.
        user.answerDialog(OSDEVLST_OS_DIALOG, act);
        if (inner)
            inner();
        return osdevlst_listOsDevices(window(), opsys != nullptr ? opsys : osroad);
    }
    void answerFilter(const char* type)
    {
        user.answerDialog(DEVFLTR_FILTER_DIALOG, [type](kwbtest::Dialog& f) {
            f.setText(DEVFLTR_IDC_TYPE, type);
            f.ok();
        });
    }
    static RECT rectOf(kwbtest::Dialog& d, int id)
    {
        RECT r{};
        GetWindowRect(d.item(id), &r);
        // Turned from screen into client coordinates, so that a position stays comparable when the
        // dialog itself is moved or resized.
        gen_rcScreenToClient(d.hwnd(), &r);
        return r;
    }
    static int widthOf(HWND window)
    {
        RECT r{};
        GetWindowRect(window, &r);
        return static_cast<int>(r.right - r.left);
    }
    // Rows that show the number.
    static bool shows(const Strings& shown, const std::string& number)
    {
        // Looks for the number anywhere in a row, so it finds a device shown singly or as the head
        // of a range, but not one hidden inside a collapsed range.
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& row) { return row.find(number) != std::string::npos; });
    }

    // In order of creation: 0 to 4 are 0100-0104, 5 is 0200, 6 and 7 are 0300 and 0301. The tests
    // pick devices by these indexes.
    std::vector<tagHDEV*> devices;
};

TEST_F(OsDevListTest, RangesExpandAndAHeadStandsForItsWholeRange)
{
    EXPECT_FALSE(listOs([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OSDEVLST_IDC_OPSYS), "OSROAD");
        EXPECT_TRUE(d.checked(OSDEVLST_IDC_PARAMETERS));
        // A head shows its first number and its count, so "0100,5" covers 0100 to 0104. 0200
        // stands alone and has no mark.
        EXPECT_EQ(rows(d), (Strings{"+ 0100,5 3390 YES N", "0200 3390 YES N", "+ 0300,2 3490 YES N"}));
        EXPECT_FALSE(explb_hasChildren(d.item(OSDEVLST_IDC_LIST), 1)) << "a range of one device has no children";
        d.doubleClick(OSDEVLST_IDC_LIST, 0);
        // Three rows plus the five children. The head is not a device of its own, since its first
        // child repeats 0100.
        ASSERT_EQ(rows(d).size(), 8u);
        EXPECT_EQ(rows(d)[0], "- 0100,5 3390 YES N");
        EXPECT_EQ(rows(d)[1], "0100 3390 YES N");
        d.select(OSDEVLST_IDC_LIST, 0);
        // Row 2 is 0101, the second child of the head in row 0. The selected head already covers
        // it, so it must not be counted twice.
        d.ctrlSelect(OSDEVLST_IDC_LIST, 2);
        EXPECT_EQ(selectedNumbers(d), (Strings{"0100", "0101", "0102", "0103", "0104"}))
            << "a head and one of its children still act on five";
        d.cancel();
    }));
}

TEST_F(OsDevListTest, GroupEditWantsTwoDevicesOfOneTypeAndModel)
{
    listOs([&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_EDIT));
        d.select(OSDEVLST_IDC_LIST, 1);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_EDIT));
        // Edit needs one device and Group Edit at least two. What counts is the number of devices
        // behind the rows: one selected head of five is enough.
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_GROUP_EDIT)) << "a one-device range head is one device";
        d.select(OSDEVLST_IDC_LIST, 0);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_GROUP_EDIT));
        // Row 2 adds the 3490 tapes to the 3390 volumes. The button goes by the count alone and
        // stays enabled; the mixed types are found on the click and answered with a message.
        d.ctrlSelect(OSDEVLST_IDC_LIST, 2);
        user.answerBox(IDOK, box(RingString(MSGID_ALL_DEVICES_SELECTED_FOR_GROUP)));
        d.click(OSDEVLST_IDC_GROUP_EDIT);
        EXPECT_EQ(user.pending(), 0u);
        d.cancel();
    });
}

// The host stand-in knows none of the fixture's devices: it refuses each
// disconnection, which backs the unit out and leaves the list as it was.
TEST_F(OsDevListTest, RemoveAsksAndARefusedDisconnectionChangesNothing)
{
    const char* question = "Are you sure you want to remove the selected devices from the OS configuration?";
    const std::string before = undoText();
    EXPECT_FALSE(listOs([&](kwbtest::Dialog& d) {
        // Row 2 is the collapsed tape range, so the removal concerns two devices.
        d.select(OSDEVLST_IDC_LIST, 2);
        user.answerBox(IDNO, box(question));
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(user.pending(), 0u) << "No sends nothing";
        // The question comes up again, and the host's refusal follows it as a second box. The
        // answers are queued in that order.
        user.answerBox(IDYES, box(question));
        answerHostMessage();
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(rows(d).size(), 3u);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    }));
    EXPECT_EQ(undoText(), before);
    // Counted in the configuration itself and not in the list, so it shows that the definitions
    // survived and not merely their rows.
    EXPECT_EQ(definitionCount(osroad), 8);
}

// A view change that narrows the list narrows the dialog by as much and
// moves the controls right of the list with it; back in Parameters both
// grow again.
TEST_F(OsDevListTest, AViewChangeWidensTheDialogAndMovesTheRightHandControls)
{
    const int moved[] = {3036, 611, 889, 600, 628, 2, 617};
    listOs([&](kwbtest::Dialog& d) {
        // Reads the left edges anew at each call, so the same lambda serves before the change,
        // after it and after the way back.
        const auto lefts = [&] {
            std::vector<LONG> out;
            for (int id : moved)
                out.push_back(rectOf(d, id).left);
            return out;
        };
        const int list0 = widthOf(d.item(OSDEVLST_IDC_LIST));
        const int dialog0 = widthOf(d.hwnd());
        const std::vector<LONG> lefts0 = lefts();
        const LONG saveAs0 = rectOf(d, OSDEVLST_IDC_SAVE_AS).left;
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_COLUMNS));
        d.click(OSDEVLST_IDC_SERIAL);
        // Choosing columns makes sense for parameters only, so the button goes with that view.
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_COLUMNS));
        // New width less old, so narrowing gives a negative number. If the list went from 500 to
        // 420, delta would be -80, the dialog would lose 80 and a control at 600 would move to
        // 520.
        const int delta = widthOf(d.item(OSDEVLST_IDC_LIST)) - list0;
        // With a delta of 0 the checks below would pass even if nothing had moved, so the test
        // stops here in that case.
        ASSERT_LT(delta, 0) << "two parameter columns are wider than the serial number's";
        EXPECT_EQ(widthOf(d.hwnd()) - dialog0, delta);
        for (size_t i = 0; i < lefts0.size(); ++i)
            EXPECT_EQ(lefts()[i] - lefts0[i], delta) << "control " << moved[i];
        EXPECT_EQ(rectOf(d, OSDEVLST_IDC_SAVE_AS).left, saveAs0) << "below the list, Save As stays";
        const Strings serial = rows(d);
        EXPECT_EQ(serial.front(), "+ 0100,5 3390") << "no serial numbers in the fixture";
        d.click(OSDEVLST_IDC_PARAMETERS);
        // The way back must restore the exact widths and positions; a rounding error would add up
        // with each change of view.
        EXPECT_EQ(widthOf(d.hwnd()), dialog0);
        EXPECT_EQ(lefts(), lefts0);
        d.cancel();
    });
}

// Use Filter and a type criterion leave the tapes; the next opening, on
// another configuration, has the filter and the view chosen here.
TEST_F(OsDevListTest, TheFilterPassesDevicesAndFilterAndViewReturnAtTheNextOpening)
{
    listOs(
        [&](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.checked(OSDEVLST_IDC_USE_FILTER));
            EXPECT_FALSE(d.enabled(OSDEVLST_IDC_FILTER));
            d.check(OSDEVLST_IDC_USE_FILTER);
            EXPECT_TRUE(d.enabled(OSDEVLST_IDC_FILTER));
            // Opens the filter dialog, whose answer the third argument of listOs has queued. The
            // list is refilled before the click returns.
            d.click(OSDEVLST_IDC_FILTER);
            EXPECT_EQ(rows(d), Strings{"+ 0300,2 3490 YES N"});
            // This view is not looked at here. It is chosen so that the next opening has something
            // other than the default to bring back.
            d.click(OSDEVLST_IDC_DESCRIPTION);
            d.cancel();
        },
        nullptr, [&] { answerFilter("3490"); });
    build([&](kwbtest::HostModel& m) {
        // One tape and one DASD volume on HOLROAD, so that a filter still in force shows as one
        // row instead of two.
        m.devOS(devices[6], holroad, kwbtest::HostModel::attrs("3490", "", {{"OFFLINE", "N"}}));
        m.devOS(devices[0], holroad, kwbtest::HostModel::attrs("3390", "", {{"OFFLINE", "N"}}));
    });
    listOs(
        [&](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.checked(OSDEVLST_IDC_USE_FILTER));
            EXPECT_TRUE(d.checked(OSDEVLST_IDC_DESCRIPTION));
            EXPECT_FALSE(d.checked(OSDEVLST_IDC_PARAMETERS));
            // A single device without a mark, and without its parameters because the view is now
            // Description.
            EXPECT_EQ(rows(d), Strings{"0300 3490"});
            // Switching the filter off refills the open list at once and brings back the DASD
            // volume.
            d.check(OSDEVLST_IDC_USE_FILTER, false);
            EXPECT_EQ(rows(d), (Strings{"0100 3390", "0300 3490"}));
            d.cancel();
        },
        holroad);
}

TEST_F(OsDevListTest, TheEsotericListShowsTheGroupsDevicesAndAsksBeforeRemoving)
{
    const char* question = "Are you sure you want to remove the selected devices from the esoteric?";
    user.answerDialog(OSDEVLST_ESOTERIC_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OSDEVLST_IDC_OPSYS) + "." + d.text(OSDEVLST_IDC_EDT) + "." + d.text(OSDEVLST_IDC_ESOTERIC),
                  "OSROAD.00.TAPE");
        // Read as raw text, since the generic columns are empty and only their tabs tell that they
        // are there.
        EXPECT_EQ(texts(d), Strings{"+\t0300,2\t3490\t\t"}) << "the host gives no generics";
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_REMOVE));
        d.select(OSDEVLST_IDC_LIST, 0);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_REMOVE));
        user.answerBox(IDYES, box(question));
        answerHostMessage();
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(texts(d).size(), 1u) << "a refused disconnection keeps the group";
        d.cancel();
    });
    EXPECT_FALSE(osdevlst_listEsotericDevices(window(), tape));
    // Checked on the group itself: both links are still there after the refusal.
    EXPECT_EQ(vla_size(tape->vlaHDevs), 2);
}

// Coupling-facility devices and those already defined are not offered to
// the configuration; alternate-subchannel-set types and the group's own
// devices are not offered to the group.
TEST_F(OsDevListTest, TheAddDialogsOfferOnlyWhatMayJoin)
{
    build([&](kwbtest::HostModel& m) {
        // Each device tests one rule. 0400 is kept out by its flag, 0500 is free and must be
        // offered, and 0600 is defined to OSROAD, so that for the group only its type can keep it
        // out.
        tagHDEV* cf = m.dev(0x0400u << 16, "CFP");
        cf->eCFFlag = 'Y';
        m.dev(0x0500u << 16, "3390");
        tagHDEV* alternate = m.dev(0x0600u << 16, "6639A");
        m.devOS(alternate, osroad, kwbtest::HostModel::attrs("6639A", "", {}));
    });
    Strings offered;
    listOs(
        [&](kwbtest::Dialog& d) {
            d.click(OSDEVLST_IDC_ADD);
            EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing added";
            d.cancel();
        },
        nullptr,
        [&] {
            user.answerDialog(OSDEVLST_ADD_OS_DIALOG, [&](kwbtest::Dialog& a) {
                EXPECT_EQ(a.text(OSDEVLST_IDC_OPSYS), "OSROAD");
                EXPECT_TRUE(a.checked(OSDEVLST_IDC_CONTROL_UNITS));
                offered = rows(a);
                // OK without a selection brings up a message and leaves the dialog open, which is
                // why it still has to be cancelled.
                user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
                a.ok();
                a.cancel();
            });
        });
    // This device proves that the list was filled. Without it, the checks for absent numbers below
    // would also pass on an empty list.
    EXPECT_TRUE(shows(offered, "0500 3390"));
    EXPECT_FALSE(shows(offered, "0400")) << "a coupling-facility device";
    for (const char* defined : {"0100", "0200", "0300", "0600"})
        EXPECT_FALSE(shows(offered, defined)) << defined;

    Strings joining;
    user.answerDialog(OSDEVLST_ESOTERIC_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(OSDEVLST_IDC_ADD);
        d.cancel();
    });
    user.answerDialog(OSDEVLST_ADD_ESOTERIC_DIALOG, [&](kwbtest::Dialog& a) {
        // In this dialog the control holds a whole sentence that names the group and its
        // configuration, not just a name.
        EXPECT_EQ(a.text(OSDEVLST_IDC_OPSYS), "Select I/O Devices to add to Esoteric 00.TAPE in OS Config OSROAD");
        joining = rows(a);
        a.cancel();
    });
    osdevlst_listEsotericDevices(window(), tape);
    // The group can take only what its configuration defines, so 0500, offered above, does not
    // appear here. Of OSROAD's devices, 0300 and 0301 are already in the group and 0600 has a type
    // that may not join.
    EXPECT_EQ(joining, (Strings{"+ 0100,5 3390", "0200 3390"}));
}

TEST_F(OsDevListTest, SaveAsTitlesGrowPastTheFixedTableInFirstUseOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i)
        names.push_back("P" + std::to_string(i));
    const auto attrsOf = [&](size_t first, size_t last) {
        std::vector<std::pair<const char*, const char*>> parms;
        // The pairs point into the strings of `names`. That vector is filled completely
        // beforehand, because growing it could move the strings and leave the pointers dangling.
        for (size_t i = first; i < last; ++i)
            parms.emplace_back(names[i].c_str(), "Y");
        return kwbtest::HostModel::attrs("3390", "", parms);
    };
    OclTemplate<tagHDEVOS> definitions(2);
    build([&](kwbtest::HostModel& m) {
        // The two definitions share P90 to P99. 100 and 60 parameters less the 10 named twice make
        // 150 columns.
        definitions.add(m.devOS(devices[0], holroad, attrsOf(0, 100)));
        definitions.add(m.devOS(devices[1], holroad, attrsOf(90, 150)));
    });
    const std::vector<std::string> titles = osdevlst_saveTitles(definitions.getOcl());
    // 150 parameters after 8 fixed titles. It is an assertion because the iterators below step 4
    // and 8 places into the vector and need it to be that long.
    ASSERT_EQ(titles.size(), 158u) << "every parameter is a column";
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4),
              (Strings{"DEVICE<->OS", "Device ID", "Device Type", "Control Units"}));
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 8, titles.end()), names) << "each name once, as first used";
}

class OsDevSaveTest : public OsDevListTest {
protected:
    void SetUp() override
    {
        OsDevListTest::SetUp();
        path = root() + "/osroad.csv";
    }
    // Save As from the list, the options and file dialogs answered.
    // `inner` scripts what the list opens, in order.
    void saveAs(const std::function<void(kwbtest::Dialog&)>& before, const std::function<void()>& inner)
    {
        // `before` works on the open list ahead of the Save As click. Scripts for the dialogs
        // belong in `inner`, in the order in which they will open.
        listOs(
            [&](kwbtest::Dialog& d) {
                if (before)
                    before(d);
                d.click(OSDEVLST_IDC_SAVE_AS);
                d.cancel();
            },
            nullptr, inner);
    }
    static void filterOn(kwbtest::Dialog& d)
    {
        // The Filter button is disabled until Use Filter is checked, so the order of these two
        // steps matters.
        d.check(OSDEVLST_IDC_USE_FILTER);
        d.click(OSDEVLST_IDC_FILTER);
    }
    void answerSave()
    {
        // The options dialog opens before the file dialog, and the answers are queued the same
        // way.
        user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& o) { o.ok(); });
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
    }
    std::string contents() const
    {
        // Opened in binary so that the line ends are compared as written. A file that cannot be
        // opened gives an empty string, so tests that expect no file use `exists` instead.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists() const { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string path;
};

// Only the definitions the filter passes, with a column for each parameter
// they use.
TEST_F(OsDevSaveTest, SaveAsWritesTheFilteredDefinitionsWithTheirParameterColumns)
{
    build([&](kwbtest::HostModel& m) {
        // 0302 has one parameter that the other tapes lack and neither of theirs. That leaves
        // empty cells in both directions and shows that a value stays under its own title.
        m.devOS(m.dev(0x0302u << 16, "3490"), osroad, kwbtest::HostModel::attrs("3490", "", {{"UNITNAME", "T1"}}));
    });
    saveAs(filterOn, [&] {
        answerFilter("3490");
        answerSave();
    });
    // The columns follow the filtered definitions, with UNITNAME last because 0302 uses it last.
    // The written header has SCHS after the device type, a column that osdevlst_saveTitles does
    // not return.
    EXPECT_EQ(contents(),
              "\"DEVICE<->OS\",\"Device ID\",\"Device Type\",\"SCHS\",\"Control Units\",\"Serial "
              "Number\",\"VOLSER\",\"Description\",\"Operating System\",\"DYNAMIC\",\"OFFLINE\",\"UNITNAME\"\r\n"
              "\"DEVICE<->OS\",\"0300\",\"3490\",\"0\",\"\",\"\",\"\",\"\",\"OSROAD\",\"YES\",\"N\",\"\"\r\n"
              "\"DEVICE<->OS\",\"0301\",\"3490\",\"0\",\"\",\"\",\"\",\"\",\"OSROAD\",\"YES\",\"N\",\"\"\r\n"
              "\"DEVICE<->OS\",\"0302\",\"3490\",\"0\",\"\",\"\",\"\",\"\",\"OSROAD\",\"\",\"\",\"T1\"\r\n\r\n");
    EXPECT_EQ(definitionCount(osroad), 9) << "saving changes nothing";
}

TEST_F(OsDevSaveTest, AFilterThatPassesNothingWritesNoFile)
{
    saveAs(filterOn, [&] {
        answerFilter("9999");
        // The message takes the place of the options and file dialogs. No answer is queued for
        // those, as they must not open.
        user.answerBox(IDOK, box(RingString(MSGID_NO_DEVICE_DEFINED_FOR_SELECTED)));
    });
    EXPECT_EQ(user.pending(), 0u) << "no options or file dialog";
    EXPECT_FALSE(exists());
}

// The names row is write 1, the rows 2 to 9: a failure anywhere leaves no
// file under the chosen name.
TEST_F(OsDevSaveTest, AFailedWriteLeavesNoPartialFile)
{
    // Write 1 is the titles, 2 the first of eight devices, 5 one in the middle and 9 the last,
    // after which the file would have been complete.
    for (const uint32_t n : {1u, 2u, 5u, 9u}) {
        SCOPED_TRACE(n);
        plat_failFileCall(PlatFileCall::Write, n, ERROR_DISK_FULL);
        saveAs({}, [&] {
            answerSave();
            // The message names the chosen path and the system's own text for the error code that
            // was injected.
            user.answerBox(IDOK, box("Error writing " + path + "\n" + filmain_systemErrorText(ERROR_DISK_FULL)));
        });
        // Disarms the injected failure before anything else is checked, so that it cannot reach a
        // later write.
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_FALSE(exists());
    }
}

// OS1's list of four volumes with DYNAMIC=YES, each edited in its turn
// through DEVICE_OSCONFIG to DYNAMIC=NO on the host stand-in: under a
// filter on DYNAMIC=YES the edited volume leaves the list; with the filter
// off it stays and shows its new value.
class OsDevEditTest : public DeviceOsTest {
protected:
    // The lists here are drawn like those above, but this class builds on another fixture and
    // needs its own way to them.
    static Strings rows(kwbtest::Dialog& d) { return drawnRows(d); }
    static std::string number(const tagHDEV* device)
    {
        char text[8] = {};
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(device->ulDevId >> 16));
        return text;
    }
};

TEST_F(OsDevEditTest, AnEditThatChangesAParameterDropsTheDeviceOnlyUnderTheFilter)
{
    define(first(4), {{"DYNAMIC", "YES"}, {"OFFLINE", "NO"}});
    // The rounds share one store. The first sets volume 0 to NO under the filter, so the second
    // takes volume 1, which still has YES to change.
    for (const auto& [filtered, edited] : {std::pair{true, size_t{0}}, std::pair{false, size_t{1}}}) {
        SCOPED_TRACE(filtered ? "filtered" : "plain");
        Strings before, after;
        user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& d) {
            // Set in both rounds, because the list opens with the state that the previous opening
            // left behind.
            d.check(OSDEVLST_IDC_USE_FILTER, filtered);
            if (filtered) {
                user.answerDialog(DEVFLTR_FILTER_DIALOG, [](kwbtest::Dialog& f) {
                    // The slot is found by its label, so the test does not depend on the place
                    // DYNAMIC has among the parameter columns.
                    for (int slot = 0; slot < DEVFLTR_MAX_COLUMNS; ++slot)
                        if (f.text(DEVFLTR_IDC_PARM_LABEL_FIRST + slot) == "DYNAMIC")
                            f.setText(DEVFLTR_IDC_PARM_VALUE_FIRST + slot, "YES");
                    f.ok();
                });
                d.click(OSDEVLST_IDC_FILTER);
            }
            // From the last row up: expanding inserts rows below the current one, so the rows
            // still to be visited keep their indexes. Going down, the loop would run into the new
            // children.
            for (int row = static_cast<int>(rows(d).size()) - 1; row >= 0; --row)
                if (explb_hasChildren(d.item(OSDEVLST_IDC_LIST), row))
                    explb_toggle(d.item(OSDEVLST_IDC_LIST), row);
            before = rows(d);
            // Compares the whole row, so it finds the device's own row and not a range head, which
            // carries a mark and a count.
            const auto row = std::find(before.begin(), before.end(), number(volumes[edited]) + " 3390 YES NO");
            ASSERT_NE(row, before.end());
            d.select(OSDEVLST_IDC_LIST, static_cast<int>(row - before.begin()));
            user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& e) {
                typeValue(e, 0, "NO");
                e.ok();
            });
            d.click(OSDEVLST_IDC_EDIT);
            // Read while the list is still open, after the edit dialog has closed and the list has
            // taken in the change.
            after = rows(d);
            d.cancel();
        });
        osdevlst_listOsDevices(window(), opsys);
        EXPECT_EQ(user.pending(), 0u);
        const std::string edit = number(volumes[edited]);
        if (filtered) {
            // The three volumes left form one collapsed range that begins at volume 1, though
            // every range was open before: under the filter the list is built anew.
            EXPECT_EQ(after, Strings{"+ " + number(volumes[1]) + ",3 3390 YES NO"}) << "refilled without " << edit;
        } else {
            Strings repainted = before;
            // Replaces just the row whose full text matches. All other rows, range heads included,
            // are expected to stay as they were, so the list must repaint the device without
            // grouping it anew.
            std::replace(repainted.begin(), repainted.end(), edit + " 3390 YES NO", edit + " 3390 NO NO");
            EXPECT_EQ(after, repainted) << "the open range stays open";
        }
    }
}

} // namespace
} // namespace maintest
