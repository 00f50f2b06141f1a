// What the controller structure dialogs share within the folder.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

// A dialog whose OK applies one change in a unit of work of its own: what
// it shows at the start, the change (false when refused: the unit is backed
// out and the dialog stays), the unit's undo text, its help topic, and its
// other commands (true when handled), if any.
struct CtrlStructUnitDialog {
    void (*start)(HWND dialog);
    bool (*apply)(HWND dialog);
    std::string unit;
    int32_t help;
    bool (*command)(HWND dialog, int id) = nullptr;
};
INT_PTR ctrlstruct_unitDialogProc(HWND dialog, UINT message, WPARAM wParam, const CtrlStructUnitDialog& frame);
// The change in a unit of its own; the dialog ends once the unit ended.
void ctrlstruct_commitInUnit(HWND dialog, bool (*apply)(HWND), const std::string& unit);

// NUMBER_OF_ADAPTERS, NUMBER_OF_SEG_INTER and NUMBER_OF_INTERFACES.
void ctrlstruct_registerCountTemplates(HINSTANCE module);
// ORDER_INTERFACES.
void ctrlstruct_registerOrderTemplate(HINSTANCE module);
// RELABELE_CONTROLLER, RELABELE_DEVADAPTER, RELABELE_DEVINT and RELABELE_CA_IF.
void ctrlstruct_registerLabelTemplates(HINSTANCE module);
// GROUP_CONTROLLERS and ARRANGE_CONTROL_UNITS.
void ctrlstruct_registerGroupTemplate(HINSTANCE module);
void ctrlstruct_registerArrangeUnitsTemplate(HINSTANCE module);
