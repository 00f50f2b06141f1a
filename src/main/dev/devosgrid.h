// The parameter grid of DEVICE_OSCONFIG: one row of six controls per
// parameter of the connection's attribute block, made at run time from the
// template's prototype controls, of which a window's worth of rows shows at
// a time under a vertical scroll bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/hdevostemp.h"
#include "main/devos.h"

// Registers DEVOS_REQCHECK_CLASS once per process; false when it cannot be.
bool reqcheck_register();

class DevOsGrid {
public:
    // Takes the prototypes' styles, fonts and rectangles, the row pitch and
    // the grid's top; then destroys the prototypes.
    void takePrototypes(HWND dialog);
    int pitch() const { return pitch_; }
    int top() const { return top_; }

    // The rows, all hidden; `names` the name each row shows. False when a
    // control cannot be made.
    bool createRows(const HDevOSAttrs& block, const std::vector<std::string>& names, bool standalone);
    // The rows that show at once; with more rows than that, the scroll bar
    // at the dialog's right edge beside the grid.
    bool setVisibleRows(int visible);
    int visibleRows() const { return visible_; }
    int firstRow() const { return first_; }
    int rowCount() const { return rows_; }
    int maxFirst() const { return rows_ > visible_ ? rows_ - visible_ : 0; }

    // The rows of the window from `first` shown, centred in their slots,
    // the others hidden; the Update boxes hidden throughout with hideUpdate.
    void layout(int first, bool hideUpdate);
    // A WM_VSCROLL request of the scroll bar.
    void scroll(int code, int thumb, bool hideUpdate);
    // The row brought into the window (first or last visible row), its
    // value control focused; an index outside the rows does nothing.
    void scrollTo(int row, bool hideUpdate);

    HWND control(int row, int kind) const;

private:
    struct Prototype {
        DWORD style = 0;
        DWORD exStyle = 0;
        HFONT font = nullptr;
        RECT rect{};
    };
    Prototype take(int id);
    HWND make(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& r, HFONT font, int id);
    bool createRow(int row, const HDevOSAttrsEntry& entry, const std::string& name, bool standalone);
    // The height a control is centred by: a combo box's closed height.
    int heightOf(int row, int kind) const;

    HWND dialog_ = nullptr;
    Prototype label_, check_, combo_, edit_, required_, description_, help_, update_;
    int pitch_ = 0;
    int top_ = 0;
    int rows_ = 0;
    int visible_ = 0;
    int first_ = 0;
    HWND bar_ = nullptr;
};
