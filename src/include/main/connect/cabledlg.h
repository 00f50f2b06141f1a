// The Assign Cable dialog ("CABLEEDIT"): gives one cable end a cable,
// changes the description of the cable it has, reuses a kept cable by its
// label, or removes the cable; and the read-only Cable IDs in Use list of
// every labelled cable in use, sorted by label, from which a free label is
// picked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <plat/core.h>

class ListView;

constexpr char CABLEEDIT_DIALOG[] = "CABLEEDIT";
constexpr int32_t CABLEEDIT_HELP = 5301;

// The controls of CABLEEDIT.
constexpr int CABLEEDIT_IDC_CONNECTION = 823;
constexpr int CABLEEDIT_IDC_ID = 825;
constexpr int CABLEEDIT_IDC_LENGTH = 827;
constexpr int CABLEEDIT_IDC_TYPE = 829;
constexpr int CABLEEDIT_IDC_IDS_IN_USE = 832;
constexpr int CABLEEDIT_IDC_CLEAR = 833;
constexpr int CABLEEDIT_IDC_PERMANENT = 1000;
constexpr int CABLEEDIT_IDC_UNUSED = 3000;
constexpr int CABLEEDIT_IDC_LOSS_A = 3020;
constexpr int CABLEEDIT_IDC_LOSS_B = 3021;
constexpr int CABLEEDIT_IDC_LOSS_A_LABEL = 3022;
constexpr int CABLEEDIT_IDC_LOSS_B_LABEL = 3023;
constexpr int CABLEEDIT_IDC_COMMENT = 3704;
constexpr int CABLEEDIT_IDC_COLUMNS = 607;
// The list name of the unused-cable list's columns and sort in the profile.
constexpr char CABLEEDIT_LIST_NAME[] = "Assign Cable";

// The Cable IDs in Use dialog, known by number.
constexpr int CABLEIDS_DIALOG = 101;
constexpr int CABLEIDS_IDC_LIST = 1003;
constexpr char CABLEIDS_LIST_NAME[] = "CableIDsInUseDialog Listbox";

// Runs CABLEEDIT on the cable end (any record that begins with the cable-end
// block). With `remember` an end without a cable is offered the values of
// the last assignment. Its changes are made, undo-logged, in the caller's
// unit of work; true when the user pressed OK and the change was applied.
bool cable_runAssignCableDialog(HWND parent, void* cableEnd, bool remember);
// The cable edit of the object commands and the fibre link dialog. With
// `ownUnit` in a unit of work of its own, named "change to Cable", marking
// the diagram for an update after OK and backing out after Cancel; false
// without a dialog when the unit cannot start, and false when its end is
// refused. Without it, only the dialog in the caller's unit.
bool cabledlg_editCable(void* cableEnd, HWND parent, bool ownUnit);
// The Cable IDs in Use dialog.
void cable_runCableIDsInUseDialog(HWND parent);

// A loss in dB as its field shows it: printed with "%f" without trailing
// zeros or point, `none` for 0.
std::string cable_lossText(float loss, const char* none);
// The loss typed in the dialog's field, read whole (up to 255 characters,
// trailing white space dropped): 0 when empty or `none` in any case, else a
// number (gen_validateFloat) from 0 to 9999. False after the information box
// of the number's fault or of `outOfRange`, with the field selected.
bool cable_readLossField(HWND dialog, int id, const char* none, const std::string& outOfRange, float& loss);

// The row an unused-cable list sorted by label ascending scrolls to for a
// typed label: the first whose label is not less than it (the last row when
// every label is less), row 0 for an empty label or fewer than two rows.
int32_t cable_rowOfLabel(int32_t rows, const std::function<const char*(int32_t)>& labelAt, const std::string& label);
// Scrolls the list of cables so that that row stands at the top; the
// selection stays.
void cable_scrollListToLabel(ListView& list, const std::string& label);

// The values the last assignment left, offered again with the remember flag.
struct CableRemembered {
    std::string label;
    std::string length;
    std::string comment;
    int16_t type = 0;
};
const CableRemembered& cable_rememberedValues();
// For tests: the values as at program start.
void cable_forgetRememberedValues();

// "CABLEEDIT" and the Cable IDs in Use dialog.
void cabledlg_registerTemplates(HINSTANCE module);
void cableids_registerTemplate(HINSTANCE module);
