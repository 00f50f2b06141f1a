// The device list by ranges: the cache's grouping and regrouping, the rows
// a fill gives (one per range, expanding into its devices), the count of
// devices, the "*" marks per field kind, Delete of ranges and devices with
// the update after it, the column chooser that keeps the device number
// first, Save As, and the process-wide cache following the last fill.
#include "devlist_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "di/find.h"
#include "hi/hilink.h"
#include "main/choosecols.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/objcatalogue.h"
#include "main/savedlist.h"
#include "objs/msgcat.h"

namespace maintest {
namespace {

// Field numbers. run takes them as the columns to show, in order, and the filter's query text uses
// them too: the 3 in "(3,=,...)" further down is kDescription.
constexpr int32_t kId = 0;
constexpr int32_t kDescription = 3;
constexpr int32_t kControlUnits = 6;
constexpr int32_t kOsConfigs = 7;
constexpr int32_t kImages = 8;
constexpr int32_t kNedWwid = 14;

using DevRangeCacheTest = DevRangeListTest;

TEST_F(DevRangeCacheTest, RangesGrowMembersAndRegroupAroundFreedDevices)
{
    // The cache is driven directly here, with no dialog. addRange opens a new range with its first
    // device and appendToLastRange extends whichever range was opened last, so the fifteen
    // followers must go in before the 3490 opens the second range.
    DeviceListCache cache;
    cache.addRange(range[0]);
    for (int i = 1; i < 16; ++i)
        cache.appendToLastRange(range[static_cast<size_t>(i)]);
    cache.addRange(sampleDevices("3490").front());
    struct Case {
        const char* what;
        int32_t got;
        int32_t want;
    };
    // The got values are read while this table is built, before any regrouping. indexOfRange
    // answers for the device that heads a range: range[0] gives 0, while range[5], though a member
    // of that same range, gives -1.
    const Case cases[] = {
        {"ranges", cache.getRangeCount(), 2},
        {"size of the first", cache.getRangeSize(0), 16},
        {"size of the second", cache.getRangeSize(1), 1},
        {"devices", cache.getDeviceCount(), 17},
        {"range of its first device", cache.indexOfRange(range[0]), 0},
        {"range of a later device", cache.indexOfRange(range[5]), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(cache.getRangeMember(0, 0), range[0]);
    EXPECT_EQ(cache.getRangeMember(0, 15), range[15]);

    // A freed record has its type code cleared.
    range[4]->hdr.type = TYPE_FREE;
    // regroup reads the type code, so the record must be marked free during the call and is
    // restored straight after. Taking index 4 out of 16 leaves 0-3 (4 devices) and 5-15 (11
    // devices); with the 3490 that makes 16.
    cache.regroup();
    range[4]->hdr.type = TYPE_HDEV;
    // An assertion that stops the test, because the lines below read members of ranges 1 and 2.
    ASSERT_EQ(cache.getRangeCount(), 3);
    EXPECT_EQ(cache.getRangeSize(0), 4);
    EXPECT_EQ(cache.getRangeSize(1), 11);
    EXPECT_EQ(cache.getRangeMember(1, 0), range[5]);
    // range[5] gave -1 before; it now heads the second range and is found.
    EXPECT_EQ(cache.indexOfRange(range[5]), 1);
    EXPECT_EQ(cache.getDeviceCount(), 16);

    // A whole range freed leaves no empty range behind.
    tagHDEV* single = const_cast<tagHDEV*>(cache.getRangeMember(2, 0));
    // The 3490's range moved from index 1 to 2 when the first range split, and it holds one
    // device, so freeing that device empties it.
    single->hdr.type = TYPE_FREE;
    cache.regroup();
    single->hdr.type = TYPE_HDEV;
    EXPECT_EQ(cache.getRangeCount(), 2);
}

// An append needs an open range to extend; on an empty cache it ends in the fatal path, which the
// test support turns into a FatalEnd exception.
TEST_F(DevRangeCacheTest, AppendingWithoutARangeIsAnInternalFailure)
{
    DeviceListCache cache;
    EXPECT_THROW(cache.appendToLastRange(range[0]), kwbtest::FatalEnd);
}

TEST_F(DevRangeListTest, OneRowPerRangeThatExpandsIntoItsDevicesAndTheCountOfDevices)
{
    const size_t all = sampleDevices(nullptr).size();
    // run gives false when the list is left without a deletion, as here, and true in the Delete
    // test below.
    EXPECT_FALSE(run({kId, kDescription}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        EXPECT_EQ(d.caption(), "Edit a Device");
        // The count is of devices and not of rows: the range at 0A00 is one row but adds 16.
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: " + std::to_string(all));
        const int row = rowOf(dialog, "0A00");
        ASSERT_GE(row, 0);
        // A range row shows its first device number, a comma and the number of devices.
        EXPECT_EQ(cell(dialog, row, 0), "0A00,16");
        EXPECT_EQ(cell(dialog, row, 1), "Bay 1") << "equal descriptions carry no mark";
        const int rows = view(dialog).getItemCount();
        expand(dialog, row);
        // Expanding keeps the range row and inserts the devices right below it, so 0A00 shows
        // twice: in the range row and in the first child at row + 1. The sixteenth child, 0A0F, is
        // at row + 16.
        ASSERT_EQ(view(dialog).getItemCount(), rows + 16);
        EXPECT_EQ(cell(dialog, row + 1, 0), "0A00");
        EXPECT_EQ(cell(dialog, row + 16, 0), "0A0F");
        EXPECT_EQ(view(dialog).getItemLevel(row + 1), 1);
        d.cancel();
    }));
}

TEST_F(DevRangeListTest, ASingleDeviceHasNoCountAndDoesNotExpandAndTheFilterKeepsOnlyWhatItAccepts)
{
    // The device number is the upper half of the identifier, so 0x0C000000 is listed as 0C00. The
    // new description gives the query below exactly one match.
    build([&](kwbtest::HostModel& m) { fill(m.dev(0x0C000000, "3480")->szLocation, "Lonely"); });
    EXPECT_FALSE(run({kId, kDescription}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        const int row = rowOf(dialog, "0C00");
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(dialog, row, 0), "0C00");
        const int rows = view(dialog).getItemCount();
        // Asking a one-device row to expand must leave the number of rows as it was.
        expand(dialog, row);
        EXPECT_EQ(view(dialog).getItemCount(), rows);
        EXPECT_EQ(explb_hasChildren(view(dialog).getListBox(), row), 0);

        // Through the query "Description = Lonely".
        dialog.getFilterContext().getQuery().parse("(3,=,\"Lonely\")");
        dialog.getFilterContext().setUseFilter(true);
        // Setting the query and switching the filter on comes first; the reload then fills the
        // list again through it, and both rows and count must follow.
        dialog.reloadObjects();
        EXPECT_EQ(column(dialog, 0), (Names{"0C00"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 1");
        dialog.getFilterContext().setUseFilter(false);
        d.cancel();
    }));
}

TEST_F(DevRangeListTest, ARangeRowMarksTheColumnsWhereItsDevicesDiffer)
{
    tagHOPSYS* os1 = nullptr;
    tagHOPSYS* os2 = nullptr;
    build([&](kwbtest::HostModel& m) {
        os1 = m.opsys("OS1");
        os2 = m.opsys("OS2");
    });
    // The control unit comes from the loaded sample. It is checked here because the lambdas in the
    // table link and unlink it later.
    tagHCU* cu = HCu_find(0x0500);
    ASSERT_NE(cu, nullptr);
    struct Case {
        const char* what;
        int32_t field;
        std::function<void()> change;
        std::function<void()> undo;
        bool marked;
    };
    // Each change makes range[4] differ from its fifteen neighbours, except in the images case,
    // which changes nothing. The OS configuration case has no undo, but the cases after it show
    // other columns. In the last case the description differs too, yet no mark is due, because a
    // freed device is left out of the comparison.
    const Case cases[] = {
        {"descriptions", kDescription, [&] { fill(range[4]->szLocation, "Bay 2"); },
         [&] { fill(range[4]->szLocation, "Bay 1"); }, true},
        {"control units", kControlUnits, [&] { HObjs_link(cu, range[4]); }, [&] { HObjs_unlink(cu, range[4]); }, true},
        {"OS configurations", kOsConfigs,
         [&] {
             for (tagHDEV* dev : range)
                 model.devOS(dev, dev == range[4] ? os2 : os1, kwbtest::HostModel::attrs("3390", "", {}, 0));
         },
         [] {}, true},
        {"NED identifiers", kNedWwid, [&] { std::memcpy(range[4]->abNodeDescriptor + 4, "006639", 6); },
         [&] { std::memset(range[4]->abNodeDescriptor, 0, sizeof range[4]->abNodeDescriptor); }, true},
        {"images, alike", kImages, [] {}, [] {}, false},
        {"a freed device's description", kDescription,
         [&] {
             fill(range[4]->szLocation, "Bay 2");
             range[4]->hdr.type = TYPE_FREE;
         },
         [&] {
             range[4]->hdr.type = TYPE_HDEV;
             fill(range[4]->szLocation, "Bay 1");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(run({kId, c.field}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
            // The range as the list holds it, whatever the change does to
            // the grouping of a fill.
            uow_startNull(__FILE_NAME__, __LINE__);
            c.change();
            uow_end("");
            DeviceListCache& cache = dialog.getDeviceCache();
            // The fill made by run is thrown away and the sixteen devices are entered as one range
            // by hand. resort then shows the rows from this cache, so row 0 is the range under
            // test and column 1 the field under test.
            cache.clear();
            cache.addRange(range[0]);
            for (size_t i = 1; i < range.size(); ++i)
                cache.appendToLastRange(range[i]);
            dialog.resort();
            const std::string first = cell(dialog, 0, 1);
            // The test for empty text comes first, since a field without a value has no first
            // character to compare.
            EXPECT_EQ(!first.empty() && first[0] == '*', c.marked) << first;
            uow_startNull(__FILE_NAME__, __LINE__);
            // The undo follows the reading of the cell, and must come before the next case,
            // because the cases share range[4].
            c.undo();
            uow_end("");
            d.cancel();
        }));
        dropUnits();
    }
}

TEST_F(DevRangeListTest, DeleteTakesWholeRangesOrOneDeviceAndTheUpdateSplitsTheRange)
{
    // The sample's volumes 1000-1017, on the host too.
    std::vector<tagHDEV*> volumes;
    // The shift by 16 leaves the device number. 0x1000 to 0x1017 is 0x18 numbers, hence the 24
    // checked below; the indexes used after the dialog rely on that count and on ascending order.
    for (tagHDEV* d : sampleDevices(nullptr))
        if ((d->ulDevId >> 16) >= 0x1000 && (d->ulDevId >> 16) <= 0x1017)
            volumes.push_back(d);
    ASSERT_EQ(volumes.size(), 24u);
    for (const tagHDEV* d : volumes)
        onHost(d);
    EXPECT_TRUE(run({kId}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        const int row = rowOf(dialog, "1000");
        ASSERT_GE(row, 0);
        expand(dialog, row);
        // The children start at row + 1 with 1000, so row + 6 is 1005.
        d.ctrlSelect(OBJLIST_IDC_LIST, row + 6);
        ASSERT_EQ(cell(dialog, row + 6, 0), "1005");
        // Answers are queued before the click that raises the question.
        user.answerBox(IDYES);
        d.click(OBJLIST_IDC_DELETE);
        // The button turns from "Cancel" to "Close" once something was deleted. The expected count
        // is taken from the model after the deletion, not before it.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_TRUE(d.enabled(OBJLIST_IDC_REFRESH));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT),
                  "Number of objects listed: " + std::to_string(sampleDevices(nullptr).size()));
        d.click(OBJLIST_IDC_REFRESH);
        const int first = rowOf(dialog, "1000");
        ASSERT_GE(first, 0);
        // Without 1005, the 24 volumes fall into 1000-1004 (5) and 1006-1017 (0x17 - 0x06 + 1 =
        // 18). The new list is collapsed, so the second range is on the very next row.
        EXPECT_EQ(cell(dialog, first, 0), "1000,5");
        EXPECT_EQ(cell(dialog, first + 1, 0), "1006,18");

        d.ctrlSelect(OBJLIST_IDC_LIST, first + 1);
        // The range row stands for its 18 devices.
        user.answerBox(IDYES, box("Are you sure you want to delete these 18 items?"));
        d.click(OBJLIST_IDC_DELETE);
        // No click on Refresh lies between this Delete and the check, unlike after the first one.
        EXPECT_EQ(rowOf(dialog, "1006"), -1) << "the update drops the range at once";
        EXPECT_EQ(cell(dialog, rowOf(dialog, "1000"), 0), "1000,5");
        d.cancel();
    }));
    // Index 5 is volume 1005, deleted alone; index 4 is its neighbour 1004, which must survive
    // both deletions.
    EXPECT_EQ(volumes[5]->hdr.type, TYPE_FREE);
    EXPECT_EQ(volumes[4]->hdr.type, TYPE_HDEV);
    for (size_t i = 6; i < volumes.size(); ++i)
        EXPECT_EQ(volumes[i]->hdr.type, TYPE_FREE) << i;
}

TEST_F(DevRangeListTest, ADeviceOnlyTheHostHoldsIsRefusedAndTheProgramGoesOn)
{
    EXPECT_FALSE(run({kId}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        d.ctrlSelect(OBJLIST_IDC_LIST, rowOf(dialog, "0A00"));
        // The question for the whole range comes first, then one refusal that names its first
        // device; the other fifteen raise no box of their own.
        user.answerBox(IDYES, box("Are you sure you want to delete these 16 items?"));
        user.answerBox(IDOK, box("Device 0A00 is known to the host only and cannot be deleted here."));
        expectStoreUnchanged([&] { d.click(OBJLIST_IDC_DELETE); });
        // The button keeps "Cancel" because nothing was deleted, and the range still counts 16.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        EXPECT_EQ(cell(dialog, rowOf(dialog, "0A00"), 0), "0A00,16");
        d.cancel();
    }));
}

TEST_F(DevRangeListTest, TheColumnChooserKeepsTheDeviceNumberFirst)
{
    EXPECT_FALSE(run({kId, kDescription}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        // The answer to the chooser is registered before the click on Columns that opens it, and
        // runs while that click is being handled.
        user.answerDialog(DEVCOLS_DIALOG, [&](kwbtest::Dialog& c) {
            EXPECT_EQ(c.caption(), "Choose Columns");
            EXPECT_EQ(c.text(DEVCOLS_IDC_ALWAYS), "ID (always included)");
            // ID appears in neither list, only in the fixed label, so the user has no way to move
            // or remove it.
            EXPECT_EQ(c.items(CHOOSECOLS_IDC_INCLUDE), (Names{"Description"}));
            for (const std::string& name : c.items(CHOOSECOLS_IDC_EXCLUDE))
                EXPECT_NE(name, "ID");
            c.click(IDC_DIALOG_HELP);
            // Removing Description, the one entry, empties the Include list, and OK accepts that.
            c.select(CHOOSECOLS_IDC_INCLUDE, 0);
            c.click(CHOOSECOLS_IDC_REMOVE);
            c.ok();
        });
        d.click(OBJLIST_IDC_COLUMNS);
        FilterContext& context = dialog.getFilterContext();
        ASSERT_EQ(context.getColumnCount(), 1) << "an empty choice leaves the number alone";
        EXPECT_EQ(context.getColumn(0), kId);
        EXPECT_EQ(dialog.getListView()->getColumnCount(), 1);
        EXPECT_GE(dialog.getListView()->getSortColumn(), 0) << "the sort by number survives";
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    }));
    // The chooser's topic comes first, since its Help was clicked while it lay over the list.
    EXPECT_EQ(helpTopics(), (Names{"5624", "5623"}));
}

TEST_F(DevRangeListTest, SaveAsWritesEveryDeviceOfEveryRangeInListOrder)
{
    const std::string path = root() + "/devices.txt";
    EXPECT_FALSE(run({kId}, [&](kwbtest::Dialog& d, DeviceListDialog&) {
        // Save As asks for the text options and then for the file, so both answers are queued
        // before the click.
        user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& o) { o.ok(); });
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        d.click(OBJLIST_IDC_SAVE_AS);
        d.cancel();
    }));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string saved = text.str();
    // The closing quote matters: it makes this match a device written alone and not a range text
    // such as "0A00,16".
    const size_t first = saved.find("\"0A00\"");
    ASSERT_NE(first, std::string::npos);
    size_t at = first;
    // Each search starts at the previous hit, so a number written out of order is not found and
    // the test stops.
    for (const char* number : {"\"0A01\"", "\"0A07\"", "\"0A0F\""}) {
        const size_t next = saved.find(number, at);
        ASSERT_NE(next, std::string::npos) << number;
        at = next;
    }
    EXPECT_EQ(saved.find("\"0A00,16\""), std::string::npos);
}

TEST_F(DevRangeListTest, TheChildRowsComeFromTheListFilledLast)
{
    DeviceListCache* firstCache = nullptr;
    EXPECT_FALSE(run({kId}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        // The address is kept for comparison while the first dialog is open; it must not be
        // followed once that dialog has ended.
        firstCache = &dialog.getDeviceCache();
        EXPECT_EQ(DeviceListCache::processWide(), firstCache);
        d.cancel();
    }));
    EXPECT_EQ(DeviceListCache::processWide(), nullptr) << "the list's cache went with it";
    EXPECT_FALSE(run({kId}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        EXPECT_EQ(DeviceListCache::processWide(), &dialog.getDeviceCache());
        // With the second list as the process-wide one, expanding must again give sixteen
        // children, the last at row + 16.
        const int row = rowOf(dialog, "0A00");
        expand(dialog, row);
        EXPECT_EQ(cell(dialog, row + 16, 0), "0A0F");
        d.cancel();
    }));
}

TEST_F(DevRangeListTest, TheEditAndLocateItemsOpenTheDeviceList)
{
    for (auto [command, caption] :
         {std::pair{IDM_EDIT_DEVICE, "Edit a Device"}, std::pair{IDM_LOCATE_DEVICE, "Locate One or More Devices"}}) {
        // The init-capture copies the caption under the same name, because before C++20 a lambda
        // cannot capture a structured binding directly.
        user.answerDialog(DEVLIST_DIALOG, [caption = caption](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), caption);
            d.cancel();
        });
        main_command(command);
        // Nothing left pending proves that the command really opened the dialog; otherwise the
        // caption check would have been skipped without notice.
        EXPECT_EQ(user.pending(), 0u);
    }
}

} // namespace
} // namespace maintest
