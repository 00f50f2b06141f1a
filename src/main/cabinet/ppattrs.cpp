// CONNECTOR_ATTRIBUTES: a patchport's or general box port's label, installed
// state and diagram band, for the first selected one or for all of them,
// each refusal restoring the control it was made on.
#include "main/cabinet/ppattrs.h"

#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/connpos.h"
#include "di/gen.h"
#include "di/panel.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

// Counts characters without the terminator. It limits typing in the edit field, sizes the buffer
// in onOK() and bounds the default label in defaultLabelFits(), so all three change together.
constexpr int32_t kLabelSize = 16;
constexpr int32_t kAccessKind = 1;
constexpr int32_t kConverterAboveNearDevice = 95;

// The CONNPOS_ values serve both as control ids of the radio buttons and as the entries of
// ppattrs_allowedPositions(), which is why ids and allowed positions are compared directly,
// without a mapping.
const int kPositionButtons[] = {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH,
                                CONNPOS_NEAR_DEVICE};

// The wording of either kind of container.
struct KindTexts {
    const char* caption;
    const char* label;
    const char* container;
    const char* labelGroup;
    const char* positionGroup;
    const char* explanation;
    const char* applyToAll;
};

// The template carries the cabinet wording; showTexts() writes one of these two sets over it
// whenever the dialog opens. A text changed in the template alone therefore never reaches the user
// if it also has a field here.
constexpr KindTexts kGeneralBoxTexts = {
    "Port Attributes",
    "Port:",
    "General Box:",
    "Port Label",
    "Port Position",
    "You can position this port on the diagram. Other ports will be re-positioned if necessary.  Positioning does "
    "not change the order in which ports are connected.",
    "A&pply these attributes to all selected ports",
};
constexpr KindTexts kCabinetTexts = {
    "Patchport Attributes",
    "Patchport:",
    "Cabinet:",
    "Patchport Label",
    "Patchport Position",
    "You can position this patchport on the diagram. Other patchports will be re-positioned if necessary.  "
    "Positioning does not change the order in which patchports are connected.",
    "A&pply these attributes to all selected patchports",
};

const tagPANEL* panelOf(const tagCONNECTOR* connector)
{
    RECORD_CHECK(connector->lpPanel, TYPE_PANEL);
    return connector->lpPanel;
}

bool inUse(const tagCONNECTOR* connector)
{
    return patchportInUse(connector, 1) != 0;
}

bool allows(const tagCONNECTOR* connector, int button)
{
    // Asked afresh for each call, since the allowed bands depend on the connector and not on the
    // dialog.
    const std::vector<int32_t> allowed = ppattrs_allowedPositions(connector);
    return std::find(allowed.begin(), allowed.end(), button) != allowed.end();
}

// The label the panel's format gives the connector, of any length; empty
// when the format gives none.
std::string defaultLabel(const tagCONNECTOR* connector)
{
    const std::optional<std::string> name = panel_positionName(panelOf(connector), patchport_getRowInPanel(connector),
                                                               patchport_getColumnInPanel(connector));
    return name.value_or("");
}

// The button's text without its first "&".
std::string buttonText(HWND dialog, int button)
{
    char text[64] = {};
    GetDlgItemText(dialog, button, text, sizeof text);
    std::string plain = text;
    // Only the first "&" goes, so "Near de&vice" is quoted in the message as "Near device". A text
    // without one stays as it is.
    if (const size_t amp = plain.find('&'); amp != std::string::npos)
        plain.erase(amp, 1);
    return plain;
}

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

PlatDialog attributesTemplate()
{
    // WS_GROUP bounds the two sets of radio buttons: the default label button opens the first and
    // the edit field ends it, "Near &processor" opens the second and the Installed box ends it.
    // Without these bounds, checking a position would clear the label choice. The "%s" is never
    // formatted, because showTexts() replaces the whole text.
    return dlgtemplate_standard(
        PPATTRS_DIALOG, "Patchport Attributes", 260, 252,
        {
            DlgLText("Patchport:", PPATTRS_IDC_LABEL_CAPTION, 7, 7, 56, 8),
            DlgLText("", PPATTRS_IDC_LABEL, 66, 7, 186, 8, SS_NOPREFIX),
            DlgLText("Cabinet:", PPATTRS_IDC_CONTAINER_CAPTION, 7, 19, 56, 8),
            DlgLText("", PPATTRS_IDC_CONTAINER, 66, 19, 186, 8, SS_NOPREFIX),
            DlgLText("Panel:", PPATTRS_IDC_PANEL_CAPTION, 7, 31, 56, 8),
            DlgLText("", PPATTRS_IDC_PANEL, 66, 31, 186, 8, SS_NOPREFIX),
            DlgGroupBox("Patchport Label", PPATTRS_IDC_LABEL_GROUP, 7, 45, 246, 50),
            DlgAutoRadioButton("Use default label (%s)", PPATTRS_IDC_DEFAULT_LABEL, 14, 57, 232, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Use the following label", PPATTRS_IDC_OWN_LABEL, 14, 75, 100, 10),
            DlgEditText(PPATTRS_IDC_OWN_LABEL_TEXT, 118, 74, 90, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
            DlgGroupBox("Patchport Position", PPATTRS_IDC_POSITION_GROUP, 7, 100, 246, 90),
            DlgLText("", PPATTRS_IDC_POSITION_TEXT, 14, 112, 232, 34),
            DlgAutoRadioButton("Near &processor", CONNPOS_NEAR_PROCESSOR, 14, 152, 110, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Above switch position", CONNPOS_ABOVE_SWITCH, 14, 166, 110, 10),
            DlgAutoRadioButton("&Below switch position", CONNPOS_BELOW_SWITCH, 132, 152, 110, 10),
            DlgAutoRadioButton("Near de&vice", CONNPOS_NEAR_DEVICE, 132, 166, 110, 10),
            DlgAutoCheckBox("&Installed", PPATTRS_IDC_INSTALLED, 7, 198, 100, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoCheckBox("A&pply these attributes to all selected patchports", PPATTRS_IDC_APPLY_TO_ALL, 7, 212, 246,
                            10, WS_TABSTOP),
        },
        DlgButtonRow{45, 232, 60, true});
}

} // namespace

PatchportAttributesDialog::PatchportAttributesDialog() : WinDialog(PPATTRS_HELP, kAccessKind) {}

// Runs the dialog modally on a copy of the selection, which must not be empty. The front connector
// fills the controls and decides which positions are enabled; the others are only looked at once
// "apply to all" is checked.
PatchportAttributesOutcome PatchportAttributesDialog::run(HWND parent, const std::vector<tagCONNECTOR*>& selection)
{
    LOCALASSERT(!selection.empty());
    RECORD_CHECK(selection.front(), TYPE_CONNECTOR);
    selection_ = selection;
    first_ = selection.front();
    applyToAll_ = false;
    // Only onOK() clears this, after its changes went through, so every other way out of the
    // dialog counts as cancelled and appliedToAll is then false, whatever the check box said.
    notDone_ = true;
    PatchportAttributesOutcome outcome;
    outcome.changed = doModal(parent, PPATTRS_DIALOG);
    outcome.cancelled = notDone_;
    outcome.appliedToAll = applyToAll_ && !notDone_;
    return outcome;
}

void PatchportAttributesDialog::showTexts()
{
    const tagPANEL* panel = panelOf(first_);
    const tagCABINET* container = panel->lpCabinet;
    RECORD_CHECK(container, TYPE_CABINET);
    // The container decides the wording, not the connector: a nonzero lGeneralBox takes the
    // general box set.
    const KindTexts& texts = container->lGeneralBox != 0 ? kGeneralBoxTexts : kCabinetTexts;
    SetWindowText(hwnd, texts.caption);
    SetDlgItemText(hwnd, PPATTRS_IDC_LABEL_CAPTION, texts.label);
    SetDlgItemText(hwnd, PPATTRS_IDC_CONTAINER_CAPTION, texts.container);
    SetDlgItemText(hwnd, PPATTRS_IDC_LABEL_GROUP, texts.labelGroup);
    SetDlgItemText(hwnd, PPATTRS_IDC_POSITION_GROUP, texts.positionGroup);
    SetDlgItemText(hwnd, PPATTRS_IDC_POSITION_TEXT, texts.explanation);
    SetDlgItemText(hwnd, PPATTRS_IDC_APPLY_TO_ALL, texts.applyToAll);
    SetDlgItemText(hwnd, PPATTRS_IDC_LABEL, patchport_szLabel(first_));
    SetDlgItemText(hwnd, PPATTRS_IDC_CONTAINER, container->szId);
    SetDlgItemText(hwnd, PPATTRS_IDC_PANEL, panel->szId);
    // The whole default label, however long the panel's format makes it.
    const std::string useDefault = "Use default label (" + defaultLabel(first_) + ")";
    SetDlgItemText(hwnd, PPATTRS_IDC_DEFAULT_LABEL, useDefault.c_str());
}

// Makes the button the accepted one and clears the other three. With -1, which stands for no
// position, no id matches and all four end up unchecked.
void PatchportAttributesDialog::checkPositionButton(int button)
{
    for (int id : kPositionButtons)
        CheckDlgButton(hwnd, id, id == button ? BST_CHECKED : BST_UNCHECKED);
    positionButton_ = button;
}

// Buttons for bands the first connector may not take are disabled here, so the later checks can
// leave that connector out. The button checked at the start is also its accepted position.
void PatchportAttributesDialog::setupPositionButtons()
{
    const std::vector<int32_t> allowed = ppattrs_allowedPositions(first_);
    for (int id : kPositionButtons)
        EnableWindow(GetDlgItem(hwnd, id), std::find(allowed.begin(), allowed.end(), id) != allowed.end());
    checkPositionButton(getPossiblePositions(first_));
}

BOOL PatchportAttributesDialog::onInitDialog(HWND)
{
    showTexts();
    // This limit holds for what the user types, not for text set by the program, such as the label
    // written into the field just below.
    SendDlgItemMessage(hwnd, PPATTRS_IDC_OWN_LABEL_TEXT, EM_LIMITTEXT, kLabelSize, 0);
    // The field is filled only for a typed label. Setting its text raises EN_UPDATE, which
    // onCommand() answers by choosing "own label"; for a default label the field is left alone so
    // that the default button stays checked.
    if ((first_->wFlags & PATCHPORT_LABEL_TYPED) != 0) {
        SetDlgItemText(hwnd, PPATTRS_IDC_OWN_LABEL_TEXT, patchport_szLabel(first_));
        CheckRadioButton(hwnd, PPATTRS_IDC_DEFAULT_LABEL, PPATTRS_IDC_OWN_LABEL, PPATTRS_IDC_OWN_LABEL);
    } else {
        CheckRadioButton(hwnd, PPATTRS_IDC_DEFAULT_LABEL, PPATTRS_IDC_OWN_LABEL, PPATTRS_IDC_DEFAULT_LABEL);
    }
    // With a single connector there is nothing else to apply to, so applyToAll_ stays false for
    // the whole run.
    if (selection_.size() < 2)
        EnableWindow(GetDlgItem(hwnd, PPATTRS_IDC_APPLY_TO_ALL), FALSE);
    setupPositionButtons();
    // The flag records the opposite of the box: a set CONNECTOR_NOT_INSTALLED shows as unchecked.
    CheckDlgButton(hwnd, PPATTRS_IDC_INSTALLED,
                   (first_->wFlags & CONNECTOR_NOT_INSTALLED) != 0 ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

// Tells whether every other selected connector can take the button's position, and shows a message
// for the first that cannot. It changes no control; the callers put back what was clicked. A
// button of -1 passes, as applyPosition() then moves nothing.
bool PatchportAttributesDialog::checkPositionForAll(int button) const
{
    if (button == -1)
        return true;
    // Starts at 1 because the first connector can only be given enabled buttons, which
    // setupPositionButtons() has already matched to it.
    for (size_t i = 1; i < selection_.size(); ++i) {
        const tagCONNECTOR* connector = selection_[i];
        // An unused connector cannot follow one that is in use, and gets its own message. The
        // reverse, an unused first one and a used other, is left to the check of allowed
        // positions.
        if (inUse(first_) && !inUse(connector)) {
            gen_messageError(RingString(MSGID_SOME_OF_SELECTED_PATCHPORTS_OR));
            return false;
        }
        if (!allows(connector, button)) {
            gen_messageError(
                RingStringFilled(MSGID_IS_NOT_VALID_POSITION_FOR, buttonText(hwnd, button).c_str()).c_str());
            return false;
        }
    }
    return true;
}

// Only taking ports out needs a check: with Installed checked it passes at once, otherwise each
// selected connector, the first included, must have no connection on either side.
bool PatchportAttributesDialog::checkUninstallForAll() const
{
    if (checked(hwnd, PPATTRS_IDC_INSTALLED))
        return true;
    for (const tagCONNECTOR* connector : selection_) {
        if (!ppattrs_hasNoConnections(connector)) {
            gen_messageError(RingString(MSGID_ONE_OR_MORE_OF_PATCHPORTS));
            return false;
        }
    }
    return true;
}

void PatchportAttributesDialog::onInstalledChanged()
{
    if (checked(hwnd, PPATTRS_IDC_INSTALLED))
        return;
    // The box has already changed when BN_CLICKED arrives, so a refusal must check it again. The
    // first connector is tested on its own beforehand to give the message about this one port
    // rather than the one about the selection.
    if (!ppattrs_hasNoConnections(first_)) {
        gen_messageError(RingString(MSGID_THIS_PATCHPORT_OR_GENERAL_BOX));
        CheckDlgButton(hwnd, PPATTRS_IDC_INSTALLED, BST_CHECKED);
    } else if (applyToAll_ && !checkUninstallForAll()) {
        CheckDlgButton(hwnd, PPATTRS_IDC_INSTALLED, BST_CHECKED);
    }
}

void PatchportAttributesDialog::onApplyToAllChanged()
{
    applyToAll_ = checked(hwnd, PPATTRS_IDC_APPLY_TO_ALL);
    // The position is checked before the installed state, and a failure there skips the second
    // check, so the user sees one message at a time. On refusal the box and applyToAll_ are reset
    // together, since onOK() reads only the member.
    if (applyToAll_ && (!checkPositionForAll(positionButton_) || !checkUninstallForAll())) {
        CheckDlgButton(hwnd, PPATTRS_IDC_APPLY_TO_ALL, BST_UNCHECKED);
        applyToAll_ = false;
    }
}

void PatchportAttributesDialog::onPositionChecked(int button)
{
    // A click on the button already accepted, or one that leaves the button unchecked, changes
    // nothing and must not bring up the messages again.
    if (!checked(hwnd, button) || button == positionButton_)
        return;
    // positionButton_ moves only when the choice is accepted, and the call below then shows
    // whatever it holds. If "Near device" was accepted and "Above switch" is refused, "Near
    // device" is checked again.
    if (!applyToAll_ || checkPositionForAll(button))
        positionButton_ = button;
    checkPositionButton(positionButton_);
}

LRESULT PatchportAttributesDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PPATTRS_IDC_OWN_LABEL_TEXT:
        // Typing in the field chooses the own label, so the user need not click its button first.
        if (notificationCode == EN_UPDATE)
            CheckRadioButton(hwnd, PPATTRS_IDC_DEFAULT_LABEL, PPATTRS_IDC_OWN_LABEL, PPATTRS_IDC_OWN_LABEL);
        return 0;
    case PPATTRS_IDC_INSTALLED:
        if (notificationCode == BN_CLICKED)
            onInstalledChanged();
        return 0;
    case PPATTRS_IDC_APPLY_TO_ALL:
        if (notificationCode == BN_CLICKED)
            onApplyToAllChanged();
        return 0;
    case CONNPOS_NEAR_PROCESSOR:
    case CONNPOS_ABOVE_SWITCH:
    case CONNPOS_BELOW_SWITCH:
    case CONNPOS_NEAR_DEVICE:
        if (notificationCode == BN_CLICKED)
            onPositionChecked(id);
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// A default label fits if the format gives one and it has at most kLabelSize characters: 16 pass,
// 17 do not. The answer is false after the format check too, whatever that check returns.
bool PatchportAttributesDialog::defaultLabelFits(const tagCONNECTOR* connector) const
{
    const std::optional<std::string> name = panel_positionName(panelOf(connector), patchport_getRowInPanel(connector),
                                                               patchport_getColumnInPanel(connector));
    if (name && static_cast<int32_t>(name->size()) <= kLabelSize)
        return true;
    // The format's own check tells what it cannot give.
    const tagPANEL* panel = panelOf(connector);
    cabinet_isPatchportNamingFormatValid(panel->lpCabinet->szId, panel->szFormat, nullptr, true);
    return false;
}

// Turns the accepted button into a lane and sets it. The near-processor lane is the starting
// value, so its button needs no case of its own.
void PatchportAttributesDialog::applyPosition(tagCONNECTOR* connector) const
{
    if (positionButton_ == -1)
        return;
    int32_t lane = PPATTRS_LANE_NEAR_PROCESSOR;
    switch (positionButton_) {
    case CONNPOS_ABOVE_SWITCH:
        lane = PPATTRS_LANE_ABOVE_SWITCH;
        break;
    case CONNPOS_BELOW_SWITCH:
        lane = PPATTRS_LANE_BELOW_SWITCH;
        break;
    // One button stands for three lanes, chosen by the ends of this connector's chain. A port at
    // the lower end comes first, then the kinds of upper end, then the plain device lane. As it is
    // decided per connector, one click can put selected ports in different lanes.
    case CONNPOS_NEAR_DEVICE: {
        tagHEADER* sub = nullptr;
        tagHEADER* super = nullptr;
        uint16_t subType = 0;
        uint16_t superType = 0;
        int32_t up = 0;
        int32_t down = 0;
        getSuperAndSub(connector, &sub, &subType, &super, &superType, &up, &down);
        if (subType == TYPE_PORT)
            lane = PPATTRS_LANE_NEAR_CROSSBAR_DEVICE;
        else if (up == kConverterAboveNearDevice || superType == TYPE_CUINT)
            lane = PPATTRS_LANE_NEAR_PARALLEL_DEVICE;
        else
            lane = PPATTRS_LANE_NEAR_DEVICE;
        break;
    }
    default:
        break;
    }
    ppattrs_setLanePosition(connector, lane);
}

void PatchportAttributesDialog::apply(tagCONNECTOR* connector, const char* ownLabel)
{
    // The record is saved before the first write, so undo gets the old label flags and installed
    // state. onOK() has opened the unit of work by then.
    undo_save(&connector->cm.hdr);
    // An empty label is the format's.
    panel_setPatchportLabel(connector->lpPanel, patchport_getRowInPanel(connector),
                            patchport_getColumnInPanel(connector), ownLabel);
    if (checked(hwnd, PPATTRS_IDC_INSTALLED))
        connector->wFlags &= static_cast<uint16_t>(~CONNECTOR_NOT_INSTALLED);
    else
        connector->wFlags |= CONNECTOR_NOT_INSTALLED;
    applyPosition(connector);
}

// Everything that can be refused by the user's input is tested before the unit of work starts, so
// a refusal leaves the records untouched. Returning 0 keeps the dialog open for a correction.
LRESULT PatchportAttributesDialog::onOK()
{
    const bool own = checked(hwnd, PPATTRS_IDC_OWN_LABEL);
    char typed[kLabelSize + 1] = {};
    if (own) {
        GetDlgItemText(hwnd, PPATTRS_IDC_OWN_LABEL_TEXT, typed, sizeof typed);
        // An empty field and one of blanks alone are both refused, because an empty label means
        // the default one in apply(). Blanks around other characters are kept as typed.
        if (std::string(typed).find_first_not_of(' ') == std::string::npos) {
            gen_messageError(RingString(MSGID_ENTER_PATCHPORT_GENERAL_BOX_PORT));
            SetFocus(GetDlgItem(hwnd, PPATTRS_IDC_OWN_LABEL_TEXT));
            return 0;
        }
    }
    std::vector<tagCONNECTOR*> targets = applyToAll_ ? selection_ : std::vector<tagCONNECTOR*>{first_};
    // The default label comes from each connector's own row and column, so each target is tested.
    // A typed label is the same for all and already limited by its buffer.
    if (!own)
        for (const tagCONNECTOR* connector : targets)
            if (!defaultLabelFits(connector))
                return 0;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    for (tagCONNECTOR* connector : targets)
        apply(connector, own ? typed : "");
    uow_markForBuild();
    // The label in this text is read after apply(), so it names the port as it is now called.
    if (!uow_end(RingStringFilled(MSGID_CHANGES_TO_PATCHPORT_GENERAL_BOX, patchport_szLabel(first_)).c_str()))
        return 0;
    notDone_ = false;
    EndDialog(hwnd, 1);
    return 1;
}

// Edits one patchport with the dialog centred on the mouse pointer. The result tells whether
// changes were made, not whether the dialog was shown.
bool main_editPatchportAttributes(HWND parent, tagCONNECTOR* patchport)
{
    PatchportAttributesDialog dialog;
    POINT mouse{};
    GetCursorPos(&mouse);
    dialog.setCentre(mouse.x, mouse.y);
    return dialog.run(parent, {patchport}).changed;
}

// run() opens the dialog by the id this template carries, so the template has to be registered
// before the first run.
void ppattrs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, attributesTemplate());
}
