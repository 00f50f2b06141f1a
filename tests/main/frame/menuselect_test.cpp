// The menu items of the selection, the popup of a spanned CHPID's channel
// subsystems, and the popups of the named views and matrix sets.
#include "menu_fixture.h"

#include "di/bind.h"
#include "di/cmint.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/view.h"
#include "main/cmdids.h"
#include "objs/msgcat.h"
#include "support/host_model.h"

namespace {

using maintest::MenuTest;

// Tests here call main_setMenuItems, or the popup filler it shares a menu with, and then read the
// real menu back. The selection is set directly through the selection functions, so no mouse
// handling takes part.
class SelectionItems : public MenuTest {
protected:
    // Adds every object to the selection, but makes one current only while there is no current
    // object, so with two arguments the first stays current. The returned name comes from
    // nameObjectBarText, which lets a test compare item texts without fixing how an object is
    // named.
    std::string selectObjects(std::initializer_list<tagHEADER*> objects)
    {
        for (tagHEADER* object : objects) {
            addOCLSelected(object);
            if (!getCurSelection())
                setCurSelection(object);
        }
        char buffer[RINGSTRING_SIZE];
        nameObjectBarText(getCurSelection(), buffer, sizeof buffer);
        return buffer;
    }
    bool chpidPopupGrey() const
    {
        // The popup has no command id to look it up by, so it is taken by position: the second
        // entry of the Edit menu. An entry inserted above it would make this read the wrong item.
        // For a popup GetMenuState also packs the item count into the result, hence the mask.
        HMENU edit = GetSubMenu(menu(), MAINMENU_EDIT);
        return GetMenuState(edit, 1, MF_BYPOSITION) & MF_GRAYED;
    }
};

TEST_F(SelectionItems, WithoutASelectionTheItemsAreGreyWithTheirPlainTexts)
{
    main_setMenuItems();
    // The part before the tab is the label and the part after it the shortcut shown at the right.
    // These are the neutral labels; the tests below expect an object's name in their place.
    EXPECT_EQ(text(IDM_EDIT_SELECTED), "Edit selected object...\tF9");
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CABLE), "Edit cable on selected interface...\tF5");
    EXPECT_EQ(text(IDM_EDIT_DELETE), "Delete selected object\tDel");
    EXPECT_EQ(text(IDM_LOCATE_SELECTED), "Selected object\tF8");
    for (UINT id : {IDM_EDIT_SELECTED, IDM_EDIT_SELECTED_CABLE, IDM_EDIT_DELETE, IDM_LOCATE_SELECTED})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_TRUE(chpidPopupGrey());
}

TEST_F(SelectionItems, OneDeletableObjectIsNamedInItsItems)
{
    // A controller with one segment, adapter and interface: its cable is
    // editable once the interface is cabled.
    tagCONTROLLER* controller = controller_saveNew();
    // The chain is built from the top down: segment to controller, adapter to segment, interface
    // to adapter. The interface is left without a cable at first.
    tagSEGMENT* segment = segment_saveNew();
    segment_joinToController(segment, controller);
    tagDA* da = DA_saveNew();
    DA_joinToSegment(da, segment);
    tagDEVINT* devInt = devInt_saveNew();
    devInt_joinToDA(devInt, da);
    // The name is taken once and used again after cabling, so the test relies on the cable not
    // changing the controller's name.
    const std::string name = selectObjects({&controller->hdr});
    main_setMenuItems();
    EXPECT_EQ(text(IDM_EDIT_DELETE), "Delete " + name + "\tDel");
    EXPECT_FALSE(grey(IDM_EDIT_DELETE));
    EXPECT_EQ(text(IDM_LOCATE_SELECTED), name + "\tF8");
    EXPECT_FALSE(grey(IDM_LOCATE_SELECTED));
    EXPECT_EQ(text(IDM_EDIT_SELECTED), "Edit " + name + "...\tF9");
    EXPECT_FALSE(grey(IDM_EDIT_SELECTED));
    EXPECT_TRUE(chpidPopupGrey());
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CABLE), "Edit cable on selected interface...\tF5");
    EXPECT_TRUE(grey(IDM_EDIT_SELECTED_CABLE));

    // This join is the only change between the two menu updates, so it alone must turn the cable
    // item from grey and neutral to enabled and named. The item carries the name of the selected
    // controller, although the cable ends on its interface.
    hosInt_joinToDevInt(hosInt_saveNew(), devInt, nullptr);
    main_setMenuItems();
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CABLE), "Edit cable on " + name + "...\tF5");
    EXPECT_FALSE(grey(IDM_EDIT_SELECTED_CABLE));
}

TEST_F(SelectionItems, TwoObjectsThatCanOnlyBeDisconnectedOfferDisconnection)
{
    tagPATH* path = path_saveNew(1, 1);
    tagCUINT* first = cuInt_saveNew();
    tagCUINT* second = cuInt_saveNew();
    // Both interfaces hang on the same path, which gives the Delete item a connection to undo for
    // each of them.
    cmInt_setSuperObj(first, path);
    cmInt_setSuperObj(second, path);
    selectObjects({&first->cm.hdr, &second->cm.hdr});
    main_setMenuItems();
    EXPECT_EQ(text(IDM_EDIT_DELETE), "Disconnect selected objects\tDel");
    EXPECT_FALSE(grey(IDM_EDIT_DELETE));
    // With several objects the labels differ from those without a selection: "Locate selected
    // object" instead of "Selected object", and below, "Edit selected object" without the dots.
    EXPECT_EQ(text(IDM_LOCATE_SELECTED), "Locate selected object\tF8");
    EXPECT_TRUE(grey(IDM_LOCATE_SELECTED));
    EXPECT_EQ(text(IDM_EDIT_SELECTED), "Edit selected object\tF9");
    EXPECT_TRUE(grey(IDM_EDIT_SELECTED));
    EXPECT_TRUE(grey(IDM_EDIT_SELECTED_CABLE)) << "no cable edit for several objects";
    EXPECT_TRUE(chpidPopupGrey());

    // Detaching one of the two is enough to lose the disconnection: the item returns to its
    // neutral text and greys, although the first interface still has its path.
    cmInt_setSuperObj(second, nullptr);
    main_setMenuItems();
    EXPECT_EQ(text(IDM_EDIT_DELETE), "Delete selected object\tDel");
    EXPECT_TRUE(grey(IDM_EDIT_DELETE));
}

TEST_F(SelectionItems, ASpannedChpidGetsOneItemPerChannelSubsystemOfItsMask)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    for (uint32_t css : {1u, 3u})
        model.cs(proc, css);
    // The last argument is the mask, counted from the high bit: 0x80 >> 1 is 0x40 and 0x80 >> 3 is
    // 0x10, together 0x50 for channel subsystems 1 and 3.
    tagHCHPID* chpid = model.chpid(proc, 0x2F, 1, 17, 4, 0x50);
    filmain_fillSpannedChpidPopup(menu(), chpid);

    HMENU popup = GetSubMenu(GetSubMenu(menu(), MAINMENU_EDIT), 1);
    ASSERT_EQ(GetMenuItemCount(popup), 2) << "the CSS items it had are gone";
    // The command id follows the number of the channel subsystem, not the position in the popup:
    // the second item is CSS3, as 2 is not in the mask.
    EXPECT_EQ(GetMenuItemID(popup, 0), IDM_EDIT_SELECTED_CSS1);
    EXPECT_EQ(GetMenuItemID(popup, 1), IDM_EDIT_SELECTED_CSS3);
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CSS1), "P1.1.2F\t(F9)") << "the CHPID's own channel subsystem";
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CSS3), "P1.3.2F");
    // The plain edit item greys while the popup is in use; the F9 hint moves to the item of the
    // CHPID's own channel subsystem.
    EXPECT_TRUE(grey(IDM_EDIT_SELECTED));
    EXPECT_FALSE(chpidPopupGrey());
}

TEST_F(SelectionItems, TheChannelPathOfASpannedChpidInTheVerticalViewIsNamedByItsSpan)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    for (uint32_t css : {1u, 3u})
        model.cs(proc, css);
    tagHCHPID* chpid = model.chpid(proc, 0x2F, 1, 17, 4, 0x50);
    // Set by hand to agree with the two bits of the mask 0x50.
    chpid->ulSpannedCount = 2;
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
    HProc_bindToMachine(proc, machine);
    HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
    // Read only after the CHPID is bound to the machine. The assertion ends the test before a null
    // path could be dereferenced.
    tagPATH* path = chpid->lpPath;
    ASSERT_NE(path, nullptr);
    addOCLSelected(&path->hdr);
    setCurSelection(&path->hdr);
    // The view mode is global, so it is kept here and put back straight after the update, before
    // any expectation is checked.
    const BOOL vertical = isVerticalViewMode();
    setVerticalViewMode(TRUE);
    main_setMenuItems();
    setVerticalViewMode(vertical);

    // The brackets list the channel subsystems of the span where a single number would otherwise
    // stand.
    EXPECT_EQ(text(IDM_LOCATE_SELECTED), "P1.[1/3]." + std::string(path_szPhysicalNumber(path)) + "\tF8");
    EXPECT_FALSE(grey(IDM_LOCATE_SELECTED));
    EXPECT_TRUE(grey(IDM_EDIT_SELECTED)) << "the popup edits the CHPID";
    EXPECT_FALSE(chpidPopupGrey());
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CSS1), "P1.1.2F\t(F9)");
    EXPECT_EQ(text(IDM_EDIT_SELECTED_CSS3), "P1.3.2F");
    // Machines outlive the test unless removed. Taking the last one each time keeps the index
    // valid as the count falls.
    while (getNMachines() > 0)
        removeLPMachine(getLPMachine(getNMachines() - 1));
}

TEST_F(SelectionItems, AChpidThatIsNotSpannedGetsNoCssItems)
{
    kwbtest::HostModel model;
    tagHPROC* proc = model.proc("P1", true);
    model.cs(proc, 0);
    // No mask is passed here. The CHPID still belongs to channel subsystem 0, yet that alone must
    // not produce an item.
    tagHCHPID* chpid = model.chpid(proc, 0x05, 0, 17, 3);
    filmain_fillSpannedChpidPopup(menu(), chpid);
    HMENU popup = GetSubMenu(GetSubMenu(menu(), MAINMENU_EDIT), 1);
    EXPECT_EQ(GetMenuItemCount(popup), 0) << "a CHPID that is not spanned has no mask";
    EXPECT_TRUE(chpidPopupGrey());
}

// The popups in the View menu are rebuilt from the saved objects at each menu update. The helpers
// find a popup by the command that follows it and turn its items into strings.
class NamedPopups : public MenuTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first; the file is opened on top of it because the popups stay
        // empty without one.
        MenuTest::SetUp();
        openFile();
    }
    static HMENU popupBefore(UINT id)
    {
        // A popup has no command id, so it is found as the entry directly above the given command.
        // Anything placed between the two would break this lookup.
        HMENU view = GetSubMenu(GetMenu(main_getMainHwnd()), MAINMENU_VIEW);
        return GetSubMenu(view, filmain_positionOf(view, id) - 1);
    }
    static std::vector<std::string> items(HMENU popup)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            char buffer[128] = {};
            GetMenuString(popup, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
            // Joins id and label, as in "34013 &2 V8", so one comparison of the vectors covers
            // ids, texts, order and count.
            texts.push_back(std::to_string(GetMenuItemID(popup, i)) + " " + buffer);
        }
        return texts;
    }
    bool popupGrey(UINT before) const
    {
        HMENU view = GetSubMenu(menu(), MAINMENU_VIEW);
        return GetMenuState(view, static_cast<UINT>(filmain_positionOf(view, before) - 1), MF_BYPOSITION) & MF_GRAYED;
    }
    static void views(int32_t count)
    {
        for (int32_t i = 1; i <= count; ++i) {
            auto* view = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
            wsprintf(view->szName, "V%d", i);
            // The higher the number in the name, the later the use: V9 counts as more recent than
            // V1.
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
    // The latest use of all: if initial views were not left out, this one would head the list.
    initial->lLastUse = 99;
    main_setMenuItems();
    // Ids rise from 34012 with the position, so V9 to V2 fill 34012 to 34019 and V1 is left to the
    // last item. That item has the lowest id, 34011, but stands at the end. Only the first view
    // shows F3.
    EXPECT_EQ(items(popupBefore(IDM_VIEW_SAVE_NAMED_VIEW)),
              (std::vector<std::string>{"34012 &1 V9\tF3", "34013 &2 V8", "34014 &3 V7", "34015 &4 V6", "34016 &5 V5",
                                        "34017 &6 V4", "34018 &7 V3", "34019 &8 V2", "34011 &More Named Views..."}));
    EXPECT_FALSE(popupGrey(IDM_VIEW_SAVE_NAMED_VIEW));
    EXPECT_FALSE(grey(IDM_VIEW_DELETE_NAMED_VIEW));

    main_setMenuItems();
    EXPECT_EQ(items(popupBefore(IDM_VIEW_SAVE_NAMED_VIEW)).size(), 9u) << "a second call replaces the items";
}

TEST_F(NamedPopups, ExactlyEightViewsNeedNoMoreItemAndNoneLeavesThePopupGrey)
{
    main_setMenuItems();
    EXPECT_TRUE(items(popupBefore(IDM_VIEW_SAVE_NAMED_VIEW)).empty());
    EXPECT_TRUE(popupGrey(IDM_VIEW_SAVE_NAMED_VIEW));
    EXPECT_TRUE(grey(IDM_VIEW_DELETE_NAMED_VIEW));

    // Exactly the limit: the eighth view takes id 34012 + 7 = 34019 and nothing follows it.
    views(8);
    main_setMenuItems();
    const std::vector<std::string> texts = items(popupBefore(IDM_VIEW_SAVE_NAMED_VIEW));
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts.back(), "34019 &8 V1");
}

TEST_F(NamedPopups, ThreeMatrixSetsShowTwoAndTheMoreItem)
{
    // Created in neither rising nor falling order, so only sorting by time stamp gives S7 before
    // S6; creation order would start with S5.
    for (int32_t stamp : {5, 7, 6}) {
        tagMATRIXSET* set = matrixSet_saveNew(("S" + std::to_string(stamp)).c_str());
        set->lTimeStamp = stamp;
    }
    main_setMenuItems();
    EXPECT_EQ(items(popupBefore(IDM_VIEW_SAVE_MATRIX_SET)),
              (std::vector<std::string>{"35012 &1 S7", "35013 &2 S6", "35011 &More Matrix Sets..."}));
    EXPECT_FALSE(popupGrey(IDM_VIEW_SAVE_MATRIX_SET));
    EXPECT_FALSE(grey(IDM_VIEW_DELETE_MATRIX_SET));
}

TEST_F(NamedPopups, WithNoFileThePopupsStayEmptyAndGrey)
{
    // The views are made while the file is still open, and the reset follows, so the missing file
    // is what the update meets.
    views(2);
    fMgmt_reset();
    main_setMenuItems();
    EXPECT_TRUE(items(popupBefore(IDM_VIEW_SAVE_NAMED_VIEW)).empty());
    EXPECT_TRUE(popupGrey(IDM_VIEW_SAVE_NAMED_VIEW));
}

TEST_F(NamedPopups, AMissingViewPopupIsAnInternalFailure)
{
    HMENU view = GetSubMenu(menu(), MAINMENU_VIEW);
    // Once the popup is removed, the entry above the save command is a different one. The update
    // must report this rather than fill whatever stands there.
    RemoveMenu(view, static_cast<UINT>(filmain_positionOf(view, IDM_VIEW_SAVE_NAMED_VIEW) - 1), MF_BYPOSITION);
    EXPECT_INTERNAL_FAILURE(main_setMenuItems());
}

} // namespace
