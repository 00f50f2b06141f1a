// What the control-unit dialogs share: the unit-class filter, the host's
// type-model proposals, the label proposal shown in the label combo, and
// the reading of the number and SSID fields at OK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

// What the fields take: the number and SSID, the description; what a
// switch gives a control unit as its type.
constexpr int32_t CU_NUMBER_SIZE = 4;
constexpr int32_t CU_DESCRIPTION_SIZE = 32;
constexpr size_t CU_SWITCH_TYPE_SIZE = 8;
// What a controller label is refused with when it holds a period.
constexpr char PCUHCU_LABEL_WITH_DOT[] = "controller label must not contain \".\"";

// The host's values of a prompt list (the code and count its count call
// gave), each read by `next` and handed to `add`; false after a host
// failure, whose code is posted to the dialog (WM_SHOWHIERROR).
bool cuprompt_readPrompt(HWND dialog, int32_t rc, int32_t count, int32_t (*next)(char*),
                         const std::function<void(const char*)>& add);
// The same into the emptied combo, whose entry equal to its edit text is
// then selected.
bool cuprompt_fillCombo(HWND dialog, int id, int32_t rc, int32_t count, int32_t (*next)(char*));
// The text without blanks and tabs on either side.
void cuprompt_trim(std::string& text);
// The nine unit-class entries with their masks as item data's index.
void cuprompt_fillFilterCombo(HWND dialog, int id);
// The entry of the last class flag of the CU that is 'Y' (1 to 8), else 0
// ("All").
int cuprompt_filterIndexOf(const tagHCU* hcu);
// The class mask text of an entry.
const char* cuprompt_filterMask(int index);
// The combo's list becomes the host's type-models of the class mask; 0
// after a host failure, posted to the dialog.
int32_t cuprompt_fillTypeModelCombo(HWND dialog, int id, const char* mask);
// The label proposal for the type-model text becomes the only entry of the
// label combo (none for an empty type); nothing where it is missing.
void cuprompt_showLabelProposal(HWND dialog, const char* typeModel);

// The CU number of field 620: 2012 on it when empty, not hexadecimal or
// above FFFF.
bool cuprompt_readNumber(HWND dialog, uint32_t* number);
// The SSID of field 3182, -1 for an empty one; 5292 with its text selected
// when it is not hexadecimal or above FFFF.
bool cuprompt_readSsid(HWND dialog, int32_t* ssid);
// A text of the dialog without outer blanks, cut to `size` characters.
void cuprompt_readText(HWND dialog, int id, char* buffer, int32_t size);
