// "Change View Attributes": which machines and partitions, controller
// classes and exceptions the diagram of the current named view shows, and
// its view flags; applied on OK, with the diagram rebuilt when positions
// change.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devclasses.h"
#include "devdlgs.h"
#include "di/diview.h"
#include "di/gen.h"
#include "di/iocluster.h"
#include "di/objbar.h"
#include "di/osystem.h"
#include "di/relsets.h"
#include "graf/crop.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/ownrtext.h"
#include "graf/zoom.h"
#include "main/dev/devtypes.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/mouse.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

// Lets the user choose what the diagram shows, with the chosen images and exceptions held as
// copies until OK. onInitDialog loads the sets, the classes and the flags, the command handlers
// change the sets and boxes, and onOK writes them back and rebuilds the diagram if something
// differs. The list box stores object pointers as row data, and drawRow looks up each row's state
// in the sets, so a change to them must be followed by a repaint. While the active clowder is in
// force, its images replace those picked by hand.
constexpr int CSS_PASSES = 8;
// Characters of the Include all caption that are kept; the buffer adds one for the terminator.
constexpr int ALL_LABEL_LIMIT = 32;
constexpr char STANDALONE_CLOWDER[] =
    "The effect of the 'Active Clowder' setting cannot be seen when running standalone.";

// The view flags and their boxes; inverted ones are stored as not ticked.
struct FlagBox {
    int boxId;
    int32_t flag;
    // With inversion a stored 1 means an empty box: flag 1002 at 1 leaves Show All CHPIDs
    // unticked, and ticking it stores 0.
    bool inverted;
};
// onOK walks the whole table, while onInitDialog skips the last two entries in its loop, having
// set them earlier.
constexpr FlagBox FLAG_BOXES[] = {
    {DEVTYPES_IDC_PHYSICAL_ONLY, 1000, false},
    {DEVTYPES_IDC_UNCONNECTED, 1001, false},
    {DEVTYPES_IDC_ALL_CHPIDS, 1002, true},
    {DEVTYPES_IDC_CABINETS, 1003, false},
    {DEVTYPES_IDC_PATCHPORTS, 1004, false},
    {DEVTYPES_IDC_PROCESSORS, 1005, true},
    {DEVTYPES_IDC_ACTIVE_CLOWDER, VIEWFLAG_ACTIVE_CLOWDER, false},
    {DEVTYPES_IDC_MANAGED, VIEWFLAG_MANAGED_CHPIDS, false},
};

template <class T> bool contains(const std::vector<T*>& set, const T* x)
{
    return std::find(set.begin(), set.end(), x) != set.end();
}
// Including an object twice changes nothing, so the sets stay free of duplicates.
template <class T> void addTo(std::vector<T*>& set, T* x)
{
    if (!contains(set, x))
        set.push_back(x);
}
template <class T> void removeFrom(std::vector<T*>& set, const T* x)
{
    set.erase(std::remove(set.begin(), set.end(), x), set.end());
}
// Returns a new list that the caller owns; onOK holds it in a unique_ptr. The size passed is one
// above the count, so it is not zero even for an empty set.
template <class T> OclTemplate<T>* oclOf(const std::vector<T*>& set)
{
    auto* list = new OclTemplate<T>(static_cast<int32_t>(set.size()) + 1);
    for (T* x : set)
        list->add(x);
    return list;
}

// An asterisk counts as reserved, either bare or padded with blanks to eight characters. Without a
// host partition there is no name to test, and the answer is false.
bool isReserved(const tagLPAR* lpar)
{
    return lpar->lpHPart != nullptr &&
           (std::strcmp(lpar->lpHPart->szName, "*") == 0 || std::strcmp(lpar->lpHPart->szName, "*       ") == 0);
}

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// The sets hold pointers to objects this class does not own or delete; including or excluding one
// changes the set and not the object.
class ViewAttributesDialog : public WinDialog {
public:
    ViewAttributesDialog() : WinDialog(DEVTYPES_VIEW_HELP, 0) {}

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    void onMeasureItem(int, int, ULONG_PTR, UINT&, UINT& itemHeight) override;

private:
    HWND list() const { return GetDlgItem(hwnd, DEVTYPES_IDC_IMAGES); }
    void fill();
    void drawRow(const DRAWITEMSTRUCT& item);
    void changeSelected(int id);
    void excludeReserved();
    void takeClowder();
    void onActiveClowder();
    void showHidden();
    void refreshLabels();
    void enableImageButtons(bool on);

    std::vector<tagMACHINE*> machines_;
    std::vector<tagLPAR*> parts_;
    // Filled along with the partition rows, so that drawRow can tell whether a partition's machine
    // is included.
    std::map<const tagLPAR*, const tagMACHINE*> machineOf_;
    std::vector<tagSUBSYSTEM*> included_;
    std::vector<tagSUBSYSTEM*> excluded_;
    // Caption of the Include all box without a star, from which refreshLabels builds the shown
    // text; appending to the shown text would pile up stars.
    std::string allLabel_;
};

BOOL ViewAttributesDialog::onInitDialog(HWND)
{
    OclTemplate<tagMACHINE> machines(8);
    OclTemplate<tagLPAR> parts(32);
    diagramView_getVisibleImages(machines.getOclRef(), parts.getOclRef());
    machines_ = machines.toVector();
    parts_ = parts.toVector();
    OclTemplate<tagSUBSYSTEM> included(8);
    OclTemplate<tagSUBSYSTEM> excluded(8);
    diagramView_getSubsystemExceptions(included.getOclRef(), excluded.getOclRef());
    included_ = included.toVector();
    excluded_ = excluded.toVector();
    fill();

    // Set ahead of the other flags, because the state of the image buttons below is derived from
    // the clowder box.
    CheckDlgButton(hwnd, DEVTYPES_IDC_ACTIVE_CLOWDER,
                   getViewFlag(VIEWFLAG_ACTIVE_CLOWDER) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, DEVTYPES_IDC_MANAGED, getViewFlag(VIEWFLAG_MANAGED_CHPIDS) ? BST_CHECKED : BST_UNCHECKED);
    OclTemplate<tagMACHINE> clowderMachines(4);
    OclTemplate<tagLPAR> clowderParts(16);
    OSystem::getActiveClowderInfo(true, clowderMachines.getOclRef(), clowderParts.getOclRef());
    // One partition accepted by lpar_isIOCluster is enough to show the Managed box; with no
    // partitions reported it stays hidden.
    bool ioCluster = false;
    for (const tagLPAR* lpar : clowderParts.toVector())
        ioCluster = ioCluster || lpar_isIOCluster(lpar);
    ShowWindow(GetDlgItem(hwnd, DEVTYPES_IDC_MANAGED), ioCluster ? SW_SHOW : SW_HIDE);
    const bool clowder = checked(hwnd, DEVTYPES_IDC_ACTIVE_CLOWDER);
    enableImageButtons(!clowder);

    const uint16_t classes = getWControllerClasses();
    for (const DevClass& c : DEVCLASS_BOXES)
        CheckDlgButton(hwnd, c.boxId, (classes & c.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, DEVTYPES_IDC_ALL_CLASSES, (classes & CTRLCLASS_ALL) != 0 ? BST_CHECKED : BST_UNCHECKED);
    char label[ALL_LABEL_LIMIT + 1] = {};
    // Must be read before refreshLabels runs, which may add a star to the caption.
    GetDlgItemText(hwnd, DEVTYPES_IDC_ALL_CLASSES, label, sizeof label);
    allLabel_ = label;
    refreshLabels();
    // The second != works as an exclusive or: a set flag with an inverted box gives true != true,
    // so the box stays empty.
    for (const FlagBox& f : FLAG_BOXES)
        if (f.boxId != DEVTYPES_IDC_ACTIVE_CLOWDER && f.boxId != DEVTYPES_IDC_MANAGED)
            CheckDlgButton(hwnd, f.boxId, (getViewFlag(f.flag) != 0) != f.inverted ? BST_CHECKED : BST_UNCHECKED);
    if (util_isScreenReaderActive())
        gen_addScreenReaderHint(hwnd, RingString(MSGID_INCLUDED_PROCESSORS_AND_PARTITIONS_ARE));
    return TRUE;
}

// The Managed box goes the opposite way: it can be used just while Include and Exclude are
// disabled.
void ViewAttributesDialog::enableImageButtons(bool on)
{
    EnableWindow(GetDlgItem(hwnd, DEVTYPES_IDC_INCLUDE), on ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, DEVTYPES_IDC_EXCLUDE), on ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, DEVTYPES_IDC_MANAGED), on ? FALSE : TRUE);
}

// Each machine, then its partitions of the current view by channel
// subsystem; partitions without a host partition in the first pass.
void ViewAttributesDialog::fill()
{
    // Redrawing is off while rows are added, which saves a repaint per row, and must be turned on
    // again at the end.
    SendMessage(list(), WM_SETREDRAW, FALSE, 0);
    for (int32_t i = 0, n = getNMachines(); i < n; ++i) {
        tagMACHINE* machine = getLPMachine(i);
        // Without LBS_HASSTRINGS an owner-drawn list box keeps this pointer as the item data, and
        // drawRow and changeSelected read it back as a tagHEADER.
        SendMessage(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(machine));
        OclTemplate<tagLPAR> parts(16);
        machine_lparSet(machine, parts.getOclRef());
        // One pass per channel subsystem groups the partitions and keeps their order within a
        // group: IDs 1, 0, none, 1 are added as 0, none, 1, 1. An ID of 8 or more would match no
        // pass and get no row.
        for (uint32_t css = 0; css < CSS_PASSES; ++css)
            for (tagLPAR* lpar : parts.toVector()) {
                const uint32_t of = lpar->lpHPart != nullptr ? lpar->lpHPart->ulCssId : 0;
                if (of != css)
                    continue;
                // Recorded before the row is added, so the machine is known by the time the row is
                // drawn.
                machineOf_[lpar] = machine;
                SendMessage(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpar));
            }
    }
    SendMessage(list(), WM_SETREDRAW, TRUE, 0);
}

// With LBS_OWNERDRAWFIXED this one height serves all rows. It comes from the menu check mark,
// whose width drawRow uses for its columns.
void ViewAttributesDialog::onMeasureItem(int, int, ULONG_PTR, UINT&, UINT& itemHeight)
{
    itemHeight = HIWORD(GetMenuCheckMarkDimensions());
}

void ViewAttributesDialog::drawRow(const DRAWITEMSTRUCT& item)
{
    // A mere focus change alters no text, and an itemID of -1 means an empty list, where itemData
    // points to no object.
    if (item.itemAction == ODA_FOCUS || item.itemID == static_cast<UINT>(-1))
        return;
    const auto* header = reinterpret_cast<const tagHEADER*>(item.itemData);
    const int32_t check = LOWORD(GetMenuCheckMarkDimensions());
    char text[RINGSTRING_SIZE] = {};
    objectBarText(header, text, sizeof text, OBJBAR_QUALIFIED);
    bool included = false;
    bool grey = false;
    // With a check mark 15 pixels wide, a machine has its mark at 0 and its text at 15, and a
    // partition has them at 15 and 30, which indents it below its machine.
    int32_t offsets[2] = {0, check};
    if (header->type == TYPE_MACHINE) {
        included = contains(machines_, reinterpret_cast<const tagMACHINE*>(header));
    } else {
        LOCALASSERT(header->type == TYPE_LPAR);
        const auto* lpar = reinterpret_cast<const tagLPAR*>(header);
        included = contains(parts_, lpar);
        // Excluding a machine leaves the marks of its partitions alone and greys their rows
        // instead.
        grey = !contains(machines_, machineOf_[lpar]);
        offsets[0] = check;
        offsets[1] = 2 * check;
    }
    const std::string row = std::string(included ? "Y" : "N") + "\t" + text;
    ownrtext_drawTextInColumns(&item, row.c_str(), offsets, 2, 0, grey ? TRUE : FALSE);
}

LRESULT ViewAttributesDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_DRAWITEM wParam is the control ID, and returning 1 reports the row as drawn.
    if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(DEVTYPES_IDC_IMAGES)) {
        drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

// Include adds the object of each selected row to its set, Exclude removes it, and Toggle flips
// each row by itself, so one included and one excluded row swap states. A machine's row does not
// carry its partitions along.
void ViewAttributesDialog::changeSelected(int id)
{
    setShowHide(0);
    for (int i = 0, n = static_cast<int>(SendMessage(list(), LB_GETCOUNT, 0, 0)); i < n; ++i) {
        // Zero means an unselected row, and a negative value is LB_ERR.
        if (SendMessage(list(), LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        auto* header = reinterpret_cast<tagHEADER*>(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (header->type == TYPE_MACHINE) {
            auto* machine = reinterpret_cast<tagMACHINE*>(header);
            const bool add = id == DEVTYPES_IDC_INCLUDE || (id == DEVTYPES_IDC_TOGGLE && !contains(machines_, machine));
            if (add)
                addTo(machines_, machine);
            else
                removeFrom(machines_, machine);
            continue;
        }
        LOCALASSERT(header->type == TYPE_LPAR);
        auto* lpar = reinterpret_cast<tagLPAR*>(header);
        const bool add = id == DEVTYPES_IDC_INCLUDE || (id == DEVTYPES_IDC_TOGGLE && !contains(parts_, lpar));
        if (add) {
            addTo(parts_, lpar);
            // Left ticked, the box would say that reserved partitions are excluded just after one
            // was included.
            if (isReserved(lpar))
                CheckDlgButton(hwnd, DEVTYPES_IDC_NO_RESERVED, BST_UNCHECKED);
        } else {
            removeFrom(parts_, lpar);
        }
    }
    // The row data has not changed, so the list box would not repaint by itself and would go on
    // showing the old marks.
    InvalidateRect(list(), nullptr, TRUE);
}

// Works at the moment of the click: ticking takes the reserved partitions out of parts_, while
// clearing the box puts none back.
void ViewAttributesDialog::excludeReserved()
{
    if (!checked(hwnd, DEVTYPES_IDC_NO_RESERVED))
        return;
    for (int32_t i = 0, n = getNMachines(); i < n; ++i) {
        OclTemplate<tagLPAR> all(16);
        machine_lparAllSet(getLPMachine(i), all.getOclRef());
        for (const tagLPAR* lpar : all.toVector())
            if (isReserved(lpar))
                removeFrom(parts_, lpar);
    }
    InvalidateRect(list(), nullptr, TRUE);
}

// Replaces both sets, so earlier choices in the list are lost. The state of the Managed box goes
// into the query, which is why a click on that box comes back here.
void ViewAttributesDialog::takeClowder()
{
    OclTemplate<tagMACHINE> machines(4);
    OclTemplate<tagLPAR> parts(16);
    OSystem::getActiveClowderInfo(checked(hwnd, DEVTYPES_IDC_MANAGED), machines.getOclRef(), parts.getOclRef());
    machines_ = machines.toVector();
    parts_ = parts.toVector();
    InvalidateRect(list(), nullptr, TRUE);
}

// Clearing the box hands the list back to the user but keeps the images last taken from the
// clowder.
void ViewAttributesDialog::onActiveClowder()
{
    if (!checked(hwnd, DEVTYPES_IDC_ACTIVE_CLOWDER)) {
        enableImageButtons(true);
        return;
    }
    // With data available the sets are replaced. When running standalone there is only a warning,
    // yet Include and Exclude are disabled all the same. In the remaining case the message is
    // issued and the buttons stay as they were.
    if (OSystem::isSASIDataAvailable()) {
        takeClowder();
    } else if (getRunningStandalone()) {
        gen_messageWarning(STANDALONE_CLOWDER);
    } else {
        diagramView_issueNoActiveClowderMsg();
        return;
    }
    enableImageButtons(false);
}

// Acts on the diagram at once instead of waiting for OK. A cropped diagram goes through crop2, so
// that it stays cropped, and an uncropped one is built anew.
void ViewAttributesDialog::showHidden()
{
    showHiddenConnections();
    if (getDiagramIsCropped())
        crop2();
    else
        diagram_build();
    paint_ZoomFitWind();
    mouse_LBUTTONDOWN(0, 0);
    mouse_LBUTTONUP(0, 0);
}

// Stars each class whose exceptions go against its box, so the class boxes must be set before the
// call. Two excluded subsystems star a ticked class; if the box is empty they make no difference,
// but a single included one gives the star.
void ViewAttributesDialog::refreshLabels()
{
    int includeCount[std::size(DEVCLASS_BOXES)] = {};
    int excludeCount[std::size(DEVCLASS_BOXES)] = {};
    const auto count = [](const std::vector<tagSUBSYSTEM*>& set, int* counts) {
        for (const tagSUBSYSTEM* subsystem : set) {
            // A subsystem left without controllers (an import, a type
            // change) has no class to count for.
            if (vla_size(subsystem->vlaControllers) == 0) {
                imt_printf("view exception subsystem without controllers skipped");
                continue;
            }
            // The class of the first controller stands for the whole subsystem and must equal the
            // bit of one box.
            const auto* first = reinterpret_cast<const tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0));
            const auto found = std::find_if(std::begin(DEVCLASS_BOXES), std::end(DEVCLASS_BOXES),
                                            [&](const DevClass& c) { return c.bit == first->wClass; });
            LOCALASSERT(found != std::end(DEVCLASS_BOXES));
            // The distance from the start of the table is the class index, which the counts share
            // with the loop below.
            ++counts[found - std::begin(DEVCLASS_BOXES)];
        }
    };
    count(included_, includeCount);
    count(excluded_, excludeCount);
    const bool all = checked(hwnd, DEVTYPES_IDC_ALL_CLASSES);
    // When everything is included, only an excluded subsystem is an exception, so included_ is not
    // looked at here.
    bool marked = all && !excluded_.empty();
    SetDlgItemText(hwnd, DEVTYPES_IDC_ALL_CLASSES, (allLabel_ + (marked ? "*" : "")).c_str());
    for (size_t i = 0; i < std::size(DEVCLASS_BOXES); ++i) {
        const DevClass& c = DEVCLASS_BOXES[i];
        const bool on = checked(hwnd, c.boxId);
        const bool star = (on && excludeCount[i] > 0) || (!on && includeCount[i] > 0);
        marked = marked || star;
        SetDlgItemText(hwnd, c.boxId, (std::string(c.label) + (star ? "*" : "")).c_str());
        // Include all overrules the separate boxes; they are disabled but keep their ticks.
        EnableWindow(GetDlgItem(hwnd, c.boxId), all ? FALSE : TRUE);
    }
    EnableWindow(GetDlgItem(hwnd, DEVTYPES_IDC_WITH_EXCEPTIONS), all ? FALSE : TRUE);
    // The text explains the star, so it appears as soon as at least one label has one.
    ShowWindow(GetDlgItem(hwnd, DEVTYPES_IDC_WITH_EXCEPTIONS), marked ? SW_SHOW : SW_HIDE);
}

LRESULT ViewAttributesDialog::onCommand(int id, HWND, int code)
{
    if (id == DEVTYPES_IDC_IMAGES) {
        // A double click would get round the disabled Include and Exclude buttons, so it has no
        // effect while the clowder box is ticked.
        if (code == LBN_DBLCLK && !checked(hwnd, DEVTYPES_IDC_ACTIVE_CLOWDER))
            changeSelected(DEVTYPES_IDC_TOGGLE);
        return 0;
    }
    if (code != BN_CLICKED)
        return 0;
    switch (id) {
    case DEVTYPES_IDC_INCLUDE:
    case DEVTYPES_IDC_EXCLUDE:
    case DEVTYPES_IDC_TOGGLE:
        changeSelected(id);
        break;
    case DEVTYPES_IDC_NO_RESERVED:
        excludeReserved();
        break;
    case DEVTYPES_IDC_ACTIVE_CLOWDER:
        onActiveClowder();
        break;
    case DEVTYPES_IDC_MANAGED:
        // The sets depend on this box only while the clowder supplies them; the flag itself is
        // stored by onOK.
        if (checked(hwnd, DEVTYPES_IDC_ACTIVE_CLOWDER) && OSystem::isSASIDataAvailable())
            takeClowder();
        break;
    case DEVTYPES_IDC_CLEAR_EXCEPTIONS:
        setShowHide(0);
        // Empties the copies; the diagram's own exceptions are not replaced before onOK.
        included_.clear();
        excluded_.clear();
        refreshLabels();
        break;
    case DEVTYPES_IDC_EXCEPTIONS:
        if (devtypes_editExceptions(included_, excluded_, hwnd))
            refreshLabels();
        break;
    case DEVTYPES_IDC_SHOW_HIDDEN:
        showHidden();
        break;
    default:
        // The IDs of the class boxes come from the table, so they are searched for instead of
        // having case labels. A click on one can change which stars apply.
        if (id == DEVTYPES_IDC_ALL_CLASSES || std::any_of(std::begin(DEVCLASS_BOXES), std::end(DEVCLASS_BOXES),
                                                          [id](const DevClass& c) { return c.boxId == id; }))
            refreshLabels();
        break;
    }
    return 0;
}

// Writes the sets and boxes back and rebuilds only if a setter or a comparison reports a
// difference, so the diagram is left alone when nothing was changed.
LRESULT ViewAttributesDialog::onOK()
{
    bool dirty = false;
    {
        std::unique_ptr<OclTemplate<tagMACHINE>> machines(oclOf(machines_));
        std::unique_ptr<OclTemplate<tagLPAR>> parts(oclOf(parts_));
        dirty = diagramView_setVisibleImages(machines->getOcl(), parts->getOcl()) != 0;
        std::unique_ptr<OclTemplate<tagSUBSYSTEM>> included(oclOf(included_));
        std::unique_ptr<OclTemplate<tagSUBSYSTEM>> excluded(oclOf(excluded_));
        // The call stands to the left of || so that it runs even when dirty is already true; the
        // other way round, a change of images would keep the exceptions from being stored.
        dirty = (diagramView_setSubsystemExceptions(included->getOcl(), excluded->getOcl()) != 0) || dirty;
    }
    // Boxes disabled by Include all still count: with it and two classes ticked, the value holds
    // CTRLCLASS_ALL and both bits, so the separate choice is kept.
    uint16_t classes = checked(hwnd, DEVTYPES_IDC_ALL_CLASSES) ? CTRLCLASS_ALL : 0;
    for (const DevClass& c : DEVCLASS_BOXES)
        if (checked(hwnd, c.boxId))
            classes = static_cast<uint16_t>(classes | c.bit);
    if (classes != getWControllerClasses()) {
        setWControllerClasses(classes);
        dirty = true;
    }
    for (const FlagBox& f : FLAG_BOXES) {
        // Reverses the rule of onInitDialog: a ticked inverted box gives 0 and an empty one gives
        // 1.
        const int32_t value = checked(hwnd, f.boxId) != f.inverted ? 1 : 0;
        // Both sides are reduced to true or false, so a stored flag other than 0 or 1 does not
        // cause a needless rebuild.
        if ((getViewFlag(f.flag) != 0) != (value != 0)) {
            setViewFlag(f.flag, value);
            dirty = true;
        }
    }
    if (dirty) {
        setPositionDirty(1);
        showHiddenConnections();
        // Cropping ends here: the state is cleared before diagram_build, so a later Show hidden
        // connections builds the diagram instead of calling crop2.
        setDiagramIsCropped(0);
        diagram_build();
        paint_ZoomFitWind();
    }
    EndDialog(hwnd, 1);
    return 0;
}

// The order of the items is also the tab order, which is why the class boxes are inserted between
// Include all and the exception buttons.
PlatDialog viewTemplate()
{
    constexpr DWORD box = BS_AUTOCHECKBOX | WS_TABSTOP;
    // LBS_HASSTRINGS must stay out of this style, or the list box would take the object pointers
    // for text.
    constexpr DWORD images =
        LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int w = 60, h = 14;
    std::vector<PlatDialogItem> items{
        DlgGroupBox("Processors and Partitions", -1, 4, 4, 168, 186),
        DlgListBox(DEVTYPES_IDC_IMAGES, 10, 16, 156, 118, images),
        DlgPushButton("&Include", DEVTYPES_IDC_INCLUDE, 10, 138, 50, h, WS_TABSTOP),
        DlgPushButton("&Exclude", DEVTYPES_IDC_EXCLUDE, 64, 138, 50, h, WS_TABSTOP),
        DlgAutoCheckBox("Exclude all &reserved partitions", DEVTYPES_IDC_NO_RESERVED, 10, 156, 150, 10, WS_TABSTOP),
        DlgAutoCheckBox("Active Clowder", DEVTYPES_IDC_ACTIVE_CLOWDER, 10, 168, 70, 10, WS_TABSTOP),
        DlgAutoCheckBox("Show Managed CHPIDs", DEVTYPES_IDC_MANAGED, 82, 168, 86, 10, WS_TABSTOP),
        DlgGroupBox("Controller Classes", -1, 178, 4, 150, 150),
        DlgAutoCheckBox("Include &all,", DEVTYPES_IDC_ALL_CLASSES, 184, 16, 80, 10, WS_TABSTOP),
    };
    // Rows are 11 units apart: the first is at 28 and the ninth at 116, ending at 126. A tenth
    // would end at 137 and run into the buttons at 130.
    for (size_t i = 0; i < std::size(DEVCLASS_BOXES); ++i)
        items.push_back(DlgControl(DEVCLASS_BOXES[i].label, DEVCLASS_BOXES[i].boxId, "button", box, 192,
                                   static_cast<int>(28 + 11 * i), 100, 10));
    for (const PlatDialogItem& item :
         {DlgLText("*with Exceptions", DEVTYPES_IDC_WITH_EXCEPTIONS, 270, 16, 56, 8),
          DlgPushButton("E&xceptions...", DEVTYPES_IDC_EXCEPTIONS, 184, 130, 66, h, WS_TABSTOP),
          DlgPushButton("&Clear Exceptions", DEVTYPES_IDC_CLEAR_EXCEPTIONS, 256, 130, 66, h, WS_TABSTOP),
          DlgGroupBox("Show", -1, 4, 194, 324, 66),
          DlgAutoCheckBox("Objects with physical-only connections", DEVTYPES_IDC_PHYSICAL_ONLY, 10, 204, 138, 10,
                          WS_TABSTOP),
          DlgAutoCheckBox("Objects not connected to processors", DEVTYPES_IDC_UNCONNECTED, 10, 216, 138, 10,
                          WS_TABSTOP),
          DlgAutoCheckBox("Show All CHPIDs", DEVTYPES_IDC_ALL_CHPIDS, 10, 228, 138, 10, WS_TABSTOP),
          DlgAutoCheckBox("Show Processors", DEVTYPES_IDC_PROCESSORS, 10, 240, 138, 10, WS_TABSTOP),
          DlgAutoCheckBox("Show Cabinets and General Boxes", DEVTYPES_IDC_CABINETS, 150, 204, 176, 10, WS_TABSTOP),
          DlgAutoCheckBox("Show Patchports, General Box Ports, and Cables", DEVTYPES_IDC_PATCHPORTS, 150, 216, 176, 10,
                          WS_TABSTOP),
          DlgPushButton("Show &hidden connections", DEVTYPES_IDC_SHOW_HIDDEN, 224, 240, 100, h, WS_TABSTOP),
          DlgDefPushButton("OK", IDOK, 336, 6, w, h, WS_TABSTOP),
          DlgPushButton("Cancel", IDCANCEL, 336, 24, w, h, WS_TABSTOP),
          DlgPushButton("&Help", IDC_DIALOG_HELP, 336, 42, w, h, WS_TABSTOP)})
        items.push_back(item);
    return PlatDialog{
        DEVTYPES_VIEW_DIALOG, 0, "Change View Attributes", DLGTEMPLATE_STYLE, 0, 0, 402, 266, items, DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Returns 1 after OK, even if nothing was changed, and 0 when the modal call yields zero.
int32_t devtypes_changeViewAttributes()
{
    ViewAttributesDialog dialog;
    return dialog.doModal(main_getMainHwnd(), DEVTYPES_VIEW_DIALOG) ? 1 : 0;
}

// Has to run before devtypes_changeViewAttributes, which opens the dialog by its registered name.
void viewattrs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, viewTemplate());
}
