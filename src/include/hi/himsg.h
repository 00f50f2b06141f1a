// The host's messages of the last failed request.
// Partial: only the name of the field in error, which stays as set here
// until the messages are fetched from the host.
#pragma once

#include <plat/core.h>

// The host record field that the last host message named in error;
// "NOTSET" until one has.
LPCSTR hiGetErrFieldStr();
void hiSetErrFieldStr(LPCSTR field);
