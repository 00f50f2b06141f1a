// Edit Fiber Link ("EDITTAMBOLINK"): the link's composition on the right,
// the cabinets' patchports that may go in at its selected ellipsis row on
// the left, and the link's losses; one unit of work from opening to OK or
// Cancel.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "main/connect/cabledlg.h"
#include "main/connect/tambobase.h"
#include "main/connect/tambolink.h"
#include "main/dlgtemplate.h"
#include "main/listbox.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
constexpr size_t ENTRY_TEXT_SIZE = 512;
constexpr char REMOVE_MARKER[] = "<<";

// The available list's entries and whether a dialog holds them: one Edit
// Fiber Link is open at a time.
struct AvailableList {
    // Set for the whole run of a dialog by tambolink_runTamboLinkDialog.
    bool open = false;
    // Null while there is nothing to offer; drawing and selection code test this before they
    // resolve a row's reference.
    ListBoxEntry* entries = nullptr;
    int32_t count = 0;
};
AvailableList g_available;

// Clears pointer and count along with the memory, so a second call or a late paint finds an empty
// list and no stale entries.
void freeAvailable()
{
    listbox_freeListBoxArray(g_available.entries, g_available.count);
    g_available.entries = nullptr;
    g_available.count = 0;
}

// The upper 16 bits of a row's reference tell a cabinet row from a patchport row.
bool isEntryReference(uint32_t reference)
{
    return (reference >> 16) == LISTBOX_ENTRY_REF;
}

// The message's "%ld" filled with the loss limit.
std::string lossRangeText(int32_t id)
{
    // A message without the placeholder is returned unchanged; the 3 in the replacement is the
    // length of "%ld".
    std::string text = RingString(id);
    const size_t at = text.find("%ld");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(TAMBOLINK_LOSS_LIMIT));
    return text;
}

bool byId(const tagCABINET* a, const tagCABINET* b)
{
    return std::strcmp(a->szId, b->szId) < 0;
}

// The modal dialog for one link. Changes reach the model at once inside an open unit of work: Add,
// Remove and Edit Cable act directly, OK adds the two losses and ends the unit, and Cancel backs
// it out. After a change, refresh rebuilds the composition, then the available list, then the
// buttons, as each step depends on the selection left by the one before.
class TamboLinkDialog : public BaseTamboLinkDialog {
public:
    explicit TamboLinkDialog(tagTAMBOLINK* link) : BaseTamboLinkDialog(TAMBOLINK_HELP, link) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;
    // Handles available entries that are eligible, while drawItemGrayed takes the ineligible ones,
    // so no entry is painted by both.
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

private:
    void showLosses();
    void fillAvailable();
    void updateButtons();
    void refresh();
    // The selected available entry's patchport; null for a cabinet or none.
    tagCONNECTOR* selectedPatchport() const;
    void add();
    void remove();
    void editCable();
    bool inRun(int row, ULONG_PTR itemData) const;
    void drawAvailable(HDC dc, const RECT& r, ULONG_PTR reference, bool grey) const;
    bool eligible(ULONG_PTR reference) const;

    // The permanent run of the selected patchport, empty for other selections; kept so that
    // updateButtons can tell whether it changed.
    std::set<tagPHYSOBJ*> run_;
    // The answer of the last removal query, stored so that painting need not ask again.
    bool removeEnabled_ = false;
    // True while a unit of work is open; it tells onDestroy whether there is still something to
    // back out.
    bool unitOpen_ = false;
};

BOOL TamboLinkDialog::onInitDialog(HWND focusControl)
{
    BaseTamboLinkDialog::onInitDialog(focusControl);
    // The unit has to be open before undo_save records the link, and the link is recorded before
    // anything can change it, so that backing out restores it.
    uow_start(__FILE_NAME__, __LINE__);
    unitOpen_ = true;
    freeAvailable();
    tambolink_clearLinkageNote();
    undo_save(&link_->hdr);
    showLosses();
    fillComposition();
    fillAvailable();
    updateButtons();
    SetFocus(composition_);
    // FALSE tells Windows that the focus has been set here and must not be moved to the first
    // control.
    return FALSE;
}

void TamboLinkDialog::showLosses()
{
    const char* none = RingString(MSGID_NOT_AVAILABLE);
    SetDlgItemText(hwnd, TAMBOLINK_IDC_XMIT_LOSS, cable_lossText(link_->fXmitLoss, none).c_str());
    SetDlgItemText(hwnd, TAMBOLINK_IDC_RECV_LOSS, cable_lossText(link_->fRecvLoss, none).c_str());
}

// Rebuilds the entries for the selected composition row. Patchports can go in only at an ellipsis
// row, so with any other selection the list ends up empty.
void TamboLinkDialog::fillAvailable()
{
    ScopedCursor wait(WAIT_CURSOR);
    freeAvailable();
    // Validity marks belong to the earlier row and are dropped before new ones are assigned.
    listbox_clearConValidChecked();
    if (tambolink_selectedRow(hwnd).ellipsis) {
        OCL set = ocl_new(16);
        const int32_t count = cabinet_allSet(&set);
        std::vector<tagCABINET*> cabinets;
        cabinets.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            cabinets.push_back(reinterpret_cast<tagCABINET*>(ocl_at(set, i)));
        ocl_del(set);
        // The set's order is not relied on; cabinets are offered by id, compared byte by byte.
        std::sort(cabinets.begin(), cabinets.end(), byId);
        g_available.entries = listbox_allocListBoxArray(count);
        g_available.count = count;
        for (int32_t i = 0; i < count; ++i) {
            ListBoxEntry& entry = g_available.entries[i];
            entry.object = cabinets[static_cast<size_t>(i)];
            entry.subObjects = ocl_new(16);
            const int32_t patchports = cabinet_getPatchportCount(cabinets[static_cast<size_t>(i)]);
            for (int32_t n = 0; n < patchports; ++n) {
                tagCONNECTOR* patchport = cabinet_getPatchport(cabinets[static_cast<size_t>(i)], n);
                // Patchports that are not installed are left out; a cabinet with none left still
                // gets its entry, with a subCount of 0.
                if ((patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0)
                    continue;
                // The result is stored back because the list may have been moved while growing.
                entry.subObjects = ocl_add(entry.subObjects, reinterpret_cast<intptr_t>(patchport));
                // The final true asks whether the patchport could be added without adding it. The
                // answer is kept for eligible, so repainting does not repeat the query.
                listbox_assignConValid(patchport, tambolink_addPatchport(hwnd, link_, patchport, true));
            }
            entry.subCount = ocl_size(entry.subObjects);
        }
    }
    // Called even with no entries, which is how the list box gets emptied.
    listbox_fillListBox(hwnd, TAMBOLINK_IDC_AVAILABLE, g_available.entries, g_available.count);
}

// Resolves the selected row through its reference. Cabinet rows must be sorted out first, since
// the cast to a connector holds for patchport rows alone.
tagCONNECTOR* TamboLinkDialog::selectedPatchport() const
{
    const LRESULT row = SendDlgItemMessage(hwnd, TAMBOLINK_IDC_AVAILABLE, LB_GETCURSEL, 0, 0);
    if (row < 0 || g_available.entries == nullptr)
        return nullptr;
    const auto reference = static_cast<uint32_t>(
        SendDlgItemMessage(hwnd, TAMBOLINK_IDC_AVAILABLE, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    if (isEntryReference(reference))
        return nullptr;
    return static_cast<tagCONNECTOR*>(listbox_findObjectFromReference(g_available.entries, reference));
}

// Works out the buttons from both selections, so it runs after the lists are in their final state.
// Add and Remove are tried with true as the last argument, which only asks.
void TamboLinkDialog::updateButtons()
{
    tagCONNECTOR* patchport = selectedPatchport();
    EnableWindow(GetDlgItem(hwnd, TAMBOLINK_IDC_ADD),
                 patchport != nullptr && tambolink_addPatchport(hwnd, link_, patchport, true) ? TRUE : FALSE);
    removeEnabled_ = tambolink_removePatchport(hwnd, link_, true);
    EnableWindow(GetDlgItem(hwnd, TAMBOLINK_IDC_REMOVE), removeEnabled_ ? TRUE : FALSE);
    const TamboLinkRow row = tambolink_selectedRow(hwnd);
    EnableWindow(GetDlgItem(hwnd, TAMBOLINK_IDC_EDIT_CABLE), row.cable ? TRUE : FALSE);
    std::set<tagPHYSOBJ*> run;
    // An end, a converter or a cable has no run to collect, so the set stays empty for them.
    if (row.row >= 0 && !row.cable && physObj_isPatchport(row.object))
        run = tambolink_collectPermanentRun(reinterpret_cast<tagCONNECTOR*>(row.object));
    // The composition is repainted only when the run differs from the one kept, sparing a full
    // redraw on each selection change.
    if (run != run_) {
        run_ = std::move(run);
        InvalidateRect(composition_, nullptr, TRUE);
    }
}

// The composition goes first because fillAvailable looks at its selected row, and updateButtons
// reads the selections of both lists.
void TamboLinkDialog::refresh()
{
    fillComposition();
    fillAvailable();
    updateButtons();
}

// This time the patchport is really added; the lists are rebuilt only if that succeeded.
void TamboLinkDialog::add()
{
    tagCONNECTOR* patchport = selectedPatchport();
    if (patchport != nullptr && tambolink_addPatchport(hwnd, link_, patchport, false))
        refresh();
}

void TamboLinkDialog::remove()
{
    if (tambolink_removePatchport(hwnd, link_, false))
        refresh();
}

// An ellipsis row is a cable row too, so it is accepted here as well.
void TamboLinkDialog::editCable()
{
    const TamboLinkRow row = tambolink_selectedRow(hwnd);
    if (row.cable)
        cabledlg_editCable(row.object, hwnd, false);
    else
        MessageBeep(MB_OK);
    refresh();
}

LRESULT TamboLinkDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case TAMBOLINK_IDC_ADD:
        add();
        return 1;
    case TAMBOLINK_IDC_AVAILABLE:
        if (notificationCode == LBN_DBLCLK) {
            // A double click on a patchport adds it, and on a cabinet it opens or closes the
            // cabinet's entry.
            if (selectedPatchport() != nullptr) {
                add();
            } else if (g_available.entries != nullptr) {
                const LRESULT row = SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0);
                if (row >= 0) {
                    const auto reference = static_cast<uint32_t>(
                        SendDlgItemMessage(hwnd, id, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
                    listbox_toggleExpand(hwnd, id, g_available.entries,
                                         listbox_findObjectFromReference(g_available.entries, reference),
                                         static_cast<int32_t>(row), reference);
                }
            }
        } else if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_SELCANCEL) {
            updateButtons();
        }
        return 1;
    case TAMBOLINK_IDC_COMPOSITION:
        if (notificationCode == LBN_DBLCLK) {
            const TamboLinkRow row = tambolink_selectedRow(hwnd);
            // Double clicking a cable edits it and a patchport removes it; the ends and converters
            // just beep.
            if (row.cable)
                editCable();
            else if (row.row >= 0 && physObj_isPatchport(row.object))
                remove();
            else
                MessageBeep(MB_OK);
        } else if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_SELCANCEL) {
            // The available list depends on the selected composition row, so it is refilled before
            // the buttons look at it.
            fillAvailable();
            updateButtons();
        }
        return 1;
    case TAMBOLINK_IDC_REMOVE:
        remove();
        return 1;
    case TAMBOLINK_IDC_EDIT_CABLE:
        editCable();
        return 1;
    default:
        return BaseTamboLinkDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Both fields are read before either loss is stored, so a bad receive loss leaves the link's
// transmit loss unchanged and the dialog open.
LRESULT TamboLinkDialog::onOK()
{
    float transmit = 0;
    float receive = 0;
    const char* none = RingString(MSGID_NOT_AVAILABLE);
    if (!cable_readLossField(hwnd, TAMBOLINK_IDC_XMIT_LOSS, none, lossRangeText(MSGID_TRANSMIT_LOSS_MUST_BE_VALUE),
                             transmit))
        return 1;
    if (!cable_readLossField(hwnd, TAMBOLINK_IDC_RECV_LOSS, none, lossRangeText(MSGID_RECEIVE_LOSS_MUST_BE_VALUE),
                             receive))
        return 1;
    link_->fXmitLoss = transmit;
    link_->fRecvLoss = receive;
    uow_markForBuild();
    if (uow_end(RingString(MSGID_CHANGES_TO_FIBER_LINK)) == 0) {
        // The refused unit was backed out: what the model holds now is shown
        // again, in a fresh unit.
        uow_start(__FILE_NAME__, __LINE__);
        undo_save(&link_->hdr);
        showLosses();
        refresh();
        return 1;
    }
    // Cleared before the dialog closes, so that onDestroy does not try to back out the unit just
    // ended.
    unitOpen_ = false;
    result = 1;
    EndDialog(hwnd, 1);
    return 1;
}

LRESULT TamboLinkDialog::onCancel()
{
    uow_backout();
    unitOpen_ = false;
    result = 0;
    EndDialog(hwnd, 0);
    return 1;
}

// Catches a dialog that goes away without OK or Cancel: an open unit is backed out. The entries
// and validity marks are global, so they are cleared here and not left to the next dialog.
LRESULT TamboLinkDialog::onDestroy()
{
    if (unitOpen_)
        uow_backout();
    unitOpen_ = false;
    freeAvailable();
    listbox_clearConValidChecked();
    return 0;
}

// An object row is in the run if its object is. A cable row carries the object below it, so the
// object above must be in the run too: with patchports of the run on rows 2 and 4, cable row 3
// belongs to it, but row 1, under the upper end on row 0, does not.
bool TamboLinkDialog::inRun(int row, ULONG_PTR itemData) const
{
    auto* object = reinterpret_cast<tagPHYSOBJ*>(itemData);
    if (!run_.contains(object))
        return false;
    if (row % 2 == 0)
        return true;
    const TamboLinkRow above = tambolink_row(composition_, row - 1);
    return run_.contains(reinterpret_cast<tagPHYSOBJ*>(above.object));
}

// Cabinet rows are always eligible; a patchport row uses the mark set by fillAvailable.
bool TamboLinkDialog::eligible(ULONG_PTR reference) const
{
    const auto ref = static_cast<uint32_t>(reference);
    if (isEntryReference(ref))
        return true;
    return listbox_getConValid(listbox_findObjectFromReference(g_available.entries, ref));
}

void TamboLinkDialog::drawAvailable(HDC dc, const RECT& r, ULONG_PTR reference, bool grey) const
{
    const HWND list = GetDlgItem(hwnd, TAMBOLINK_IDC_AVAILABLE);
    // The selected row is found by comparing references, as no row number is passed in. Like a
    // grey row, it keeps the DC's text colour, which for the selection is the highlight's.
    const bool selected =
        SendMessage(list, LB_GETITEMDATA, SendMessage(list, LB_GETCURSEL, 0, 0), 0) == static_cast<LRESULT>(reference);
    const COLORREF previous = grey || selected ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    char text[ENTRY_TEXT_SIZE] = {};
    listbox_buildStringFromItemData(g_available.entries, static_cast<uint32_t>(reference), text, sizeof text);
    const HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    TextOut(dc, r.left, r.top, text, static_cast<int>(std::strlen(text)));
    SetTextColor(dc, previous);
    if (old != nullptr)
        SelectObject(dc, old);
}

void TamboLinkDialog::drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData)
{
    if (controlId == TAMBOLINK_IDC_AVAILABLE) {
        // During a refill the entries may be gone while the list box still has rows, so a paint at
        // that moment draws nothing.
        if (g_available.entries != nullptr && eligible(itemData))
            drawAvailable(dc, itemRect, itemData, false);
        return;
    }
    if (controlId != TAMBOLINK_IDC_COMPOSITION)
        return;
    if (inRun(itemId, itemData)) {
        const RECT marker = markerRect(itemRect);
        const COLORREF previous = SetTextColor(dc, GetSysColor(removeEnabled_ ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        FillRect(dc, &marker, GetSysColorBrush(COLOR_WINDOW));
        TextOut(dc, marker.left, marker.top, REMOVE_MARKER, static_cast<int>(std::strlen(REMOVE_MARKER)));
        SetBkMode(dc, oldMode);
        SetTextColor(dc, previous);
    }
    drawRow(dc, itemRect, itemId, itemData, false);
}

void TamboLinkDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    if (controlId == TAMBOLINK_IDC_AVAILABLE && g_available.entries != nullptr && !eligible(itemData))
        drawAvailable(dc, itemRect, itemData, true);
}

} // namespace

// Runs the dialog modally and returns its result. A second one may not be opened meanwhile,
// because the available entries are a single global set.
bool tambolink_runTamboLinkDialog(HWND parent, tagTAMBOLINK* link)
{
    RECORD_CHECK(link, TYPE_TAMBOLINK);
    LOCALASSERT(!g_available.open);
    g_available.open = true;
    // Declared before the dialog, so the flag is cleared after the dialog's destructor has run, on
    // whichever way the function is left.
    struct Closed {
        ~Closed() { g_available.open = false; }
    } closed;
    TamboLinkDialog dialog(link);
    return dialog.doModal(parent, TAMBOLINK_DIALOG);
}

void tambolink_registerTemplates(HINSTANCE module)
{
    // LBS_HASSTRINGS keeps the row texts in these owner-drawn lists, leaving the item data free
    // for pointers and references. LBS_SORT must stay out: the composition tells cables from
    // objects by odd and even row numbers.
    constexpr DWORD list =
        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(module,
                        dlgtemplate_standard(
                            TAMBOLINK_DIALOG, "Edit Fiber Link", 340, 206,
                            {
                                DlgLText("Available cabinet &patchports and general box ports:", -1, 7, 7, 136, 18),
                                DlgListBox(TAMBOLINK_IDC_AVAILABLE, 7, 26, 136, 134, list),
                                DlgPushButton("Add >>", TAMBOLINK_IDC_ADD, 148, 50, 50, 14, WS_TABSTOP),
                                DlgPushButton("<< Remove", TAMBOLINK_IDC_REMOVE, 148, 70, 50, 14, WS_TABSTOP),
                                DlgPushButton("&Edit Cable...", TAMBOLINK_IDC_EDIT_CABLE, 148, 100, 50, 14, WS_TABSTOP),
                                DlgLText("Current Fiber &link composition:", -1, 203, 17, 130, 8),
                                DlgListBox(TAMBOLINK_IDC_COMPOSITION, 203, 26, 130, 134, list),
                                DlgLText("&Transmit loss (dB):", -1, 7, 168, 70, 8),
                                DlgEditText(TAMBOLINK_IDC_XMIT_LOSS, 80, 166, 60, 12, edit),
                                DlgLText("&Receive loss (dB):", -1, 170, 168, 70, 8),
                                DlgEditText(TAMBOLINK_IDC_RECV_LOSS, 243, 166, 60, 12, edit),
                            },
                            DlgButtonRow{95, 186, 56, true}));
    // WS_GROUP on the first radio button joins the back and front choices into one group, so that
    // picking one clears the other.
    plat_registerDialog(
        module, PlatDialog{TAMBOLINK_QUERY_DIALOG,
                           0,
                           "Add Patchport (General Box Port) to Fiber Link",
                           DLGTEMPLATE_STYLE,
                           0,
                           0,
                           230,
                           82,
                           {
                               DlgGroupBox("", TAMBOLINK_IDC_QUERY_GROUP, 7, 7, 216, 46),
                               DlgAutoRadioButton("", TAMBOLINK_IDC_QUERY_BACK, 15, 20, 200, 10, WS_GROUP | WS_TABSTOP),
                               DlgAutoRadioButton("", TAMBOLINK_IDC_QUERY_FRONT, 15, 35, 200, 10),
                               DlgDefPushButton("OK", IDOK, 90, 61, 50, 14, WS_TABSTOP),
                           },
                           DLGTEMPLATE_FONT,
                           DLGTEMPLATE_FONT_SIZE});
    tambolink_registerDisconnectTemplate(module);
}
