// What the diagram shows: "Change View Attributes" (CHANGE_VIEW_ATTRIBUTES)
// over the machines and partitions included, the controller classes and
// their exceptions, and the view flags of the current named view; and
// "Include/Exclude Controllers" (DLG_EXCEPTIONS), the controllers that are
// exceptions to their class.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// With the main window as owner; 1 on OK, 0 on Cancel. The dispatcher's
// View > Filter Diagram....
int32_t devtypes_changeViewAttributes();
// The subsystems always included and always excluded; true when confirmed,
// and then both replaced. The owner's class boxes decide what a class's
// default reads.
bool devtypes_editExceptions(std::vector<tagSUBSYSTEM*>& included, std::vector<tagSUBSYSTEM*>& excluded, HWND owner);

constexpr char DEVTYPES_VIEW_DIALOG[] = "CHANGE_VIEW_ATTRIBUTES";
constexpr int32_t DEVTYPES_VIEW_HELP = 5414;
constexpr char DEVTYPES_EXCEPTIONS_DIALOG[] = "DLG_EXCEPTIONS";
constexpr int32_t DEVTYPES_EXCEPTIONS_HELP = 5416;

constexpr int DEVTYPES_IDC_IMAGES = 622;
constexpr int DEVTYPES_IDC_INCLUDE = 600;
constexpr int DEVTYPES_IDC_EXCLUDE = 628;
constexpr int DEVTYPES_IDC_TOGGLE = 1001;
constexpr int DEVTYPES_IDC_NO_RESERVED = 1003;
constexpr int DEVTYPES_IDC_ACTIVE_CLOWDER = 1000;
constexpr int DEVTYPES_IDC_MANAGED = 1002;
constexpr int DEVTYPES_IDC_ALL_CLASSES = 3000;
constexpr int DEVTYPES_IDC_FIRST_CLASS = 3040; // to 3048
constexpr int DEVTYPES_IDC_WITH_EXCEPTIONS = 3001;
constexpr int DEVTYPES_IDC_EXCEPTIONS = 3002;
constexpr int DEVTYPES_IDC_CLEAR_EXCEPTIONS = 3003;
constexpr int DEVTYPES_IDC_SHOW_HIDDEN = 3008;
constexpr int DEVTYPES_IDC_PHYSICAL_ONLY = 900;
constexpr int DEVTYPES_IDC_UNCONNECTED = 901;
constexpr int DEVTYPES_IDC_ALL_CHPIDS = 3005;
constexpr int DEVTYPES_IDC_CABINETS = 3006;
constexpr int DEVTYPES_IDC_PATCHPORTS = 3007;
constexpr int DEVTYPES_IDC_PROCESSORS = 3004;

constexpr int DEVTYPES_IDC_CLASS = 603;
constexpr int DEVTYPES_IDC_CONTROLLERS = 622;
constexpr int DEVTYPES_IDC_CLASS_DEFAULT = 631;
constexpr int DEVTYPES_IDC_USE_DEFAULT = 815;
constexpr int DEVTYPES_IDC_ALWAYS_INCLUDE = 600;
constexpr int DEVTYPES_IDC_ALWAYS_EXCLUDE = 628;
