// The Switch dialog (template 604): one switch with its installed ports, the
// place from which they are connected, disconnected, their attributes and
// fibre links edited and their status looked at, the visualised
// configuration chosen and the switch edited. And the port actions it and
// the diagram's switch-port pop-up run on single ports: a port action takes
// the window and the socket and returns false to stop at that port.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/ocl.h"
#include "objs/records.h"

template <class T> class ObjectListView;

constexpr int DIRDLG_DIALOG = 604;
constexpr char DIRDLG_CHPIDS_DISCONNECT_DIALOG[] = "CHPIDS_DISCONNECT";
constexpr int32_t DIRDLG_HELP = 5451;
constexpr int32_t DIRDLG_CHPIDS_DISCONNECT_HELP = 6015;
// The name the settings file keeps the list's columns, sort and filter by.
constexpr char DIRDLG_LIST_NAME[] = "Director (ListBox)";
// The unit of a disconnect of switch ports, and what gen_confirmDisconnect
// names.
constexpr char DIRDLG_DISCONNECT_UNIT[] = "disconnect of Switch Port(s)";
constexpr char DIRDLG_DISCONNECT_WHAT[] = "Switch Port(s)";

constexpr int DIRDLG_IDC_SWITCH_ID = 620;
constexpr int DIRDLG_IDC_SWITCH_ADDRESS = 12343;
constexpr int DIRDLG_IDC_TYPE_MODEL = 625;
constexpr int DIRDLG_IDC_DESCRIPTION = 607;
constexpr int DIRDLG_IDC_INTERNAL_CU = 3010;
constexpr int DIRDLG_IDC_INTERNAL_DEVICE = 3011;
constexpr int DIRDLG_IDC_PORT_COUNT = 3012;
constexpr int DIRDLG_IDC_PORT_RANGE = 3013;
constexpr int DIRDLG_IDC_CONFIG = 3003;
constexpr int DIRDLG_IDC_LIST = 1007;
constexpr int DIRDLG_IDC_CONNECT = 865;
constexpr int DIRDLG_IDC_DISCONNECT = 884;
constexpr int DIRDLG_IDC_PORT_ATTRIBUTES = 3016;
constexpr int DIRDLG_IDC_FIBER_LINK = 3014;
constexpr int DIRDLG_IDC_PORT_STATUS = 1004;
constexpr int DIRDLG_IDC_EDIT = 611;
constexpr int DIRDLG_IDC_STATUS = 1003;
constexpr int DIRDLG_IDC_CONFIGS = 3015;
constexpr int DIRDLG_IDC_SAVE = 1006;
constexpr int DIRDLG_IDC_COLUMNS = 1005;
// CHPIDS_DISCONNECT: the text naming the port and the CHPIDs' list.
constexpr int DIRDLG_IDC_CHPIDS_TEXT = 1013;
constexpr int DIRDLG_IDC_CHPIDS = 1014;

using PortAction = bool (*)(HWND window, tagDIRSOC* socket);
using PortListAction = bool (*)(HWND window, OCL hostPorts, int32_t count);

// Refuses the internal port and a director link with objects connected
// (an error box after a beep, true); else connects the port's director
// port, true unless the user stopped.
bool dircred_connectPort(HWND window, tagDIRSOC* socket);
// The same refusals over every port, the first refused one ending the
// action with true and nothing connected; else the multiple connect of
// the switch ports.
bool dircred_connectPorts(HWND window, OCL hostPorts, int32_t count);
// With two or more distinct CHPIDs on the port: CHPIDS_DISCONNECT. Else the
// logical connection of a director port, or its one CHPID on the host only;
// false after a host error. The caller owns the unit of work.
bool dircred_disconnectPort(HWND window, tagDIRSOC* socket);
// The fibre link dialog of the port's (or its chained port's) link; true at
// once without one.
bool dircred_editPortFiberLink(HWND window, tagDIRSOC* socket);
// Neither the internal port nor a director link has one; a director port
// when it or the port chained to it has.
bool dircred_portHasFiberLink(const tagDIRSOC* socket);
// The distinct CHPIDs linked to the host port: each spanned CHPID once
// however many of its channel subsystems are linked.
int32_t dircred_countPortChpids(const tagHPORT* hport);
// The warning before switch ports whose CHPIDs take part in CTC
// connections are disconnected: 1 when the user declined, 0 otherwise (and
// without any such port, no box).
int32_t dircred_confirmDeletePorts(HWND window, OCL sockets);

// The header of the Switch dialog: id, address, type-model, description,
// internal control unit and device, the count and range of its ports.
void dircred_showSwitchHeader(HWND dialog, const tagDIR* dir);

class DirectorDialog : public WinDialog {
public:
    DirectorDialog();

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

    // The installed host ports with a port address, in socket order, the
    // internal port included.
    virtual std::vector<tagHPORT*> collectPorts();
    virtual void updateButtons();

    // The action on each selected port in turn, stopping at the first false;
    // true when at least one returned true. None selected: the message and
    // false.
    bool forEachSelectedPort(PortAction action);
    bool forSelectedPorts(PortListAction action);
    // The CTC warning over the selected ports with exactly one CHPID: 1 when
    // the user declined.
    int32_t confirmCtcDisconnect();

    // Stores the switch and the socket to preselect and runs template 604.
    bool run(HWND owner, tagDIR* dir, tagDIRSOC* socket);

private:
    std::vector<tagHPORT*> selectedPorts() const;
    void reload();
    void changed();
    void connect();
    void disconnect();
    void portAttributes();
    void fiberLink();
    void portStatus();
    void edit();
    void configs();
    void configDropDown();
    void configChosen();
    void fillConfigs(bool includeSwitchResident);

    ObjectListView<tagHPORT*>* list_ = nullptr;
    tagDIR* dir_ = nullptr;
    tagDIRSOC* preselect_ = nullptr;
    HWND configCombo_ = nullptr;
};

// The Switch dialog of the switch, its socket's row selected (or none);
// true when a change was committed while it was open.
bool runDirectorDialog(HWND owner, tagDIR* dir, tagDIRSOC* socket);
