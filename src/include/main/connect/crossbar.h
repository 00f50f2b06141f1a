// The crossbar switch dialogs that other dialogs open.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// "CROSSBAR" on the crossbar switch, or on the switch of a channel
// interface (TYPE_PORT), which is then selected; non-zero when the model
// changed.
int32_t crossbar_show(HWND parent, tagHEADER* switchOrInterface);
// "EDITCROSSBARLINK" on the crossbar control-unit interface.
int32_t crossbar_editLink(HWND parent, tagLINK* link);
