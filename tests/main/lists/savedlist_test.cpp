// Saving an object list to a text file: the options dialog and what a run
// remembers of it, the save-file request and its folder, the 15-line header,
// the rows of plain and grouped device lists and of the device-to-OS list,
// and failures to open, write or close, each leaving no file behind.
#include "main/savedlist.h"

#include <gtest/gtest.h>

#include <plat/fault.h>
#include <plat/kernel.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headerlist_fixture.h"
#include "hi/hilink.h"
#include "main/syserr.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "support/host_model.h"
#include "support/virtual_clock.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

kwbtest::BoxMatch textBox(const std::string& text)
{
    kwbtest::BoxMatch match;
    match.text = text;
    return match;
}

// The device list's ranges, each row standing for its devices.
class GroupedDevices : public DeviceListCache {
public:
    void loadGroups(const std::vector<std::vector<tagHDEV*>>& groups)
    {
        clear();
        for (const auto& g : groups) {
            addRange(g.front());
            for (size_t i = 1; i < g.size(); ++i)
                appendToLastRange(g[i]);
        }
    }
};

class SavedListTest : public HeaderListViewTest {
protected:
    void SetUp() override
    {
        HeaderListViewTest::SetUp();
        savedlist_resetRun();
        folder = root() + "/lists";
        CreateDirectory(folder.c_str(), nullptr);
        path = folder + "/devices.txt";
        // Description, serial number.
        context.init(RecordType::find("Device"), getINISectionName(), getProfileName(), "Devs");
    }
    void TearDown() override
    {
        savedlist_resetRun();
        HeaderListViewTest::TearDown();
    }
    // Answers the options dialog with `act` then OK, and the file dialog
    // with the path.
    void answer(std::function<void(kwbtest::Dialog&)> act = {}, std::function<void(const PlatWait&)> inspect = {})
    {
        user.answerDialog(TEXTOPTS_DIALOG, [act](kwbtest::Dialog& d) {
            if (act)
                act(d);
            d.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path(path), std::move(inspect));
    }
    void load(const std::vector<tagHDEV*>& devices)
    {
        OCL list = ocl_new(8);
        for (tagHDEV* d : devices)
            list = ocl_add(list, reinterpret_cast<intptr_t>(d));
        cache.load(list);
        ocl_del(list);
    }
    bool save()
    {
        SavedFilteredList list(context, cache);
        return list.saveToTextFile(window());
    }
    std::string contents() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Lines lines() const
    {
        Lines out;
        std::string all = contents();
        size_t at = 0;
        while (at < all.size()) {
            const size_t end = all.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            if (end == std::string::npos)
                break;
            out.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
    bool exists() const { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    static std::string savedFolder()
    {
        char text[MAX_PATH] = {};
        GetPrivateProfileString(getINISectionName(), SAVESFLIST_KEY, "", text, sizeof text, getProfileName());
        return text;
    }

    FilterContext context;
    DeviceListCache cache;
    std::string folder;
    std::string path;
};

TEST_F(SavedListTest, TheFirstOptionsOfARunAndWhatCommasChangeForThisAndLaterSaves)
{
    tagHDEV* d = device("Bay 1", "S1");
    load({d});
    answer(
        [](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.checked(TEXTOPTS_IDC_OTHER));
            EXPECT_EQ(d.text(TEXTOPTS_IDC_CHARACTER), ",");
            EXPECT_FALSE(d.checked(TEXTOPTS_IDC_HEADER));
            EXPECT_FALSE(d.enabled(TEXTOPTS_IDC_DESCRIPTION));
            EXPECT_FALSE(d.enabled(TEXTOPTS_IDC_DESCRIPTION_LABEL));
            EXPECT_TRUE(d.checked(TEXTOPTS_IDC_COLUMN_NAMES));
            d.click(TEXTOPTS_IDC_COMMAS);
            EXPECT_EQ(d.text(TEXTOPTS_IDC_CHARACTER), "");
        },
        [&](const PlatWait& w) {
            EXPECT_TRUE(w.save);
            EXPECT_EQ(w.caption, "Save Filtered List As");
            EXPECT_EQ(w.initialFile, "");
            char current[MAX_PATH] = {};
            GetCurrentDirectory(sizeof current, current);
            EXPECT_EQ(w.initialDir, current);
            EXPECT_EQ(w.defaultExt, "csv");
            ASSERT_FALSE(w.filters.empty());
            EXPECT_EQ(w.filters.front().second, "*.csv");
            EXPECT_TRUE(w.flags & OFN_OVERWRITEPROMPT);
            EXPECT_TRUE(w.flags & OFN_PATHMUSTEXIST);
            EXPECT_TRUE(w.flags & OFN_HIDEREADONLY);
            EXPECT_TRUE(w.flags & OFN_NOREADONLYRETURN);
        });
    ASSERT_TRUE(save());
    EXPECT_TRUE(FilteredListTextFileOptionsDialog::isCommaSeparated());
    EXPECT_EQ(lines(), (Lines{R"("Description","Serial number")", R"("Bay 1","S1")", ""}));

    // The next save offers commas again and starts in the folder just used.
    answer([](kwbtest::Dialog& d) { EXPECT_TRUE(d.checked(TEXTOPTS_IDC_COMMAS)); },
           [&](const PlatWait& w) {
               EXPECT_EQ(w.defaultExt, "csv");
               EXPECT_EQ(w.initialDir, folder);
           });
    user.answerBox(IDYES); // the overwrite prompt
    EXPECT_TRUE(save());
    EXPECT_EQ(savedFolder(), folder);

    // Tabs: the text filter and extension; a later run starts in the folder.
    savedlist_resetRun();
    answer([](kwbtest::Dialog& d) { d.click(TEXTOPTS_IDC_TABS); },
           [&](const PlatWait& w) {
               EXPECT_EQ(w.defaultExt, "txt");
               EXPECT_EQ(w.filters.front().second, "*.txt");
               EXPECT_EQ(w.initialDir, folder);
           });
    user.answerBox(IDYES);
    EXPECT_TRUE(save());
    EXPECT_FALSE(FilteredListTextFileOptionsDialog::isCommaSeparated());
    EXPECT_EQ(savedlist_options().separator, '\t');
}

TEST_F(SavedListTest, TypingWhileTabsSelectsOtherAndAnEmptyOtherKeepsTheDialogOpen)
{
    user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& d) {
        d.click(TEXTOPTS_IDC_TABS);
        EXPECT_TRUE(d.checked(TEXTOPTS_IDC_TABS));
        d.type(TEXTOPTS_IDC_CHARACTER, ";");
        EXPECT_TRUE(d.checked(TEXTOPTS_IDC_OTHER));
        SetWindowText(d.item(TEXTOPTS_IDC_CHARACTER), "");
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        d.check(TEXTOPTS_IDC_HEADER);
        EXPECT_TRUE(d.enabled(TEXTOPTS_IDC_DESCRIPTION));
        d.setText(TEXTOPTS_IDC_DESCRIPTION, "Weekly");
        d.type(TEXTOPTS_IDC_CHARACTER, ";");
        d.ok();
    });
    user.answerBox(IDOK, textBox("Please enter a delimiter"));
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    EXPECT_FALSE(save());
    EXPECT_EQ(savedlist_options().separator, ';');
    EXPECT_TRUE(savedlist_options().header);
    EXPECT_EQ(savedlist_options().description, "Weekly");
}

TEST_F(SavedListTest, CancelInEitherDialogWritesNothing)
{
    user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(save());
    user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    EXPECT_FALSE(save());
    EXPECT_FALSE(exists());
    EXPECT_EQ(savedFolder(), "");
}

TEST_F(SavedListTest, TheHeaderHasFifteenLinesWithOrWithoutAFilter)
{
    kwbtest::VirtualClock clock;
    SYSTEMTIME at{};
    plat_setVirtualWallClock(1797458820000LL); // 2026-12-16 22:07 UTC
    GetLocalTime(&at);
    ASSERT_EQ(at.wHour, 22) << "the test root's local time is UTC";
    load({});
    savedlist_options().header = true;
    savedlist_options().description = "For the audit";
    answer();
    ASSERT_TRUE(save());
    Lines all = lines();
    ASSERT_EQ(all.size(), 15u + 1u + 1u);
    const char* open = fMgmt_getCFGName();
    const char* master = getMCFCFGName();
    const std::string cfg = open != nullptr && open[0] ? open : master != nullptr ? master : "";
    EXPECT_EQ(all[0], "KWB configuration name: " + cfg);
    EXPECT_EQ(all[2], "Created: 2026-12-16 22:07");
    EXPECT_EQ(all[3], "Description: For the audit");
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "Select Device where");
    EXPECT_EQ(all[6], "    All objects are listed");
    for (int i = 7; i < 14; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i)], "    ") << i;
    EXPECT_EQ(all[14], "");

    context.getQuery().parse(R"((1,=,"3390*")and(2,=,"DA*"))");
    context.setUseFilter(true);
    answer();
    user.answerBox(IDYES);
    ASSERT_TRUE(save());
    all = lines();
    ASSERT_GE(all.size(), 15u);
    EXPECT_EQ(all[6], R"(    Type = "3390*" and)");
    EXPECT_EQ(all[7], R"(    Class = "DA*")");
    for (int i = 8; i < 14; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i)], "    ") << i;
    EXPECT_EQ(all[14], "");
}

TEST_F(SavedListTest, RowsQuoteEveryValueDoubleInnerQuotesAndLeaveFreedRecordsEmpty)
{
    const int32_t shown[] = {3, 5}; // Description, Serial number
    context.setColumns(2, shown);
    tagHDEV* a = device("Bay \"A\"", "S1");
    tagHDEV* gone = device("Bay B", "S2");
    load({a, gone});
    gone->hdr.type = static_cast<OBJTYPEID>(0);
    answer([](kwbtest::Dialog& d) { d.click(TEXTOPTS_IDC_TABS); });
    ASSERT_TRUE(save());
    gone->hdr.type = TYPE_HDEV;
    EXPECT_EQ(lines(), (Lines{"\"Description\"\t\"Serial number\"", "\"Bay \"\"A\"\"\"\t\"S1\"", "\"\"\t\"\"", ""}));
}

TEST_F(SavedListTest, RowNumbersOfConnectionListsAreNeverReadAsRecords)
{
    FilterContext c2c;
    c2c.init(RecordType::find("C2C Connection"), getINISectionName(), getProfileName(), "C2C");
    EXPECT_FALSE(listedObjectFreed(c2c.getRecordType(), reinterpret_cast<const void*>(intptr_t{1})));
    EXPECT_TRUE(listedObjectFreed(RecordType::find("Device"), [&] {
        tagHDEV* d = device("x", "y");
        d->hdr.type = static_cast<OBJTYPEID>(0);
        return d;
    }()));
}

TEST_F(SavedListTest, TheDeviceListWritesEveryDeviceOfEachGroup)
{
    const int32_t shown[] = {5};
    context.setColumns(1, shown);
    tagHDEV* a1 = device("", "A1");
    tagHDEV* a2 = device("", "A2");
    tagHDEV* b1 = device("", "B1");
    GroupedDevices groups;
    groups.loadGroups({{a1, a2}, {b1}});
    answer();
    SavedDeviceFilteredList list(context, groups);
    ASSERT_TRUE(list.saveToTextFile(window()));
    EXPECT_EQ(lines(), (Lines{R"("Serial number")", R"("A1")", R"("A2")", R"("B1")", ""}));
}

TEST_F(SavedListTest, DeviceToOsRowsNameTheSubchannelSetFourthAndTheParametersByName)
{
    kwbtest::HostModel host;
    tagHDEV* dev = host.dev(0x0A000000, "3390");
    std::strcpy(dev->szDevModel, "A");
    std::strcpy(dev->szSerial, "SER\"1");
    std::strcpy(dev->szLocation, "Row 4");
    HObjs_link(host.cu(0x1000), dev);
    HObjs_link(host.cu(0x1001), dev);
    tagHOPSYS* os = host.opsys("OS1");
    tagHDEVOS* link = host.devOS(dev, os, kwbtest::HostModel::attrs("3390", "A", {{"OFFLINE", "No"}}, 1));
    tagHDEV* other = host.dev(0x0B000000, "3390");
    tagHDEVOS* noSet = host.devOS(other, os, kwbtest::HostModel::attrs("3390", "", {}, 255));
    OCL records = ocl_new(4);
    records = ocl_add(records, reinterpret_cast<intptr_t>(link));
    records = ocl_add(records, reinterpret_cast<intptr_t>(noSet));
    const char* names[] = {"Kind",   "Device",      "Type", "Control units", "Serial",
                           "VOLSER", "Description", "OS",   "OFFLINE",       "DYNAMIC"};
    answer();
    SavedFilteredList list(context, cache);
    ASSERT_TRUE(list.saveDeviceOsList(window(), records, names, 10, "Device"));
    ocl_del(records);
    EXPECT_EQ(
        lines(),
        (Lines{
            R"("Kind","Device","Type","SCHS","Control units","Serial","VOLSER","Description","OS","OFFLINE","DYNAMIC")",
            R"("DEVICE<->OS","0A00","3390-A","1","1000,1001","SER""1","","Row 4","OS1","No","")",
            R"("DEVICE<->OS","0B00","3390","","","","","","OS1","","")", ""}));
}

TEST_F(SavedListTest, FailedOpensWritesAndClosesLeaveNoFileAndTheNextSaveWorks)
{
    const int32_t shown[] = {5};
    context.setColumns(1, shown);
    load({device("", "1"), device("", "2"), device("", "3")});
    struct Case {
        const char* what;
        PlatFileCall call;
        uint32_t n;
        const char* message;
    };
    // The names row is write 1; rows 2 to 4; the closing line break 5.
    const Case cases[] = {
        {"open", PlatFileCall::Create, 1, "Error opening "},
        {"first row", PlatFileCall::Write, 2, "Error writing "},
        {"middle row", PlatFileCall::Write, 3, "Error writing "},
        {"last row", PlatFileCall::Write, 4, "Error writing "},
        {"close", PlatFileCall::Close, 1, "Error writing "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer();
        user.answerBox(IDOK, textBox(c.message + path + "\n" + filmain_systemErrorText(ERROR_DISK_FULL)));
        plat_failFileCall(c.call, c.n, ERROR_DISK_FULL);
        EXPECT_FALSE(save());
        plat_failFileCall(c.call, 0, 0);
        EXPECT_FALSE(exists());
        EXPECT_EQ(savedFolder(), "");
    }
    answer();
    EXPECT_TRUE(save());
    EXPECT_EQ(lines(), (Lines{R"("Serial number")", R"("1")", R"("2")", R"("3")", ""}));
}

} // namespace
} // namespace maintest
