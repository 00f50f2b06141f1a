// The host's messages of the last failed request.
// Partial: only the name of the field in error, which stays as set here
// until the messages are fetched from the host.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The host record field that the last host message named in error;
// "NOTSET" until one has.
LPCSTR hiGetErrFieldStr();
void hiSetErrFieldStr(LPCSTR field);
// Hides the host's internal messages from the user while set. Stand-in
// until the message display is built: records its call in the call log.
void setHideInternalHOMMsg(int32_t hide);
