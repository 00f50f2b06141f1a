// UNITADD_RANGES: up to eight unit-address ranges of a control unit on one
// processor, one row each, the rows filled from the top.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprocattrs.h"
#include "di/dierror.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hiterat.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "objs/oclcpp.h"

namespace {

int addressField(int row)
{
    return PCUPROC_IDC_RANGE_ADDRESS + row;
}

int unitsField(int row)
{
    return PCUPROC_IDC_RANGE_UNITS + row;
}

// Row 0's address is a combo, the others are edits.
void invalidAddress(HWND dialog, int row)
{
    if (row == 0)
        gen_invalidComboValue(dialog, addressField(row));
    else
        gen_invalidEditValue(dialog, addressField(row));
}

class UnitAddRangesDialog : public WinDialog {
public:
    UnitAddRangesDialog(tagHCU* cu, tagHCP* hcp, std::vector<tagHCUPROC_UNITADDRRNG>& ranges)
        : WinDialog(PCUHCU_UNITADD_RANGES_HELP, 1), cu_(cu), hcp_(hcp), ranges_(ranges)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    // One row as read; invalid after the message on the field at fault.
    enum class Row { empty, range, invalid };
    Row readRow(int row, tagHCUPROC_UNITADDRRNG* range);

    tagHCU* cu_;
    tagHCP* hcp_;
    std::vector<tagHCUPROC_UNITADDRRNG>& ranges_;
    bool filled_ = false;
};

BOOL UnitAddRangesDialog::onInitDialog(HWND)
{
    if (errmess_complainIfNoDeepData(hwnd)) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    for (int row = 0; row < PCUPROC_RANGE_ROWS; ++row) {
        SendDlgItemMessage(hwnd, addressField(row), row == 0 ? CB_LIMITTEXT : EM_LIMITTEXT, CUPROC_ADDRESS_SIZE, 0);
        SendDlgItemMessage(hwnd, unitsField(row), EM_LIMITTEXT, CUPROC_UNITS_SIZE, 0);
    }
    for (size_t row = 0; row < ranges_.size() && row < static_cast<size_t>(PCUPROC_RANGE_ROWS); ++row) {
        char text[16] = {};
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(ranges_[row].ulUnitAddr));
        SetDlgItemText(hwnd, addressField(static_cast<int>(row)), text);
        std::snprintf(text, sizeof text, "%02d", static_cast<int>(ranges_[row].ulUnitAddrRange + 1));
        SetDlgItemText(hwnd, unitsField(static_cast<int>(row)), text);
    }
    gen_preparePromptableCombo(hwnd, addressField(0));
    return TRUE;
}

LRESULT UnitAddRangesDialog::onCommand(int id, HWND, int code)
{
    if (id == addressField(0) && code == CBN_DROPDOWN && !filled_) {
        OclTemplate<tagHCHPID> chpids(8);
        HCu_HChpidSetForHCP(cu_, hcp_, chpids.getOclRef());
        filled_ = cuproc_fillUnitAddresses(hwnd, id, cu_, hcp_, chpids.getOcl());
    }
    return 0;
}

UnitAddRangesDialog::Row UnitAddRangesDialog::readRow(int row, tagHCUPROC_UNITADDRRNG* range)
{
    int32_t addressValid = 0;
    int32_t addressEmpty = 0;
    const uint32_t address = gen_ulGetDlgItemHex(hwnd, addressField(row), &addressValid, &addressEmpty);
    int32_t unitsValid = 0;
    int32_t unitsEmpty = 0;
    const uint32_t units = gen_ulGetDlgItemDecimal(hwnd, unitsField(row), &unitsValid, &unitsEmpty);
    if (addressEmpty && unitsEmpty)
        return Row::empty;
    if (addressEmpty || !addressValid || address >= CUPROC_UNIT_ADDRESSES) {
        invalidAddress(hwnd, row);
        return Row::invalid;
    }
    // No units, or a range past unit address FF, is none the host can hold.
    if (unitsEmpty || !unitsValid || units == 0 || units > CUPROC_UNIT_ADDRESSES - address) {
        gen_invalidEditValue(hwnd, unitsField(row));
        return Row::invalid;
    }
    *range = {address, units - 1};
    return Row::range;
}

LRESULT UnitAddRangesDialog::onOK()
{
    std::vector<tagHCUPROC_UNITADDRRNG> read;
    bool ended = false;
    for (int row = 0; row < PCUPROC_RANGE_ROWS; ++row) {
        tagHCUPROC_UNITADDRRNG range{};
        const Row kind = readRow(row, &range);
        if (kind == Row::invalid)
            return 0;
        if (kind == Row::empty) {
            ended = true;
            continue;
        }
        if (ended) {
            invalidAddress(hwnd, row);
            return 0;
        }
        read.push_back(range);
    }
    // A definition holds at least one range.
    if (read.empty()) {
        invalidAddress(hwnd, 0);
        return 0;
    }
    ranges_ = read;
    EndDialog(hwnd, 1);
    return 0;
}

// A template keeps its texts' addresses.
constexpr const char* kRowLabels[PCUPROC_RANGE_ROWS] = {
    "Range &1:", "Range &2:", "Range &3:", "Range &4:", "Range &5:", "Range &6:", "Range &7:", "Range &8:"};

PlatDialog unitAddRangesTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Unit Address", -1, 40, 6, 50, 8),
        DlgLText("No. of Units", -1, 96, 6, 50, 8),
    };
    for (int row = 0; row < PCUPROC_RANGE_ROWS; ++row) {
        const int y = 18 + row * 16;
        items.push_back(DlgLText(kRowLabels[row], -1, 6, y + 2, 32, 8));
        if (row == 0)
            items.push_back(DlgComboBox(addressField(row), 40, y, 36, 80, CUPROC_PROMPT_COMBO));
        else
            items.push_back(DlgEditText(addressField(row), 40, y, 36, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP));
        items.push_back(DlgEditText(unitsField(row), 96, y, 36, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    return dlgtemplate_standard(PCUHCU_UNITADD_RANGES_DIALOG, "Unit Address Ranges", 206, 150, items,
                                DlgButtonRow{150, 6, 18, false});
}

} // namespace

void unitadds_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, unitAddRangesTemplate());
}

bool cuproc_editRanges(HWND owner, tagHCU* cu, tagHCP* hcp, std::vector<tagHCUPROC_UNITADDRRNG>& ranges)
{
    UnitAddRangesDialog dialog(cu, hcp, ranges);
    return dialog.doModal(owner, PCUHCU_UNITADD_RANGES_DIALOG);
}
