// The two-level entry lists of dialog list boxes with their item references
// and texts, the connection check marks, and the connection-target list, on
// records of the physical model.
#include "main/listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>

#include "../../di/chain_fixture.h"
#include "di/objbar.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "support/test_window.h"

namespace liststest {
namespace {

// The control id of the list box; the functions under test find the box through the dialog window
// and this id.
constexpr int kList = 40;

class ListBoxEntries : public kwbtest::ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        dialog_ = kwbtest::makeTestWindow("Entries");
    }
    void TearDown() override
    {
        // Tests that never call entries() arrive here with a null array and a count of 0.
        listbox_freeListBoxArray(array_, count_);
        DestroyWindow(dialog_);
        ChainTest::TearDown();
    }
    HWND list(DWORD style = LBS_HASSTRINGS)
    {
        return CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | style, 0, 0, 300, 300, dialog_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kList)), nullptr, nullptr);
    }
    // Keeps the array and its length for TearDown, which frees one array, so a test calls this
    // once.
    ListBoxEntry* entries(int32_t n)
    {
        count_ = n;
        array_ = listbox_allocListBoxArray(n);
        return array_;
    }
    // The count is passed separately from the objects, so that a test can make the two disagree.
    // ocl_add returns the list to go on with, which is why its result is stored back after each
    // object.
    static void subObjects(ListBoxEntry& entry, const std::vector<void*>& objects, int32_t count)
    {
        entry.subObjects = ocl_new(4);
        for (void* object : objects)
            entry.subObjects = ocl_add(entry.subObjects, reinterpret_cast<intptr_t>(object));
        entry.subCount = count;
    }
    static std::string barText(const void* object, uint16_t detail)
    {
        char text[512];
        objectBarText(object, text, sizeof text, detail);
        return text;
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        const auto count = static_cast<int>(SendDlgItemMessage(dialog_, kList, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            char text[512] = {};
            SendDlgItemMessage(dialog_, kList, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
        return texts;
    }
    // For lists whose item data are 32-bit entry references. The connection-target list keeps
    // pointers there, so its test reads the item data as uintptr_t instead.
    std::vector<uint32_t> references() const
    {
        std::vector<uint32_t> data;
        const auto count = static_cast<int>(SendDlgItemMessage(dialog_, kList, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            data.push_back(static_cast<uint32_t>(SendDlgItemMessage(dialog_, kList, LB_GETITEMDATA, row, 0)));
        return data;
    }

    HWND dialog_ = nullptr;
    ListBoxEntry* array_ = nullptr;
    int32_t count_ = 0;
};

TEST_F(ListBoxEntries, ReferencesNameTheEntryOrItsSubObject)
{
    // The low word is the entry's index and the high word the sub-object's, with 0x7FFF in the
    // high word for the entry itself. Sub-object 2 of entry 3 is therefore 0x00020003, and entry 3
    // is 0x7FFF0003.
    EXPECT_EQ(listbox_entryReference(3), 0x7FFF0003u);
    EXPECT_EQ(listbox_subReference(3, 2), 0x00020003u);
    ListBoxEntry* array = entries(4);
    tagPATH* own = path(0x10);
    tagPATH* a = path(0x11);
    tagPATH* b = path(0x12);
    tagPATH* c = path(0x13);
    // With three sub-objects in entry 3, the high words 0 to 2 find a to c. The high word 5 lies
    // past the list and gives null instead of failing.
    array[3].object = own;
    subObjects(array[3], {a, b, c}, 3);
    EXPECT_EQ(listbox_findObjectFromReference(array, 0x7FFF0003), own);
    EXPECT_EQ(listbox_findObjectFromReference(array, 0x00020003), c);
    EXPECT_EQ(listbox_findObjectFromReference(array, 0x00000003), a);
    EXPECT_EQ(listbox_findObjectFromReference(array, 0x00050003), nullptr) << "past the entry's list";
    EXPECT_EQ(listbox_findObjectFromReference(array, 0x7FFF0001), nullptr) << "an entry without an object";
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(listbox_allocListBoxArray(LISTBOX_MAX_ENTRIES + 1));
}

TEST_F(ListBoxEntries, TextsCarryTheMarkTheLevelAndTheObjectBarText)
{
    tagPATH* chpid = path(0x10);
    auto* cabinet = record<tagCABINET>(TYPE_CABINET);
    struct Case {
        const void* object;
        int32_t indentation;
        bool expandable;
        bool expanded;
        std::string expected;
    };
    // The mark takes two characters: "+ " when closed, "- " when open, and two blanks for a row
    // that cannot expand, even if expanded is set. Level 1 puts one more blank in front. The
    // detail passed to the object bar depends on the record type, 19 for a path and 7 for a
    // cabinet, and a null object reads "Disconnected".
    const Case cases[] = {
        {chpid, 0, true, false, "+ " + barText(chpid, 19)},
        {chpid, 0, true, true, "- " + barText(chpid, 19)},
        {chpid, 0, false, true, "  " + barText(chpid, 19)},
        {chpid, 1, false, false, "   " + barText(chpid, 19)},
        {cabinet, 0, false, false, "  " + barText(cabinet, 7)},
        {nullptr, 0, false, false, std::string("  ") + RingString(5693)},
    };
    for (const Case& c : cases) {
        char text[512];
        listbox_buildListBoxString(text, sizeof text, c.object, c.indentation, c.expandable, c.expanded);
        EXPECT_EQ(std::string(text), c.expected);
    }
    EXPECT_EQ(std::string(RingString(5693)), "Disconnected");
    // The full text would be " + Disconnected": the indentation, the mark, a blank, then the name.
    // Six bytes hold five characters and the terminating zero, and the return value is the length
    // that was written.
    char small[6];
    EXPECT_EQ(listbox_buildListBoxString(small, sizeof small, nullptr, 1, true, false), 5);
    EXPECT_STREQ(small, " + Di") << "cut to the buffer";
    kwbtest::ThrowingFatalEnd throwing;
    // A record type for which the list has no text is refused, unlike a null object, which has its
    // own text.
    auto* hostCu = record<tagHCU>(TYPE_HCU);
    EXPECT_INTERNAL_FAILURE(listbox_buildListBoxString(small, sizeof small, hostCu, 0, false, false));
}

TEST_F(ListBoxEntries, AnExpandedEntryShowsItsSubObjectsAndCollapsingRemovesExactlyThose)
{
    list();
    ListBoxEntry* array = entries(2);
    tagPATH* own = path(0x20);
    std::vector<tagPATH*> subs = {path(0x21), path(0x22), path(0x23)};
    array[0].object = own;
    // The count says five; the list holds three.
    subObjects(array[0], {subs[0], subs[1], subs[2]}, 5);
    array[1].object = nullptr;
    listbox_fillListBox(dialog_, kList, array, 2);
    // A filled list starts closed, with one row per entry. The second entry has no sub-objects and
    // therefore no plus sign.
    EXPECT_EQ(rows(), (std::vector<std::string>{"+ " + barText(own, 19), std::string("  ") + RingString(5693)}));
    EXPECT_EQ(references(), (std::vector<uint32_t>{0x7FFF0000, 0x7FFF0001}));

    SendDlgItemMessage(dialog_, kList, LB_SETCURSEL, 0, 0);
    // The arguments after the array are the entry's object, its row and its reference. Opening row
    // 0 inserts the sub-objects below it; there are three of them although the count says five, so
    // the list grows from two rows to five.
    listbox_toggleExpand(dialog_, kList, array, own, 0, 0x7FFF0000);
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_EQ(rows()[0], "- " + barText(own, 19));
    EXPECT_EQ(rows()[2], "   " + barText(subs[1], 19));
    // The new rows carry the sub-object's index in the high word and entry 0 in the low word. The
    // second entry moves from row 1 to row 4 but keeps its reference, so references stay good
    // where row numbers do not.
    EXPECT_EQ(references(), (std::vector<uint32_t>{0x7FFF0000, 0x00000000, 0x00010000, 0x00020000, 0x7FFF0001}));
    EXPECT_EQ(SendDlgItemMessage(dialog_, kList, LB_GETCURSEL, 0, 0), 0) << "the rewritten row keeps its selection";
    EXPECT_EQ(listbox_getListBoxIndex(dialog_, kList, 0x00020000), 3);
    EXPECT_EQ(listbox_getListBoxIndex(dialog_, kList, 0x00030000), -1);

    // The high word here is 1 and not 0x7FFF, so this names a sub-object, and the call leaves the
    // list as it is.
    listbox_toggleExpand(dialog_, kList, array, own, 2, 0x00010000);
    EXPECT_EQ(rows().size(), 5u) << "a sub-object's row does not toggle";
    listbox_toggleExpand(dialog_, kList, array, nullptr, 4, 0x7FFF0001);
    EXPECT_EQ(rows().size(), 5u) << "an entry without sub-objects does not toggle";

    // Whatever the three rows below are, collapsing removes exactly three.
    SendDlgItemMessage(dialog_, kList, LB_DELETESTRING, 1, 0);
    SendDlgItemMessage(dialog_, kList, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("stranger"));
    listbox_toggleExpand(dialog_, kList, array, own, 0, 0x7FFF0000);
    EXPECT_EQ(references(), (std::vector<uint32_t>{0x7FFF0000, 0x7FFF0001}));
    EXPECT_EQ(rows()[0], "+ " + barText(own, 19));
}

TEST_F(ListBoxEntries, AllEntriesOpenAndCloseAtOnceAndTheReferencedRowIsSelected)
{
    list();
    ListBoxEntry* array = entries(3);
    for (int32_t i = 0; i < 3; ++i)
        array[i].object = path(0x40 + i);
    // The middle entry gets no sub-objects, so opening everything adds two rows after the first
    // entry and one after the last.
    subObjects(array[0], {path(0x50), path(0x51)}, 2);
    subObjects(array[2], {path(0x52)}, 1);
    listbox_fillListBox(dialog_, kList, array, 3);
    // The last argument is the reference to select afterwards. 0x00000002 is sub-object 0 of entry
    // 2, which stands at row 5 after three entries and two other sub-objects.
    listbox_expandAll(dialog_, kList, array, 0x00000002);
    EXPECT_EQ(references(),
              (std::vector<uint32_t>{0x7FFF0000, 0x00000000, 0x00010000, 0x7FFF0001, 0x7FFF0002, 0x00000002}));
    EXPECT_EQ(SendDlgItemMessage(dialog_, kList, LB_GETCURSEL, 0, 0), 5);
    EXPECT_EQ(rows()[4], "- " + barText(array[2].object, 19));

    // The reference names sub-object 1 of entry 0, whose row is gone after collapsing. The
    // selection falls back to the entry it belongs to, at row 0.
    listbox_collapseAll(dialog_, kList, array, 0x00010000);
    EXPECT_EQ(references(), (std::vector<uint32_t>{0x7FFF0000, 0x7FFF0001, 0x7FFF0002}));
    EXPECT_EQ(SendDlgItemMessage(dialog_, kList, LB_GETCURSEL, 0, 0), 0) << "the sub-object's entry";
}

TEST_F(ListBoxEntries, TextSubObjectsStandAsTheyAreAndOwnerDrawnRowsAreReferences)
{
    // Without LBS_HASSTRINGS the box stores the value it is given as item data and keeps no text.
    // A row is then just a reference, and its text is built from that reference when needed.
    list(LBS_OWNERDRAWFIXED);
    ListBoxEntry* array = entries(1);
    // Tells the list code that the sub-objects are character strings and not records. Such a row
    // shows the string alone, without mark or indentation.
    array[0].texts = 1;
    auto* text = static_cast<char*>(op_allocMem(8));
    std::strcpy(text, "note");
    subObjects(array[0], {text}, 1);
    char built[64];
    listbox_buildStringFromItemData(array, 0x00000000, built, sizeof built);
    EXPECT_STREQ(built, "note");
    listbox_fillListBox(dialog_, kList, array, 1);
    // The entry has no object of its own but still opens, because what counts is that it has
    // sub-objects.
    listbox_toggleExpand(dialog_, kList, array, nullptr, 0, 0x7FFF0000);
    EXPECT_EQ(references(), (std::vector<uint32_t>{0x7FFF0000, 0x00000000}));
}

TEST_F(ListBoxEntries, MarksSitInEachKindsFlagsWord)
{
    tagPATH* chpid = path(0x30);
    auto* socket = record<tagDIRSOC>(TYPE_DIRSOC);
    tagLINK* link = record<tagLINK>(TYPE_LINK);
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    struct Case {
        void* object;
        uint16_t* flags;
        uint16_t checked;
        uint16_t valid;
    };
    // The bits differ by record kind, and link and patchport even use 4 and 8 the opposite way
    // round. The flags pointers lead into the records themselves, so the checks see what the
    // functions write.
    const Case cases[] = {
        {chpid, &chpid->wFlags, 0x800, 0x1000},
        {socket, &socket->wFlags, 0x800, 0x1000},
        {link, &link->wFlags, 4, 8},
        {patchport, &patchport->wFlags, 8, 4},
    };
    for (const Case& c : cases) {
        *c.flags = 0;
        EXPECT_FALSE(listbox_getConValidChecked(c.object));
        EXPECT_TRUE(listbox_getConValid(c.object)) << "unchecked reads valid whatever the valid bit says";
        *c.flags = c.valid;
        // Starts with just the valid bit set, so that assigning false has to clear it as well as
        // set the checked bit: a path goes from 0x1000 to 0x800. Assigning true afterwards gives
        // 0x1800.
        listbox_assignConValid(c.object, false);
        EXPECT_EQ(*c.flags, c.checked);
        EXPECT_FALSE(listbox_getConValid(c.object));
        EXPECT_TRUE(listbox_getConValidChecked(c.object));
        listbox_assignConValid(c.object, true);
        EXPECT_EQ(*c.flags, c.checked | c.valid);
        EXPECT_TRUE(listbox_getConValid(c.object));
    }
    // Connectors are not all alike: the patchport above takes a mark, while this one keeps its
    // flags and reads as checked and valid.
    const uint16_t before = converter->wFlags;
    listbox_assignConValid(converter, false);
    EXPECT_EQ(converter->wFlags, before) << "a converter takes no mark";
    EXPECT_TRUE(listbox_getConValidChecked(converter));
    EXPECT_TRUE(listbox_getConValid(converter));
    EXPECT_TRUE(listbox_getConValid(nullptr));
    // Has no result to check; a null object has to be accepted without a failure.
    listbox_assignConValid(nullptr, true);

    tagMACHINE* machine = machine_saveNew(0, "M1");
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->vlaPaths, nullptr);
    // Puts the path into a machine's path list before the marks are cleared. All four records have
    // both bits set at this point, and clearing takes away the checked one: the path goes from
    // 0x1800 to 0x1000.
    vla_append(machine->vlaPaths, reinterpret_cast<intptr_t>(chpid));
    listbox_clearConValidChecked();
    for (const Case& c : cases)
        EXPECT_EQ(*c.flags, c.valid) << "checked cleared, valid kept";
}

TEST_F(ListBoxEntries, ConnectionTargetsShowThePartnerPathBeyondALinkage)
{
    list();
    // The two paths sit at the two interfaces of the linkage, first at 0 and second at 1. Seen
    // from first, the partner beyond interface 0 is second.
    tagCONTROLLER* linkage = twoSegments(true);
    tagPATH* first = path(0x10);
    tagPATH* second = path(0x20);
    addHead(second, cuIntOf(linkage, 1));
    addHead(first, cuIntOf(linkage, 0));
    tagCONTROLLER* plain = twoSegments(false);
    tagCUINT* plainInt = cuIntOf(plain, 0);
    tagCONNECTOR* empty = connector_saveNew(CONNECTOR_PATCHPORT);

    // Three interfaces give two rows, so a row number is not an index into this array: the linkage
    // interface is third here but stands at row 1.
    void* interfaces[] = {plainInt, empty, cuIntOf(linkage, 0)};
    listbox_fillConnectionTargets(dialog_, kList, first, interfaces, 3);
    EXPECT_EQ(rows(), (std::vector<std::string>{barText(plainInt, 7), barText(second, 7)}))
        << "the patchport with nothing below is skipped";
    EXPECT_EQ(static_cast<uintptr_t>(SendDlgItemMessage(dialog_, kList, LB_GETITEMDATA, 0, 0)),
              reinterpret_cast<uintptr_t>(plainInt));
    // The row shows the partner path's text, but its data still point to the interface, so a
    // selection leads back to the interface that was passed in.
    EXPECT_EQ(static_cast<uintptr_t>(SendDlgItemMessage(dialog_, kList, LB_GETITEMDATA, 1, 0)),
              reinterpret_cast<uintptr_t>(cuIntOf(linkage, 0)))
        << "the CU interface as item data";

    // The same interfaces with a control unit interface as owner: row 1 now shows the linkage
    // interface itself. The second fill also replaces the first one's rows, since appending would
    // have left the partner path's text at row 1.
    listbox_fillConnectionTargets(dialog_, kList, plainInt, interfaces, 3);
    EXPECT_EQ(rows()[1], barText(cuIntOf(linkage, 0), 7)) << "only for a channel-path owner";
}

} // namespace
} // namespace liststest
