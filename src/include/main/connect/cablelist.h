// The cable assignments list ("CABLELIST", Edit > Cable Assignments...):
// the connections with their cables, those without one, or the kept cables,
// by type and in one of three orders; the cables of several connections
// edited one after another, each in a unit of work of its own, and kept
// cables deleted or marked as inventory.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr char CABLELIST_DIALOG[] = "CABLELIST";
constexpr int32_t CABLELIST_HELP = 5302;

constexpr int CABLELIST_IDC_LIST = 622;
constexpr int CABLELIST_IDC_LAST_COLUMN = 823;
constexpr int CABLELIST_IDC_EDIT = 822;
constexpr int CABLELIST_IDC_DELETE = 824;
constexpr int CABLELIST_IDC_INVENTORY = 826;
constexpr int CABLELIST_IDC_WITHOUT_CABLES = 828;
constexpr int CABLELIST_IDC_UNUSED = 831;
constexpr int CABLELIST_IDC_ALL = 832;
constexpr int CABLELIST_IDC_BUS_AND_TAG = 3000;
constexpr int CABLELIST_IDC_JUMPERS = 3001;
constexpr int CABLELIST_IDC_TRUNKS = 3002;
constexpr int CABLELIST_IDC_BY_USE = 3003;
constexpr int CABLELIST_IDC_BY_ID = 3004;
constexpr int CABLELIST_IDC_BY_COMMENT = 3807;

// The views (the filter word's low bits) and the row texts' flags.
constexpr uint32_t CABLELIST_ALL_CONNECTIONS = 3;
constexpr uint32_t CABLELIST_WITHOUT_CABLES = 2;
constexpr uint32_t CABLELIST_KEPT_CABLES = 4;
constexpr uint32_t CABLELIST_CONNECTION_TEXT = 95;
constexpr uint32_t CABLELIST_KEPT_TEXT = 79;
// The orders.
constexpr int32_t CABLELIST_BY_USE = 0;
constexpr int32_t CABLELIST_BY_ID = 1;
constexpr int32_t CABLELIST_BY_COMMENT = 2;

// The type boxes as the filter word's bits 0x10 (bus and tag), 0x20 (fibre
// jumpers) and 0x40 (fibre trunks).
uint32_t cabledlg_typeFilterBits(bool busAndTag, bool jumpers, bool trunks);
// Refills the list with the cable ends or kept cables of the filter word in
// the order: each row's text, the cable end or cable as its data.
void cabledlg_fillCableList(HWND dialog, int id, uint32_t textFlags, uint32_t filter, int32_t order);
// Runs CABLELIST; non-zero after any applied change.
int32_t cabledlg_runCableList(HWND parent);
// Edit > Cable Assignments... (2416).
int32_t cabledlg_cableListCommand(UINT id, int32_t* validate, int32_t* mayValidate);
// The type boxes and the order are kept for the process; tests that share
// one start them afresh.
void cabledlg_forgetCableListChoices();

void cablelist_registerTemplate(HINSTANCE module);
