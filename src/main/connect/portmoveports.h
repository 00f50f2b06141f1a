// Page 3 of the port move wizard: the switches with their eligible ports,
// the chosen ports with the ports they imply, and the checks of what may be
// chosen and of the target switch's free ports.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/cmatrix.h"
#include "di/portmove.h"
#include "main/explb.h"
#include "main/wizard.h"
#include "objs/ocl.h"
#include "objs/records.h"

class PortMoveDialog3 : public WizDialog {
public:
    PortMoveDialog3(tagDIR** target, DirSocPairSet* pairs);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The eligible list's children of a switch (level 0) or the switches
    // (level -1).
    int32_t enumPorts(ExplbObject object, int32_t level, OCL* children) const;
    // The chosen ports that are not on the target switch: all, those
    // without the LASER flag, those with it.
    int32_t countFromOtherSwitches() const;
    int32_t countLedFromOtherSwitches() const;
    int32_t countLaserFromOtherSwitches() const;
    const std::set<tagDIRSOC*>& impliedPorts() const { return implied_; }
    const std::set<tagDIRSOC*>& chosenPorts() const { return chosen_; }

private:
    std::vector<tagDIRSOC*> getEligibleSelection() const;
    std::vector<tagDIRSOC*> getChosenSelection() const;
    void computeImpliedPorts(const std::vector<tagDIRSOC*>& ports);
    void repaintLists() const;
    void updateControls();
    void add();
    void remove();
    // Tells the user when the selection holds ports without a physical
    // connection, which are then left out.
    void reportUnconnectedSelection() const;
    bool validateCandidates(const std::vector<tagDIRSOC*>& candidates) const;
    bool isMovable(const tagDIRSOC* socket) const;
    bool checkFreePorts() const;
    void setRedraw(bool on) const;

    tagDIR** target_;
    DirSocPairSet* pairs_;
    std::string promptFormat_;
    HWND eligible_ = nullptr;
    HWND chosenList_ = nullptr;
    bool filled_ = false;
    std::set<tagDIRSOC*> implied_;
    std::set<tagDIRSOC*> chosen_;
    ConnectionMatrix matrix_{true, true};
    int32_t expanderState_ = 0;
    int markTab_ = 0;
    int textTab_ = 0;
};
