// The main window's status bar (handed over with objs_setHwndStatus): field
// 0 shows the top of a stack of operation messages, fields 1 to 4 short
// state texts; and a progress indicator that writes into field 0.
#pragma once

#include <cstdint>

#include "plat/core.h"

// Message stack; every push is matched by a pop.
void msgstack_pushMessage(LPCSTR text);
// Nothing happens on an empty stack.
void msgstack_popMessage();
// The stack must not be empty (internal failure); an equal top is left.
void msgstack_replaceTopMessage(LPCSTR text);
void msgstack_clearMessages();
// Null when the stack is empty.
LPCSTR msgstack_top();
// A notice for the user, shown when the stack is or becomes empty, until the
// next push or clear; the stack itself is left as it is.
void msgstack_showNotice(LPCSTR text);

// Fields 1 to 4; another number is an internal failure.
void status_setFieldText(int32_t field, LPCSTR text);
// In a scratch string.
LPSTR status_getFieldText(int32_t field);
// Fields 1 to 4 as wide as their texts (at least 40 pixels), field 0 the
// rest (at least 200 pixels).
void status_resize();
void status_setTLColor(int32_t top, int32_t left);

constexpr int32_t STATUS_FIELD0_MIN = 200;
constexpr int32_t STATUS_FIELD_MIN = 40;

// One indicator at a time. Style 0 shows percentages (the total must not be
// 0), style 1 counts; a text is shown when it moved by at least `step`
// (which must not be 0) since the last one shown.
constexpr int32_t PROGRESS_PERCENT = 0;
constexpr int32_t PROGRESS_COUNT = 1;
void startProgressIndicator(LPCSTR title, uint32_t total, int32_t style, uint32_t step);
void updateProgressIndicator(uint32_t value);
void endProgressIndicator();
