// The host turning a UPKO into RUSK input or I/O configuration statements
// into a host data set or a PC file ("Export RUSK or I/O Configuration
// Statements"), and statements from a host data set or a PC file validated
// or migrated into a UPKO ("Import I/O Configuration Statements").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

constexpr int RUSK_EXPORT_DIALOG = 1219;
constexpr int RUSK_IDC_MODE_RUSK = 3093;
constexpr int RUSK_IDC_MODE_STATEMENTS = 3094;
constexpr int RUSK_IDC_RUSK_PROCESSOR = 3095;
constexpr int RUSK_IDC_BROWSE = 3096;
constexpr int RUSK_IDC_SCOPE_PROCESSOR = 3097;
constexpr int RUSK_IDC_SCOPE_OS = 3098;
constexpr int RUSK_IDC_SCOPE_SWITCH = 3099;
constexpr int RUSK_IDC_DATA_SET = 3100;
constexpr int RUSK_IDC_FILE = 3101;
constexpr int RUSK_IDC_PROCESSOR = 3102;
constexpr int RUSK_IDC_OS = 3103;
constexpr int RUSK_IDC_SWITCH = 3104;
constexpr int RUSK_IDC_TO_DATA_SET = 3105;
constexpr int RUSK_IDC_TO_FILE = 3106;
constexpr int RUSK_IDC_STAND_ALONE = 3107;
constexpr int RUSK_IDC_BATCH = 3108;
constexpr int RUSK_IDC_UPKO = 3111;
constexpr int RUSK_IDC_TITLE = 3112;

constexpr int MIGRATE_DIALOG = 1220;
constexpr int MIGRATE_IDC_VALIDATE = 3114;
constexpr int MIGRATE_IDC_SAVE = 3115;
constexpr int MIGRATE_IDC_COMPLETE = 3116;
constexpr int MIGRATE_IDC_PROCESSOR = 3117;
constexpr int MIGRATE_IDC_CSS = 3119;
constexpr int MIGRATE_IDC_INCREMENTAL = 3120;
constexpr int MIGRATE_IDC_SCOPE_PROCESSOR = 3121;
constexpr int MIGRATE_IDC_SCOPE_OS = 3122;
constexpr int MIGRATE_IDC_SCOPE_SWITCH = 3123;
constexpr int MIGRATE_IDC_PARTITION = 3124;
constexpr int MIGRATE_IDC_OS_PROCESSOR = 3125;
constexpr int MIGRATE_IDC_OS = 3126;
constexpr int MIGRATE_IDC_FROM_DATA_SET = 3127;
constexpr int MIGRATE_IDC_FROM_FILE = 3129;
constexpr int MIGRATE_IDC_DATA_SET = 3130;
constexpr int MIGRATE_IDC_FILE = 3131;
constexpr int MIGRATE_IDC_BROWSE = 3132;
constexpr int MIGRATE_IDC_SHOW_LISTING = 3133;

// The settings of both dialogs: the last PC file and host data set.
constexpr char RUSK_SETTINGS_SECTION[] = "ExpImpCfgStatements";

// `loaded`: the UPKO is the open configuration's, whose model gives the
// lists; otherwise they come from the host, and the UPKO is closed there
// at the end.
INT_PTR runCreateRuskDialog(HWND parent, LPCSTR upkoName, BOOL loaded);
INT_PTR runMigrateIoStmtsDialog(HWND parent, LPCSTR upkoName);

// The PC file's lines as 80-column cards in a text record (header and
// cards, as the host layers take it): each line, ended by CR LF, LF or CR,
// cut at 80 characters or padded with blanks. Empty after the box of a
// file error.
std::vector<uint8_t> rusk_readCards(const std::string& path);

void rusk_registerTemplates(HINSTANCE module);
