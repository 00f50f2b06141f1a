// The patchport form of "SELECT_TARGETS": one patchport side, or a
// contiguous range of them, connected directly to the chosen targets in one
// unit of work, the cable kind applied side by side.
#include "main/cabinet/pptargets.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/connect.h"
#include "di/conntype.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/ifcontainer.h"
#include "di/objbar.h"
#include "main/connect/conntexts.h"
#include "main/connect/rchpids.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"

namespace {

// The span mask is one byte, a bit per channel subsystem. The value also serves as the "none"
// answer, since real subsystem numbers here run from 0 to 7.
constexpr uint32_t kPptargetsCssCount = 8;
constexpr int32_t kPptargetsPathChpids = 8;

// The last completed connect's choices, for the next run in the process.
struct PptargetsChoices {
    // Until a connect completes, the dialog opens with these defaults: permanent, and the
    // anonymous trunk.
    bool permanent = true;
    int cableButton = SELTARGETS_IDC_ANONYMOUS_TRUNK;
};

// One instance for the process, handed out by reference, so that onChoose and forgetChoices write
// straight into what the next dialog reads.
PptargetsChoices& pptargetsChoices()
{
    static PptargetsChoices choices;
    return choices;
}

bool pptargetsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Subsystem 0 is the leftmost bit. A mask of 0xA0 has 0x80 and 0x20 set, so it spans into
// subsystems 0 and 2.
bool pptargetsSpansInto(const tagHCHPID* chpid, uint32_t css)
{
    return (chpid->bCssMask & (0x80u >> css)) != 0;
}

// The lowest channel subsystem of the span whose instance's channel path
// has a cable end; kPptargetsCssCount when none has.
uint32_t pptargetsLowestConnectedCss(tagHCHPID* chpid)
{
    for (uint32_t css = 0; css < kPptargetsCssCount; ++css) {
        if (!pptargetsSpansInto(chpid, css))
            continue;
        const tagHCHPID* instance = rchpids_chpidInCss(chpid, css);
        // An instance that is missing, or has no path yet, counts as not cabled.
        if (instance != nullptr && instance->lpPath != nullptr && instance->lpPath->lConnCount > 0)
            return css;
    }
    return kPptargetsCssCount;
}

// A spanned CHPID's cable goes to its first instance, or to the lowest
// instance already cabled; any other instance is refused (told with a
// window).
bool pptargetsInstanceAllowed(tagHCHPID* chpid, HWND window)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return true;
    // With subsystems 0, 1 and 2 spanned and only the instance of 2 cabled, the lowest connected
    // one is 2: the first instance and that of 2 pass, that of 1 is refused. If none is cabled,
    // the 8 returned matches no instance, and the first alone passes.
    if (rchpids_firstSpannedInstance(chpid) == chpid || pptargetsLowestConnectedCss(chpid) == chpid->ulCssId)
        return true;
    // A null window makes this a silent check with the same answer.
    if (window != nullptr) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(chpid, text, sizeof text, OBJBAR_ATTRIBUTES);
        std::string message = RingString(MSGID_YOU_MUST_CONNECT_PATCHPORT_TO);
        // The number's placeholder, five characters long, is filled here, before
        // conntexts_withTexts puts in the processor ID and the object's text. A message without it
        // is left as it is.
        if (const size_t at = message.find("%0.1X"); at != std::string::npos)
            message.replace(at, 5, conntexts_hex("%0.1X", chpid->ulCssId));
        gen_messageInfo(conntexts_withTexts(message, {chpid->lpChpidProc->szProcId, text}).c_str());
    }
    return false;
}

// Targets other than a path pass untested. For a path, the first refused CHPID ends the check, so
// the user sees one message at most.
bool pptargetsSpannedInstancesAllowed(const ConnectionInterface& target, HWND window)
{
    if (target.getObjectType() != TYPE_PATH)
        return true;
    OclTemplate<tagHCHPID> chpids(kPptargetsPathChpids);
    path_HChpidSet(reinterpret_cast<const tagPATH*>(target.getObject()), chpids.getOclRef());
    for (tagHCHPID* chpid : chpids.toVector()) {
        LOCALASSERT(chpid->hdr.type == TYPE_HCHPID);
        if (!pptargetsInstanceAllowed(chpid, window))
            return false;
    }
    return true;
}

} // namespace

// Gives the interfaces after the target in its container's own order, one for each source but the
// first. The result is shorter when the container runs out: with four sources and a target third
// of five, three are wanted but two come back. isEligible relies on that shortfall to refuse the
// range.
std::vector<ConnectionInterface> main_followingInterfaces(const SelectPatchportTargetsDialog& dialog,
                                                          const ConnectionInterface& target)
{
    InterfaceContainer* container =
        ConnectableObjTypeTable::getContainerFactory(target.getObjectType()).findContainer(target);
    LOCALASSERT(container != nullptr);
    std::vector<ConnectionInterface*> interfaces;
    container->getInterfaces(interfaces);
    // Compared by value, because the container lists its own interface objects and not the
    // caller's.
    const auto at = std::find_if(interfaces.begin(), interfaces.end(),
                                 [&](const ConnectionInterface* ci) { return *ci == target; });
    LOCALASSERT(at != interfaces.end());
    // Without the test, a source count of 0 would wrap to a huge number and take the whole rest of
    // the container.
    const size_t wanted = dialog.sourceCount() > 0 ? dialog.sourceCount() - 1 : 0;
    std::vector<ConnectionInterface> following;
    for (auto next = at + 1; next != interfaces.end() && following.size() < wanted; ++next)
        following.push_back(**next);
    return following;
}

void SelectPatchportTargetsDialog::forgetChoices()
{
    pptargetsChoices() = PptargetsChoices{};
}

int SelectPatchportTargetsDialog::run(HWND owner, const std::vector<ConnectionInterface>& sourceSides,
                                      bool allowConnect, bool* connectAllOut, bool* cancelledOut)
{
    shownTypes = {TYPE_PATH, TYPE_DIRSOC, TYPE_CUINT, TYPE_CONNECTOR, TYPE_PORT};
    // isEligible takes sources.front(), so the list must not be empty. It is set before doModal,
    // as the handlers read it while the dialog is up.
    sources = sourceSides;
    allowConnectAll = allowConnect;
    cancelled = false;
    doModal(owner, SELTARGETS_DIALOG);
    *connectAllOut = connectAll;
    *cancelledOut = cancelled;
    return static_cast<int>(getResult());
}

// The chosen target comes first, then its followers, so that the target at an index belongs to the
// source at the same index.
std::vector<ConnectionInterface> SelectPatchportTargetsDialog::targetsFor(const ConnectionInterface& target) const
{
    std::vector<ConnectionInterface> targets{target};
    if (connectAll) {
        const std::vector<ConnectionInterface> following = main_followingInterfaces(*this, target);
        targets.insert(targets.end(), following.begin(), following.end());
    }
    return targets;
}

bool SelectPatchportTargetsDialog::isEligible(const ConnectionInterface& target, HWND window)
{
    const std::vector<ConnectionInterface> targets = targetsFor(target);
    std::vector<ConnectionInterface> from{sources.front()};
    if (connectAll) {
        from = sources;
        // The list can't grow beyond the sources, so unequal sizes mean too few interfaces follow
        // the target. The message gives the number of followers without the target: four sources
        // and three targets report 2.
        if (targets.size() < from.size()) {
            if (window != nullptr) {
                std::string text = RingString(MSGID_COMPLETE_RANGE_OF_PATCHPORTS_CANNOT);
                if (const size_t at = text.find("%d"); at != std::string::npos)
                    text.replace(at, 2, std::to_string(targets.size() - 1));
                gen_messageWarning(conntexts_withTexts(text, {target.getShortName()}).c_str());
            }
            return false;
        }
    }
    for (const ConnectionInterface& t : targets)
        if (!pptargetsSpannedInstancesAllowed(t, window))
            return false;
    // Both lists have the same length here, one each or the full range, as the pairs go by
    // position.
    return canConnectPatchports(from, targets, window);
}

std::string SelectPatchportTargetsDialog::getInterfaceText(const ConnectionInterface& ci)
{
    // A free patchport is shown with the interface its cabling leads to. One that leads nowhere,
    // or to itself, falls through to the plain name.
    if (ci.isPatchport() && !ci.isConnected()) {
        const ConnectionInterface destination = ci.getDestinationInterface();
        if (!destination.isNull() && destination != ci)
            return ci.getShortName() + RingString(MSGID_LEADING_TO) + destination.getShortName();
    }
    return ci.getName();
}

bool SelectPatchportTargetsDialog::initialPermanent()
{
    return pptargetsChoices().permanent;
}

int SelectPatchportTargetsDialog::initialCableButton()
{
    return pptargetsChoices().cableButton;
}

bool SelectPatchportTargetsDialog::ask(int32_t messageId, bool beep) const
{
    if (beep)
        MessageBeep(MB_ICONQUESTION);
    // A No and a failed message box, which returns 0, both count as refusal.
    return MessageBox(hwnd, RingString(messageId), main_getCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void SelectPatchportTargetsDialog::onChoose()
{
    const ConnectionInterface target = getSelectedInterface();
    // Asked again with the window, so that a refusal is explained to the user. The dialog then
    // stays open.
    if (target.isNull() || !isEligible(target, hwnd))
        return;
    const std::vector<ConnectionInterface> targets = targetsFor(target);
    // Every target of the range, as the question speaks of all of them.
    if (std::any_of(targets.begin(), targets.end(), [](const ConnectionInterface& t) { return t.isConnected(); }) &&
        !ask(connectAll ? MSGID_AT_LEAST_ONE_OF_CONNECTIONS : MSGID_THIS_CONNECTION_INVOLVES_INSERTION_INTO, true))
        return;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    // From here the work must reach uow_backout or uow_end on each path.
    uow_start(__FILE_NAME__, __LINE__);
    const bool permanent = pptargetsChecked(hwnd, SELTARGETS_IDC_PERMANENT);
    bool cableCancelled = false;
    size_t made = 0;
    // The count goes up even for the pair whose cable was cancelled, so that pair is at made - 1.
    // Cancelling the third of five leaves made at 3 and sources[2] unsettled, and the last two are
    // not connected.
    for (; made < targets.size() && !cableCancelled; ++made) {
        connectPatchport(sources[made], targets[made]);
        setConnectionPermanent(sources[made], permanent);
        seltargets_applyCableKind(hwnd, sources[made], made > 0, &cableCancelled);
    }
    bool keep = true;
    if (cableCancelled && connectAll) {
        // Only the connections whose cable was settled count as successful:
        // the one whose Assign Cable was cancelled is taken back first.
        const ConnectionInterface unsettled = sources[made - 1];
        setConnectionPermanent(unsettled, false);
        // Cancelling on the very first pair leaves nothing to keep, so the work is backed out
        // without a question. The same happens when the disconnect fails.
        keep =
            disconnectPatchport(unsettled, nullptr) && made > 1 && ask(MSGID_YOU_CANCELED_CABLE_EDITING_AFTER, false);
    } else if (cableCancelled) {
        keep = ask(MSGID_YOU_CANCELED_CABLE_EDITING_AFTER_5649, false);
    }
    if (!keep) {
        uow_backout();
    } else {
        uow_markForBuild();
        // If the unit of work doesn't end well, the choices aren't remembered and the dialog stays
        // open.
        if (uow_end(RingString(MSGID_PATCHPORT_CONNECTION_S))) {
            cancelToClose();
            // run hands this flag to its caller after the dialog closes, so it has to say that the
            // connect went through.
            cancelled = false;
            pptargetsChoices().permanent = permanent;
            // If none of the three buttons is checked, the earlier choice stands.
            for (const int button :
                 {SELTARGETS_IDC_ANONYMOUS_CABLE, SELTARGETS_IDC_ANONYMOUS_TRUNK, SELTARGETS_IDC_LABELED_CABLE})
                if (pptargetsChecked(hwnd, button))
                    pptargetsChoices().cableButton = button;
            EndDialog(hwnd, result);
            return;
        }
    }
    // Reached after a back-out or a failed end: the list is repainted and the user can choose
    // again.
    InvalidateRect(list, nullptr, TRUE);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
}
