// The Finish page: each showing saves the whole model into the configuration
// in a unit of work of its own and reports it as the NLT validation, then
// lists what the subsystem contains; Finish ends the unit (a Copy leaves the
// source controller's serial alone), Back and Cancel back it out.
#include <algorithm>
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hcuupd.h"
#include "di/msgsave.h"
#include "main/iosub/subsystempages.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/pstring.h"

namespace swfin {

constexpr char kSuccess[] = "NLT validation SUCCESSFUL. Press <FINISH> to create Subsystem.";
constexpr char kFailure[] = "NLT validation FAILED. Pressing <FINISH> will ignore Subsystem definitions.";
// The strings listed in the long form; those after them take a line each.
constexpr int32_t LONG_FORM_STRINGS = 65;

// The format must hold exactly one %s here and one %d in the overload below; the type of the value
// picks the overload, so format and value have to be changed together.
void append(std::string& text, const char* format, const std::string& value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value.c_str());
    text += line;
}

void append(std::string& text, const char* format, int32_t value)
{
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    text += line;
}

} // namespace swfin

LRESULT SubsystemWizardPage8::onSetActive(PSHNOTIFY* notification)
{
    context_->changeMarker = 8;
    // Both flags describe a single showing of the page and are reset before verify sets them anew.
    validated_ = false;
    workOpen_ = false;
    SendDlgItemMessage(hwnd, SWFIN_IDC_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
                       FALSE);
    SetDlgItemText(hwnd, SWFIN_IDC_MESSAGE1, "");
    SetDlgItemText(hwnd, SWFIN_IDC_MESSAGE2, "");
    // Grows with the subsystem: no summary is cut.
    std::string text;
    verify(text);
    // The summary comes after the save and the message box. The text control is therefore filled
    // twice: verify shows the result alone, then the full text replaces it.
    text += summary();
    SetDlgItemText(hwnd, SWFIN_IDC_TEXT, text.c_str());
    InvalidateRect(GetDlgItem(hwnd, SWFIN_IDC_TEXT), nullptr, TRUE);
    return SubsystemPage::onSetActive(notification);
}

// Validates by really saving the model. The unit of work is left open on success and on failure
// alike, so Back, Cancel or Finish must close it.
void SubsystemWizardPage8::verify(std::string& text)
{
    workOpen_ = true;
    uow_start(__FILE__, __LINE__);
    // Whatever is neither a Create nor an Edit is saved as a Copy.
    const int32_t kind = isCreate() ? IOSUBSYSTEM_SAVE_CREATE
                         : isEdit() ? IOSUBSYSTEM_SAVE_EDIT
                                    : IOSUBSYSTEM_SAVE_COPY;
    validated_ = context_->subsystem.save(hwnd, kind);
    text += "\r\n\r\nVerification:\r\n-------------\r\n";
    text += validated_ ? "NLT validation SUCCESSFUL." : "NLT validation FAILED.";
    const char* status = validated_ ? swfin::kSuccess : swfin::kFailure;
    SetDlgItemText(hwnd, SWFIN_IDC_STATUS, status);
    // Set before the message box, which blocks until it is closed, so that the result can already
    // be read behind it.
    SetDlgItemText(hwnd, SWFIN_IDC_TEXT, text.c_str());
    InvalidateRect(GetDlgItem(hwnd, SWFIN_IDC_TEXT), nullptr, TRUE);
    MessageBox(hwnd, status, validated_ ? "Verification successful" : "Verification failed", MB_OK);
}

std::string SubsystemWizardPage8::summary()
{
    IOSubsystem& subsystem = context_->subsystem;
    std::string text = "\r\n\r\nDefined Subsystem contains:\r\n---------------------------\r\n";
    swfin::append(text, "  Strings: %d\r\n", subsystem.stringCount());
    swfin::append(text, "  Controllers: %d\r\n", subsystem.controllerCount());
    text += "\r\nStrings:\r\n--------\r\n";
    for (int32_t s = 0; s < subsystem.stringCount(); ++s) {
        const IOString& string = subsystem.stringAt(s);
        const std::string type = subsystemWizard_typeModelText(string);
        // Indexes 0 to 64 take the long form; from the 66th string on, each gets one line with
        // tabs between its values.
        if (s < swfin::LONG_FORM_STRINGS) {
            swfin::append(text, "\r\n  Label:       %s\r\n", string.getLabel());
            swfin::append(text, "  Type:        %s\r\n", type);
            swfin::append(text, "  Description: %s\r\n", string.getDescription());
            swfin::append(text, "  Devices:     %d\r\n", string.getDeviceCount());
            swfin::append(text, "    Starting Number: %s\r\n", string.getStartingNumber());
        } else {
            text += "\r\n " + string.getLabel() + "\t" + type + "\t" + string.getDescription() + "\t" +
                    std::to_string(string.getDeviceCount()) + "\t" + string.getStartingNumber() + "\r\n";
        }
    }
    text += "\r\nControllers:\r\n------------\r\n";
    for (int32_t c = 0; c < subsystem.controllerCount(); ++c) {
        IOController& controller = subsystem.controllerAt(c);
        swfin::append(text, "\r\n  Label:         %s\r\n", controller.getLabel());
        swfin::append(text, "  Serial Number: %s\r\n", controller.getSerialNumber());
        swfin::append(text, "  Description:   %s\r\n", controller.getTypeName());
        swfin::append(text, "  Segments:      %d\r\n", controller.segmentCount());
        for (int32_t j = 0; j < controller.segmentCount(); ++j) {
            IOSegment& segment = controller.segmentAt(j);
            char line[64];
            std::snprintf(line, sizeof line, "    %d (Label: ", j + 1);
            // The name is added outside the small buffer, which then holds just the number and the
            // fixed words, so a long name is not shortened.
            text += line + segment.getName() + ")\r\n";
            swfin::append(text, "      Control Units: %d\r\n", segment.getControlUnitCount());
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
                const IOControlUnit& unit = segment.controlUnitAt(u);
                text += "        " + unit.getType() + "\t" + unit.getModel() + "\t" + unit.getNumber() + "\t" +
                        unit.getSsid() + "\t" + unit.getDescription() + "\r\n";
            }
        }
    }
    return text;
}

// May be called more than once: the flag lets the first call back the unit out and turns later
// ones into no-ops. A Cancel after Back therefore does not back out a second time.
void SubsystemWizardPage8::backOut()
{
    if (workOpen_)
        uow_backout();
    workOpen_ = false;
}

LRESULT SubsystemWizardPage8::onWizBack(PSHNOTIFY*)
{
    backOut();
    return 0;
}

LRESULT SubsystemWizardPage8::onReset(PSHNOTIFY*)
{
    backOut();
    return 0;
}

LRESULT SubsystemWizardPage8::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != SWFIN_IDC_SAVE || notificationCode != BN_CLICKED)
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    const auto length = GetWindowTextLength(GetDlgItem(hwnd, SWFIN_IDC_TEXT));
    // GetWindowTextLength does not count the closing null, but GetDlgItemText needs room for it. A
    // text of 10 characters is read into 11 and the resize below drops the extra one.
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    GetDlgItemText(hwnd, SWFIN_IDC_TEXT, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    // As shown: the text's own line ends, not translated again.
    SavedMessageListString list;
    list.saveText(hwnd, text.c_str());
    return 1;
}

// The serial and SSID updates run inside the unit opened by verify and before validated_ is looked
// at, so a failed validation backs them out together with the saved model. The return value is 0
// on every path, including the failed ones.
LRESULT SubsystemWizardPage8::onWizFinish(PSHNOTIFY*)
{
    IOSubsystem& subsystem = context_->subsystem;
    // A Copy's new controller took the serial and the SSID when it was
    // made; the source controller and its control units are not the Copy's
    // to change.
    if (isEdit() && context_->sourceController != nullptr && subsystem.controllerCount() > 0) {
        const std::string serial = subsystem.controllerAt(0).getSerialNumber();
        // The update is tried only when the serial differs. If it fails, the whole unit is backed
        // out and not just the serial.
        if (controller_hasSerialChanged(context_->sourceController, serial.c_str()) &&
            !controller_updateSerial(context_->sourceController, serial.c_str(), hwnd)) {
            backOut();
            return 0;
        }
    }
    // An empty SSID means there is nothing to pass on. Units that are new or have no host control
    // unit are skipped, the latter because there is no object to update.
    if (isEdit() && !context_->ssid.empty()) {
        const auto ssid = static_cast<int32_t>(aToUnsignedLong(context_->ssid.c_str()));
        for (const IOControlUnit& unit : context_->controlUnits)
            if (!unit.isNew() && unit.getHostControlUnit() != nullptr)
                HCu_updateSSID(unit.getHostControlUnit(), ssid, false);
    }
    if (!validated_) {
        backOut();
        return 0;
    }
    // Cleared before the work is completed, so that a later backOut cannot touch a unit that has
    // already ended.
    workOpen_ = false;
    if (isEdit()) {
        // The build mark is set while the unit is still open, ahead of uow_end.
        uow_markForBuild();
        uow_end(RingString(MSGID_CHANGES_OF_I_O_SUBSYSTEM));
    } else {
        subsystem.finishCreation(hwnd);
    }
    return 0;
}
