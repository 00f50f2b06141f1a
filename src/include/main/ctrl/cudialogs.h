// The controller and control-unit dialogs: a new controller with its first
// control unit, a further control unit of a controller, the edit of a
// control unit, and the small dialogs they open (the physical description
// and segment choosers, a control unit for each further segment of a new
// controller); the control-unit number proposals and the label check that
// other dialogs use; and an existing control unit made internal to a
// director's controller.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

struct tagHCP;

constexpr char PCUHCU_CREATE_CONTROLLER_DIALOG[] = "CREATE_CONTROLLER";
constexpr char PCUHCU_CREATE_CONTROL_UNIT_DIALOG[] = "CREATE_CONTROL_UNIT";
constexpr char PCUHCU_EDIT_CONTROL_UNIT_DIALOG[] = "EDIT_CONTROL_UNIT";
constexpr char PCUHCU_CHOOSE_DESCRIPTION_DIALOG[] = "CHOOSE_PHYSICAL_DESCRIPTION";
constexpr char PCUHCU_CHOOSE_SEGMENT_DIALOG[] = "CHOOSE_SEGMENT";
constexpr char PCUHCU_ADD_CONTROL_UNIT_DIALOG[] = "ADD_CONTROL_UNIT";
constexpr char PCUHCU_ADD_EXISTING_DIALOG[] = "ADD_EXISTING_CONTROL_UNIT";

constexpr int PCUHCU_IDC_NUMBER = 620;
constexpr int PCUHCU_IDC_SSID = 3182;
constexpr int PCUHCU_IDC_TYPE = 974;
constexpr int PCUHCU_IDC_FILTER = 603;
constexpr int PCUHCU_IDC_SERIAL = 629;
constexpr int PCUHCU_IDC_DESCRIPTION = 607;
constexpr int PCUHCU_IDC_LABEL = 905;
constexpr int PCUHCU_IDC_DEVICE_TYPE = 630;
constexpr int PCUHCU_IDC_SEGMENT = 631;
// The choosers: the heading, the descriptions' drop-down list, the
// segments' list.
constexpr int PCUHCU_IDC_HEADING = 621;
constexpr int PCUHCU_IDC_DESCRIPTIONS = 633;
constexpr int PCUHCU_IDC_SEGMENTS = 622;
// ADD_EXISTING_CONTROL_UNIT's text naming the switch.
constexpr int PCUHCU_IDC_SWITCH_TEXT = 3122;

constexpr int32_t PCUHCU_CREATE_CONTROLLER_HELP = 5340;
constexpr int32_t PCUHCU_CREATE_CONTROL_UNIT_HELP = 5350;
constexpr int32_t PCUHCU_EDIT_CONTROL_UNIT_HELP = 5352;
constexpr int32_t PCUHCU_CHOOSE_DESCRIPTION_HELP = 5341;
constexpr int32_t PCUHCU_CHOOSE_SEGMENT_HELP = 5351;
constexpr int32_t PCUHCU_ADD_CONTROL_UNIT_HELP = 5364;
constexpr int32_t PCUHCU_ADD_EXISTING_HELP = 5365;

// CREATE_CONTROLLER without a controller, else CREATE_CONTROL_UNIT into
// the segment (null: the controller's only one, or the one chosen); 1 when
// a control unit was made and its unit of work ended, else 0.
int32_t pcuhcu_createControlUnit(HWND owner, tagSEGMENT* segment, tagCONTROLLER* controller, tagSUBSYSTEM* subsystem);
// EDIT_CONTROL_UNIT: 1 when the control unit changed and its unit ended;
// *cancelled (when given) tells Cancel (1) from an OK that found nothing to
// change (0).
int32_t pcuhcu_editControlUnit(HWND owner, tagHCU* hcu, tagSEGMENT* segment, tagCONTROLLER* controller,
                               tagSUBSYSTEM* subsystem, int32_t* cancelled);

// The combo's list becomes the control-unit numbers the host proposes from
// the first four characters typed, for the processor of the HCP when one is
// given; the entry equal to the edit text is selected. On a host failure
// the code is posted to the dialog (WM_SHOWHIERROR) and 0 returned.
int32_t pcuhcu_fillCuNumberCombo(HWND dialog, int32_t id, tagHCP* hcp);
// True unless another controller than `controller` (null: none) has
// exactly this label.
bool pcuhcu_isLabelFree(const tagCONTROLLER* controller, const char* label);

// A type-model text split at the first hyphen after the type (hyphens at
// the start skipped), both parts trimmed.
struct CuTypeModel {
    std::string type;
    std::string model;
};
CuTypeModel pcuhcu_splitTypeModel(const char* typeModel);
// The label proposed for a new controller of the type-model text typed so
// far (upper-cased): "<type> #<n>" with the lowest n no controller label
// uses; empty for an empty type.
std::string pcuhcu_proposedLabel(const char* typeModel);

// ADD_EXISTING_CONTROL_UNIT for a director's internal controller: 1 when a
// control unit was connected to the director's CUP port and its unit
// ended. Any other controller is refused with 0 and a trace line.
int32_t pcuhcu_addExistingCuToInternalController(HWND owner, tagCONTROLLER* controller);
