// Stand-in of the target-port page that the port move wizard shows as its
// page 4: each source is given the first free port of the target switch
// that no other pair has taken; the port counts are the real ones. Building
// the real page deletes this file.
#include "main/utilities/gettargs.h"

#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>

#include "di/dirsoc.h"
#include "main/dlgtemplate.h"
#include "objs/calllog.h"
#include "objs/vla.h"

namespace {

// A port counts as installed only if it is neither the CUP port nor internal and has an lpHPort
// record with eInstalled 'Y'. The null test comes before that read, so a socket without a record
// is just not installed.
bool gettargsInstalled(const tagDIRSOC* socket)
{
    return !dirSoc_isCUP(socket) && (socket->wFlags & DIRSOC_INTERNAL) == 0 && socket->lpHPort != nullptr &&
           socket->lpHPort->eInstalled == 'Y';
}

// In use means logically connected, or having a port record that lists CHPIDs or control units or
// names a partner port.
bool gettargsInUse(const tagDIRSOC* socket)
{
    const tagHPORT* port = socket->lpHPort;
    return dirSoc_isLogicallyConnected(socket) ||
           (port != nullptr &&
            (vla_size(port->vlaHChpids) > 0 || vla_size(port->vlaHCus) > 0 || port->lpHPortPartner != nullptr));
}

} // namespace

// Each installed port is counted as either free or used, and the laser count is a part of the free
// count, not a third group. With 5 installed ports, 2 of them in use and 1 of the free ones a
// laser port, the results are 3, 2 and 1.
void gettargs_countFreePorts(const tagDIR* dir, int32_t* freePorts, int32_t* usedPorts, int32_t* freeLaserPorts)
{
    *freePorts = *usedPorts = *freeLaserPorts = 0;
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (!gettargsInstalled(socket))
            continue;
        if (gettargsInUse(socket)) {
            ++*usedPorts;
            continue;
        }
        ++*freePorts;
        if ((socket->wFlags & DIRSOC_LASER) != 0)
            ++*freeLaserPorts;
    }
}

GetTargetPortsDialog::GetTargetPortsDialog(int32_t helpId, tagDIR** dir, DirSocPairSet* pairs, bool* moveNames)
    : WizDialog(helpId), dir_(dir), pairs_(pairs), moveNames_(moveNames)
{
}

// Runs whenever the page becomes active, so earlier targets and the check box state are replaced
// each time. The switch is read through dir_ only here, so it may be chosen after the page is
// constructed, but *dir_ must be set by now.
LRESULT GetTargetPortsDialog::onSetActive(PSHNOTIFY* notification)
{
    calllog_record("GetTargetPortsDialog(" + std::to_string(pairs_->size()) + ")");
    // Ports handed out in this pass. gettargsInUse looks at connections, not at the pairs, so
    // without this list several pairs could get the same first free port.
    std::vector<tagDIRSOC*> taken;
    for (int32_t i = 0; i < pairs_->size(); ++i) {
        // Cleared first so that a pair for which no port is left ends with null: with 3 pairs and
        // 2 free ports the third stays null, and onWizNext then refuses to go on.
        pairs_->setToDirSoc(i, nullptr);
        for (int32_t s = 0; s < vla_size((*dir_)->vlaDirSocs); ++s) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get((*dir_)->vlaDirSocs, s));
            if (gettargsInstalled(socket) && !gettargsInUse(socket) &&
                std::find(taken.begin(), taken.end(), socket) == taken.end()) {
                pairs_->setToDirSoc(i, socket);
                taken.push_back(socket);
                break;
            }
        }
    }
    *moveNames_ = true;
    CheckDlgButton(hwnd, GETTARGS_IDC_MOVE_NAMES, BST_CHECKED);
    return WizDialog::onSetActive(notification);
}

LRESULT GetTargetPortsDialog::onWizNext(PSHNOTIFY* /*notification*/)
{
    *moveNames_ = IsDlgButtonChecked(hwnd, GETTARGS_IDC_MOVE_NAMES) == BST_CHECKED;
    bool complete = true;
    for (int32_t i = 0; i < pairs_->size(); ++i)
        complete = complete && pairs_->getToDirSoc(i) != nullptr;
    // 0 lets the wizard go on and -1 keeps it on this page; the 1 returned below says that the
    // message was handled and this result counts. With no pairs at all, complete stays true.
    setMessageResult(complete ? 0 : -1);
    return 1;
}

void gettargs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(
        module, PlatDialog{nullptr,
                           static_cast<UINT>(120),
                           "Move Port Connections",
                           WS_CHILD | DS_SETFONT,
                           0,
                           0,
                           320,
                           180,
                           {
                               DlgLText("Accept the new ports for the connections being moved.", -1, 7, 7, 306, 10),
                               DlgAutoCheckBox("Move port names with connections", GETTARGS_IDC_MOVE_NAMES, 7, 160, 200,
                                               10, WS_TABSTOP),
                           },
                           DLGTEMPLATE_FONT,
                           DLGTEMPLATE_FONT_SIZE});
}
