// The deletion commands' catalogue texts, their message boxes and
// questions, and the confirmation option.
#pragma once

#include <cstdint>
#include <string>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/records.h"

constexpr int32_t GLOBAL_FLAG_CONFIRM_DELETE = 28;

constexpr int32_t MSG_CABINET_PATCHPORTS_IN_USE = 3009;
constexpr int32_t MSG_DELETING_ITEM = 3013;
constexpr int32_t MSG_DELETE_UNIT = 3014;
constexpr int32_t MSG_DISCONNECTING_ITEM = 3015;
constexpr int32_t MSG_DISCONNECT_UNIT = 3016;
constexpr int32_t MSG_DELETE_ITEMS = 3019;
constexpr int32_t MSG_DISCONNECT_ITEMS = 3020;
constexpr int32_t MSG_CHPIDS = 3275;
constexpr int32_t MSG_CHPID_CTC = 3291;
constexpr int32_t MSG_CHPID_CF = 3292;
constexpr int32_t MSG_CU_CTC = 3412;
constexpr int32_t MSG_CU_CF = 3413;
constexpr int32_t MSG_CU_INTERNAL = 3414;
constexpr int32_t MSG_INTEGRATED_STRINGS = 3453;
constexpr int32_t MSG_DEVICE_CTC = 3541;
constexpr int32_t MSG_DEVICE_CF = 3542;

// A warning box with the buttons, the second the default; the button pressed.
int delprompt_ask(HWND owner, LPCSTR text, UINT buttons);
void delprompt_inform(HWND owner, LPCSTR text);
void delprompt_error(HWND owner, LPCSTR text);

// The confirmation option (global flag 28, on unless set off).
bool delprompt_confirmOption();
// The object's full text, as the object bar shows it.
std::string delprompt_fullText(const tagHEADER* object);
// Yes to the one question for the list: the object by name when it is
// alone, else the number of objects.
bool delprompt_confirmCount(HWND owner, OCL list, bool deleting);
// The integrated-strings question for the list's controllers: each is
// offered, or with untilYes only until one answer is Yes; false on the
// first No or Cancel.
bool delprompt_confirmControllers(HWND owner, OCL list, bool untilYes);
// The progress text `textId` for item of count.
std::string delprompt_progressText(int32_t textId, int32_t item, int32_t count);
// The model validated when automatic validation is on.
void delprompt_validateIfAutomatic();
