// Switch configurations edited on a working copy: the one edit session of
// the process, the creation and update of UPKO configurations, copies to
// other switches and names, activation, proposed port names and the port
// names of whole switches. Ports are numbered 0-255; every accessor and
// setter of the working copy needs an open session.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// A new UPKO configuration of the switch with the description (cut to 32
// characters) and default state 'A' or 'P'; with generateDefault the host
// generates its matrix from the other directors' visualised configurations
// instead, which must all be UPKO ones (warning 7370 otherwise). 1 with
// *out set; 0 with *out null after the host error is shown.
int32_t dircfg_create(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, uint32_t defaultState, BOOL generateDefault,
                      tagHSWITCHCONFIG** out, HWND owner);
// Sends a UPKO configuration's new description and default state; 1 or 0.
int32_t dircfg_update(tagHSWITCHCONFIG* config, LPCSTR description, uint32_t defaultState, HWND owner);

// Opens the session on the configuration (a switch-held one is read from
// the switch first: 0 when that fails, with no session). While it is open
// the switch's director displays the working copy.
int32_t dircfg_startEdit(tagHSWITCHCONFIG* config, HWND owner);
// True when the matrix or a port name changed in the session.
bool dircfg_workAreaHasChanged();
// Stores the working copy and the port names and closes the session: 1. On
// a failure 0, and the session stays open as it was.
int32_t dircfg_endEdit(HWND owner);
// Closes the session without storing.
void dircfg_cancelEdit();
// Makes the session's matrix and names the switch's active matrix (an
// unchanged UPKO configuration as stored); the working copy is untouched.
BOOL dircfg_activate(HWND owner);
// Copies the working copy (and with copyPortNames the session's names) to
// the configuration of the name and location on the target switch; the
// working copy comes out as it went in. 1 or 0.
int32_t dircfg_copyTo(tagHSWITCH* target, LPCSTR name, LPCSTR description, uint32_t location, BOOL copyPortNames,
                      HWND owner);

uint32_t dircfg_getDefConnectionState();
// Appends the numbers of the edited switch's installed ports but its CUP;
// the list's size.
int32_t dircfg_getPortNumbers(OCL* list);
LPCSTR dircfg_getPortName(int32_t port);
// Names are compared case-sensitively.
void dircfg_setPortName(int32_t port, LPCSTR name);
// The connection text of the port's director socket; its length.
int32_t dircfg_getPortConnectionText(int32_t port, LPSTR buffer, size_t size);
// "...", "ABC-1F", "ABC-1.1F", "1B(20)", or empty when the port's cable
// leads nowhere; its length.
int32_t dircfg_getPortShortConnectionText(int32_t port, LPSTR buffer, size_t size);
// The director socket of the edited switch's host port of the number.
tagDIRSOC* dircfg_getPortDirSoc(int32_t port);
bool dircfg_isPortBlocked(int32_t port);
void dircfg_setPortBlocked(int32_t port, bool blocked);
bool dircfg_isPortDedicated(int32_t port);
int32_t dircfg_getPortDedicated(int32_t port);
void dircfg_setPortDedicated(int32_t port, bool dedicated, int32_t partner);
// 'A', 'P' or 'D' (the default).
uint32_t dircfg_getPortConnectionState(int32_t a, int32_t b);
void dircfg_setPortConnectionState(int32_t a, int32_t b, uint32_t state);

// Proposes "NN - <connection text>" (24 characters at most) for each listed
// port: an unnamed port takes it, a differently named one asks first. The
// answer Cancel leaves every name. Returns 1.
int32_t dircfg_setDefaultPortNames(HWND owner, OCL ports, LPCSTR helpFile);

// The answers of the YESNOALL question; DIRCFG_HELP_USED is added when
// Help was pressed.
constexpr INT_PTR DIRCFG_YES = 1;
constexpr INT_PTR DIRCFG_NO = 2;
constexpr INT_PTR DIRCFG_YES_TO_ALL = 3;
constexpr INT_PTR DIRCFG_NO_TO_ALL = 4;
constexpr INT_PTR DIRCFG_CANCEL = 5;
constexpr INT_PTR DIRCFG_HELP_USED = 10;
constexpr const char* DI_DLG_YESNOALL = "YESNOALL";
constexpr int IDC_YESNOALL_TEXT = 631;
constexpr int IDC_YESNOALL_YES_TO_ALL = 3008;
constexpr int IDC_YESNOALL_NO = 3009;
constexpr int IDC_YESNOALL_NO_TO_ALL = 3010;
constexpr int IDC_YESNOALL_HELP = 617;
// Asks the question with Yes, Yes to all, No, No to all, Help and Cancel;
// Help opens the library's help and leaves the question open.
INT_PTR runDlgYesNoAll(LPCSTR message, HWND owner, LPCSTR helpFile);
void dircfg_register(HINSTANCE module);

// Names every installed port of the switches (but port FE) after its
// socket's connection text; the number named. The first host failure stops
// it and is thrown as its code (uint32_t); earlier switches keep their
// names. An open session's names are left alone.
int32_t updateAllPortNames(OCL hswitches);
