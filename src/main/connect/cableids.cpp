// The Cable IDs in Use dialog: every labelled cable in use, one row per
// cable end, sorted by label, so that a free label can be picked.
#include <iterator>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/sort.h"
#include "main/connect/cabledlg.h"
#include "main/dlgtemplate.h"
#include "main/listview.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t IDS_WAIT_CURSOR = 32514;
constexpr int32_t IDS_SET_ROOM = 32;
// Cable ends whose cables have a label and a type, of all three families.
constexpr uint32_t IDS_LABELLED_CABLES = CABLE_SET_DEFINED | CABLE_SET_PARALLEL | CABLE_SET_JUMPERS | CABLE_SET_TRUNKS;

// Holds a pointer to a record of the model and does not own it.
struct CmIntInfo {
    const tagCMINT* cableEnd;
};

struct IdColumn {
    const char* title;
    int width;
    uint32_t text;
};

// The index of an entry is the list's column number: onInitDialog adds the columns in this order
// and onCommand looks the text flag up by it. Column 2, for instance, is "Type" and asks for
// CABLE_TEXT_TYPE.
constexpr IdColumn kIdColumns[] = {
    {"ID", 80, CABLE_TEXT_LABEL},
    {"Length", 40, CABLE_TEXT_LENGTH},
    {"Type", 36, CABLE_TEXT_TYPE},
    {"Comment", 160, CABLE_TEXT_COMMENT},
};

class CableIDsInUseDialog : public WinDialog {
public:
    CableIDsInUseDialog() : WinDialog(0, 0) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    virtual std::vector<CmIntInfo> collectCableEnds();

private:
    ListView* list_ = nullptr;
    // A member, not a local, so the text handed to the list is still in place after onCommand
    // returns.
    char cell_[RINGSTRING_SIZE] = {};
};

std::vector<CmIntInfo> CableIDsInUseDialog::collectCableEnds()
{
    OCL set = ocl_new(IDS_SET_ROOM);
    const int32_t count = cable_getFilteredSet(IDS_LABELLED_CABLES, &set);
    // Sorting comes before the copy below, which fixes the order of the rows.
    sort_cmIntSet(set);
    std::vector<CmIntInfo> ends;
    ends.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        ends.push_back(CmIntInfo{reinterpret_cast<const tagCMINT*>(ocl_at(set, i))});
    // The set can go here because the vector holds the record pointers themselves.
    ocl_del(set);
    return ends;
}

BOOL CableIDsInUseDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    ScopedCursor wait(IDS_WAIT_CURSOR);
    list_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, CABLEIDS_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the cable list is not a list view");
    // Starts from no columns, so that the numbers of those added next match the indexes of
    // kIdColumns.
    list_->removeAllColumns();
    for (const IdColumn& column : kIdColumns)
        list_->addColumn(column.title, column.width, DT_LEFT);
    list_->setHeaderButtons(false);
    // Follows the adding of the columns, since the widths apply to columns that exist.
    list_->loadColumnWidths(CABLEIDS_LIST_NAME);
    ListViewQuietRows quiet(*list_);
    // Each item is the cable end's address, not its place in the vector, so the rows stay usable
    // when this temporary vector is gone.
    for (const CmIntInfo& info : collectCableEnds())
        list_->addItem(reinterpret_cast<ListView::Item>(info.cableEnd), false);
    return TRUE;
}

LRESULT CableIDsInUseDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // Notifications that arrive before onInitDialog has found the list go to the base class too.
    if (id != CABLEIDS_IDC_LIST || list_ == nullptr)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    // Rows carry no text of their own: the list asks for a cell when it needs one, and the answer
    // is made from the cable end behind the row.
    if (notificationCode == HLVN_GETTEXT) {
        const int column = list_->getNotifyColumn();
        // Cleared first, so a column outside the table answers with empty text and not with the
        // previous cell's.
        cell_[0] = '\0';
        if (column >= 0 && column < static_cast<int>(std::size(kIdColumns)))
            cable_show(reinterpret_cast<const void*>(list_->getNotifyItem()), cell_, sizeof cell_,
                       kIdColumns[column].text);
        list_->setNotifyText(cell_);
    }
    return 1;
}

} // namespace

void cable_runCableIDsInUseDialog(HWND parent)
{
    // The template names its list by window class, which has to be known before the dialog is
    // created.
    ListView::registerClass();
    CableIDsInUseDialog dialog;
    dialog.doModal(parent, CABLEIDS_DIALOG);
}

void cableids_registerTemplate(HINSTANCE module)
{
    // The list keeps a margin of 7 units on both sides (7 + 426 = 433 of 440), and OK is centred:
    // (440 - 50) / 2 = 195.
    plat_registerDialog(module,
                        PlatDialog{
                            nullptr,
                            static_cast<UINT>(CABLEIDS_DIALOG),
                            "Cable IDs in Use",
                            DLGTEMPLATE_STYLE,
                            0,
                            0,
                            440,
                            200,
                            {
                                DlgControl("", CABLEIDS_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 7, 7, 426, 164),
                                DlgDefPushButton("OK", IDOK, 195, 178, 50, 14, WS_TABSTOP),
                            },
                            DLGTEMPLATE_FONT,
                            DLGTEMPLATE_FONT_SIZE,
                        });
}
