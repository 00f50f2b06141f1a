// The five controls of a switch configuration's port matrix: the matrix of
// port pairs with its tip, the strip of column ports, the attribute grid of
// the row ports with its header, and the column of row port addresses.
// Each cell holds a port address (a matrix cell the column port in its
// upper 16 bits and the row port in its lower 16); the texts and facts come
// from the open switch-configuration session and the editor's connection
// matrix.
#pragma once

#include <cstdint>
#include <string>

#include <plat/windows.h>

#include "main/dir/matlist.h"
#include "main/tipwindow.h"
#include "main/wincontrol.h"

class ConnectionMatrix;

constexpr char PORTCELLS_MATRIX_CLASS[] = "PortMatrix";
constexpr char PORTCELLS_LEGEND_CLASS[] = "MatrixLegend";
constexpr char PORTCELLS_ATTRIBUTES_CLASS[] = "PortAttributes";
constexpr char PORTCELLS_NUMBERS_CLASS[] = "PortNumberLegend";
constexpr char PORTCELLS_ATTR_LEGEND_CLASS[] = "PortAttrLegend";

// The matrix's tip: shown this long after the mouse rests on a cell, and
// hidden after the second time.
constexpr UINT_PTR PORTMATRIX_TIP_TIMER = 1;
constexpr UINT PORTMATRIX_TIP_DELAY_MS = 150;
constexpr int PORTMATRIX_TIP_HIDE_MS = 7000;

// What every painter starts with. With an empty grid the cell is outlined in
// the window colour, its focus frame drawn when focused, and false returned;
// else the background is filled (the blocked-port pattern for a blocked
// port, in the highlight colours when selected) and the DC's text colour is
// the one the cell's texts take.
bool portcell_beginCell(HDC dc, const RECT& cell, bool empty, bool blocked, bool selected, bool focused);
// The focus frame of a cell, inset one pixel at the top left and two at the
// bottom right.
void portcell_drawFocus(HDC dc, const RECT& cell);
// A line of one pixel from (x0, y0) to (x1, y1), the highlight-text colour
// for a selected cell.
void portcell_line(HDC dc, int x0, int y0, int x1, int y1, bool selected);
// The port's connection text, whole; empty without a socket or connection.
std::string portcell_connectionText(int32_t port);
// The text's extent in the DC's font.
SIZE portcell_textSize(HDC dc, const std::string& text);
// The port address as two hexadecimal digits.
std::string portcell_portText(int32_t port);

// What the routes and the working copy say of a pair (row port, column
// port): used as a dynamic or a dedicated hop, permitted, used only by
// managed CHPIDs, on a defined route; the row port dedicated to the column
// port; either port blocked.
struct PortPairFacts {
    bool dynamicHop = false;
    bool dedicatedHop = false;
    bool permitted = false;
    bool managedOnly = false;
    bool onDefinedRoute = false;
    bool dedicated = false;
    bool blocked = false;
};
PortPairFacts portmatrix_pairFacts(ConnectionMatrix& matrix, int32_t row, int32_t column);
// The pair's state letter: "/" for a port with itself unless the director is
// a fibre-channel one; 0 (no letter) for the default state.
char portmatrix_pairLetter(const ConnectionMatrix& matrix, int32_t row, int32_t column);
// A pair's cell of a grid with cells: background, the ring of a dynamic hop
// (whole, cut in eight or in four), the square of a dedicated hop, the
// filled square of a dedication, the letter (none for 0), the grid lines and
// the focus frame.
void portmatrix_paintPair(HDC dc, const RECT& cell, const PortPairFacts& facts, char letter, bool selected,
                          bool focused);

class PortMatrix : public MatrixList {
public:
    explicit PortMatrix(HWND hwnd);
    ~PortMatrix() override;
    static WinControl* create(HWND hwnd);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) override;

    // The editor's matrix of its director; the cells need it to paint.
    void setConnectionMatrix(ConnectionMatrix* matrix) { matrix_ = matrix; }
    ConnectionMatrix* getConnectionMatrix() const { return matrix_; }
    const TipWindow& getTip() const { return tip_; }
    MatrixCell getTipCell() const { return tipCell_; }

    static int32_t rowPortOf(intptr_t value) { return static_cast<int32_t>(value & 0xFFFF); }
    static int32_t columnPortOf(intptr_t value) { return static_cast<int32_t>((value >> 16) & 0xFFFF); }

private:
    // (-1, -1) outside the grid's cells.
    MatrixCell cellUnder(POINT client) const;
    void forgetTip();
    void onMouseMove(POINT client);
    void onTipTimer();

    TipWindow tip_;
    POINT mouse_{0, 0};
    POINT tipAt_{0x7FFF, 0x7FFF};
    MatrixCell tipCell_{-1, -1};
    ConnectionMatrix* matrix_ = nullptr;
};

// One row: a cell per column port, its address over its short connection
// text.
class MatrixLegend : public MatrixList {
public:
    using MatrixList::MatrixList;
    static WinControl* create(HWND hwnd);
    void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) override;
};

// One column: a cell per row port, its address.
class PortNumberLegend : public MatrixList {
public:
    using MatrixList::MatrixList;
    static WinControl* create(HWND hwnd);
    void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) override;
};

// One column: a cell per row port holding its four attributes side by side.
class PortAttributes : public MatrixList {
public:
    using MatrixList::MatrixList;
    static WinControl* create(HWND hwnd);
    void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) override;

    // The widths of the four columns, their total and the text margin, from
    // the drawing resources' fonts on the DC: once for the process, later
    // calls return at once.
    static void computeColumnWidths(HDC dc);
    // Lets the next computeColumnWidths measure again (fresh drawing
    // resources in a process that runs several editors' worth of tests).
    static void forgetColumnWidths();
    static int getColumnCount() { return 4; }
    static int getColumnWidth(int column);
    static int getTotalWidth();
    static int getMargin();
    // The port's name, "B" when blocked, its dedicated partner in hex, its
    // connection text.
    static std::string getAttributeText(int column, int32_t port);
};

// The header line over the attribute grid, scrolled with it.
class PortAttrLegend : public WinControl {
public:
    using WinControl::WinControl;
    static WinControl* create(HWND hwnd);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    static const char* getColumnName(int column);
    // The attribute grid's horizontal origin; repaints the whole header.
    void setOffset(int x);
    int getOffset() const { return offset_; }

private:
    void paint();

    int offset_ = 0;
};
