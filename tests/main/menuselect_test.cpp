// The menu items of the selection, the popup of a spanned CHPID's channel
// subsystems, and the popups of the named views and matrix sets.
#include "menu_fixture.h"

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/view.h"
#include "objs/msgcat.h"
#include "support/host_model.h"

namespace {

using maintest::MenuTest;

// Uses matrix sets as the selected objects, since they need no processor or machine behind them.
// What may be done with them is answered by delete_standIn.
class SelectionItems : public MenuTest {
protected:
    // Selects new objects and returns the name that the library's own nameObjectBarText gives the
    // current one, so the expected menu texts need not repeat how names are formed.
    std::string select(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            tagMATRIXSET* set = matrixSet_saveNew(name);
            addOCLSelected(&set->hdr);
            // The first object becomes the current selection and the later ones only join the
            // list, so the name returned is the first one's.
            if (!getCurSelection())
                setCurSelection(&set->hdr);
        }
        char buffer[RINGSTRING_SIZE];
        nameObjectBarText(getCurSelection(), buffer, sizeof buffer);
        return buffer;
    }
    // A popup has no command id to be found by, so it is asked for by position. For a popup
    // GetMenuState also returns the number of its items in the high byte, hence the mask.
    bool chpidPopupGrey() const
    {
        HMENU edit = GetSubMenu(menu(), MAINMENU_EDIT);
        return GetMenuState(edit, 1, MF_BYPOSITION) & MF_GRAYED;
    }
};

TEST_F(SelectionItems, WithoutASelectionTheItemsAreGreyWithTheirPlainTexts)
{
    main_setMenuItems();
    EXPECT_EQ(text(2301), "Edit selected object...\tF9");
    EXPECT_EQ(text(2302), "Edit cable on selected interface...\tF5");
    EXPECT_EQ(text(2201), "Delete selected object\tDel");
    EXPECT_EQ(text(4101), "Selected object\tF8");
    for (UINT id : {2301u, 2302u, 2201u, 4101u})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_TRUE(chpidPopupGrey());
}

TEST_F(SelectionItems, OneDeletableObjectIsNamedInItsItems)
{
    const std::string name = select({"C1"});
    // The menu asks whether the object can be deleted rather than judging by its type, so the
    // answer is given here.
    delete_standIn().deletable = true;
    main_setMenuItems();
    EXPECT_EQ(text(2201), "Delete " + name + "\tDel");
    EXPECT_FALSE(grey(2201));
    EXPECT_EQ(text(4101), name + "\tF8");
    EXPECT_FALSE(grey(4101));
    EXPECT_EQ(text(2301), "Edit " + name + "...\tF9");
    EXPECT_FALSE(grey(2301));
    EXPECT_TRUE(chpidPopupGrey());
    // The cable item has an answer of its own. Until that is given it keeps its plain text and
    // stays grey, even though the other items already name the object.
    EXPECT_EQ(text(2302), "Edit cable on selected interface...\tF5");
    EXPECT_TRUE(grey(2302));

    delete_standIn().editableCable = true;
    main_setMenuItems();
    EXPECT_EQ(text(2302), "Edit cable on " + name + "...\tF5");
    EXPECT_FALSE(grey(2302));
}

TEST_F(SelectionItems, TwoObjectsThatCanOnlyBeDisconnectedOfferDisconnection)
{
    select({"C1", "C2"});
    delete_standIn().disconnectable = true;
    // The cable answer is yes on purpose: the grey of 2302 below can then come only from the
    // number of objects.
    delete_standIn().editableCable = true;
    main_setMenuItems();
    EXPECT_EQ(text(2201), "Disconnect selected objects\tDel");
    EXPECT_FALSE(grey(2201));
    EXPECT_EQ(text(4101), "Locate selected object\tF8");
    EXPECT_TRUE(grey(4101));
    EXPECT_EQ(text(2301), "Edit selected object\tF9");
    EXPECT_TRUE(grey(2301));
    EXPECT_TRUE(grey(2302)) << "no cable edit for several objects";
    EXPECT_TRUE(chpidPopupGrey());

    // With neither deletion nor disconnection possible the item goes back to its plain delete
    // text, not to a grey disconnect.
    delete_standIn().disconnectable = false;
    main_setMenuItems();
    EXPECT_EQ(text(2201), "Delete selected object\tDel");
    EXPECT_TRUE(grey(2201));
}

TEST_F(SelectionItems, ASpannedChpidGetsOneItemPerChannelSubsystemOfItsMask)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    for (uint32_t css : {1u, 3u})
        model.cs(proc, css);
    // The mask 0x50 is 0101 0000 in binary. Counted from the left starting at 0, bits 1 and 3 are
    // set, which are the two channel subsystems made above.
    tagHCHPID* chpid = model.chpid(proc, 0x2F, 1, 17, 4, 0x50);
    filmain_fillSpannedChpidPopup(menu(), chpid);

    HMENU popup = GetSubMenu(GetSubMenu(menu(), MAINMENU_EDIT), 1);
    ASSERT_EQ(GetMenuItemCount(popup), 2) << "the CSS items it had are gone";
    // The id is 2303 plus the channel subsystem: 1 gives 2304 and 3 gives 2306. Subsystem 2 is not
    // in the mask, so 2305 is left out.
    EXPECT_EQ(GetMenuItemID(popup, 0), 2304u);
    EXPECT_EQ(GetMenuItemID(popup, 1), 2306u);
    EXPECT_EQ(text(2304), "P1.1.2F\t(F9)") << "the CHPID's own channel subsystem";
    EXPECT_EQ(text(2306), "P1.3.2F");
    // The popup takes over from the plain edit item, so one is grey when the other is available.
    EXPECT_TRUE(grey(2301));
    EXPECT_FALSE(chpidPopupGrey());
}

TEST_F(SelectionItems, TheChannelPathOfASpannedChpidInTheVerticalViewIsNamedByItsSpan)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    for (uint32_t css : {1u, 3u})
        model.cs(proc, css);
    tagHCHPID* chpid = model.chpid(proc, 0x2F, 1, 17, 4, 0x50);
    // The count is set by hand to agree with the two bits of the mask.
    chpid->ulSpannedCount = 2;
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
    HProc_bindToMachine(proc, machine);
    HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
    tagPATH* path = chpid->lpPath;
    // The path, not the CHPID, is what gets selected below, so the binding must have produced one.
    ASSERT_NE(path, nullptr);
    addOCLSelected(&path->hdr);
    setCurSelection(&path->hdr);
    // The view mode is a global. It is put back right after the menu call, before any check can
    // fail.
    const BOOL vertical = isVerticalViewMode();
    setVerticalViewMode(TRUE);
    main_setMenuItems();
    setVerticalViewMode(vertical);

    // The subsystems of the mask are joined in brackets, here [1/3], in place of the single number
    // that the popup's items carry.
    EXPECT_EQ(text(4101), "P1.[1/3]." + std::string(path_szPhysicalNumber(path)) + "\tF8");
    EXPECT_FALSE(grey(4101));
    EXPECT_TRUE(grey(2301)) << "the popup edits the CHPID";
    EXPECT_FALSE(chpidPopupGrey());
    EXPECT_EQ(text(2304), "P1.1.2F\t(F9)");
    EXPECT_EQ(text(2306), "P1.3.2F");
    // Machines are taken from the end of the list until none is left for later tests.
    while (getNMachines() > 0)
        removeLPMachine(getLPMachine(getNMachines() - 1));
}

TEST_F(SelectionItems, AChpidThatIsNotSpannedGetsNoCssItems)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    model.cs(proc, 0);
    // No mask is passed, unlike for the spanned CHPIDs above, so the popup is emptied and nothing
    // is put in.
    tagHCHPID* chpid = model.chpid(proc, 0x05, 0, 17, 3);
    filmain_fillSpannedChpidPopup(menu(), chpid);
    HMENU popup = GetSubMenu(GetSubMenu(menu(), MAINMENU_EDIT), 1);
    EXPECT_EQ(GetMenuItemCount(popup), 0) << "a CHPID that is not spanned has no mask";
    EXPECT_TRUE(chpidPopupGrey());
}

class NamedPopups : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The popups are filled only while a file is open, so each test here starts with one.
        openFile();
    }
    // Finds a popup through the item that follows it, as the popup has no id of its own. The menu
    // code relies on the same neighbours, so items must not be put between them.
    static HMENU popupBefore(UINT id)
    {
        HMENU view = GetSubMenu(GetMenu(main_getMainHwnd()), MAINMENU_VIEW);
        return GetSubMenu(view, filmain_positionOf(view, id) - 1);
    }
    // Gives each item as its id, a space and its text, so that one comparison covers ids, order,
    // mnemonics and shortcuts.
    static std::vector<std::string> items(HMENU popup)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            char buffer[128] = {};
            GetMenuString(popup, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
            texts.push_back(std::to_string(GetMenuItemID(popup, i)) + " " + buffer);
        }
        return texts;
    }
    bool popupGrey(UINT before) const
    {
        HMENU view = GetSubMenu(menu(), MAINMENU_VIEW);
        return GetMenuState(view, static_cast<UINT>(filmain_positionOf(view, before) - 1), MF_BYPOSITION) & MF_GRAYED;
    }
    // A higher number means a later use: of nine views V9 is the latest and V1 the oldest.
    static void views(int32_t count)
    {
        for (int32_t i = 1; i <= count; ++i) {
            auto* view = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
            wsprintf(view->szName, "V%d", i);
            view->lLastUse = i;
        }
    }
};

TEST_F(NamedPopups, NineUserViewsShowTheEightLatestAndTheMoreItem)
{
    views(9);
    auto* initial = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
    std::strcpy(initial->szName, "INITIAL");
    initial->lInitial = 1;
    // By its last use this view would come first. It is absent from the expected items because it
    // is marked as an initial view, not a user's.
    initial->lLastUse = 99;
    main_setMenuItems();
    // Ids run from 34012 for the latest view to 34019 for the eighth, and only the first has the
    // F3 shortcut. V1 is the ninth and gives way to the item 34011.
    EXPECT_EQ(items(popupBefore(3402)),
              (std::vector<std::string>{"34012 &1 V9\tF3", "34013 &2 V8", "34014 &3 V7", "34015 &4 V6", "34016 &5 V5",
                                        "34017 &6 V4", "34018 &7 V3", "34019 &8 V2", "34011 &More Named Views..."}));
    EXPECT_FALSE(popupGrey(3402));
    EXPECT_FALSE(grey(3403));

    main_setMenuItems();
    EXPECT_EQ(items(popupBefore(3402)).size(), 9u) << "a second call replaces the items";
}

TEST_F(NamedPopups, ExactlyEightViewsNeedNoMoreItemAndNoneLeavesThePopupGrey)
{
    main_setMenuItems();
    EXPECT_TRUE(items(popupBefore(3402)).empty());
    EXPECT_TRUE(popupGrey(3402));
    EXPECT_TRUE(grey(3403));

    // Eight is the limit: the last place still goes to V1 with id 34019, and there is no 34011
    // after it.
    views(8);
    main_setMenuItems();
    const std::vector<std::string> texts = items(popupBefore(3402));
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts.back(), "34019 &8 V1");
}

TEST_F(NamedPopups, ThreeMatrixSetsShowTwoAndTheMoreItem)
{
    // The stamps are out of order, so the expected S7 before S6 shows sorting by stamp and not by
    // creation. S5 is the third and is reached through the item 35011.
    for (int32_t stamp : {5, 7, 6}) {
        tagMATRIXSET* set = matrixSet_saveNew(("S" + std::to_string(stamp)).c_str());
        set->lTimeStamp = stamp;
    }
    main_setMenuItems();
    EXPECT_EQ(items(popupBefore(3502)),
              (std::vector<std::string>{"35012 &1 S7", "35013 &2 S6", "35011 &More Matrix Sets..."}));
    EXPECT_FALSE(popupGrey(3502));
    EXPECT_FALSE(grey(3503));
}

TEST_F(NamedPopups, WithNoFileThePopupsStayEmptyAndGrey)
{
    // Views are made first, so that the empty popup is due to the closed file and not to a lack of
    // views.
    views(2);
    fMgmt_reset();
    main_setMenuItems();
    EXPECT_TRUE(items(popupBefore(3402)).empty());
    EXPECT_TRUE(popupGrey(3402));
}

TEST_F(NamedPopups, AMissingViewPopupIsAnInternalFailure)
{
    HMENU view = GetSubMenu(menu(), MAINMENU_VIEW);
    // Takes out the entry just before 3402. The neighbour is then no longer the popup, and the
    // menu call must report that rather than fill something else.
    RemoveMenu(view, static_cast<UINT>(filmain_positionOf(view, 3402) - 1), MF_BYPOSITION);
    EXPECT_INTERNAL_FAILURE(main_setMenuItems());
}

} // namespace
