// The target-port page of the wizards that move switch port connections
// (the port move and the FC port conversion): one row per pair with the
// source port and a two-character combo of the target port on the page's
// director, proposals, the checks of every target, and the switch's port
// predicates and counts both wizards share.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/portmove.h"
#include "main/utilities/tmplrows.h"
#include "main/wizard.h"
#include "objs/records.h"

constexpr int GETTARGS_CONVERT_PAGE = 132;
constexpr int32_t GETTARGS_CONVERT_HELP = 5824;
constexpr int GETTARGS_IDC_TITLE = 1018;
constexpr int GETTARGS_IDC_SCROLL = 1019;
// The row templates: current port, port name, target combo, connection;
// 1025 is a second row's current port, for the row height.
constexpr int GETTARGS_IDC_ROW_PORT = 1020;
constexpr int GETTARGS_IDC_ROW_NAME = 1021;
constexpr int GETTARGS_IDC_ROW_TARGET = 1022;
constexpr int GETTARGS_IDC_ROW_CONNECTION = 1023;
constexpr int GETTARGS_IDC_NEXT_ROW = 1025;
constexpr int GETTARGS_IDC_FRAME = 1027;
// The check box that has port names move with their connections.
constexpr int GETTARGS_IDC_MOVE_NAMES = 1024;
// Row i's controls are 1045 + 4i + 0..3.
constexpr int GETTARGS_IDC_FIRST_ROW = 1045;
constexpr int32_t GETTARGS_MAX_PAIRS = 256;

// Not the CUP port, not internal, bound to a host port that is installed.
bool gettargs_isInstalled(const tagDIRSOC* socket);
// Logically connected, or its host port has CHPIDs, control units or a
// connected port.
bool gettargs_isInUse(const tagDIRSOC* socket);
// Both LED or both LASER.
bool gettargs_sameInterfaceType(const tagDIRSOC* a, const tagDIRSOC* b);
// Over the director's installed sockets: those in use, the others (free),
// and of those the LASER ones.
void gettargs_countFreePorts(const tagDIR* dir, int32_t* freePorts, int32_t* usedPorts, int32_t* freeLaserPorts);
// Blanks trimmed, upper-cased, read as a hexadecimal number; false for an
// empty text, a character that is no hex digit, or a text longer than 256
// characters (a saved row may hold one).
bool gettargs_parsePortAddress(const std::string& text, uint32_t* port);

class GetTargetPortsDialog : public WizDialog {
public:
    // The port move: nothing is disconnected or displaced.
    GetTargetPortsDialog(int32_t helpId, tagDIR** dir, DirSocPairSet* pairs, bool* moveNames);
    // The FC port conversion: the sockets being disconnected count as free,
    // the displaced ones may not be targets.
    GetTargetPortsDialog(int32_t helpId, tagDIR** dir, const std::vector<tagDIRSOC*>* disconnect,
                         const std::vector<tagDIRSOC*>* displaced, DirSocPairSet* pairs, bool* moveNames);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The ports of the director's switch that take CHPIDs of each type the
    // sources carry; a host's code on failure. A host without port ranges
    // sets no type rule.
    int32_t buildTypeMap();
    bool allowsChpidType(const tagDIRSOC* socket, uint32_t type) const;
    // The first rule the target breaks, its text in *message; true when none.
    bool validateTarget(const tagDIRSOC* target, const tagDIRSOC* source, std::string* message) const;
    void proposeTargets();
    const std::vector<std::string>& targetTexts() const { return texts_; }

private:
    void createRows();
    void fillRows();
    void saveTexts();
    void onScroll(int code, int position);
    tagDIRSOC* findFreeTarget(const tagDIRSOC* source) const;
    bool isTarget(const tagDIRSOC* socket) const;
    std::string sourceText(const tagDIRSOC* source) const;

    tagDIR** dir_;
    std::vector<tagDIRSOC*> none_;
    const std::vector<tagDIRSOC*>* disconnect_;
    const std::vector<tagDIRSOC*>* displaced_;
    DirSocPairSet* pairs_;
    bool* moveNames_;
    std::vector<std::string> texts_;
    std::multimap<uint32_t, uint32_t> typeMap_;
    bool typeRules_ = true;
    std::string titleFormat_;
    TemplateRows rows_;
    bool needsInit_ = true;
};

void gettargs_registerTemplates(HINSTANCE module);
