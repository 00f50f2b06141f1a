// The diagram's selection and its show-or-hide state. Stand-ins until the
// selection is built: the calls record themselves in the call log; the
// flags are plain values.
#pragma once

#include <cstdint>

struct tagHEADER;

// Makes the object the current selection again, so that painting follows it.
void sel_setCurSel(tagHEADER* object, int32_t flags);
void sel_clearSelections();
void sel_selectObj(tagHEADER* object);
// Removes the selection marks from the diagram.
void select_unMarkSelections();

// A show or hide command set the diagram's content.
int32_t getShowHide();
int32_t setShowHide(int32_t on);
int32_t getGbPaintSelectedCablesOnly();
int32_t setGbPaintSelectedCablesOnly(int32_t on);
// A view is saved under the previous view's name.
int32_t getPreviousView();
int32_t setPreviousView(int32_t on);
