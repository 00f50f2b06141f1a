// The target selection of the cabinet view's Connect: the patchport sides
// to connect, one or a contiguous range, each to a target chosen in
// "SELECT_TARGETS", all of them in one unit of work, with the last
// permanent and cable-kind choice of the process offered again.
#pragma once

#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/conintf.h"
#include "main/connect/selectintf.h"

constexpr int32_t PPTARGETS_HELP = 5325;

class SelectPatchportTargetsDialog : public SelectConnectionTargetsDialog {
public:
    SelectPatchportTargetsDialog() : SelectConnectionTargetsDialog(PPTARGETS_HELP) {}

    // The sources in panel order; allowConnectAll when they are contiguous.
    // *connectAllOut: Connect all was checked at the end; *cancelledOut: the
    // user cancelled. Non-zero after a connection was made.
    int run(HWND owner, const std::vector<ConnectionInterface>& sourceSides, bool allowConnectAll, bool* connectAllOut,
            bool* cancelledOut);

    // With a window, a refusal is explained.
    bool isEligible(const ConnectionInterface& target, HWND window) override;
    std::string getInterfaceText(const ConnectionInterface& ci) override;
    void onChoose() override;
    bool initialPermanent() override;
    int initialCableButton() override;

    size_t sourceCount() const { return sources.size(); }
    // The choices of the process's first run again. The program never calls
    // it; test fixtures, which share one process, do.
    static void forgetChoices();

private:
    // The target, and with Connect all the interfaces that follow it for
    // the other sources.
    std::vector<ConnectionInterface> targetsFor(const ConnectionInterface& target) const;
    bool ask(int32_t messageId, bool beep) const;
};

// The interfaces after the target in its container, at most one fewer than
// the dialog's sources; the target must be in a container.
std::vector<ConnectionInterface> main_followingInterfaces(const SelectPatchportTargetsDialog& dialog,
                                                          const ConnectionInterface& target);
