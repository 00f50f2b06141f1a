// The host error display: a failed host request's return code turned into
// what the user sees (a box for a local error of the host interface, else the
// host's messages of the last request in a message list), the texts of the
// last shown host messages, messages queued for the next display, and the
// host's help texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/obugb.h"
#include "objs/ocl.h"

// Shows the host-interface return code; the owner may be null (the main
// window's last active pop-up then owns the list).
void diDisplayHIError(HWND window, uint32_t code);
// True for a host success; a failure is shown as diDisplayHIError shows it
// and gives false.
bool diHISucceeded(HWND window, int32_t code);
// A scratch copy of the text of a host message of the last display (blank in
// character 8); null for an index at or beyond their count.
LPSTR diGetHIErrorMessage(int32_t index);
// Queues a copy of a tagged text (severity letter in character 8) for the
// next display with code 0; any other code drops it unseen.
void errmess_logLocalMessage(LPCSTR text);
// Shows the host messages of code (above 20000) followed by a made-up one
// whose explanation is the help of key.
void errmess_logFakedHOMMessage(HWND window, LPCSTR text, LPCSTR key, uint32_t code);
// Appends each host message text of the last request and "\r\n"; the number
// of messages, or -1 when they cannot be fetched.
int32_t obuGetHOMMessages(OBUGB* buffer);

// The longest help key, in characters.
constexpr size_t DI_HELP_KEY_MAX = 255;
// Appends the cleaned help lines of key (each a pool block) to *list, from
// the line that starts the explanation on when there is one. The
// host-interface code; lines fetched before a failure stay in the list.
int32_t errmess_getHelpLines(LPCSTR key, OCL* list);
// The help of key in the parameter details window, or the processor support
// level one when procSupport is set; a failure goes to diDisplayHIError.
void diDisplayHelpPanelText(HWND owner, LPCSTR key, int32_t procSupport);
// Kind 1: the help of key in the keyword help window; other kinds nothing.
void diDisplayHelpDialog(HWND owner, LPCSTR key, int32_t kind);

// The catalogue text of number in an information box; a missing text is an
// internal failure.
void di_beepMessage(HWND window, int32_t number);
// In standalone mode with a work file: says the operation needs the host and
// returns 1; otherwise 0.
int32_t errmess_complainIfNoDeepData(HWND window);
// Sends a command to the Skelda hosts and appends the reply lines: 1, or 0
// after showing the failure.
int32_t diSkeldaCommand(LPCSTR command, std::vector<std::string>* replies, HWND owner);

// Every display with its window and code, for the tests of its callers.
struct DiHIErrorCall {
    HWND window;
    uint32_t code;
};
const std::vector<DiHIErrorCall>& diDisplayHIErrorLog();
void diClearHIErrorLog();
