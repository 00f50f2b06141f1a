// User fields: the 20 titles that name them everywhere ("Customize Field
// Names", "USERFLDS") and the 20 texts of one object ("User Data",
// "USERFIELDSEDIT"). Both are plain dialog procedures; each change runs in
// one unit of work.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/objhdr.h"

constexpr char USERFLDS_NAMES_DIALOG[] = "USERFLDS";
constexpr char USERFLDS_DATA_DIALOG[] = "USERFIELDSEDIT";
constexpr int USERFLDS_COUNT = 20;
// "USERFLDS": the labels and, 50 further on, the title edits.
constexpr int USERFLDS_IDC_NAME_LABEL = 1200;
constexpr int USERFLDS_IDC_NAME_EDIT = 1250;
// "USERFIELDSEDIT": the text edits and, 50 further on, the title labels.
constexpr int USERFLDS_IDC_DATA_EDIT = 1200;
constexpr int USERFLDS_IDC_DATA_LABEL = 1250;
constexpr int USERFLDS_IDC_OBJECT = 631;
constexpr int USERFLDS_IDC_HELP = 617;
// What the edits take.
constexpr int32_t USERFLDS_TITLE_MAX = 32;
constexpr int32_t USERFLDS_TEXT_MAX = 254;

// "USERFLDS": 1 when OK changed a title in a unit of work that ended, 0 when
// nothing changed or on Cancel. Duplicate titles are refused and backed out;
// the dialog stays open then, and when the unit is refused.
INT_PTR userflds_customizeNamesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs "USERFLDS" owned by parent; its result.
INT_PTR userflds_customizeNames(HWND parent);

// "USERFIELDSEDIT" on the object handed to userflds_editUserData.
INT_PTR userflds_editUserDataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Edits the object's 20 user-field texts, the array userData inside its
// record (an array before the record is an internal failure): 1 when a text
// changed in a unit of work that ended, else 0.
int32_t userflds_editUserData(HWND parent, tagHEADER** userData, tagHEADER* object);
