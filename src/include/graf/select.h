// The diagram's selection and its show-or-hide state. Stand-ins until the
// selection is built: the calls record themselves in the call log; the
// show-or-hide and previous-view flags are settings of graf/graf.h.
#pragma once

#include <cstdint>

#include "graf/graf.h"

struct tagHEADER;

// Makes the object the current selection again, so that painting follows it.
void sel_setCurSel(tagHEADER* object, int32_t flags);
void sel_clearSelections();
void sel_selectObj(tagHEADER* object);
// Removes the selection marks from the diagram.
void select_unMarkSelections();
// Puts the selection marks on before a paint (mode 0) or with a mark mode.
// Draws nothing and marks nothing until the selection marking is built.
void select_markSelections(int32_t mode);
