// The target-port page of the wizards that move switch port connections,
// and the switch's port counts they share.
#pragma once

#include <cstdint>

#include "di/portmove.h"
#include "main/wizard.h"
#include "objs/records.h"

// The check box that has port names move with their connections.
constexpr int GETTARGS_IDC_MOVE_NAMES = 1024;

// Over the director's sockets that are installed (not the CUP port, with a
// host port whose installed flag is 'Y'): those in use (logically connected
// or with host links) and the others, free, of which those with the LASER
// flag.
void gettargs_countFreePorts(const tagDIR* dir, int32_t* freePorts, int32_t* usedPorts, int32_t* freeLaserPorts);

// Gives every source of the pairs a free port of the target switch; the
// move-names flag is switched on whenever the rows are built anew.
class GetTargetPortsDialog : public WizDialog {
public:
    GetTargetPortsDialog(int32_t helpId, tagDIR** dir, DirSocPairSet* pairs, bool* moveNames);

    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

private:
    tagDIR** dir_;
    DirSocPairSet* pairs_;
    bool* moveNames_;
};

void gettargs_registerTemplates(HINSTANCE module);
