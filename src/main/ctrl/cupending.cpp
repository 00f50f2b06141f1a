// The attributes a pending CU-CHPID list will give its control units on
// some processors, edited before the list goes to the host: on the single
// editor's template for one control unit, or on the multiple one, which
// also takes a starting CUADD and the step from one control unit to the
// next and shows what each would get. OK records in the list only.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprocattrs.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

constexpr char TOO_LARGE_REASON[] = "last CUADD would exceed FF";
constexpr char START_TOO_LARGE[] = "start CUADD %02lX is too large: %s";
constexpr char OFFSET_TOO_LARGE[] = "CUADD offset %02lX is too large: %s";
constexpr int32_t OFFSET_SIZE = 2;
constexpr int PROPOSAL_FONT_POINTS = 8;

class EditCuProcDialog : public CuProcAttrDialog {
public:
    EditCuProcDialog(HCuChpidList& pending, const std::vector<tagHCU*>& controlUnits,
                     const std::vector<tagHCP*>& processors, int32_t helpId)
        : CuProcAttrDialog(helpId, 0), pending_(pending), controlUnits_(controlUnits), processors_(processors),
          firstCu_(controlUnits.front()), firstHcp_(processors.front()), entry_(&pending.find(firstHcp_))
    {
        ranges_ = entry_->getUARanges();
    }
    ~EditCuProcDialog() override
    {
        if (font_ != nullptr)
            DeleteObject(font_);
    }
    bool defaultsFailed() const { return entry_->hasError(); }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    OCL logicalAddressChpids(OCL standard) override;

private:
    std::string processorsText() const;
    uint32_t proposedStart() const;
    // The text of 3050 from the starting CUADD and the offset; with checks,
    // false after the message on the field at fault.
    bool showProposals(bool checks, const char* start = nullptr);
    bool readStart(bool checks, const char* typed, uint32_t* start);
    bool readOffset(bool checks, uint32_t* offset);
    void refuse(const char* format, uint32_t value, int id);

    HCuChpidList& pending_;
    std::vector<tagHCU*> controlUnits_;
    std::vector<tagHCP*> processors_;
    tagHCU* firstCu_;
    tagHCP* firstHcp_;
    HCuProcEntry* entry_;
    bool multiple_ = false;
    HFONT font_ = nullptr;
    OclTemplate<tagHCHPID> pendingChpids_{8};
};

BOOL EditCuProcDialog::onInitDialog(HWND)
{
    const uint32_t protocol = entry_->getProtocol();
    if (entry_->hasError()) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    multiple_ = GetDlgItem(hwnd, PCUPROC_IDC_OFFSET) != nullptr;
    setPromptTarget(firstCu_, firstHcp_);
    SetDlgItemText(hwnd, PCUPROC_IDC_TYPE_MODEL, cuproc_typeModelText(firstCu_).c_str());
    SetDlgItemText(hwnd, PCUPROC_IDC_PROCESSOR, processorsText().c_str());
    showRanges();
    const bool hasCuAddr = entry_->hasCuAddr();
    showAttributes(hasCuAddr ? entry_->getCuAddr() : CUPROC_NO_CUADD, hasCuAddr, protocol, entry_->getIOConLevel());
    char text[16] = {};
    if (multiple_) {
        if (!hasCuAddr) {
            std::snprintf(text, sizeof text, "%02lX", static_cast<unsigned long>(proposedStart()));
            SetDlgItemText(hwnd, PCUPROC_IDC_CUADD, text);
        }
        SetDlgItemText(hwnd, PCUPROC_IDC_OFFSET, "01");
        SendDlgItemMessage(hwnd, PCUPROC_IDC_OFFSET, EM_LIMITTEXT, OFFSET_SIZE, 0);
        HDC screen = GetDC(nullptr);
        const int height = -(PROPOSAL_FONT_POINTS * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72;
        ReleaseDC(nullptr, screen);
        font_ = CreateFont(height, 0, 0, 0, FW_MEDIUM, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FIXED_PITCH, "Courier New");
        SendDlgItemMessage(hwnd, PCUPROC_IDC_PROPOSALS, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        showProposals(false);
        SendDlgItemMessage(hwnd, PCUPROC_IDC_PROPOSALS, EM_SETSEL, 0, 0);
        if (controlUnits_.size() == 1)
            EnableWindow(GetDlgItem(hwnd, PCUPROC_IDC_OFFSET), FALSE);
    } else {
        std::snprintf(text, sizeof text, "%04lX", static_cast<unsigned long>(firstCu_->ulCuNumber));
        SetDlgItemText(hwnd, PCUPROC_IDC_CU_NUMBER, text);
    }
    prepareFields();
    return TRUE;
}

std::string EditCuProcDialog::processorsText() const
{
    if (processors_.size() == 1)
        return HCP_getId(processors_.front());
    tagHPROC* proc = HCP_getHProc(processors_.front());
    for (tagHCP* hcp : processors_)
        if (HCP_isHProc(hcp) || HCP_getHProc(hcp) != proc)
            return "*";
    std::string text = std::string(proc->szProcId) + ".[";
    char css[16] = {};
    for (size_t i = 0; i < processors_.size(); ++i) {
        std::snprintf(css, sizeof css, i == 0 ? "%d" : "/&%d", static_cast<int>(HCP_getCSId(processors_[i])));
        text += css;
    }
    return text + "]";
}

uint32_t EditCuProcDialog::proposedStart() const
{
    bool used[CUPROC_CUADDS] = {};
    if (const tagCONTROLLER* controller = HCu_findController(entry_->getCu())) {
        OclTemplate<tagHCU> cus(8);
        controller_HCuSet(controller, cus.getOclRef());
        for (const tagHCU* cu : cus.toVector()) {
            for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
                const auto* definition = reinterpret_cast<const tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
                const bool counts =
                    definition->ulCuAddr != CUPROC_NO_CUADD || definition->bCuAddrGiven == HCUPROC_GIVEN_YES;
                if (counts && definition->ulCuAddr < CUPROC_CUADDS)
                    used[definition->ulCuAddr] = true;
            }
        }
    }
    for (uint32_t cuAddr = 0; cuAddr < CUPROC_CUADDS; ++cuAddr)
        if (!used[cuAddr])
            return cuAddr;
    return 0;
}

void EditCuProcDialog::refuse(const char* format, uint32_t value, int id)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(value), TOO_LARGE_REASON);
    gen_messageError(text);
    gen_selectField(hwnd, id);
}

bool EditCuProcDialog::readStart(bool checks, const char* typed, uint32_t* start)
{
    std::string text = typed != nullptr ? typed : gen_GetDlgItemString(hwnd, PCUPROC_IDC_CUADD);
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
    *start = 0;
    if (text.empty()) {
        if (checks)
            gen_invalidComboValue(hwnd, PCUPROC_IDC_CUADD);
        return !checks;
    }
    // Typing goes on: the value of the hexadecimal digits the text starts with.
    uint32_t value = 0;
    for (size_t i = 0; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) && value < CUPROC_CUADDS;
         ++i) {
        const int c = std::toupper(static_cast<unsigned char>(text[i]));
        value = value * 16 + static_cast<uint32_t>(std::isdigit(c) ? c - '0' : c - 'A' + 10);
    }
    if (value >= CUPROC_CUADDS) {
        if (checks)
            gen_invalidComboValue(hwnd, PCUPROC_IDC_CUADD);
        return !checks;
    }
    *start = value;
    return true;
}

bool EditCuProcDialog::readOffset(bool checks, uint32_t* offset)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t value = gen_ulGetDlgItemHex(hwnd, PCUPROC_IDC_OFFSET, &valid, &empty);
    *offset = 1;
    if (!valid || empty || value == 0 || value >= CUPROC_CUADDS) {
        if (checks)
            gen_invalidEditValue(hwnd, PCUPROC_IDC_OFFSET);
        return !checks;
    }
    *offset = value;
    return true;
}

bool EditCuProcDialog::showProposals(bool checks, const char* typed)
{
    uint32_t start = 0;
    uint32_t offset = 1;
    if (!readStart(checks, typed, &start) || !readOffset(checks, &offset))
        return false;
    const uint32_t steps = static_cast<uint32_t>(controlUnits_.size()) - 1;
    if (checks && start + steps * offset >= CUPROC_CUADDS) {
        if (start + steps >= CUPROC_CUADDS)
            refuse(START_TOO_LARGE, start, PCUPROC_IDC_CUADD);
        else
            refuse(OFFSET_TOO_LARGE, offset, PCUPROC_IDC_OFFSET);
        return false;
    }
    std::string text;
    uint32_t cuAddr = start;
    for (const tagHCU* cu : controlUnits_) {
        char address[8] = "??";
        if (cuAddr < CUPROC_CUADDS)
            std::snprintf(address, sizeof address, "%02lX", static_cast<unsigned long>(cuAddr));
        char proposal[32] = {};
        std::snprintf(proposal, sizeof proposal, "(%04lX,%s) ", static_cast<unsigned long>(cu->ulCuNumber), address);
        text += proposal;
        cuAddr = cuAddr < CUPROC_CUADDS ? cuAddr + offset : cuAddr;
    }
    SetDlgItemText(hwnd, PCUPROC_IDC_PROPOSALS, text.c_str());
    return true;
}

OCL EditCuProcDialog::logicalAddressChpids(OCL standard)
{
    if (ocl_size(standard) > 0)
        return standard;
    // A control unit not linked yet: the CHPIDs the list will link it to.
    pendingChpids_.reset(8);
    std::vector<tagHCHPID*> chpids;
    pending_.getChpids(chpids, nullptr);
    for (tagHCHPID* chpid : chpids) {
        bool linked = false;
        for (int32_t i = 0, n = vla_size(firstCu_->vlaHCuChpids); i < n && !linked; ++i)
            linked = reinterpret_cast<const tagHCUCHPID*>(vla_get(firstCu_->vlaHCuChpids, i))->lpHChpid == chpid;
        if (!linked)
            pendingChpids_.add(chpid);
    }
    // Still none: the CHPID the list is being built for.
    if (pendingChpids_.size() == 0 && pending_.getPendingChpid() != nullptr)
        pendingChpids_.add(pending_.getPendingChpid());
    return pendingChpids_.getOcl();
}

LRESULT EditCuProcDialog::onCommand(int id, HWND, int code)
{
    if (onPromptDropDown(id, code))
        return 0;
    if (id == PCUPROC_IDC_UNITADDS && code == BN_CLICKED) {
        editRanges();
    } else if (multiple_ && id == PCUPROC_IDC_OFFSET && code == EN_CHANGE) {
        showProposals(false);
    } else if (multiple_ && id == PCUPROC_IDC_CUADD && code == CBN_EDITCHANGE) {
        showProposals(false);
    } else if (multiple_ && id == PCUPROC_IDC_CUADD && code == CBN_CLOSEUP) {
        char chosen[16] = {};
        if (gen_comboGetCurSelText(hwnd, id, chosen, sizeof chosen))
            showProposals(false, chosen);
        else
            showProposals(false);
    }
    return 0;
}

LRESULT EditCuProcDialog::onOK()
{
    uint32_t cuAddr = CUPROC_NO_CUADD;
    bool given = false;
    if (!readFirstRange() || !readCuAddr(&cuAddr, &given))
        return 0;
    uint32_t offset = 0;
    if (multiple_ && (!showProposals(true) || !readOffset(true, &offset)))
        return 0;
    uint32_t protocol = 0;
    uint32_t concurrency = 0;
    if (!readProtocolAndConcurrency(&protocol, &concurrency))
        return 0;
    for (tagHCP* hcp : processors_) {
        HCuProcEntry& entry = pending_.find(hcp);
        // The entry's first attribute load replaces its ranges and CUADD
        // marker: it comes first, so that what the user gave stays.
        entry.setProtocol(protocol);
        entry.setIOConLevel(concurrency);
        entry.setUARanges(ranges_);
        entry.setCuAddr(cuAddr, given);
        if (multiple_)
            entry.setCuAddrOffset(offset);
    }
    EndDialog(hwnd, IDOK);
    return 0;
}

PlatDialog editMultipleTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Type-model:", -1, 6, 8, 50, 8),
        DlgLText("", PCUPROC_IDC_TYPE_MODEL, 60, 8, 100, 8),
        DlgLText("Processor:", -1, 180, 8, 44, 8),
        DlgLText("", PCUPROC_IDC_PROCESSOR, 228, 8, 120, 8),
        DlgGroupBox("Unit Address ranges", -1, 6, 22, 168, 64),
        DlgLText("Unit &Address:", -1, 12, 36, 56, 8),
        DlgComboBox(PCUPROC_IDC_UNIT_ADDRESS, 70, 34, 32, 80, CUPROC_PROMPT_COMBO),
        DlgLText("&No. of Units:", -1, 12, 52, 56, 8),
        DlgEditText(PCUPROC_IDC_UNITS, 70, 50, 32, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("&Unitadds...", PCUPROC_IDC_UNITADDS, 12, 66, 54, 14, WS_TABSTOP),
        DlgLText("", PCUPROC_IDC_MORE_RANGES, 70, 69, 100, 8),
        DlgGroupBox("Logical addresses", -1, 180, 22, 170, 124),
        DlgLText("&Starting CUADD", -1, 186, 36, 62, 8),
        DlgComboBox(PCUPROC_IDC_CUADD, 252, 34, 32, 80, CUPROC_PROMPT_COMBO | CBS_UPPERCASE),
        DlgLText("&Offset (in hex)", -1, 186, 52, 62, 8),
        DlgEditText(PCUPROC_IDC_OFFSET, 252, 50, 32, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
        DlgLText("CUs and proposed logical addresses:", -1, 186, 68, 160, 8),
        DlgEditText(PCUPROC_IDC_PROPOSALS, 186, 80, 158, 60,
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    };
    for (PlatDialogItem& item : cuproc_attributeItems(6, 70, 96))
        items.push_back(std::move(item));
    return dlgtemplate_standard(PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG, "Add Control Unit <=> Processor Definitions",
                                356, 172, items, DlgButtonRow{188, 152, 54, true});
}

} // namespace

void cupending_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editMultipleTemplate());
}

int32_t pcuhcu_editPendingCuProcAttrs(HWND owner, HCuChpidList& pending, const std::vector<tagHCU*>& controlUnits,
                                      const std::vector<tagHCP*>& processors, int32_t /*flag*/,
                                      const char* templateName, int32_t helpId)
{
    LOCALASSERT(!controlUnits.empty() && !processors.empty());
    EditCuProcDialog dialog(pending, controlUnits, processors, helpId);
    if (dialog.defaultsFailed())
        return 0;
    return dialog.doModal(owner, templateName) ? 1 : 0;
}
