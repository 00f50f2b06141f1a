// The attributes of a patchport or a general box's port, for one or for all
// the selected ones: the label (the panel format's or the user's), whether
// it is installed, and the band of the diagram it is drawn in.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/records.h"

constexpr char PPATTRS_DIALOG[] = "CONNECTOR_ATTRIBUTES";
constexpr int32_t PPATTRS_HELP = 5321;

constexpr int PPATTRS_IDC_LABEL_CAPTION = 1036;
constexpr int PPATTRS_IDC_LABEL = 1018;
constexpr int PPATTRS_IDC_CONTAINER_CAPTION = 1037;
constexpr int PPATTRS_IDC_CONTAINER = 1019;
constexpr int PPATTRS_IDC_PANEL_CAPTION = 1038;
constexpr int PPATTRS_IDC_PANEL = 3030;
constexpr int PPATTRS_IDC_LABEL_GROUP = 1039;
constexpr int PPATTRS_IDC_DEFAULT_LABEL = 1015;
constexpr int PPATTRS_IDC_OWN_LABEL = 1016;
constexpr int PPATTRS_IDC_OWN_LABEL_TEXT = 1017;
constexpr int PPATTRS_IDC_POSITION_GROUP = 1040;
constexpr int PPATTRS_IDC_POSITION_TEXT = 1041;
constexpr int PPATTRS_IDC_INSTALLED = 1022;
constexpr int PPATTRS_IDC_APPLY_TO_ALL = 1023;
// The position buttons are those of di/connpos.h, 3042 to 3045.

// Lanes the dialog puts a patchport in.
constexpr int32_t PPATTRS_LANE_NEAR_PROCESSOR = 17;
constexpr int32_t PPATTRS_LANE_ABOVE_SWITCH = 37;
constexpr int32_t PPATTRS_LANE_BELOW_SWITCH = 53;
constexpr int32_t PPATTRS_LANE_NEAR_CROSSBAR_DEVICE = 71;
constexpr int32_t PPATTRS_LANE_NEAR_DEVICE = 91;
constexpr int32_t PPATTRS_LANE_NEAR_PARALLEL_DEVICE = 111;

struct PatchportAttributesOutcome {
    bool changed = false;
    // Apply to all was on and OK completed.
    bool appliedToAll = false;
    // OK did not complete.
    bool cancelled = true;
};

class PatchportAttributesDialog : public WinDialog {
public:
    PatchportAttributesDialog();

    // The selection must not be empty, its first a connector; the dialog
    // shows the first one's values.
    PatchportAttributesOutcome run(HWND parent, const std::vector<tagCONNECTOR*>& selection);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void showTexts();
    void setupPositionButtons();
    void onInstalledChanged();
    void onApplyToAllChanged();
    void onPositionChecked(int button);
    bool checkPositionForAll(int button) const;
    bool checkUninstallForAll() const;
    // The default label when it fits a label; false (told) when the panel's
    // format cannot give it one.
    bool defaultLabelFits(const tagCONNECTOR* connector) const;
    void apply(tagCONNECTOR* connector, const char* ownLabel);
    void applyPosition(tagCONNECTOR* connector) const;
    void checkPositionButton(int button);

    tagCONNECTOR* first_ = nullptr;
    std::vector<tagCONNECTOR*> selection_;
    bool applyToAll_ = false;
    bool notDone_ = true;
    int32_t positionButton_ = -1;
};

// Neither side of the connector is connected.
bool ppattrs_hasNoConnections(const tagCONNECTOR* connector);
// The position buttons the connector may take, ascending; none for one not
// in use.
std::vector<int32_t> ppattrs_allowedPositions(const tagCONNECTOR* connector);
// The connector's lane, and the patchports next to it on its chain that
// would otherwise stand out of order moved along with it.
void ppattrs_setLanePosition(tagCONNECTOR* connector, int32_t lane);

// The attributes dialog for that patchport alone, centred on the mouse:
// true when it changed something.
bool main_editPatchportAttributes(HWND parent, tagCONNECTOR* patchport);

void ppattrs_registerTemplate(HINSTANCE module);
