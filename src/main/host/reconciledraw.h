// What the reconciliation dialog draws a row with: its columns (the object
// columns, the proposed value, the UPKO's), the column scrollers, the pens,
// and the row itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>

#include "main/connect/phscroll.h"
#include "main/host/reconcile.h"

class DiscrepancyList;

// The object columns, then the proposed value and the UPKO's.
constexpr size_t RECONCILE_COLUMNS = RECONCILE_MAX_OBJECT_COLUMNS + 2;
constexpr size_t RECONCILE_LEFT_COLUMN = RECONCILE_MAX_OBJECT_COLUMNS;
constexpr size_t RECONCILE_UPKO_COLUMN = RECONCILE_MAX_OBJECT_COLUMNS + 1;
constexpr char RECONCILE_ARROW_LEFT[] = " >> ";
constexpr char RECONCILE_ARROW_RIGHT[] = " << ";

// A row's text widths by column.
using ReconcileWidths = std::array<int, RECONCILE_COLUMNS>;

// Places in the list box's client area.
struct ReconcileLayout {
    int objectColumns = 0;
    std::array<int, RECONCILE_COLUMNS> x{};
    std::array<int, RECONCILE_COLUMNS> width{};
    std::array<PhScroller, RECONCILE_COLUMNS> scrollers{};
    int arrowX = 0;
    int arrowWidth = 0;
};

// The row's frame in the window or highlight colour; the column rules in
// the text colour of the row (highlight text, or grey once it has a choice).
struct ReconcilePens {
    HPEN window = nullptr;
    HPEN highlight = nullptr;
    HPEN highlightText = nullptr;
    HPEN windowText = nullptr;
    HPEN grayText = nullptr;
    HBRUSH highlightBrush = nullptr;
};

ReconcilePens reconcile_createPens();
void reconcile_deletePens(ReconcilePens& pens);
// The object text's tab-separated pieces (none for a text never set).
std::vector<std::string> reconcile_objectPieces(const char* text);
// A row of the list box, unless only its focus changed.
void reconcile_drawItem(const DRAWITEMSTRUCT& item, DiscrepancyList* list, const ReconcileLayout& layout,
                        const ReconcilePens& pens);
