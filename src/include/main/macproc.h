// Creating a processor ("NEWPROC"), changing its attributes ("EDITPROC")
// and choosing its support level ("SUPPORTLEVEL"), with the processor
// prompt lists that other dialogs fill their combo boxes from.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char MACPROC_NEW_DIALOG[] = "NEWPROC";
constexpr char MACPROC_EDIT_DIALOG[] = "EDITPROC";
constexpr char MACPROC_LEVEL_DIALOG[] = "SUPPORTLEVEL";

// The controls of NEWPROC and EDITPROC.
constexpr int MACPROC_IDC_ID = 3000;
constexpr int MACPROC_IDC_DESCRIPTION = 3001;
constexpr int MACPROC_IDC_SERIAL = 3002;
constexpr int MACPROC_IDC_SHORT_NAME = 3003;
constexpr int MACPROC_IDC_TYPE_MODEL = 3004;
constexpr int MACPROC_IDC_BASIC = 3006;
constexpr int MACPROC_IDC_LPAR = 3007;
constexpr int MACPROC_IDC_SUPPORT_LEVEL = 3008;
constexpr int MACPROC_IDC_NETWORK = 3009;
constexpr int MACPROC_IDC_CPC = 3010;
constexpr int MACPROC_IDC_INFO = 3011;
constexpr int MACPROC_IDC_SHORT_NAME_LABEL = 3012;
constexpr int MACPROC_IDC_TOLVAR = 3013;
constexpr int MACPROC_IDC_PORVANE = 3081;
constexpr int MACPROC_IDC_LOCAL_SYSTEM_LABEL = 3089;
constexpr int MACPROC_IDC_LOCAL_SYSTEM = 3090;
constexpr int MACPROC_IDC_CSS_COUNT = 1033;
constexpr int MACPROC_IDC_CSS_LIST = 1066;
constexpr int MACPROC_IDC_HELP = 617;
// The controls of SUPPORTLEVEL.
constexpr int MACPROC_IDC_LEVELS = 622;
constexpr int MACPROC_IDC_DETAILS = 618;

// What the fields take, with the terminator.
constexpr uint32_t MACPROC_ID_SIZE = 9;
constexpr uint32_t MACPROC_SHORT_NAME_SIZE = 3;
constexpr uint32_t MACPROC_DESCRIPTION_SIZE = 33;
constexpr uint32_t MACPROC_SERIAL_SIZE = 11;
constexpr uint32_t MACPROC_TYPE_MODEL_SIZE = 18;
constexpr uint32_t MACPROC_TYPE_SIZE = 9;
constexpr uint32_t MACPROC_MODEL_SIZE = 9;
constexpr uint32_t MACPROC_NAME_SIZE = 9;
constexpr uint32_t MACPROC_LEVEL_SIZE = 65;

// The private message a prompt-list filler posts with the host's code in
// lParam; the dialog shows it.
constexpr UINT MACPROC_WM_HOST_ERROR = 1524;

// Runs NEWPROC: a new machine with its processor when machine is null,
// else a shadow processor on the machine. 1 when a processor was created.
int32_t macproc_newProcessor(HWND owner, tagMACHINE* machine);
// Runs EDITPROC for a processor of the machine: 1 when anything changed
// while it was open.
int32_t macproc_editProcessorAttributes(HWND owner, tagMACHINE* machine, tagHPROC* proc);

// The support level of the type and model into level
// (MACPROC_LEVEL_SIZE bytes): the host's one level, or the one the user
// chose from several, starting from the processor's level (edit) or the
// level in the buffer (creating, when proc is not read). False when the
// user cancelled or an error was shown.
bool macproc_chooseSupportLevel(HWND dialog, tagHPROC* proc, const char* type, const char* model, bool creating,
                                char* level);

// Type before the first '-' (leading ones skipped), model after it, each
// trimmed of white space and cut to MACPROC_TYPE_SIZE / MACPROC_MODEL_SIZE.
void macproc_splitTypeModel(const char* typeModel, char* type, char* model);
// The first four characters name one of the machine types of one channel
// subsystem.
bool macproc_isSMPType(const char* typeModel);
// Upper-cases both texts in place; whether the host gives the type-model a
// fixed hardware system area (false when it cannot say).
bool macproc_hasFixedHSA(char* type, char* model);

// The prompt-list fillers. A host failure posts MACPROC_WM_HOST_ERROR to
// the dialog and gives false.
// The host's type-models of the classes asked for (both: all).
bool macproc_fillTypeModelCombo(HWND dialog, int id, bool smp, bool xmp);
// The support levels of the type-model, the current one last and
// selected when the host offers it; a host failure is shown at once and
// the combo left alone.
void macproc_fillSupportLevelCombo(const char* type, const char* model, HWND dialog, int id, const char* current);
// The network names (paired with the system when one is given) or the CPC
// names (paired with the network when one is given) of the type-model.
bool macproc_fillNetworkCombo(const char* type, const char* model, const char* system, HWND dialog, int id);
bool macproc_fillSystemCombo(const char* type, const char* model, const char* network, HWND dialog, int id);

// Registers the three dialogs' templates, and the CHPID renumbering's
// (main/macproc3.h) and the processor properties' (main/macprocprops.h),
// with the library's module.
void macproc_registerTemplates(HINSTANCE module);
