// The control-unit dialog on its three templates: a new controller with its
// first control unit, a further control unit of a controller, and the edit
// of a control unit with the SSID carried over its logical control unit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "cuprompts.h"
#include "cusmall.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hcuupd.h"
#include "di/hportconn.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/reach.h"
#include "di/subsystp.h"
#include "hi/hsctc.h"
#include "main/ctrl/cudialogs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/util.h"
#include "objs/vla.h"

namespace {

// The unit type under which the built-in descriptions are looked up when neither the type-model
// nor the bare type yields a usable one.
constexpr char DEFAULT_DESCRIPTION[] = "Default";
// The two questions take their arguments in opposite order: here the other control unit comes
// first, below the edited one does. %4.4X pads to four hexadecimal digits, so 1A is shown as 001A.
constexpr char ONE_LCU_MEMBER[] =
    "Control unit %s is in the same LCU as %4.4X.  Do you want to update its SSID as well?";
constexpr char SEVERAL_LCU_MEMBERS[] =
    "The following control units are in the same LCU as %4.4X\r\n\r\n%s\r\n\r\nDo you "
    "want to update the SSID on these control units, too?";
// What the fields take.
constexpr int32_t TYPE_MODEL_SIZE = 13;
constexpr int32_t SERIAL_SIZE = 10;
constexpr int32_t LABEL_SIZE = 16;
constexpr int32_t DEVICE_TYPE_SIZE = 14;
// What a switch gives a controller's first control unit.
constexpr size_t SWITCH_MODEL_SIZE = 4;

// The host's field names, by the control that holds them.
const VALUETEXT kCuFields[] = {
    {PCUHCU_IDC_NUMBER, "CUICUID"}, {PCUHCU_IDC_TYPE, "CUIUNIT"},       {PCUHCU_IDC_TYPE, "CUIMODL"},
    {PCUHCU_IDC_SERIAL, "CUISER"},  {PCUHCU_IDC_DESCRIPTION, "CUILOC"},
};

// The three templates share one dialog class; code that reads or fills a control must ask which
// template is in use, as not each has the same controls.
enum class CuTemplate { createController, createControlUnit, edit };

// What the caller passes in, plus the way out. hcu is set for an edit only, create tells the two
// uses apart, and cancelled is written by the dialog for the caller to read.
struct CuParams {
    tagHCU* hcu = nullptr;
    tagSEGMENT* segment = nullptr;
    tagCONTROLLER* controller = nullptr;
    tagSUBSYSTEM* subsystem = nullptr;
    bool create = false;
    bool cancelled = false;
};

// What OK read, in the order of its checks.
struct CuValues {
    // Each text buffer is one longer than its field's limit, for the terminating null.
    char description[CU_DESCRIPTION_SIZE + 1] = {};
    uint32_t number = 0;
    char typeModel[TYPE_MODEL_SIZE + 1] = {};
    int32_t ssid = -1;
    CuTypeModel split;
    char serial[SERIAL_SIZE + 1] = {};
    char label[LABEL_SIZE + 1] = {};
    char deviceType[DEVICE_TYPE_SIZE + 1] = {};
};

void refuse(HWND dialog, int32_t message, int focus)
{
    gen_messageError(RingString(message));
    SetFocus(GetDlgItem(dialog, focus));
}

std::string typeModelText(const char* type, const char* model)
{
    char text[RINGSTRING_SIZE] = {};
    makeTypeModelString(text, type, model);
    return text;
}

// Cuts a switch's text to the length used for a control unit; a shorter text comes back whole.
std::string cut(const char* text, size_t size)
{
    return std::string(text).substr(0, size);
}

// The physical descriptions of the unit type: the whole type-model's, else
// the type's, else the built-in ones. A description that a file left
// without segments or adapters makes no controller and is not offered.
std::vector<tagSUBSYSTYPE*> descriptionsFor(const char* typeModel, const std::string& type)
{
    // The most exact match wins, and the next name is tried only when no usable description is
    // left. A type-model whose descriptions all fail the check thus falls back to its type, and
    // then to the built-in ones.
    for (const char* unitType : {typeModel, type.c_str(), DEFAULT_DESCRIPTION}) {
        OclTemplate<tagSUBSYSTYPE> found(8);
        subsystp_unitTypeSet(found.getOclRef(), unitType);
        std::vector<tagSUBSYSTYPE*> usable = found.toVector();
        std::erase_if(usable, [](const tagSUBSYSTYPE* t) { return !subsystem_typeMakesController(t, false); });
        if (!usable.empty())
            return usable;
    }
    return {};
}

tagSEGMENT* segmentAt(const tagCONTROLLER* controller, int32_t index)
{
    return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, index));
}

class ControlUnitDialog : public WinDialog {
public:
    // templateOf is called twice because the base class is built before template_, so the member
    // cannot yet supply the help id.
    explicit ControlUnitDialog(CuParams& params)
        : WinDialog(helpOf(templateOf(params)), 1), p_(params), template_(templateOf(params))
    {
    }
    // The template follows from the parameters alone: no create flag means an edit; with it, a
    // null controller means a new one and a given controller means a further control unit.
    static CuTemplate templateOf(const CuParams& p)
    {
        if (!p.create)
            return CuTemplate::edit;
        return p.controller == nullptr ? CuTemplate::createController : CuTemplate::createControlUnit;
    }
    static const char* nameOf(CuTemplate t)
    {
        switch (t) {
        case CuTemplate::createController:
            return PCUHCU_CREATE_CONTROLLER_DIALOG;
        case CuTemplate::createControlUnit:
            return PCUHCU_CREATE_CONTROL_UNIT_DIALOG;
        default:
            return PCUHCU_EDIT_CONTROL_UNIT_DIALOG;
        }
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    static int32_t helpOf(CuTemplate t)
    {
        switch (t) {
        case CuTemplate::createController:
            return PCUHCU_CREATE_CONTROLLER_HELP;
        case CuTemplate::createControlUnit:
            return PCUHCU_CREATE_CONTROL_UNIT_HELP;
        default:
            return PCUHCU_EDIT_CONTROL_UNIT_HELP;
        }
    }
    // Prefers the controller the caller gave, else looks up the one of the edited control unit. It
    // is null for a new controller, and callers must expect that.
    tagCONTROLLER* controller() const
    {
        return p_.controller != nullptr || p_.hcu == nullptr ? p_.controller : HCu_findController(p_.hcu);
    }
    void limitFields();
    void showStartValues();
    void selectFilter(int index);
    bool readValues(CuValues& v);
    bool chooseDescription(const CuValues& v, tagSUBSYSTYPE** chosen);
    bool chooseSegment(tagSEGMENT** chosen);
    void create(CuValues& v);
    bool connectToDirector(tagHCU* made);
    void addFurtherControlUnits(tagHCU* first, tagSUBSYSTYPE* description, const CuValues& v);
    void edit(const CuValues& v);
    bool askLcuUpdate(int32_t ssid);
    void finish(int32_t result);

    CuParams& p_;
    CuTemplate template_;
    // Set in onInitDialog for a control unit that already is a CTC, and lets readValues accept a
    // CTC type that it otherwise refuses.
    bool editingCtc_ = false;
    // Must always match the filter shown, because the type list is filled by this mask and not by
    // the combo's selection.
    std::string mask_ = cuprompt_filterMask(0);
};

void ControlUnitDialog::limitFields()
{
    const std::pair<int, int32_t> limits[] = {
        {PCUHCU_IDC_NUMBER, CU_NUMBER_SIZE},
        {PCUHCU_IDC_SSID, CU_NUMBER_SIZE},
        {PCUHCU_IDC_DESCRIPTION, CU_DESCRIPTION_SIZE},
        {PCUHCU_IDC_TYPE, TYPE_MODEL_SIZE},
        {PCUHCU_IDC_SERIAL, SERIAL_SIZE},
        {PCUHCU_IDC_DEVICE_TYPE, DEVICE_TYPE_SIZE},
        {PCUHCU_IDC_LABEL, LABEL_SIZE},
    };
    for (const auto& [id, size] : limits) {
        // These three are entry fields only when a controller is created. In the other templates
        // the serial number is a static text, and the label and device type do not exist.
        const bool createOnly = id == PCUHCU_IDC_SERIAL || id == PCUHCU_IDC_DEVICE_TYPE || id == PCUHCU_IDC_LABEL;
        if (createOnly && template_ != CuTemplate::createController)
            continue;
        // Combo boxes and edit fields take their length limit through different messages, so a
        // field that changes its kind in a template must change here too.
        const bool combo = id == PCUHCU_IDC_NUMBER || id == PCUHCU_IDC_TYPE || id == PCUHCU_IDC_LABEL;
        SendDlgItemMessage(hwnd, id, combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(size), 0);
    }
}

void ControlUnitDialog::selectFilter(int index)
{
    SendDlgItemMessage(hwnd, PCUHCU_IDC_FILTER, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Setting a selection by message sends no CBN_SELCHANGE, so onCommand does not run and the
    // mask has to follow here.
    mask_ = cuprompt_filterMask(index);
}

// Start values come from a source control unit: the edited one, or the controller's first one when
// a further one is created. If the controller has no such source, its internal switch supplies
// description and type-model. A new controller has neither and starts with empty texts.
void ControlUnitDialog::showStartValues()
{
    const tagCONTROLLER* own = controller();
    const tagHCU* source = p_.hcu;
    if (template_ == CuTemplate::createControlUnit)
        source = controller_firstHCu(own);
    std::string serial;
    std::string description;
    std::string typeModel;
    if (own != nullptr) {
        serial = own->szSerial;
        // The switch is looked up only when there is no source control unit, so an existing
        // control unit's values take precedence.
        const tagHSWITCH* hswitch = source == nullptr ? controller_findInternalHSwitch(own) : nullptr;
        if (hswitch != nullptr) {
            description = cut(hswitch->ulSwitchLocation, CU_DESCRIPTION_SIZE);
            typeModel = typeModelText(cut(hswitch->ulSwitchUnit, CU_SWITCH_TYPE_SIZE).c_str(),
                                      cut(hswitch->ulSwitchModel, SWITCH_MODEL_SIZE).c_str());
        }
    } else if (p_.hcu != nullptr) {
        serial = p_.hcu->szCuSerial;
    }
    if (source != nullptr) {
        description = source->szLocation;
        typeModel = typeModelText(source->szCuUnit, source->szCuModel);
        // The filter is moved to the one that fits the source's type, so that the type list opens
        // with the matching kinds.
        selectFilter(cuprompt_filterIndexOf(source));
    }
    SetDlgItemText(hwnd, PCUHCU_IDC_DESCRIPTION, description.c_str());
    SetDlgItemText(hwnd, PCUHCU_IDC_SERIAL, serial.c_str());
    // Only an edit shows number and SSID; a new control unit must be given its own number. The
    // number is padded to four digits, so hexadecimal 1A0 appears as 01A0.
    if (template_ == CuTemplate::edit) {
        char number[20] = {};
        std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(p_.hcu->ulCuNumber));
        SetDlgItemText(hwnd, PCUHCU_IDC_NUMBER, number);
        char ssid[20] = {};
        // -1 stands for no SSID and shows as an empty field, not as FFFFFFFF.
        if (p_.hcu->lSSID != -1)
            std::snprintf(ssid, sizeof ssid, "%4.4X", static_cast<unsigned>(p_.hcu->lSSID));
        SetDlgItemText(hwnd, PCUHCU_IDC_SSID, ssid);
    }
    SetDlgItemText(hwnd, PCUHCU_IDC_TYPE, typeModel.c_str());
}

BOOL ControlUnitDialog::onInitDialog(HWND)
{
    // Settled before any input is read, from the control unit as it is stored, so typing a CTC
    // type into another control unit does not set it.
    editingCtc_ = template_ == CuTemplate::edit && HCu_isCTC(p_.hcu);
    cuprompt_fillFilterCombo(hwnd, PCUHCU_IDC_FILTER);
    // Gives the filter and mask_ a common start. showStartValues may then move both, so it has to
    // come later.
    selectFilter(0);
    if (template_ == CuTemplate::edit) {
        // The name stays empty when the control unit has no segment.
        char name[RINGSTRING_SIZE] = {};
        if (const tagSEGMENT* segment = HCu_findSegment(p_.hcu))
            nameObjectBarText(segment, name, sizeof name);
        SetDlgItemText(hwnd, PCUHCU_IDC_SEGMENT, name);
    }
    limitFields();
    showStartValues();
    gen_selectComboEdit(hwnd, PCUHCU_IDC_NUMBER);
    gen_preparePromptableCombo(hwnd, PCUHCU_IDC_NUMBER);
    gen_preparePromptableCombo(hwnd, PCUHCU_IDC_TYPE);
    return FALSE;
}

LRESULT ControlUnitDialog::onCommand(int id, HWND, int code)
{
    if (id == PCUHCU_IDC_NUMBER && code == CBN_DROPDOWN) {
        pcuhcu_fillCuNumberCombo(hwnd, id, nullptr);
    } else if (id == PCUHCU_IDC_TYPE && code == CBN_DROPDOWN) {
        // Filled anew at each drop-down, so a filter changed in between takes effect the next time
        // the list opens.
        cuprompt_fillTypeModelCombo(hwnd, id, mask_.c_str());
    } else if (id == PCUHCU_IDC_TYPE && code == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the edit part still holds the old text, so the new choice is read from
        // the list by its index.
        const LRESULT at = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
        char chosen[RINGSTRING_SIZE] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is checked first. A length equal to
        // RINGSTRING_SIZE is already too long, because the terminating null needs a place; chosen
        // then stays empty.
        if (at != CB_ERR && SendDlgItemMessage(hwnd, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < RINGSTRING_SIZE)
            SendDlgItemMessage(hwnd, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chosen));
        cuprompt_showLabelProposal(hwnd, chosen);
    } else if (id == PCUHCU_IDC_TYPE && code == CBN_EDITCHANGE) {
        // While typing, the edit part is already up to date and can be read directly, unlike after
        // a selection.
        char typed[RINGSTRING_SIZE] = {};
        GetDlgItemText(hwnd, id, typed, sizeof typed);
        cuprompt_showLabelProposal(hwnd, typed);
    } else if (id == PCUHCU_IDC_FILTER && code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
        mask_ = cuprompt_filterMask(at == CB_ERR ? 0 : static_cast<int>(at));
    }
    return 0;
}

// Reads and checks the fields in a fixed order and stops at the first one refused, with the focus
// set there for the checks made here. Nothing is changed in the configuration, so a false return
// needs no backout.
bool ControlUnitDialog::readValues(CuValues& v)
{
    cuprompt_readText(hwnd, PCUHCU_IDC_DESCRIPTION, v.description, CU_DESCRIPTION_SIZE);
    if (!cuprompt_readNumber(hwnd, &v.number))
        return false;
    cuprompt_readText(hwnd, PCUHCU_IDC_TYPE, v.typeModel, TYPE_MODEL_SIZE);
    // Comes before the split and the lookup of descriptions, so both work on upper case whatever
    // was typed.
    CharUpper(v.typeModel);
    if (!cuprompt_readSsid(hwnd, &v.ssid))
        return false;
    v.split = pcuhcu_splitTypeModel(v.typeModel);
    if (v.split.type.empty()) {
        refuse(hwnd, MSGID_UNIT_TYPE_MUST_BE_SPECIFIED, PCUHCU_IDC_TYPE);
        return false;
    }
    // Keeps a CTC type from being given to a new control unit or to one that is not a CTC yet.
    if (HCuType_isCTC(v.split.type.c_str()) && !editingCtc_) {
        refuse(hwnd, MSGID_YOU_MAY_NOT_MANUALLY_CREATE, PCUHCU_IDC_TYPE);
        return false;
    }
    if (template_ != CuTemplate::createController) {
        // The serial shown is the controller's, and the control unit takes it.
        const tagCONTROLLER* own = controller();
        // Without a controller the control unit keeps its own serial number. The copy is cut to
        // SERIAL_SIZE characters and always terminated.
        lstrcpyn(v.serial, own != nullptr ? own->szSerial : p_.hcu->szCuSerial, sizeof v.serial);
        return true;
    }
    cuprompt_readText(hwnd, PCUHCU_IDC_SERIAL, v.serial, SERIAL_SIZE);
    cuprompt_readText(hwnd, PCUHCU_IDC_LABEL, v.label, LABEL_SIZE);
    // An empty label takes the proposal the label's list shows for the type.
    if (v.label[0] == '\0')
        lstrcpyn(v.label, pcuhcu_proposedLabel(v.typeModel).c_str(), sizeof v.label);
    // Tested after the proposal has been filled in, so a proposed label that is already taken is
    // refused just like a typed one.
    if (!pcuhcu_isLabelFree(nullptr, v.label)) {
        refuse(hwnd, MSGID_PHYSICAL_LABEL_ALREADY_IN_USE, PCUHCU_IDC_LABEL);
        return false;
    }
    if (std::strchr(v.label, '.') != nullptr) {
        gen_messageError(PCUHCU_LABEL_WITH_DOT);
        SetFocus(GetDlgItem(hwnd, PCUHCU_IDC_LABEL));
        return false;
    }
    return true;
}

// Asks only when there is a real choice: a single candidate is taken silently. False means either
// that no candidate exists, already reported here, or that the chooser was cancelled; create stops
// in both cases.
bool ControlUnitDialog::chooseDescription(const CuValues& v, tagSUBSYSTYPE** chosen)
{
    const std::vector<tagSUBSYSTYPE*> candidates = descriptionsFor(v.typeModel, v.split.type);
    if (candidates.empty()) {
        // Even the built-in description is damaged: nothing can be built.
        imt_printf("CREATE_CONTROLLER: no physical description for %s makes a controller", v.typeModel);
        refuse(hwnd, MSGID_UNIT_TYPE_MUST_BE_SPECIFIED, PCUHCU_IDC_TYPE);
        return false;
    }
    if (candidates.size() == 1) {
        *chosen = candidates.front();
        return true;
    }
    return cuchoose_description(hwnd, v.typeModel, candidates, chosen);
}

bool ControlUnitDialog::chooseSegment(tagSEGMENT** chosen)
{
    // A segment given by the caller settles the choice. Otherwise a controller's only segment is
    // taken without asking, and the chooser opens for the rest.
    if (p_.segment != nullptr) {
        *chosen = p_.segment;
        return true;
    }
    // p_.controller is used without a null test because this method is called only when a further
    // control unit is created, and templateOf picks that template only with a controller.
    if (vla_size(p_.controller->vlaSegments) == 1) {
        *chosen = segmentAt(p_.controller, 0);
        return true;
    }
    return cuchoose_segment(hwnd, p_.controller, chosen);
}

// The new control unit of a director's internal controller is connected to
// the director's control-unit port on the host too.
bool ControlUnitDialog::connectToDirector(tagHCU* made)
{
    // True here means that there is nothing to connect, so control units of ordinary controllers
    // pass straight through.
    if (p_.controller == nullptr || !controller_isInternalDirectorCU(p_.controller))
        return true;
    // The connection is made at the first interface of the segment's first adapter. If the
    // segment, adapter or interface is missing the answer is false, and create backs the new
    // control unit out.
    const tagSEGMENT* segment = HCu_findSegment(made);
    if (segment == nullptr || vla_size(segment->vlaCAs) == 0)
        return false;
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
    if (vla_size(ca->vlaCuInts) == 0)
        return false;
    auto* cuInt = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    return cmInt_updateHPortConnections(&cuInt->cm, hwnd);
}

// Settles description and segment first, then adds the control unit in one unit of work, and for a
// new controller goes on to its further segments. Any return before finish leaves the dialog open
// with its fields intact.
void ControlUnitDialog::create(CuValues& v)
{
    tagSUBSYSTYPE* description = nullptr;
    tagSEGMENT* segment = nullptr;
    if (template_ == CuTemplate::createController) {
        if (!chooseDescription(v, &description))
            return;
        cuprompt_readText(hwnd, PCUHCU_IDC_DEVICE_TYPE, v.deviceType, DEVICE_TYPE_SIZE);
    } else {
        if (!chooseSegment(&segment))
            return;
        // A further control unit gets no choice of description: the one its subsystem already has
        // is used.
        description = p_.subsystem != nullptr ? p_.subsystem->lpSubsysType : nullptr;
    }
    // Started only after the choosers have closed, so cancelling one of them leaves no open unit
    // of work behind.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    tagHCU* made = HCu_addToSubsystem(nullptr, p_.subsystem, p_.controller, segment, description, v.number, v.ssid,
                                      v.split.type.c_str(), v.split.model.c_str(), v.serial, v.description, v.label,
                                      v.deviceType, hwnd);
    // The connection is tried only if the control unit was made. Both belong to the same unit of
    // work, so a failed connection takes the new control unit back as well.
    if (made == nullptr || !connectToDirector(made)) {
        gen_focusOnFieldInError(hwnd, kCuFields, static_cast<int32_t>(std::size(kCuFields)));
        uow_backout();
        return;
    }
    uow_markForBuild();
    char undoText[RINGSTRING_SIZE] = {};
    std::snprintf(undoText, sizeof undoText, RingString(MSGID_CREATION_OF_CONTROL_UNIT),
                  static_cast<unsigned long>(made->ulCuNumber));
    if (!uow_end(undoText))
        return;
    // Runs after the first unit of work has ended. Cancelling a further control unit therefore
    // keeps the controller and those already added, and the dialog still finishes with 1.
    if (template_ == CuTemplate::createController)
        addFurtherControlUnits(made, description, v);
    finish(1);
}

// Every further segment of the new controller gets a control unit of its
// own until the first Cancel.
void ControlUnitDialog::addFurtherControlUnits(tagHCU* first, tagSUBSYSTYPE* description, const CuValues& v)
{
    tagCONTROLLER* made = HCu_findController(first);
    if (made == nullptr)
        return;
    setGotoObject(&made->hdr);
    // Starts at 1, as the first segment is left to the control unit just made. A controller with
    // three segments asks for indexes 1 and 2, one with a single segment not at all.
    for (int32_t s = 1; s < vla_size(made->vlaSegments); ++s) {
        CuAddParams add;
        add.subsystem = made->lpSubsystem;
        add.controller = made;
        add.segment = segmentAt(made, s);
        add.description = description;
        // These are pointers into v, which lives in onOK until the whole loop is done; the strings
        // must not be changed while a dialog uses them.
        add.unitType = v.split.type.c_str();
        add.model = v.split.model.c_str();
        add.serial = v.serial;
        add.first = first;
        if (cuadd_addControlUnit(hwnd, add) != 1)
            return;
    }
}

// The other control units of the LCU whose SSID differs from the new one:
// asked whether they take it too.
bool ControlUnitDialog::askLcuUpdate(int32_t ssid)
{
    // Collects the numbers of the affected members into one text and asks a single question for
    // all. False means that nobody is affected or that the answer was not Yes.
    OclTemplate<tagHCU> members(8);
    HCu_getLCUInfo(p_.hcu, members.getOclRef(), nullptr);
    std::string numbers;
    for (const tagHCU* member : members.toVector()) {
        // The edited control unit is left out because edit handles its own SSID, and members that
        // already have the new SSID need no question.
        if (member == p_.hcu || !HCu_hasSSIDChanged(member, ssid))
            continue;
        char number[20] = {};
        std::snprintf(number, sizeof number, "%4.4X", static_cast<unsigned>(member->ulCuNumber));
        numbers += (numbers.empty() ? "" : " ") + std::string(number);
    }
    if (numbers.empty())
        return false;
    const unsigned own = static_cast<unsigned>(p_.hcu->ulCuNumber);
    // Sized for the list plus the fixed wording, since the number of members and so the length of
    // the text is not known beforehand.
    std::vector<char> question(numbers.size() + RINGSTRING_SIZE);
    // The length tells one number from several: a single one has no separator, while two, such as
    // 1000 1001, already make nine characters.
    if (numbers.size() == CU_NUMBER_SIZE)
        std::snprintf(question.data(), question.size(), ONE_LCU_MEMBER, numbers.c_str(), own);
    else
        std::snprintf(question.data(), question.size(), SEVERAL_LCU_MEMBERS, own, numbers.c_str());
    int pressed = 0;
    gen_messageBox(&pressed, hwnd, question.data(), oglobals_getAppName(), MB_YESNO | MB_ICONQUESTION);
    return pressed == IDYES;
}

void ControlUnitDialog::edit(const CuValues& v)
{
    tagHCU* hcu = p_.hcu;
    // Asked before the unit of work starts, and before the change test, because a Yes alone is
    // reason enough to go on.
    const bool wholeLcu = askLcuUpdate(v.ssid);
    // The default address and its given flag are passed back as stored, as this dialog has no
    // field for them; the comparison thus depends on the fields shown.
    const bool changed = HCu_hasChanged(hcu, v.number, hcu->ulDefaultCuAddr, hcu->chCuAddrGiven, v.description,
                                        v.serial, v.split.type.c_str(), v.split.model.c_str());
    const bool ssidChanged = HCu_hasSSIDChanged(hcu, v.ssid);
    // OK without any difference closes with result 0 but, through finish, not as cancelled, and
    // makes no empty entry to undo.
    if (!changed && !ssidChanged && !wholeLcu) {
        finish(0);
        return;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    // Skipped when only SSIDs change. A refused update puts the focus on the field concerned and
    // backs out, before any SSID has been touched.
    if (changed && !HCu_update(hcu, v.number, hcu->ulDefaultCuAddr, hcu->chCuAddrGiven, v.description, v.serial,
                               v.split.type.c_str(), v.split.model.c_str(), hwnd)) {
        gen_focusOnFieldInError(hwnd, kCuFields, static_cast<int32_t>(std::size(kCuFields)));
        uow_backout();
        return;
    }
    // wholeLcu can hold without ssidChanged: if this control unit already has the SSID shown but
    // another member differs, a Yes brings that member into line.
    if (ssidChanged || wholeLcu)
        HCu_updateSSID(hcu, v.ssid, wholeLcu);
    uow_markForUpdate();
    char undoText[RINGSTRING_SIZE] = {};
    // The number is read from the record after the update, not from the input.
    std::snprintf(undoText, sizeof undoText, RingString(MSGID_CHANGES_TO_CONTROL_UNIT),
                  static_cast<unsigned long>(hcu->ulCuNumber));
    if (uow_end(undoText))
        finish(1);
}

// The way out for a completed OK. It clears the cancelled flag before closing, so result 0 from
// here can be told from a Cancel.
void ControlUnitDialog::finish(int32_t result)
{
    p_.cancelled = false;
    EndDialog(hwnd, result);
}

LRESULT ControlUnitDialog::onOK()
{
    // Fresh values for each OK, so nothing from a refused attempt, such as an old SSID or label,
    // carries over into the next.
    CuValues v;
    if (!readValues(v))
        return 0;
    if (template_ == CuTemplate::edit)
        edit(v);
    else
        create(v);
    return 0;
}

LRESULT ControlUnitDialog::onCancel()
{
    p_.cancelled = true;
    EndDialog(hwnd, 0);
    return 0;
}

int32_t runControlUnitDialog(HWND owner, CuParams& p)
{
    // Assumed from the start and cleared only by finish, so a dialog that never opens or closes
    // some other way also counts as cancelled.
    p.cancelled = true;
    ControlUnitDialog dialog(p);
    // The template is worked out again from the same parameters, so it agrees with the one the
    // dialog object took for its help and its checks.
    return dialog.doModal(owner, ControlUnitDialog::nameOf(ControlUnitDialog::templateOf(p))) ? 1 : 0;
}

// The rows every template has, from the number down to the description,
// each label left of its field; `serialStyle` makes the serial an edit or a
// static text.
std::vector<PlatDialogItem> commonItems(int top, bool serialEdit)
{
    constexpr DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    // Vertical places are counted from top, with 18 units between the fields and each label 2
    // lower than its field. With top 6 the number field is at 6, the type at 24, the filter at 42
    // and the description at 78.
    std::vector<PlatDialogItem> items = {
        DlgLText("Control &Unit Number:", -1, 6, top + 2, 80, 8),
        DlgComboBox(PCUHCU_IDC_NUMBER, 90, top, 50, 80, combo),
        DlgLText("&SSID (optional):", -1, 150, top + 2, 60, 8),
        DlgEditText(PCUHCU_IDC_SSID, 212, top, 30, 12, edit | ES_UPPERCASE),
        DlgLText("Control Unit Ty&pe:", -1, 6, top + 20, 80, 8),
        DlgComboBox(PCUHCU_IDC_TYPE, 90, top + 18, 80, 100, combo),
        DlgLText("&Filter:", -1, 6, top + 38, 80, 8),
        DlgComboBox(PCUHCU_IDC_FILTER, 90, top + 36, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
    // Both forms use the same control id, so showStartValues can set the text either way. Only the
    // editable form has an access key in its label, as a static text cannot take the focus.
    if (serialEdit) {
        items.push_back(DlgLText("Serial &Number:", -1, 6, top + 56, 80, 8));
        items.push_back(DlgEditText(PCUHCU_IDC_SERIAL, 90, top + 54, 60, 12, edit));
    } else {
        items.push_back(DlgLText("Serial Number:", -1, 6, top + 56, 80, 8));
        items.push_back(DlgLText("", PCUHCU_IDC_SERIAL, 90, top + 56, 80, 8));
    }
    items.push_back(DlgLText("&Description:", -1, 6, top + 74, 80, 8));
    items.push_back(DlgEditText(PCUHCU_IDC_DESCRIPTION, 90, top + 72, 152, 12, edit));
    return items;
}

PlatDialog createControllerTemplate()
{
    // The common rows end at 90 (description at 78, 12 high), so the rows added below begin at 96.
    std::vector<PlatDialogItem> items = commonItems(6, true);
    items.push_back(DlgLText("Physical &Label:", -1, 6, 98, 80, 8));
    // A simple combo box keeps its list visible, so the proposed label can be seen without opening
    // anything.
    items.push_back(DlgComboBox(PCUHCU_IDC_LABEL, 90, 96, 90, 36, CBS_SIMPLE | CBS_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgLText("Device &Type:", -1, 6, 138, 80, 8));
    items.push_back(DlgEditText(PCUHCU_IDC_DEVICE_TYPE, 90, 136, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    return dlgtemplate_standard(PCUHCU_CREATE_CONTROLLER_DIALOG, "Create Controller", 306, 158, items,
                                DlgButtonRow{250, 6, 18, false});
}

PlatDialog createControlUnitTemplate()
{
    return dlgtemplate_standard(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, "Create Control Unit", 306, 102,
                                commonItems(6, false), DlgButtonRow{250, 6, 18, false});
}

PlatDialog editControlUnitTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Segment:", -1, 6, 6, 80, 8),
        DlgLText("", PCUHCU_IDC_SEGMENT, 90, 6, 152, 8),
    };
    // Starting the common rows at 20 leaves room for the segment line above them. The loop moves
    // the items out of a temporary vector that lives until the loop ends.
    for (PlatDialogItem& item : commonItems(20, false))
        items.push_back(std::move(item));
    return dlgtemplate_standard(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, "Edit Control Unit", 306, 116, items,
                                DlgButtonRow{250, 6, 18, false});
}

} // namespace

void cudialog_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, createControllerTemplate());
    plat_registerDialog(module, createControlUnitTemplate());
    plat_registerDialog(module, editControlUnitTemplate());
}

int32_t pcuhcu_createControlUnit(HWND owner, tagSEGMENT* segment, tagCONTROLLER* controller, tagSUBSYSTEM* subsystem)
{
    // A null controller is allowed and asks for a new one together with its first control unit;
    // only a given one is checked.
    if (controller != nullptr)
        RECORD_CHECK(controller, TYPE_CONTROLLER);
    CuParams p;
    p.segment = segment;
    p.controller = controller;
    // A given subsystem is used as it is; otherwise the controller's own is filled in. With
    // neither, it stays null and goes on to HCu_addToSubsystem that way.
    p.subsystem = subsystem != nullptr || controller == nullptr ? subsystem : controller->lpSubsystem;
    p.create = true;
    return runControlUnitDialog(owner, p);
}

// Returns 1 when something was changed and 0 otherwise. Callers that must tell an unchanged OK
// from a Cancel pass cancelled, which may be null: an unchanged OK gives result 0 with *cancelled
// 0, a Cancel gives 0 with 1.
int32_t pcuhcu_editControlUnit(HWND owner, tagHCU* hcu, tagSEGMENT* segment, tagCONTROLLER* controller,
                               tagSUBSYSTEM* subsystem, int32_t* cancelled)
{
    // The control unit is required here, as the edit template reads its number, SSID and serial
    // number without a null test.
    RECORD_CHECK(hcu, TYPE_HCU);
    CuParams p;
    p.hcu = hcu;
    p.segment = segment;
    p.controller = controller;
    p.subsystem = subsystem;
    const int32_t result = runControlUnitDialog(owner, p);
    if (cancelled != nullptr)
        *cancelled = p.cancelled ? 1 : 0;
    return result;
}
