// The two small questions of the UPKO dialogs: the high-level qualifier the
// UPKO list is filled for ("HIGH_LEVEL_QUALIFIER") and the name of a target
// UPKO ("TARGET_UPKO"), completed into a data set name.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr char UPKOASK_QUALIFIER_DIALOG[] = "HIGH_LEVEL_QUALIFIER";
constexpr int UPKOASK_IDC_QUALIFIER = 611;
constexpr uint32_t UPKOASK_QUALIFIER_HELP_ID = 5053;
constexpr uint32_t UPKOASK_QUALIFIER_SIZE = 9;
constexpr char UPKOASK_TARGET_DIALOG[] = "TARGET_UPKO";
constexpr int UPKOASK_IDC_TARGET = 3003;
constexpr uint32_t UPKOASK_TARGET_HELP_ID = 5054;
constexpr int UPKOASK_IDC_HELP = 617;
// What a completed name takes, with its terminator.
constexpr uint32_t UPKOASK_NAME_SIZE = 48;

// The qualifier the UPKO list is filled for: read from "HLQUALIF" on first
// use, else the logon's user name (8 characters at most).
const char* filedlg_qualifier();
// A qualifier of the user's choosing other than through the question,
// written to "HLQUALIF" as well.
void filedlg_setQualifier(const char* qualifier);
// Asks for the qualifier; a new one is written to "HLQUALIF" and *changed
// set. False when the user cancelled.
BOOL filedlg_askQualifier(HWND owner, BOOL* changed);
// The target's name from the dialog's field, completed; a name that is too
// long or empty is told to the user and refused.
BOOL filedlg_readTargetName(HWND dialog, char* name);
// Runs "TARGET_UPKO": true with the completed name (UPKOASK_NAME_SIZE
// bytes) after OK, false after Cancel.
BOOL filedlg_askTargetName(HWND owner, char* name);
// Registers the two templates with the library's module.
void upkoask_registerTemplates(HINSTANCE module);
// Forgets the qualifier, so that the next use reads it again.
void filedlg_forgetQualifier();
