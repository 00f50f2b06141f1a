// The host's messages of the last request and the texts of this library's
// own errors: the host messages as HOMMsg records (NLT's internal ones
// hidden while the switch is on), the help text of a message line by line
// or whole, the commands of the host's I/O-operations function Skelda, and
// the text of a local error number (10000-19999).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/rhcalls.h"

// The host record field that the last host message named in error;
// "NOTSET" until one has.
LPCSTR hiGetErrFieldStr();
void hiSetErrFieldStr(LPCSTR field);
// Hides NLT's internal messages from hiGetMessages while set. Each call is
// also written to the call log.
void setHideInternalHOMMsg(int32_t hide);

// The size of the text buffer of hiTranslateLocalError; it holds every
// text of the table.
constexpr size_t HI_LOCAL_ERROR_TEXT_SIZE = 2048;

// The bodies behind the host-call backend's entries of the same names
// (hi/rhcalls.h), which the online backend forwards to.
namespace hiops {

bool getHideInternalHOMMsg();
// "\n" and the text of the local error (low 16 bits 10000-19999), cut to
// the buffer; another code or a null buffer is an internal failure.
char* hiTranslateLocalError(char* buffer, size_t size, int32_t code);
// The messages of the last request, the hidden ones left out; *reason gets
// that request's reason code. Standalone is an internal failure; after a
// failure the vector is empty.
int32_t hiGetMessages(std::vector<HOMMsg>* messages, uint32_t* reason);
// Opens the help lines of a message id; lines still pending is an internal
// failure.
int32_t hiHelpCount(int32_t* count, const char* key);
// The next pending line into HI_HELP_LINE_SIZE bytes; none pending is an
// internal failure. After the last line the help is released.
int32_t hiNextHelp(char* line);
// The reply texts of a Skelda command, trailing blanks removed.
int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies);

} // namespace hiops

// The whole help text of a message, one string per line; on a failure the
// vector is empty and the code returned.
int32_t hiGetMessageDetails(const HOMMsg& message, std::vector<std::string>* lines);
