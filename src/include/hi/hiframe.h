// The host-interface library's frame: start-up and shutdown, the reset for
// a new configuration, the check between two user commands, the forwards
// to the request library, and the two ways a host-interface code is shown.
#pragma once

#include <cstdint>

#include "hi/rhcalls.h"
#include "plat/core.h"

struct tagDEVICE;
struct tagHDEV;

// The configuration-file format this library is built for.
constexpr int32_t HI_FILE_VERSION = 185;
constexpr int32_t HI_FILE_MINOR_VERSION = 4550;
constexpr uint32_t HI_CAPTION_SIZE = 64;
constexpr uint32_t HI_PROGNAME_SIZE = 16;
// Bit of a successful code: the operation recorded implied changes.
constexpr uint32_t HI_RC_IMPLIED_CHANGES = 0x00800000u;
// This library's codes for host output it cannot use (errors 10012-10014).
// An unexpected object id is the request library's bad host data.
constexpr uint32_t HI_RC_UNEXPECTED_NUMOF_OBJECTS = 0x8000271Cu;
constexpr uint32_t HI_RC_UNEXPECTED_OBJECT_ID = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
constexpr uint32_t HI_RC_UNEXPECTED_OUTPUT = 0x8000271Eu;

int32_t hi_Init(HINSTANCE instance, HWND mainWindow);
int32_t hi_Term();
void hi_initConfig();
// The main window given to hi_Init, whose menu holds the Undo item.
HWND hi_mainWindow();
// The caption of this library's boxes and the short program name, as
// copied at start-up.
LPCSTR hi_caption();
LPCSTR hi_progName();

int32_t hirh_setGdwTraceClassesEnabled(uint32_t mask);
// 0 when the host supports the level, else exactly RH_RC_NOT_SUPPORTED.
int32_t hi_rhomSupports(int32_t level);
// Converts the text in place from ASCII to EBCDIC, with the same table as
// every text sent to the host; returns the text.
char* hi_rhCvtASCIItoEBCDIC(char* text);
// The reverse, with the same table.
char* hi_rhCvtEBCDICtoASCII(char* text);
int32_t hiHostEnhancedForVOLSERs();
int32_t hiSetNLTTrace(int32_t value);
int32_t hiGetNLTTrace();

// Internal failure when a host change left GstaHiUpdates or a pending
// device-type change behind. Returns 0.
int32_t hiDoBetweenCommandActions();

// The data interface's display of a host-interface code, passed on to the
// request library.
void hi_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display);
// The data interface's copy of a host device's VOLSER into its physical
// device; a null function is an internal failure. Returns the function.
typedef tagDEVICE* (*HIVOLSERCOPY)(tagHDEV* device);
HIVOLSERCOPY hi_setPtrToDiVOLSER_copyToPhysical(HIVOLSERCOPY copy);
// The registered copy (null before registration or after the reset).
HIVOLSERCOPY hi_ptrToDiVOLSER_copyToPhysical();
void hi_resetPtrToDiVOLSER_copyToPhysical();
void hiDisplayHIRCAndKeepAlive(int32_t code);
// This library's information box: the text under its caption, a beep, the
// cursor kept; a box that cannot be shown ends the program (out of memory).
void hiShowInformation(LPCSTR text);
// Shows the code and that execution cannot continue, and ends the program.
[[noreturn]] void hiDisplayHIRCAndDie(int32_t code);

// "File: <name>\n\n<description>\n\n<error text>", cut to 254 characters,
// in a warning box captioned "File I/O Problem".
void hiFileIOProblem(LPCSTR description, LPCSTR fileName);
// The two texts joined in one static buffer of 200 bytes; longer is an
// internal failure.
LPSTR hiConcatToStatic(LPCSTR first, LPCSTR second);
