// The cabinet view ("CABINET_OR_GENERALBOX"): the working dialog of one
// cabinet or general box, its attributes, its panels and the selected
// panel's patchports in a patchport matrix, with the patchport operations:
// connect, disconnect, attributes, fiber link and locate on the diagram.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/conintf.h"
#include "main/windialog.h"
#include "objs/records.h"

class PatchportMatrix;

constexpr char CABVIEW_DIALOG[] = "CABINET_OR_GENERALBOX";
constexpr int32_t CABVIEW_HELP = 5322;
// The INI key that mirrors the columns of the back view.
constexpr char CABVIEW_REVERSE_BACK_KEY[] = "PPREVERSEBACK";

// The controls of the template.
constexpr int CABVIEW_IDC_NAME_LABEL = 1025;
constexpr int CABVIEW_IDC_NAME = 1021;
constexpr int CABVIEW_IDC_DESCRIPTION_LABEL = 1028;
constexpr int CABVIEW_IDC_DESCRIPTION = 1020;
constexpr int CABVIEW_IDC_MODEL_LABEL = 1026;
constexpr int CABVIEW_IDC_MODEL = 1041;
constexpr int CABVIEW_IDC_COMMENTS = 1040;
constexpr int CABVIEW_IDC_SERIAL_LABEL = 1027;
constexpr int CABVIEW_IDC_SERIAL = 629;
constexpr int CABVIEW_IDC_POSITION_LABEL = 1029;
constexpr int CABVIEW_IDC_POSITION = 1009;
constexpr int CABVIEW_IDC_INFO = 977;
constexpr int CABVIEW_IDC_EDIT = 1010;
constexpr int CABVIEW_IDC_PANELS_LABEL = 1000;
constexpr int CABVIEW_IDC_PANELS = 622;
constexpr int CABVIEW_IDC_PANEL_ATTRIBUTES = 3016;
constexpr int CABVIEW_IDC_ADD_PANELS = 3017;
constexpr int CABVIEW_IDC_REMOVE_PANEL = 3018;
constexpr int CABVIEW_IDC_MOVE_UP = 3019;
constexpr int CABVIEW_IDC_MOVE_DOWN = 3020;
constexpr int CABVIEW_IDC_MATRIX_GROUP = 1004;
constexpr int CABVIEW_IDC_FRONT = 1005;
constexpr int CABVIEW_IDC_BACK = 1006;
constexpr int CABVIEW_IDC_SIZE = 1007;
constexpr int CABVIEW_IDC_SEQUENCE = 1008;
constexpr int CABVIEW_IDC_MATRIX = 3026;
constexpr int CABVIEW_IDC_DETAIL_GROUP = 1011;
constexpr int CABVIEW_IDC_SHOW_OTHER_SIDE = 1001;
constexpr int CABVIEW_IDC_SHOW_ENTIRE_LINK = 1002;
constexpr int CABVIEW_IDC_SHOW_CABLES = 1003;
constexpr int CABVIEW_IDC_CONNECT = 1024;
constexpr int CABVIEW_IDC_DISCONNECT = 3022;
constexpr int CABVIEW_IDC_ATTRIBUTES = 3023;
constexpr int CABVIEW_IDC_FIBER_LINK = 3024;
constexpr int CABVIEW_IDC_LOCATE = 3025;

class CabinetDialog : public WinDialog {
public:
    CabinetDialog();

    // The record must be a cabinet record (either kind); true when the
    // dialog ended after a change.
    bool run(HWND parent, tagCABINET* shown);
    // Opens at the patchport's panel with the patchport selected.
    bool runForPatchport(HWND parent, tagCONNECTOR* patchport);
    // The last cabinet view ended through "&Locate".
    static bool wasLocated();

    // Grows the dialog towards the right and bottom edges of the main
    // window (within the screen), the matrix with it.
    void fitToMainWindow();
    // The patchports are consecutive in their panel's sequence.
    static bool areConsecutive(const std::vector<tagCONNECTOR*>& patchports);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

private:
    bool generalBox() const { return record_->lGeneralBox != 0; }
    // "patchport(s)" or "General Box port(s)".
    const char* kindText(bool plural) const;
    void setKindTexts();
    void showHeader();
    void fillPanelList(tagPANEL* select);
    tagPANEL* selectedPanel() const;
    void showPanel(tagCONNECTOR* patchport);
    void rememberSelection();
    void updateControls();
    void refresh();
    ConnectionInterface sideInterface(tagCONNECTOR* patchport) const;
    std::vector<ConnectionInterface> sideInterfaces(const std::vector<tagCONNECTOR*>& patchports) const;
    std::vector<tagCONNECTOR*> selectedPatchports() const;

    void onPanelAttributes();
    void onAddPanels();
    void onRemovePanel();
    void onMovePanel(bool up);
    void onViewChanged();
    void onShowSetting(int id);
    void onConnect();
    void onDisconnect();
    void onPatchportAttributes();
    void onFiberLink();
    void onLocate();
    // A Yes/No question of the program after a beep; true for Yes.
    bool ask(const std::string& question) const;

    PatchportMatrix* matrix_ = nullptr;
    tagCABINET* record_ = nullptr;
    tagCONNECTOR* startPatchport_ = nullptr;
    std::string panelTitle_;
    std::string sizeText_;
    std::string sequenceText_;
    bool mayConnect_ = false;
    bool mayDisconnect_ = false;
    bool reverseBack_ = false;
    std::vector<tagCONNECTOR*> selection_;
    int side_ = 0;
    // A change of this dialog was committed.
    bool changed_ = false;
};

void cabview_registerTemplate(HINSTANCE module);
