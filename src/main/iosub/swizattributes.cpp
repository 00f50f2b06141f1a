// The attributes page: a subsystem type of the description files or an
// existing controller as the model, and the attributes the later pages and
// the save depend on; Next builds or loads the model from them.
#include <algorithm>
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/ctrlsensed.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/pcuquery.h"
#include "main/iosub/iodisplayclass.h"
#include "main/iosub/subsystempages.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"

namespace swattr {
namespace {

// chosenText fills the placeholders by position: name, controller count, device type, display
// class. A change here has to keep that order and the one integer among the strings.
constexpr char kChosenFormat[] = "%s (Controllers: %d; Device Type=%s; Display Class=%s)";
constexpr char kNoneChosen[] = "(none)";
constexpr char kUndefinedClass[] = "(undefined)";
constexpr char kPrefixWithDot[] = "controller label must not contain \".\"";
constexpr char kVerifyCaption[] = "Verification";
constexpr char kVerifyText[] =
    "Verification of new Control Unit numbers will take  some time... Press OK to start the validation.";
constexpr char kValidating[] = "...validating Control Unit numbers. ";
// Start value of the search in lowestHostCuNumber and therefore its answer for a controller
// without control units.
constexpr uint32_t NO_CU = 0xFFFE;
// Reads as proper hexadecimal but is refused as a starting number, so checkCuStart tests for it
// apart from text that is not hexadecimal.
constexpr uint32_t CU_REFUSED = 0xFFFF;
constexpr int PREFIX_CHARS = 12;

// For name X, count 1, device type Y and class All the line reads "X (Controllers: 1; Device
// Type=Y; Display Class=All)". snprintf cuts a longer result to 255 characters and still
// terminates it, so long names lose their tail but do not overrun the buffer.
std::string chosenText(const std::string& name, int count, const std::string& deviceType, const std::string& cls)
{
    char text[256];
    std::snprintf(text, sizeof text, kChosenFormat, name.c_str(), count, deviceType.c_str(), cls.c_str());
    return text;
}

// Controllers a subsystem can be modelled on: no serial CTC or
// coupling-facility linkage and no CTC or coupling-facility container.
bool offeredAsModel(const tagCONTROLLER* controller)
{
    // One match among the four tests is enough to keep a controller out of the list.
    return !controller_isPhysicalSCTC(controller) && !controller_isCFContainer(controller) &&
           !controller_isPhysicalCF(controller) && !controller_isSCTCContainer(controller);
}

// Takes the control units the host holds for the controller and keeps the smallest number. Units
// 1210, 1200 and 1208 give 1200; an empty set gives NO_CU.
uint32_t lowestHostCuNumber(const tagCONTROLLER* controller)
{
    OclTemplate<tagHCU> units(8);
    controller_HCuSet(controller, units.getOclRef());
    uint32_t lowest = NO_CU;
    for (const tagHCU* unit : units.toVector())
        lowest = std::min(lowest, unit->ulCuNumber);
    return lowest;
}

} // namespace
} // namespace swattr

using namespace swattr;

// Has to run before the dialog is initialised, because onInitDialog picks its mode from
// fromDescriptionFile and the context set here.
void SubsystemWizardPage2::setRunContext(SubsystemWizardContext* context, SubsystemWizardMode mode,
                                         tagCONTROLLER* controller)
{
    setContext(context);
    context->mode = mode;
    // Create starts from the description files and gets no source controller here. Each other mode
    // starts from the controller passed in, which fillControllerList later looks for and selects.
    if (mode == SubsystemWizardMode::Create) {
        context->fromDescriptionFile = true;
        context->createFlag = true;
    } else {
        context->sourceController = controller;
        context->fromDescriptionFile = false;
        context->createFlag = false;
    }
}

void SubsystemWizardPage2::showMessage(const std::string& text)
{
    SetDlgItemText(hwnd, SWATTR_IDC_MESSAGE, text.c_str());
}

// In a standalone run this shows an error and leaves the buttons untouched. Otherwise a
// description-file model may go on at once, while a controller model needs a chosen row first.
void SubsystemWizardPage2::enableNext()
{
    if (getRunningStandalone()) {
        gen_messageError(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE));
        return;
    }
    if (context_->fromDescriptionFile || rowChosen_)
        setButtons(context_->createFlag, true);
}

void SubsystemWizardPage2::disableNext()
{
    setButtons(context_->createFlag, false);
}

BOOL SubsystemWizardPage2::onInitDialog(HWND focusControl)
{
    // -1 stands for no row; chosenRow_ is what the user picked and builtRow_ the row the model was
    // last made from in onWizNext.
    chosenRow_ = -1;
    builtRow_ = -1;
    // The control-unit page rebuilds itself on activation when it finds 2 here, so each change
    // that affects the model sets this value again.
    context_->changeMarker = 2;
    // The fields start out valid because an untouched or empty one is accepted; updateNext turns
    // Next off as soon as one of the four flags is false.
    validSsid_ = validPrefix_ = validCuStart_ = validDeviceStart_ = true;
    // The flag comes from setRunContext and decides which set of controls is visible first.
    if (context_->fromDescriptionFile) {
        descriptionFileMode();
        context_->sourceController = nullptr;
    } else {
        controllerMode();
    }
    // An Edit works on something that exists and starts as Changed; the other modes start as New.
    context_->subsystem.setState(isEdit() ? ObjectState::Changed : ObjectState::New);
    return SubsystemPage::onInitDialog(focusControl);
}

LRESULT SubsystemWizardPage2::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    // Sets the button directly instead of through enableNext, which would raise the standalone
    // error box merely because the page was shown.
    setButtons(context_->createFlag, rowChosen_ && !getRunningStandalone());
    showMessage("");
    return result;
}

// Switches the controls to a model from the description files: the number, serial and SSID fields
// give way to the label prefix, and the list is refilled with subsystem types. It ends with
// nothing chosen and Next disabled.
void SubsystemWizardPage2::descriptionFileMode()
{
    context_->fromDescriptionFile = true;
    CheckDlgButton(hwnd, SWATTR_IDC_FROM_FILE, BST_CHECKED);
    CheckDlgButton(hwnd, SWATTR_IDC_FROM_CONTROLLER, BST_UNCHECKED);
    // Without a source controller checkCuStart computes no offset and checkDeviceStart takes the
    // typed number as it is.
    context_->sourceController = nullptr;
    for (int id :
         {SWATTR_IDC_CU_LABEL, SWATTR_IDC_CU_START, SWATTR_IDC_DEVICE_LABEL, SWATTR_IDC_DEVICE_START, SWATTR_IDC_SERIAL,
          SWATTR_IDC_SSID, SWATTR_IDC_ALL_CUS_LABEL, SWATTR_IDC_SERIAL_LABEL, SWATTR_IDC_SSID_LABEL})
        gen_hideControl(hwnd, id);
    for (int id : {SWATTR_IDC_PREFIX_DEFAULT, SWATTR_IDC_PREFIX_SPECIFY, SWATTR_IDC_PREFIX})
        gen_showControl(hwnd, id);
    // The prefix starts as the default, so its edit field is read-only until the user clicks
    // "specify".
    useDefaultPrefix_ = true;
    CheckDlgButton(hwnd, SWATTR_IDC_PREFIX_DEFAULT, BST_CHECKED);
    CheckDlgButton(hwnd, SWATTR_IDC_PREFIX_SPECIFY, BST_UNCHECKED);
    SendDlgItemMessage(hwnd, SWATTR_IDC_PREFIX, EM_LIMITTEXT, PREFIX_CHARS, 0);
    SendDlgItemMessage(hwnd, SWATTR_IDC_PREFIX, EM_SETREADONLY, TRUE, 0);
    SetDlgItemText(hwnd, SWATTR_IDC_TYPE_GROUP, "Type");
    SetDlgItemText(hwnd, SWATTR_IDC_LIST_LABEL, "Select subsystem type:");
    SetDlgItemText(hwnd, SWATTR_IDC_CHOSEN_LABEL, "Selected subsystem type:");
    SetDlgItemText(hwnd, SWATTR_IDC_ATTRIBUTES_GROUP, "Attributes");
    SetDlgItemText(hwnd, SWATTR_IDC_PREFIX_LABEL, "Label Prefix");
    SetDlgItemText(hwnd, SWATTR_IDC_PREFIX_DEFAULT, "use default");
    SetDlgItemText(hwnd, SWATTR_IDC_PREFIX_SPECIFY, "specify");
    SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_RESETCONTENT, 0, 0);
    IOSubsystem& subsystem = context_->subsystem;
    // The row count doubles as the upper bound in chooseRow. A list row is used directly as the
    // index of a type, so the list has to keep the order in which the names are added.
    rowCount_ = subsystem.subsystemTypes();
    for (int32_t i = 0; i < rowCount_; ++i) {
        const tagSUBSYSTYPE* type = subsystem.selectSubsystemType(i);
        SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type->szName));
    }
    // The loop above went through selectSubsystemType for each row to get its name; resetting the
    // type leaves none in force until chooseType picks one.
    subsystem.setSubsystemType(nullptr);
    SetDlgItemText(hwnd, SWATTR_IDC_CHOSEN, kNoneChosen);
    showMessage("");
    disableNext();
}

// Switches the controls to an existing controller as the model. Edit pins the list to the one
// controller being edited and hides the choice of model; the other modes list the controllers
// offeredAsModel lets through.
void SubsystemWizardPage2::controllerMode()
{
    context_->fromDescriptionFile = false;
    // A row number from the type list means nothing in the controller list, so the old choice is
    // dropped before the refill.
    chosenRow_ = -1;
    CheckDlgButton(hwnd, SWATTR_IDC_FROM_FILE, BST_UNCHECKED);
    CheckDlgButton(hwnd, SWATTR_IDC_FROM_CONTROLLER, BST_CHECKED);
    useDefaultPrefix_ = false;
    if (isEdit())
        for (int id : {SWATTR_IDC_MODEL_LABEL, SWATTR_IDC_FROM_FILE, SWATTR_IDC_FROM_CONTROLLER})
            gen_hideControl(hwnd, id);
    for (int id : {SWATTR_IDC_PREFIX_DEFAULT, SWATTR_IDC_PREFIX_SPECIFY, SWATTR_IDC_PREFIX})
        gen_hideControl(hwnd, id);
    for (int id :
         {SWATTR_IDC_CU_LABEL, SWATTR_IDC_CU_START, SWATTR_IDC_DEVICE_LABEL, SWATTR_IDC_DEVICE_START, SWATTR_IDC_SERIAL,
          SWATTR_IDC_SSID, SWATTR_IDC_ALL_CUS_LABEL, SWATTR_IDC_SERIAL_LABEL, SWATTR_IDC_SSID_LABEL})
        gen_showControl(hwnd, id);
    SendDlgItemMessage(hwnd, SWATTR_IDC_CU_START, EM_LIMITTEXT, SUBSYSWIZ_NUMBER_CHARS, 0);
    SendDlgItemMessage(hwnd, SWATTR_IDC_DEVICE_START, EM_LIMITTEXT, SUBSYSWIZ_NUMBER_CHARS, 0);
    SendDlgItemMessage(hwnd, SWATTR_IDC_SERIAL, EM_LIMITTEXT, SUBSYSWIZ_SERIAL_CHARS, 0);
    SendDlgItemMessage(hwnd, SWATTR_IDC_SSID, EM_LIMITTEXT, SUBSYSWIZ_NUMBER_CHARS, 0);
    SetDlgItemText(hwnd, SWATTR_IDC_TYPE_GROUP, "Controller");
    SetDlgItemText(hwnd, SWATTR_IDC_LIST_LABEL, "Select controller:");
    SetDlgItemText(hwnd, SWATTR_IDC_CHOSEN_LABEL, "Selected controller:");
    SetDlgItemText(hwnd, SWATTR_IDC_PREFIX_LABEL, "");
    SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_RESETCONTENT, 0, 0);
    controllers_.clear();
    rowCount_ = 0;
    // The start fields need their text before fillControllerList below, since choosing a row there
    // runs checkCuStart and checkDeviceStart, which read these fields.
    setField(SWATTR_IDC_CU_START, "0000");
    setField(SWATTR_IDC_DEVICE_START, "0000");
    if (isEdit()) {
        // A controller the wizard cannot represent leaves the page without
        // a row: the user can only cancel.
        if (!context_->checkControllerTopology())
            return;
        // Both lowest numbers are computed before the list is filled, because chooseController
        // shows the values kept in the context for an Edit.
        setField(SWATTR_IDC_CU_START, hex4(static_cast<uint32_t>(context_->computeLowestCuNumber())));
        setField(SWATTR_IDC_DEVICE_START, hex4(static_cast<uint32_t>(context_->computeLowestDeviceNumber())));
    }
    // An Edit starts with the controller's own serial number; a new subsystem must not inherit the
    // one of its model, so it starts empty.
    context_->serialNumber = isEdit() ? ioField(context_->sourceController->szSerial) : "";
    context_->ssid.clear();
    setField(SWATTR_IDC_SERIAL, context_->serialNumber);
    setField(SWATTR_IDC_SSID, "");
    // May choose a row by itself when the context already names a source controller, as it does
    // for Edit.
    fillControllerList();
    // A controller model stands for exactly one controller, so "1" is the single entry of the
    // count list.
    SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1"));
    SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_SETCURSEL, 0, 0);
    // Removes the controller label that choosing a row may have written to the message line.
    showMessage("");
    if (isEdit())
        rowChosen_ = true;
}

// Fills controllers_ and the list box in step, so that a list row is also the index into
// controllers_. The source controller, if it is among them, is selected and chosen.
void SubsystemWizardPage2::fillControllerList()
{
    if (isEdit()) {
        controllers_ = {context_->sourceController};
    } else {
        OclTemplate<tagCONTROLLER> all(64);
        pcu_controllerAllSet(all.getOclRef());
        for (tagCONTROLLER* controller : all.toVector())
            if (offeredAsModel(controller))
                controllers_.push_back(controller);
    }
    rowCount_ = static_cast<int32_t>(controllers_.size());
    // Stays -1 when no source controller is set or it was filtered out; then no row is chosen and
    // the user has to pick one.
    int32_t chosen = -1;
    for (int32_t i = 0; i < rowCount_; ++i) {
        SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(controllers_[static_cast<size_t>(i)]->szName));
        // The second test keeps the first match should the same controller occur twice.
        if (controllers_[static_cast<size_t>(i)] == context_->sourceController && chosen < 0)
            chosen = i;
    }
    if (chosen >= 0) {
        SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        // Setting the selection by message sends no LBN_SELCHANGE, so the row has to be chosen by
        // an explicit call.
        chooseRow(chosen);
    }
}

// Common entry for a click in the list and for the selection made by fillControllerList. The range
// test also drops the -1 that LB_GETCURSEL returns when nothing is selected.
void SubsystemWizardPage2::chooseRow(int32_t row)
{
    if (row < 0 || row >= rowCount_)
        return;
    chosenRow_ = row;
    if (context_->fromDescriptionFile)
        chooseType(row);
    else
        chooseController(row);
}

// Makes the type the model and derives the display class, the possible controller counts and the
// default prefix from it. The subsystem itself is built later, in onWizNext.
void SubsystemWizardPage2::chooseType(int32_t row)
{
    rowChosen_ = true;
    IOSubsystem& subsystem = context_->subsystem;
    const tagSUBSYSTYPE* type = subsystem.selectSubsystemType(row);
    controllerCount_ = 1;
    // The type carries a class code; one the table lacks shows as "All".
    const int32_t index = ioDisplayClass_indexOfCode(type->wClass);
    displayClassIndex_ = index >= 0 ? index : IODISPLAYCLASS_ALL;
    displayClassName_ = ioDisplayClass_at(displayClassIndex_).name;
    SetDlgItemText(hwnd, SWATTR_IDC_CHOSEN,
                   chosenText(type->szName, 1, ioField(type->szDevType), displayClassName_).c_str());
    // A type that states zero or fewer controllers still offers one, and one that states too many
    // is held to IOSUBSYSTEM_MAX_CONTROLLERS.
    const int32_t most = std::clamp<int32_t>(type->lCtrlCount, 1, IOSUBSYSTEM_MAX_CONTROLLERS);
    SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_RESETCONTENT, 0, 0);
    // The entries run from 1 without gaps, so entry n sits at index n - 1; the selection below and
    // the count handler in onCommand rely on this.
    for (int32_t n = 1; n <= most; ++n)
        SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    // Kept within the entries just added: a default of 6 where the list ends at 4 becomes 4 and
    // selects index 3, a default of 0 becomes 1.
    defaultControllerCount_ = std::clamp<int32_t>(type->lDefaultCtrls, 1, most);
    controllerCount_ = defaultControllerCount_;
    SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_SETCURSEL, static_cast<WPARAM>(controllerCount_ - 1), 0);
    // The device type serves as the prefix unless the user specifies one; onWizNext copies it into
    // specifiedPrefix_.
    defaultPrefix_ = ioField(type->szDevType);
    showMessage("(" + defaultPrefix_ + ")");
    enableNext();
}

// Takes over the controller's class, label, serial number and device type, then works out the
// number offsets against it.
void SubsystemWizardPage2::chooseController(int32_t row)
{
    rowChosen_ = true;
    tagCONTROLLER* controller = controllers_[static_cast<size_t>(row)];
    // Has to be set before the two checks below, which measure the typed start numbers against
    // this controller.
    context_->sourceController = controller;
    displayClassIndex_ = ioDisplayClass_indexOfCode(controller->wClass);
    controllerClassName_ = displayClassIndex_ >= 0 ? ioDisplayClass_at(displayClassIndex_).name : kUndefinedClass;
    // The index may be negative for a class the table lacks. It is passed on unchanged, and the
    // control-unit page turns it into "All" for its lists.
    context_->subsystem.setDisplayClassIndex(displayClassIndex_);
    controllerCount_ = 1;
    controllerLabel_ = ioField(controller->szName);
    controllerSerial_ = ioField(controller->szSerial);
    const char* deviceType = controller_getDefaultDeviceType(controller);
    // A std::string must not be built from a null pointer, so a controller without a default
    // device type gets an empty text.
    controllerDeviceType_ = deviceType != nullptr ? deviceType : "";
    SetDlgItemText(hwnd, SWATTR_IDC_CHOSEN,
                   chosenText(controllerLabel_, 1, controllerDeviceType_, controllerClassName_).c_str());
    if (isEdit()) {
        setField(SWATTR_IDC_SERIAL, controllerSerial_);
        setField(SWATTR_IDC_CU_START, hex4(static_cast<uint32_t>(context_->lowestCuNumber)));
        setField(SWATTR_IDC_DEVICE_START, hex4(static_cast<uint32_t>(context_->lowestDeviceNumber)));
    }
    specifiedPrefix_ = controllerLabel_;
    showMessage("(" + controllerLabel_ + ")");
    // Run here as well as on typing, because the offsets depend on the controller and not just on
    // the fields. A new row with the same start number gives a different offset.
    validCuStart_ = checkCuStart();
    validDeviceStart_ = checkDeviceStart();
    enableNext();
}

// Reads the prefix and refuses one with a dot. The refused text is already in specifiedPrefix_ by
// then; the false result, kept in validPrefix_, is what makes updateNext disable Next.
bool SubsystemWizardPage2::checkPrefix()
{
    context_->changeMarker = 2;
    specifiedPrefix_ = fieldText(SWATTR_IDC_PREFIX, PREFIX_CHARS + 1);
    if (specifiedPrefix_.find('.') == std::string::npos)
        return true;
    gen_messageError(kPrefixWithDot);
    // Selects the whole text so that the next keystroke replaces it.
    SendDlgItemMessage(hwnd, SWATTR_IDC_PREFIX, EM_SETSEL, 0, -1);
    return false;
}

// Validates the starting control unit number and turns it into an offset from the controller's
// lowest number. An empty field or a single blank counts as valid and leaves the offset as it was.
bool SubsystemWizardPage2::checkCuStart()
{
    const std::string text = fieldText(SWATTR_IDC_CU_START, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return true;
    if (text == " ") {
        setField(SWATTR_IDC_CU_START, "");
        return true;
    }
    const uint32_t value = aToUnsignedLong(text.c_str());
    // Tested before the general check for bad text because the user gets a different message: the
    // number counts as in use, not as badly typed.
    if (value == CU_REFUSED) {
        subsystemWizard_showCuNumberInUse(CU_REFUSED, hwnd);
        return false;
    }
    if (value == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWATTR_IDC_CU_START);
        return false;
    }
    // The subtraction is unsigned and the cast restores the sign. With 1200 as the lowest number,
    // typing 1300 gives 0x100, and typing 1100 wraps to 0xFFFFFF00, which is -0x100.
    if (tagCONTROLLER* source = context_->sourceController)
        context_->cuNumberOffset = static_cast<int32_t>(value - lowestHostCuNumber(source));
    return true;
}

// The device counterpart of checkCuStart. What the offset is measured from depends on the mode:
// the lowest number in the context for Edit, a freshly computed one for Copy, and zero otherwise.
bool SubsystemWizardPage2::checkDeviceStart()
{
    const std::string text = fieldText(SWATTR_IDC_DEVICE_START, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return true;
    if (text == " ") {
        setField(SWATTR_IDC_DEVICE_START, "");
        return true;
    }
    const uint32_t value = aToUnsignedLong(text.c_str());
    if (value == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWATTR_IDC_DEVICE_START);
        return false;
    }
    // Stands for a Create, where the typed number itself is the offset and "0000" means no shift.
    context_->deviceNumberOffset = static_cast<int32_t>(value);
    if (context_->sourceController == nullptr)
        return true;
    if (isEdit()) {
        // With 1800 as the lowest number, typing 2000 gives an offset of 0x800.
        context_->deviceNumberOffset = static_cast<int32_t>(value) - context_->lowestDeviceNumber;
    } else if (isCopy()) {
        // The lowest of the controller's own strings, whatever an Edit
        // would have kept.
        const int32_t kept = context_->lowestDeviceNumber;
        // computeLowestDeviceNumber overwrites lowestDeviceNumber in the context, hence the value
        // saved before and put back after it.
        context_->deviceNumberOffset = static_cast<int32_t>(value) - context_->computeLowestDeviceNumber();
        context_->lowestDeviceNumber = kept;
    }
    return true;
}

// Stores a hexadecimal or empty SSID in the context. Bad text leaves the stored one unchanged and
// clears validSsid_, which blocks Next through updateNext.
void SubsystemWizardPage2::checkSsid()
{
    validSsid_ = true;
    const std::string text = fieldText(SWATTR_IDC_SSID, SUBSYSWIZ_NUMBER_CHARS);
    if (text == " ") {
        setField(SWATTR_IDC_SSID, "");
        context_->ssid.clear();
        return;
    }
    if (!text.empty() && aToUnsignedLong(text.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWATTR_IDC_SSID);
        validSsid_ = false;
        return;
    }
    context_->ssid = text;
}

// Checks the edited field and each one after it in the chain, then settles Next once. A change of
// the device start also rereads serial number and SSID but leaves the control unit start alone; an
// id outside the chain reaches just updateNext.
void SubsystemWizardPage2::editChain(int id)
{
    constexpr int chain[] = {SWATTR_IDC_PREFIX, SWATTR_IDC_CU_START, SWATTR_IDC_DEVICE_START, SWATTR_IDC_SERIAL,
                             SWATTR_IDC_SSID};
    const int* from = std::find(std::begin(chain), std::end(chain), id);
    for (const int* step = from; step != std::end(chain); ++step) {
        switch (*step) {
        case SWATTR_IDC_PREFIX:
            validPrefix_ = checkPrefix();
            break;
        case SWATTR_IDC_CU_START:
            validCuStart_ = checkCuStart();
            // Provisional: updateNext after the loop disables the button again if one of the
            // fields is invalid.
            if (context_->sourceController != nullptr)
                enableNext();
            break;
        case SWATTR_IDC_DEVICE_START:
            validDeviceStart_ = checkDeviceStart();
            break;
        case SWATTR_IDC_SERIAL:
            context_->serialNumber = fieldText(SWATTR_IDC_SERIAL, SUBSYSWIZ_SERIAL_CHARS);
            break;
        // What remains here is the SSID, the last entry of the chain.
        default:
            checkSsid();
            break;
        }
    }
    updateNext();
}

// One invalid field is enough to disable Next. If all are valid but no row is chosen outside an
// Edit, the button keeps its state.
void SubsystemWizardPage2::updateNext()
{
    if (!validSsid_ || !validPrefix_ || !validCuStart_ || !validDeviceStart_)
        disableNext();
    else if (rowChosen_ || isEdit())
        enableNext();
}

LRESULT SubsystemWizardPage2::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case SWATTR_IDC_FROM_FILE:
        // Clicking the choice already in force does nothing, so a chosen row and typed values
        // survive it.
        if (notificationCode == BN_CLICKED && !context_->fromDescriptionFile) {
            rowChosen_ = false;
            descriptionFileMode();
        }
        return 1;
    case SWATTR_IDC_FROM_CONTROLLER:
        if (notificationCode == BN_CLICKED && context_->fromDescriptionFile) {
            // Cleared before controllerMode fills the list, or the list would select a controller
            // left from earlier.
            context_->sourceController = nullptr;
            rowChosen_ = false;
            controllerMode();
            disableNext();
        }
        return 1;
    case SWATTR_IDC_LIST:
        if (notificationCode == LBN_SELCHANGE) {
            // The single row of an Edit cannot be exchanged, so a click is noted as a change and
            // nothing is chosen anew.
            if (isEdit()) {
                context_->changeMarker = 2;
                return 1;
            }
            chooseRow(static_cast<int32_t>(SendDlgItemMessage(hwnd, SWATTR_IDC_LIST, LB_GETCURSEL, 0, 0)));
        }
        return 1;
    case SWATTR_IDC_COUNT:
        if (notificationCode == CBN_SELCHANGE) {
            // The count list starts at 1, so index 0 is one controller and index 3 is four.
            controllerCount_ = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWATTR_IDC_COUNT, CB_GETCURSEL, 0, 0)) + 1;
            context_->changeMarker = 2;
        }
        return 1;
    case SWATTR_IDC_PREFIX_DEFAULT:
        if (notificationCode == BN_CLICKED) {
            useDefaultPrefix_ = true;
            EnableWindow(GetDlgItem(hwnd, SWATTR_IDC_PREFIX), FALSE);
            SendDlgItemMessage(hwnd, SWATTR_IDC_PREFIX, EM_SETREADONLY, TRUE, 0);
            CheckDlgButton(hwnd, SWATTR_IDC_PREFIX_SPECIFY, BST_UNCHECKED);
            // The model buttons are set again from the flag, so that a click on a prefix button
            // leaves them showing the model in force.
            CheckDlgButton(hwnd, SWATTR_IDC_FROM_FILE, context_->fromDescriptionFile ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(hwnd, SWATTR_IDC_FROM_CONTROLLER,
                           context_->fromDescriptionFile ? BST_UNCHECKED : BST_CHECKED);
            context_->cuNumberOffset = 0;
            context_->changeMarker = 2;
        }
        return 1;
    case SWATTR_IDC_PREFIX_SPECIFY:
        if (notificationCode == BN_CLICKED) {
            EnableWindow(GetDlgItem(hwnd, SWATTR_IDC_PREFIX), TRUE);
            SendDlgItemMessage(hwnd, SWATTR_IDC_PREFIX, EM_SETREADONLY, FALSE, 0);
            useDefaultPrefix_ = false;
            CheckDlgButton(hwnd, SWATTR_IDC_PREFIX_DEFAULT, BST_UNCHECKED);
            // Takes over what the field already holds, since no EN_CHANGE comes unless the user
            // types.
            specifiedPrefix_ = fieldText(SWATTR_IDC_PREFIX, PREFIX_CHARS + 1);
            CheckDlgButton(hwnd, SWATTR_IDC_FROM_FILE, context_->fromDescriptionFile ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(hwnd, SWATTR_IDC_FROM_CONTROLLER,
                           context_->fromDescriptionFile ? BST_UNCHECKED : BST_CHECKED);
            context_->changeMarker = 2;
        }
        return 1;
    case SWATTR_IDC_PREFIX:
    case SWATTR_IDC_CU_START:
    case SWATTR_IDC_DEVICE_START:
    case SWATTR_IDC_SERIAL:
    case SWATTR_IDC_SSID:
        // filling_ marks text written by the program, which must not be checked as if the user had
        // typed it.
        if (notificationCode == EN_CHANGE && !filling_)
            editChain(id);
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

// Turns the choices on the page into the model the later pages work on: built from the type, or
// loaded from the controller together with its device strings.
LRESULT SubsystemWizardPage2::onWizNext(PSHNOTIFY*)
{
    // A shift of the control unit numbers is announced to the user first, because the check may
    // take a while.
    if (!context_->fromDescriptionFile && context_->cuNumberOffset != 0) {
        MessageBox(hwnd, kVerifyText, kVerifyCaption, MB_OK);
        showMessage(kValidating);
        validCuStart_ = checkCuStart();
    }
    validDeviceStart_ = checkDeviceStart();
    context_->changeMarker = 2;
    IOSubsystem& subsystem = context_->subsystem;
    subsystem.setControllerCount(controllerCount_);
    // Without a chosen row there is nothing to build from. An Edit passes on rowChosen_ alone.
    if (chosenRow_ < 0 && !(isEdit() && rowChosen_))
        return 0;
    if (context_->fromDescriptionFile) {
        // The prefix is settled here and not when the type is chosen, so that the last click on
        // "use default" or "specify" counts.
        if (useDefaultPrefix_)
            specifiedPrefix_ = defaultPrefix_;
        subsystem.setLabelPrefix(specifiedPrefix_);
        subsystem.setDisplayClassName(displayClassName_);
        subsystem.setDisplayClassIndex(displayClassIndex_);
        subsystem.buildFromType(chosenRow_);
    } else {
        subsystem.setDisplayClassName(controllerClassName_);
        // A new subsystem is New whatever its model was. An Edit is marked Changed for a different
        // serial number or a given SSID, and otherwise keeps the state it has.
        if (!isEdit())
            subsystem.setState(ObjectState::New);
        else if (context_->serialNumber != controllerSerial_ || !context_->ssid.empty())
            subsystem.setState(ObjectState::Changed);
        subsystem.loadFromController(context_->subsystemRead(controllerClassName_));
        // Reads the strings from the subsystem's first controller, so it has to follow the load.
        fillStringList();
    }
    builtRow_ = chosenRow_;
    return 0;
}

// Each string of the controller once, ascending by starting number; an
// Edit takes them from their control units, the others from the segments.
void SubsystemWizardPage2::fillStringList()
{
    std::vector<IOString>& strings = context_->strings;
    strings.clear();
    context_->removedStrings.clear();
    // A shift of the device numbers touches each string alike, so one state serves for all of
    // them.
    const ObjectState state = context_->deviceNumberOffset != 0 ? ObjectState::Changed : ObjectState::Unchanged;
    // The string takes the place of its copy from the segment, or a sorted
    // one of its own.
    const auto replace = [&](IOString string) {
        // Set before the comparison and the copy, so that the entry in the list carries the new
        // state whether it replaces another or is inserted.
        string.setState(state);
        const auto found = std::find_if(strings.begin(), strings.end(),
                                        [&](const IOString& s) { return subsystemWizard_sameString(s, string); });
        if (found != strings.end())
            *found = string;
        else
            ioString_addOrdered(strings, string, false);
    };
    // A model taken from a controller has one controller, so the first one holds all the segments
    // of interest.
    IOController& controller = context_->subsystem.controllerAt(0);
    for (int32_t i = 0; i < controller.segmentCount(); ++i) {
        const IOSegment& segment = controller.segmentAt(i);
        // First adds the segment's strings; the passes below then put versions with the right
        // state in their place.
        for (int32_t s = 0; s < segment.getStringCount(); ++s)
            ioString_addOrdered(strings, segment.stringAt(s), false);
        if (isEdit()) {
            IOSegment& units = controller.segmentAt(i);
            for (int32_t u = 0; u < units.getControlUnitCount(); ++u) {
                const IOControlUnit& unit = units.controlUnitAt(u);
                // A string attached to several control units still ends up as one entry, since
                // each further copy replaces the one before.
                for (int32_t s = 0; s < unit.getStringCount(); ++s)
                    replace(unit.stringAt(s));
            }
        } else {
            for (int32_t s = 0; s < segment.getStringCount(); ++s)
                replace(segment.stringAt(s));
        }
    }
}
