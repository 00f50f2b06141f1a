// The device view: the columns of the owner-drawn device lists (list 622 of
// a dialog, under the header statics 881 and 882), their headers built for
// a view mode, the rows of a device, a device range or a device-to-OS
// definition painted into them, and what the view reads of a device filter:
// the OS parameters it shows as columns, per OS configuration kind.
#pragma once

#include <cstdint>

#include <plat/core.h>
#include <plat/gdi.h>

#include "main/dev/devfltr.h"
#include "objs/ocl.h"

constexpr int DEVVIEW_IDC_LIST = 622;
constexpr int DEVVIEW_IDC_NUMBER = 881;
constexpr int DEVVIEW_IDC_TYPE = 882;
// The id of every header the view creates.
constexpr int DEVVIEW_IDC_HEADER = 0xFFFF;

constexpr int32_t DEVVIEW_MODE_PARAMETERS = 1;
constexpr int32_t DEVVIEW_MODE_CONTROL_UNITS = 2;
constexpr int32_t DEVVIEW_MODE_SERIAL = 3;
constexpr int32_t DEVVIEW_MODE_DESCRIPTION = 4;

// One per dialog, kept by the dialog's module across its openings; widths
// and positions in pixels of the list box font, x relative to the list's
// client area.
struct DeviceView {
    HWND dialog;
    int32_t mode;
    int32_t baseWidth;
    int32_t currentWidth;
    int32_t numberX;
    int32_t typeX;
    int32_t prefix;
    int32_t osColumn;
    int32_t osX;
    HWND osHeader;
    int32_t columnCount;
    HWND headers[DEVFLTR_MAX_COLUMNS];
    int32_t columnX[DEVFLTR_MAX_COLUMNS];
};

// The row records the paint callbacks take as their data.
struct DevViewRangeRow {
    const DeviceView* view;
    const tagHDEV* device;
    const char* prefix;
    int32_t count;
};
struct DevViewOsRow {
    const DeviceView* view;
    const DeviceFilter* attributes;
    const tagHDEVOS* definition;
    const char* prefix;
    int32_t count;
    // The definitions of the record's OS configuration, sorted by device
    // number (HDevOSOcl_sort).
    OCL sortedDefinitions;
    const tagHDEV* first;
};
struct DevViewPlainRow {
    const DeviceView* view;
    const tagHDEV* device;
};
// A group line: 'Y' in multiple for a multiple-exposure group.
struct DevViewGroup {
    uint32_t multiple;
    const uint32_t* numbers;
    int32_t count;
};

// Clears the whole record (not in use), stores the two modes and gives kind
// 1 the columns "DYNAMIC" and "OFFLINE", kind 2 "OFFLINE" and "UIRATE".
void devview_initAttributes(DeviceFilter* filter, int32_t parameterMode, int32_t osDefinitionMode);
// The columns of the kind of opsys; the filter must have parameterMode, and
// n must be below the count.
int32_t devview_getColumnCount(const DeviceFilter* filter, const tagHOPSYS* opsys);
const char* devview_getColumnName(const DeviceFilter* filter, const tagHOPSYS* opsys, int32_t n);

// At WM_INITDIALOG: with takeFromList the base width is list 622's client
// width less a vertical scroll bar and the mode is the one given, else the
// view's previous base width and mode hold. The record starts afresh and
// devview_build runs; its result.
int32_t devview_resize(DeviceView* view, HWND dialog, int32_t mode, int32_t prefix, int32_t osColumn,
                       const DeviceFilter* attributes, const tagHOPSYS* opsys, int32_t takeFromList);
// The headers of the mode (attributes and opsys are read in mode 1 only);
// the pixels by which list 622 was widened (negative: narrowed).
int32_t devview_build(DeviceView* view, int32_t mode, const DeviceFilter* attributes, const tagHOPSYS* opsys);
// A static like the template control (style, font, top and height) at x,
// exactly as wide as the text in that font, with the id DEVVIEW_IDC_HEADER.
HWND devview_createHeader(HWND dialog, int templateId, const char* text, int32_t x, int32_t* width);

// The owner-drawn list's item routines (OWNRTEXTITEMPROC): the row record
// of each kind as the data.
void devview_paintRangeRow(HDC dc, int32_t x, int32_t y, LPARAM row);
void devview_paintOsRow(HDC dc, int32_t x, int32_t y, LPARAM row);
void devview_paintPlainRow(HDC dc, int32_t x, int32_t y, LPARAM row);
// The common row: prefix, number (",count" when count > 0), type (the type
// text split at its ';' into type and subchannel set, else the device's
// type and model), the OS check mark and the mode's column.
void devview_paintRow(const DeviceView* view, HDC dc, int32_t x, int32_t y, const tagHDEV* device, const char* prefix,
                      int32_t count, const char* typeText);
void devview_paintGroupLine(HDC dc, int32_t x, int32_t y, const DevViewGroup* group);
// The object of every selected row of list 622 into the set, once each; a
// row without an object continues the row above it.
void devview_collectSelected(HWND dialog, OCL* set);
