// Rows of controls that a wizard page makes from hidden template controls
// inside an etched frame, one row per item that fits, with a scroll bar of
// their own when the items do not all fit. Row r's control k has the id
// first + columns * r + k.
#pragma once

#include <vector>

#include <plat/windows.h>

class WinDialog;

class TemplateRows {
public:
    // The templates of a row's controls in order, a control at the top of a
    // second row (for the row height), the frame, the scroll bar and the
    // first row's first id.
    TemplateRows(std::vector<int> templates, int nextRow, int frame, int scrollBar, int firstId);

    // At the page's initialisation: the templates hidden, the frame and the
    // scroll bar cut to a whole number of rows, one at the least (fewer is
    // an internal failure).
    void init(const WinDialog& page);
    // The rows for `items` items, the first of them shown from the top.
    void create(const WinDialog& page, int items);
    void destroy(const WinDialog& page);
    // The scroll bar's thumb at the first shown item.
    void setFirst(const WinDialog& page, int first);

    int id(int row, int column) const { return firstId_ + columns() * row + column; }
    int columns() const { return static_cast<int>(templates_.size()); }
    int created() const { return created_; }
    int first() const { return first_; }
    // The row and column of a control id; false when it is none of the rows'.
    bool cellOf(int controlId, int* row, int* column) const;

private:
    std::vector<int> templates_;
    int nextRow_;
    int frame_;
    int scrollBar_;
    int firstId_;
    int rowHeight_ = 0;
    int top_ = 0;
    int fit_ = 1;
    int first_ = 0;
    int created_ = 0;
};
