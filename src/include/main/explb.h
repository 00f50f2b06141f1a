// The expandable list box: an ordinary list box shown as a tree of items,
// each at a level, an item with children marked "+" while collapsed and "-"
// while expanded. The owner supplies the items through two callbacks; the
// module keeps the rows, their levels and expansion. At most five list boxes
// are registered at a time. User-interface thread only.
#pragma once

#include <plat/windows.h>

#include <cstdint>

#include "objs/ocl.h"

// The owner's value for an item: a record pointer or any number, compared
// only for identity; pointer-sized so that a record pointer fits.
using ExplbObject = intptr_t;
// Appends the children of the item (object, level) to the list through
// ocl_add, storing the handle back, and returns how many it appended; the top
// level is asked for with object 0 and level -1.
using ExplbEnumChildren = int32_t (*)(ExplbObject object, int32_t level, OCL* children);
// Writes the item's own text, terminated, in at most size bytes.
using ExplbGetText = void (*)(ExplbObject object, int32_t level, LPSTR buffer, int32_t size);

// One row's item slot; each row's item data is the address of its slot.
struct ExplbItem {
    int32_t expanded; // 1 while the children are shown below
    int32_t level;    // 0 at the top; -1 marks a free slot
    ExplbObject object;
};

constexpr int32_t EXPLB_MAX_LISTBOXES = 5;
constexpr int32_t EXPLB_DEFAULT_CAPACITY = 8120;
// What a customized list box offers its parent for each key (di/genwin.h).
constexpr UINT EXPLB_KEYDOWN = 0x8000;
constexpr UINT EXPLB_KEYUP = 0x8001;

// Registers the list box and inserts the top level, collapsed. Text mode
// (non-zero): rows carry the texts of explb_itemText; owner-draw mode: the
// slot itself is the row and the owner draws it. Registering a list box
// twice, or a sixth one, is an internal failure.
void explb_init(HWND listBox, int32_t textMode, ExplbEnumChildren enumChildren, ExplbGetText getText);
// Removes every row and the registration.
void explb_free(HWND listBox);
// One tab per level, "+" or "-" for an item with children, a tab, then the
// item's own text; cut to size bytes. Returns the length.
int32_t explb_itemText(HWND listBox, const ExplbItem* item, LPSTR buffer, int32_t size);

int32_t explb_getCurSel(HWND listBox);
// Outside the list: 0, -1 and 0.
ExplbObject explb_getItemObject(HWND listBox, int32_t row);
int32_t explb_getItemLevel(HWND listBox, int32_t row);
int32_t explb_isExpanded(HWND listBox, int32_t row);
ExplbObject explb_getSelectedObject(HWND listBox);
int32_t explb_hasChildren(HWND listBox, int32_t row);

// Expands a collapsed row or collapses an expanded one; -1 is the single
// selected row. 1 when something changed, else 0.
int32_t explb_toggle(HWND listBox, int32_t row);
// Brings the whole list (-1) or one row's subtree in step with the
// callbacks, keeping expansion and the first visible row.
void explb_refill(HWND listBox, int32_t row);

// Left (0x25) collapses an expanded row, Right (0x27) expands a collapsed
// one with children. Key down: stores the selection in row and answers
// whether the key applies; key up: toggles the row then and answers 1.
int32_t explb_canExpandKey(HWND listBox, WPARAM key, int32_t* row);
int32_t explb_onExpandKey(HWND listBox, WPARAM key, int32_t row);

// The slots a list box gets at registration: 8120 unless raised (never
// below). An insertion with no free slot left is not made (a trace line says
// so); owners of longer lists raise the capacity before registering.
int32_t explb_maxItems();
void explb_setMaxItems(int32_t n);
