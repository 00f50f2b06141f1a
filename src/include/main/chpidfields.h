// The fields the CHPID dialogs share: how they read a type, a mode, a
// dynamic switch and a PCHID, and how they set, hide and select a field.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

// The longest CHPID type name the dialogs read from their type field, and
// the other fields' longest texts (a CHPID number under two hexadecimal
// digits).
constexpr int32_t CHPID_TYPE_CHARS = 4;
constexpr int32_t CHPID_NUMBER_CHARS = 2;
constexpr int32_t CHPID_DESCRIPTION_CHARS = 32;
constexpr int32_t CHPID_CLUSTER_CHARS = 8;
constexpr int32_t CHPID_PCHID_CHARS = 3;
// The processor's configuration mode whose managed CHPIDs need a cluster.
constexpr uint32_t CHPID_LPAR_MODE = 2;
// The mode buttons of both dialogs.
constexpr int CHPID_IDC_DEDICATED = 3004;
constexpr int CHPID_IDC_RECONFIGURABLE = 3005;
constexpr int CHPID_IDC_SHARED = 3006;
constexpr int CHPID_IDC_SPANNED = 3010;
// The letters of the host records' flag fields.
constexpr uint32_t CHPID_YES = 'Y';
constexpr uint32_t CHPID_NO = 'N';
// The PCHID that stands for "*".
constexpr uint32_t CHPID_PCHID_ANY = 0xFFFF;

// A type name as the dialogs take it: up to CHPID_TYPE_CHARS characters,
// upper-cased.
std::string chpid_typeName(const std::string& text);
// The type code of the field's text (blanks trimmed, then up to
// CHPID_TYPE_CHARS characters, upper-cased); 0 when the table knows no such
// type.
uint32_t chpid_typeOfField(HWND dialog, int32_t id);
// 1 dedicated, 2 reconfigurable, 3 shared, 4 spanned from the checked mode
// button (the last checked one wins), 0 with none.
uint32_t chpid_modeOfButtons(HWND dialog);
// The dynamic switch of the combo: empty is none ('N', 0); false after the
// invalid-value report for a text that is not hexadecimal or above FF.
bool chpid_readSwitch(HWND dialog, int32_t id, uint32_t* present, uint32_t* switchId);
// The PCHID of the field: "*" is CHPID_PCHID_ANY; otherwise hexadecimal (0
// when empty) whose range of `count` CHPIDs ends at maxPchid at most, the
// flag 'Y' for a non-empty text. False after message 3276 with the field
// selected.
bool chpid_readPchid(HWND dialog, int32_t id, uint32_t count, uint32_t maxPchid, uint32_t* pchid, uint32_t* present);

// The combo's only item the value (item data the value), selected.
void chpid_setComboValue(HWND dialog, int32_t comboId, uint32_t value);
// The control hidden as the CHPID dialogs hide: invisible, disabled and out
// of the tab groups.
void chpid_hideControl(HWND dialog, int32_t id);
// An information box with the catalogue's text, then the field selected.
void chpid_refuse(HWND dialog, int32_t id, int32_t messageId);
