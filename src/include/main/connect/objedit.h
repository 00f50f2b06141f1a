// Which dialog edits a selected object: the object's own dialog, or, asked
// for its cable, Assign Cable on the cable that belongs to it when there is
// one. The edit commands of the menus, the context menus' Cable items and
// the object lists all come through here.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/objhdr.h"

// The dialog's result (non-zero when the model changed); 0 when none opened.
int32_t editObject(tagHEADER* object, HWND parent);
int32_t editCableOrObject(tagHEADER* object, HWND parent);
int32_t editObjectOrCable(tagHEADER* object, HWND parent, bool cable);

// Edit selected object... (2301).
int32_t objedit_editSelected(UINT id, int32_t* validate, int32_t* mayValidate);
// A context menu's own item, its first (600 processor, 615 switch, 635
// segment, 661 crossbar switch, 670 crossbar link, 672 converter, 678
// cabinet, 682 patchport): the selected object's own dialog over the
// diagram.
int32_t objedit_editContextObject(UINT id, int32_t* validate, int32_t* mayValidate);
// Edit selected CHPID > CSS n (2303 + n) on a spanned CHPID's channel path
// in the vertical view: the channel path of its instance in channel
// subsystem n.
int32_t objedit_editSelectedInCss(UINT id, int32_t* validate, int32_t* mayValidate);
