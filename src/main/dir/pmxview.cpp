// The port matrix editor's choice of ports: the filter buttons, Show Related
// and back, the sort and view buttons and the expanded columns, each
// rebuilding the axes and filling the five controls with the ports shown.
#include <plat/dlg.h>

#include <algorithm>
#include <bitset>

#include "main/connect/portcells.h"
#include "main/dir/portmatrixdlg.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/utilwin.h"

namespace {

// Turns a filter, a sort, a view or a selection into row and column port lists and writes them
// into the grids. Filtering and showing related ports hand rebuildAxes a new list, while sort,
// view and column changes pass null, so that the ports now shown are read back from the grids.
// rebuildAxes then splits or copies the list, sorts both axes and calls fillMatrices. The members
// view_, sort_ and expanded_ steer that path, so their handlers set them before rebuilding.
constexpr int PMX_FILTERS[] = {PMX_IDC_FILTER_ALL, PMX_IDC_FILTER_CONNECTED, PMX_IDC_FILTER_DIAGRAM,
                               PMX_IDC_FILTER_EXCEPTIONS};

void pmxCheckFilter(HWND dialog, int filter)
{
    for (int id : PMX_FILTERS)
        CheckDlgButton(dialog, id, id == filter ? BST_CHECKED : BST_UNCHECKED);
}

// Row ports come from column 0 and column ports from row 0, so the grid itself is the record of
// which ports are shown. An empty grid gives an empty list.
PortList pmxCellPorts(const MatrixList& list, bool byRow)
{
    PortList ports;
    const int n = byRow ? list.getRowCount() : list.getColumnCount();
    for (int i = 0; i < n; ++i)
        ports.push_back(static_cast<int32_t>(byRow ? list.getCellObject(i, 0) : list.getCellObject(0, i)));
    return ports;
}

// The ports of both lists, each once, in their first order.
PortList pmxJoined(const PortList& first, const PortList& second)
{
    // Marks the ports already taken: {1, 2} joined with {2, 3} gives 1, 2, 3. The range check must
    // come before test(), which throws on an index outside the bitset.
    std::bitset<CMATRIX_PORTS> seen;
    PortList out;
    for (const PortList* list : {&first, &second})
        for (int32_t port : *list)
            if (port >= 0 && port < CMATRIX_PORTS && !seen.test(static_cast<size_t>(port))) {
                seen.set(static_cast<size_t>(port));
                out.push_back(port);
            }
    return out;
}

} // namespace

PortList PortMatrixDialog::rowPorts() const
{
    return pmxCellPorts(*attributes_, true);
}

PortList PortMatrixDialog::columnPorts() const
{
    return pmxCellPorts(*strip_, false);
}

void PortMatrixDialog::applyFilter(int filter)
{
    // Related mode ends before the rebuild because splitChannelSide reads related_.
    if (related_) {
        related_ = false;
        SetDlgItemText(hwnd, PMX_IDC_RELATED, RingString(MSGID_SHOW_RELATED));
    }
    // Filters the candidates, not the ports now shown, so a wider filter can bring back what a
    // narrower one hid.
    const PortList ports = pmxaxes_filter(filter, pmxaxes_candidates(), matrix_);
    filter_ = filter;
    rebuildAxes(&ports);
    pmxCheckFilter(hwnd, filter);
    updateButtons();
}

void PortMatrixDialog::showRelated()
{
    // A second press goes back to the last filter, which filter_ still holds, and applyFilter
    // clears related_.
    if (related_) {
        applyFilter(filter_);
        return;
    }
    // Selected rows take precedence; the strip's columns count when no row is selected, and with
    // neither nothing changes.
    PortList selected = selectedRowPorts(*attributes_);
    if (selected.empty())
        selected = selectedStripPorts();
    if (selected.empty())
        return;
    const PortList related = pmxaxes_related(selected, pmxaxes_candidates(), matrix_);
    // Joining keeps the selected ports in the list even where pmxaxes_related leaves them out.
    const PortList ports = pmxJoined(selected, related);
    rebuildAxes(&ports);
    related_ = true;
    SetDlgItemText(hwnd, PMX_IDC_RELATED, RingString(MSGID_RESTORE_FILTER));
    pmxCheckFilter(hwnd, 0);
    updateButtons();
}

void PortMatrixDialog::splitChannelSide(const PortList& shown, PortList& rows, PortList& columns)
{
    pmxaxes_splitChannelSide(shown, filter_ == PMX_IDC_FILTER_EXCEPTIONS && !related_, matrix_, rows, columns);
}

void PortMatrixDialog::rebuildAxes(const PortList* ports)
{
    // Both axes are joined because the channel view can put different ports on each.
    const PortList shown = ports != nullptr ? *ports : pmxJoined(rowPorts(), columnPorts());
    PortList rows;
    PortList columns;
    if (view_ == PMX_IDC_VIEW_CHANNEL) {
        splitChannelSide(shown, rows, columns);
    } else {
        rows = shown;
        columns = shown;
    }
    pmxaxes_sort(rows, sort_, false);
    // Only the column order depends on expanded_, which is why toggling the columns needs a
    // rebuild and not just a new height.
    pmxaxes_sort(columns, sort_, expanded_);
    fillMatrices(rows, columns);
}

void PortMatrixDialog::fillMatrices(const PortList& rows, const PortList& columns)
{
    // The selection is noted by port number before the grids are resized and refilled, since a
    // port's index can change with the new order.
    std::bitset<CMATRIX_PORTS> selectedRows;
    for (int32_t port : selectedRowPorts(*attributes_))
        selectedRows.set(static_cast<size_t>(port & 0xFF));
    std::bitset<CMATRIX_PORTS> selectedColumns;
    for (int32_t port : selectedStripPorts())
        selectedColumns.set(static_cast<size_t>(port & 0xFF));
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    strip_->setDimensions(1, columnCount);
    numbers_->setDimensions(rowCount, 1);
    matrixControl_->setDimensions(rowCount, columnCount);
    attributes_->setDimensions(rowCount, 1);
    for (int i = 0; i < rowCount; ++i) {
        const int32_t r = rows[static_cast<size_t>(i)];
        numbers_->setCellObject(i, 0, r);
        attributes_->setCellObject(i, 0, r);
        // A cell packs the column port above the low 16 bits and the row port into them: column
        // 0x05 and row 0x1A give 0x0005001A.
        for (int j = 0; j < columnCount; ++j)
            matrixControl_->setCellObject(i, j, (static_cast<intptr_t>(columns[static_cast<size_t>(j)]) << 16) | r);
        if (selectedRows.test(static_cast<size_t>(r & 0xFF))) {
            numbers_->selectRow(i, true);
            attributes_->selectRow(i, true);
            matrixControl_->selectRow(i, true);
        }
    }
    for (int j = 0; j < columnCount; ++j) {
        const int32_t c = columns[static_cast<size_t>(j)];
        strip_->setCellObject(0, j, c);
        if (selectedColumns.test(static_cast<size_t>(c & 0xFF))) {
            strip_->selectColumn(j, true);
            matrixControl_->selectColumn(j, true);
        }
    }
    realign();
}

void PortMatrixDialog::chooseSort(int sort)
{
    ScopedCursor wait(PMX_WAIT_CURSOR);
    sort_ = sort;
    CheckRadioButton(hwnd, PMX_IDC_SORT_ADDRESS, PMX_IDC_SORT_NAME, sort);
    rebuildAxes(nullptr);
}

void PortMatrixDialog::chooseView(int view)
{
    ScopedCursor wait(PMX_WAIT_CURSOR);
    view_ = view;
    CheckRadioButton(hwnd, PMX_IDC_VIEW_CHANNEL, PMX_IDC_VIEW_SYMMETRICAL, view);
    rebuildAxes(nullptr);
}

void PortMatrixDialog::toggleExpandedColumns()
{
    ScopedCursor wait(PMX_WAIT_CURSOR);
    expanded_ = !expanded_;
    measureColumnHeaders();
    applyStripHeight();
    realign();
    rebuildAxes(nullptr);
}
