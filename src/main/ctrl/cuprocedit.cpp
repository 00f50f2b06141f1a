// EDIT_CNTLUNIT_DEFINITION on the host: the attributes of one or several
// of a control unit's processor definitions, sent at OK as one update
// inside the connection context of the list that opened it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include <plat/dlg.h>
#include <plat/wm.h>

#include "cuprocattrs.h"
#include "di/dierror.h"
#include "di/gennum.h"
#include "di/hcuchpidapply.h"
#include "di/objname.h"
#include "main/connect/conncontext.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"

namespace {

// The host's field names, by the control that holds them.
const VALUETEXT kDefinitionFields[] = {
    {PCUPROC_IDC_UNIT_ADDRESS, "CAIUA"}, {PCUPROC_IDC_UNITS, "CAIUAN"},        {PCUPROC_IDC_CUADD, "CAICUADD"},
    {PCUPROC_IDC_PROTOCOL, "CAIPROT"},   {PCUPROC_IDC_CONCURRENCY, "CAIIOCL"},
};

const char* processorIdOf(tagHCUPROC* definition)
{
    return HCP_getId(HCuProc_getHCP(definition));
}

// Edits one definition, or several at once with the values of a single one as the starting point.
// OK gives all of them the same ranges, CUADD, protocol and concurrency.
class EditDefinitionDialog : public CuProcAttrDialog {
public:
    EditDefinitionDialog(tagHCU* cu, const std::vector<tagHCUPROC*>& definitions, ConnectionContext& context)
        : CuProcAttrDialog(PCUHCU_EDIT_DEFINITION_HELP, 1), cu_(cu), definitions_(definitions), context_(context)
    {
        // min_element on an empty vector returns its end, which must not be dereferenced below.
        LOCALASSERT(!definitions.empty());
        // The definition shown is the one of the lowest processor id.
        shown_ = *std::min_element(definitions.begin(), definitions.end(), [](tagHCUPROC* a, tagHCUPROC* b) {
            // The ids are compared as text, so "P10" comes before "P2".
            return std::strcmp(processorIdOf(a), processorIdOf(b)) < 0;
        });
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    void send(uint32_t cuAddr, uint32_t protocol, uint32_t concurrency);

    tagHCU* cu_;
    // A reference, not a copy: the caller's vector has to live until the modal dialog has
    // returned.
    const std::vector<tagHCUPROC*>& definitions_;
    ConnectionContext& context_;
    tagHCUPROC* shown_ = nullptr;
};

BOOL EditDefinitionDialog::onInitDialog(HWND)
{
    if (errmess_complainIfNoDeepData(hwnd)) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    // In a group edit too, the proposals are asked for the shown definition's processor alone.
    setPromptTarget(cu_, HCuProc_getHCP(shown_));
    char number[16] = {};
    std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(cu_->ulCuNumber));
    SetDlgItemText(hwnd, PCUPROC_IDC_CU_NUMBER, number);
    SetDlgItemText(hwnd, PCUPROC_IDC_TYPE_MODEL, cuproc_typeModelText(cu_).c_str());
    // A star stands for the processors of a group edit.
    SetDlgItemText(hwnd, PCUPROC_IDC_PROCESSOR, definitions_.size() == 1 ? processorIdOf(shown_) : "*");
    // showRanges displays ranges_, so it has to be loaded first.
    ranges_ = cuproc_rangesOf(shown_);
    showRanges();
    uint32_t protocol = 0;
    uint32_t concurrency = 0;
    cuproc_attributesOf(shown_, &protocol, &concurrency);
    showAttributes(shown_->ulCuAddr, shown_->bCuAddrGiven == HCUPROC_GIVEN_YES, protocol, concurrency);
    prepareFields();
    return TRUE;
}

LRESULT EditDefinitionDialog::onCommand(int id, HWND, int code)
{
    if (onPromptDropDown(id, code))
        return 0;
    if (id == PCUPROC_IDC_UNITADDS && code == BN_CLICKED)
        editRanges();
    return 0;
}

LRESULT EditDefinitionDialog::onOK()
{
    uint32_t cuAddr = CUPROC_NO_CUADD;
    bool given = false;
    uint32_t protocol = 0;
    uint32_t concurrency = 0;
    // The checks run in field order and stop at the first that fails. Nothing is sent then, and
    // the dialog stays open for correction.
    if (readFirstRange() && readCuAddr(&cuAddr, &given) && readProtocolAndConcurrency(&protocol, &concurrency))
        send(cuAddr, protocol, concurrency);
    return 0;
}

void EditDefinitionDialog::send(uint32_t cuAddr, uint32_t protocol, uint32_t concurrency)
{
    OclTemplate<tagHCP> processors(static_cast<int32_t>(definitions_.size()));
    for (tagHCUPROC* definition : definitions_)
        processors.add(HCuProc_getHCP(definition));
    // Their count, then per range its first address and number of units.
    uint32_t ranges[1 + 2 * LHCAI_RANGES] = {static_cast<uint32_t>(ranges_.size())};
    // Ranges 00 with a stored 15 and 40 with a stored 31 become {2, 0x00, 16, 0x40, 32}: range i
    // takes elements 1 + 2i and 2 + 2i.
    for (size_t i = 0; i < ranges_.size(); ++i) {
        ranges[1 + 2 * i] = ranges_[i].ulUnitAddr;
        ranges[2 + 2 * i] = ranges_[i].ulUnitAddrRange + 1;
    }
    context_.setControlUnit(cu_);
    // After a refusal the context is restarted and the focus goes to the field the host complained
    // of, found through kDefinitionFields. The dialog stays open, so OK can be tried again.
    if (!HCu_updateCuProcAttrs(cu_, processors.getOcl(), ranges, cuAddr, protocol, concurrency, -1, hwnd)) {
        context_.restart(hwnd);
        gen_focusOnFieldInError(hwnd, kDefinitionFields, static_cast<int32_t>(std::size(kDefinitionFields)));
        return;
    }
    uow_markForUpdate();
    // The change counts as made only once the unit has ended. If that fails the dialog stays open
    // on a restarted context.
    if (!context_.end()) {
        context_.restart(hwnd);
        return;
    }
    // EndDialog only marks the dialog for closing, so the members are still valid for the next
    // line, which opens the unit for the list's next edit.
    EndDialog(hwnd, 1);
    context_.begin();
}

} // namespace

int32_t cuproc_editDefinitions(HWND owner, tagHCU* cu, const std::vector<tagHCUPROC*>& definitions,
                               ConnectionContext& context)
{
    EditDefinitionDialog dialog(cu, definitions, context);
    return dialog.doModal(owner, PCUHCU_EDIT_DEFINITION_DIALOG) ? 1 : 0;
}
