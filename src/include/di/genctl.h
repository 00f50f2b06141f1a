// Dialog controls, list boxes and combo boxes. Item data is pointer-sized:
// the callers keep record pointers with their items.
#pragma once

#include <cstdint>

#include <plat/core.h>

// 0 when the control does not exist.
int32_t gen_cmenable(HWND dialog, int32_t id);
// When the control has the focus: a disabled default button hands the
// default to OK (unless it is OK) or else to Cancel, when enabled; the
// focus goes to that button, or else to the next control in tab order.
void gen_cmdisable(HWND dialog, int32_t id);
int32_t gen_hideControl(HWND dialog, int32_t id);
int32_t gen_showControl(HWND dialog, int32_t id);

// The result of storing the item data (CB_ERR when adding failed).
LRESULT gen_addComboItemWithData(HWND dialog, int32_t id, LPCSTR text, LPARAM data);
// The new item's index.
LRESULT gen_addListboxItemWithData(HWND dialog, int32_t id, LPCSTR text, LPARAM data);
// 1 with the selected item's data in *data, 0 (unchanged) with none.
int32_t gen_comboGetCurSelData(HWND dialog, int32_t id, LPARAM* data);
int32_t gen_listboxGetCurSelData(HWND dialog, int32_t id, LPARAM* data);
int32_t gen_getCurSelData(HWND dialog, int32_t id, LPARAM* data);
// 1 with the selected item's text cut to size - 1 characters, 0 with none.
int32_t gen_comboGetCurSelText(HWND dialog, int32_t id, LPSTR text, int32_t size);
// The text as the combo box's only item, selected.
void gen_comboSetEditControlText(HWND dialog, int32_t id, LPCSTR text);
// Selects the first item equal to the text ignoring case; none clears the
// selection. 1 when found.
int32_t gen_comboSelText(HWND dialog, int32_t id, LPCSTR text);
// Selects the item that equals the edit text; 1 when found.
int32_t gen_comboSelEditFieldInList(HWND dialog, int32_t id);
// Empties the list, not the edit text; the number of items removed.
int32_t gen_comboClearListbox(HWND dialog, int32_t id);
// Selects the edit text and gives the combo box the focus; 0 when disabled.
int32_t gen_selectComboEdit(HWND dialog, int32_t id);
void gen_selectEdit(HWND dialog, int32_t id);
// Either of the two, by the control's class.
void gen_selectField(HWND dialog, int32_t id);
// The first item with this data becomes the selection (MS: is added to a
// multiple selection); 1 when found.
int32_t gen_selectListBoxItem(HWND dialog, int32_t id, LPARAM data);
int32_t gen_selectListBoxItemMS(HWND dialog, int32_t id, LPARAM data);
// Sets the selection state of each index in order, without redrawing
// until the last; nothing for a count of 0.
void gen_listboxSetSelItems(HWND dialog, int32_t id, const int32_t* indexes, int32_t count, int32_t select);
void gen_listboxClearSelections(HWND dialog, int32_t id);
// The first call with *once 0 sets it and renames Cancel to "Close".
void gen_cancelToClose(HWND dialog, int32_t* once);

// Each move button is enabled exactly when the list it takes from has a
// selection.
void gen_dualListBoxes_setButtonStates(HWND dialog, int32_t toFirst, int32_t toSecond, int32_t first, int32_t second);
// Moves the selected items of the source list, in order, to the end of the
// target list (with their data when asked), selected there.
void gen_dualListBoxes_transferSelections(HWND dialog, int32_t source, int32_t target, int32_t withData);
