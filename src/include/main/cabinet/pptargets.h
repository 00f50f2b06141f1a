// The target selection of the cabinet view's Connect: the patchport sides
// to connect, one or a contiguous range, each to a target chosen in
// "SELECT_TARGETS", with the last permanent and cable-kind choice of the
// run offered again.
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
    // *connectAll: all sources were connected at once; *cancelled: the user
    // cancelled. Non-zero after a connection was made.
    int run(HWND owner, const std::vector<ConnectionInterface>& sourceSides, bool allowConnectAll, bool* connectAllOut,
            bool* cancelledOut);

    bool isEligible(const ConnectionInterface& ci, HWND window) override;
    std::string getInterfaceText(const ConnectionInterface& ci) override;
    void onChoose() override;
    bool initialPermanent() override;
    int initialCableButton() override;
};
