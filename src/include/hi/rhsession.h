// The host session as the request library keeps it: the session library
// bound at run time, the session started with its setup exchange and ended
// with its termination, the HOM exchange that converts a request to host
// form and its reply back, and the call path that every request goes
// through.
#pragma once

#include <cstdint>

#include "plat/core.h"

// The call path's standard reply buffer; a reply whose data does not fit is
// fetched again by the caller.
constexpr uint32_t RH_STANDARD_OUTPUT = 0x40000;

// Session-start codes.
constexpr int32_t RH_NO_SESSION_LIBRARY = 10007;
constexpr uint32_t RH_LOGON_FAILED = 0x80002710;
constexpr uint32_t RH_WRONG_ENVIRONMENT = 0x80002712;
constexpr uint32_t RH_WRONG_HOST_KIND = 0x80002713;
// The exchange failed while the program is already closing.
constexpr uint32_t RH_CANNOT_CONTINUE = 0x80004E1E;
// The exchange failed and its text was shown where it failed: the host's
// server refused the request (the session stays, unless it was rejected)
// or the conversation broke (the session has ended).
constexpr uint32_t RH_SESSION_FAILED = 0x80004E1D;

// The HSI record's fields used by the session start.
constexpr uint32_t HSI_ENVIRONMENT = 16;
constexpr uint32_t HSI_REQUEST_FLAG = 17;
constexpr uint32_t HSI_CAUT = 18;
constexpr uint32_t HSI_MAJOR = 24;
constexpr uint32_t HSI_MINOR = 28;
constexpr uint32_t HSI_CAPABILITIES = 40;
// What this workstation tells the host it can do; the bits belong to the
// host component.
constexpr uint8_t HSI_OUR_CAPABILITIES = 0x80 | 0x40 | 0x10 | 0x08 | 0x04;

// 1 after loading the session library failed; it is not tried again.
int32_t rhSessionLibraryMissing();
// The module name the session library is loaded by, "QAVRHM32.DLL" unless a
// test names another.
void rhSetSessionLibraryName(const char* name);

// The session library's handle of the current session, null without one.
void* rhSessionHandle();

// Starts a session over TCP/IP: logon, setup, version check. 0 or a code;
// *messages is set when host messages are waiting.
uint32_t rhInitHOM_TCPIP(const char* host, uint16_t port, const char* userId, const char* password,
                         const char* jobSkeleton, int32_t* messages);
// The setup after a logon whose result is `logonResult`.
uint32_t rhSetupHOM(int32_t logonResult, int32_t* messages);
// Logs the session off when `flag` is nonzero.
int32_t rhInitHOM_cleanUp(int32_t flag);
// Sends the session's termination request.
uint32_t rhTerminateHOM();
// The library's end: terminates and logs off the session unless stand-alone
// or logged off already, frees the session library; 0 or a code with the
// high bit set.
int32_t rhTermHOM();
// 1 while a session is open, 0 when its HSI record is empty.
int32_t rhValidHOMSession();
uint8_t* rh_getGlpHSI();
uint32_t rh_sizeofHSI();
// Keeps a copy of the host's HSI record as the session's, or empties it.
void rhStoreSessionHSI(const uint8_t* hsi);
void rhClearSessionHSI();

// One request through the session: 0, a host failure code, or one of the
// codes above; a session failure shows its text and answers
// RH_SESSION_FAILED, a reply the record conversion refuses answers
// RH_RC_BAD_HOST_DATA.
uint32_t rhCallHOM(uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity, int32_t update);
// A transport failure ends the session as a logoff would, and the program
// runs standalone; the rest of the command that met it gets
// RH_SESSION_FAILED for every request, untold. The next command, or a new
// session, clears that.
void rhClearSessionLoss();
// Shows the text of a session-level code, unless stand-alone or without a
// session library.
void rhShowSessionError(int32_t code);

// The HOM exchange: stamps, converts, exchanges (or captures or replays in
// in-house mode) and converts the reply back. 0, a conversion code, or the
// session library's code.
uint32_t rhomExchange(void* session, uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity,
                      uint8_t flags, char* message);
// Set before a request whose caller fetches a reply of more than 256 KiB
// itself; the next exchange consumes it.
void rhomSetLargeOutputPending(int32_t pending);
int32_t rhomLargeOutputPending();
// The stream capture's block of one reply, and the replay's: 1 and the
// block's capacity, or 0 when no usable block is left (the replay has ended).
void rhomCaptureReply(const uint8_t* reply, uint32_t capacity);
int32_t rhomReplayReply(uint8_t* reply, uint32_t* capacity);
