/*
 * Lays out and paints the device list of a dialog: column headers above the list box, and rows
 * whose texts line up beneath them. devview_resize records the list's base width and hands over to
 * devview_build, which places the headers and stores each column's x in the DeviceView. The row
 * painters read those positions back, so a build has to come before painting. Stored positions are
 * relative to the list, while header windows are placed in dialog coordinates. The range, plain
 * and OS painters unpack their row record and share devview_paintRow; the OS painter adds the
 * parameter columns and the stars for ranges whose devices differ.
 */
#include "main/dev/devview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/wm.h>

#include "devtext.h"
#include "di/genwin.h"
#include "di/hdevosocl.h"
#include "graf/draw.h"
#include "hi/hdev.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/safestr.h"
#include "objs/set.h"
#include "objs/vla.h"

namespace {

// Fills slot k of the filter's parallel arrays for one OS kind. Names longer than their slot are
// cut, and a cut name would no longer match the parameter name that parameterValue looks for.
void setColumns(DeviceFilter* filter, int k, int32_t kind, const char* first, const char* second)
{
    filter->osKind[k] = kind;
    filter->columnCount[k] = 2;
    safe_lstrcpyWithTrunc(filter->columnName[k][0], first, sizeof filter->columnName[k][0]);
    safe_lstrcpyWithTrunc(filter->columnName[k][1], second, sizeof filter->columnName[k][1]);
}

// The slot of the filter that serves this OS's type. The filter must have been set up with a
// nonzero parameterMode.
int columnsOf(const DeviceFilter* filter, const tagHOPSYS* opsys)
{
    LOCALASSERT(filter != nullptr && filter->parameterMode);
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    return devfltr_kindIndex(filter, static_cast<int32_t>(opsys->ulType));
}

// The widths of the texts the columns are measured in, in the list's font.
struct Widths {
    int32_t zero = 0;
    int32_t blank = 0;
    int32_t m = 0;
    int32_t w = 0;
};

// Measures in whatever font is selected into the DC, so the caller selects the right one first.
int32_t extentOf(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

Widths listWidths(HWND list)
{
    HDC dc = GetDC(list);
    // A fresh DC does not carry the control's font, so it is selected for measuring and the
    // previous one is put back before the release.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
    // The initializers follow the field order zero, blank, m, w; reordering the fields would
    // silently swap the widths.
    Widths widths{extentOf(dc, "0"), extentOf(dc, " "), extentOf(dc, "M"), extentOf(dc, "W")};
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    return widths;
}

// The control's window rectangle in the dialog's client coordinates.
RECT rectInDialog(HWND dialog, HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    gen_rcScreenToClient(dialog, &r);
    return r;
}

// Moves the column's template header to x with at least its own width;
// the width it has then.
int32_t placeTemplateHeader(HWND dialog, int id, int32_t x, int32_t width)
{
    HWND header = GetDlgItem(dialog, id);
    LOCALASSERT(header != nullptr);
    const RECT r = rectInDialog(dialog, header);
    // A header grows but does not shrink here: with a window 50 wide, asking for 40 keeps 50,
    // asking for 60 gives 60, and later builds then start from 60.
    width = std::max(width, static_cast<int32_t>(r.right - r.left));
    MoveWindow(header, x, r.top, width, r.bottom - r.top, TRUE);
    return width;
}

// Removes the headers made by devview_createHeader and forgets their positions. The number and
// type headers belong to the dialog template and stay. The handles are cleared so that a second
// call finds nothing to destroy.
void destroyHeaders(DeviceView* view)
{
    for (int i = 0; i < view->columnCount; ++i)
        if (view->headers[i] != nullptr)
            DestroyWindow(view->headers[i]);
    if (view->osHeader != nullptr)
        DestroyWindow(view->osHeader);
    view->osHeader = nullptr;
    view->columnCount = 0;
    std::memset(view->headers, 0, sizeof view->headers);
    std::memset(view->columnX, 0, sizeof view->columnX);
}

// A header of the mode's next column at x (relative to the list); its width.
int32_t addColumn(DeviceView* view, int32_t originX, const char* text, int32_t x)
{
    LOCALASSERT(view->columnCount < DEVFLTR_MAX_COLUMNS);
    int32_t width = 0;
    // The new header copies the number header's style, font and height. It stands in the dialog,
    // hence originX + x, whereas columnX keeps the plain x because rows are painted inside the
    // list.
    view->headers[view->columnCount] =
        devview_createHeader(view->dialog, DEVVIEW_IDC_NUMBER, text, originX + x, &width);
    view->columnX[view->columnCount] = x;
    ++view->columnCount;
    return width;
}

// The list width the mode's columns need.
int32_t buildColumns(DeviceView* view, int32_t originX, int32_t x, const Widths& widths, const DeviceFilter* attributes,
                     const tagHOPSYS* opsys)
{
    // Only the parameter mode can ask for more than the base width; the other modes return it
    // unchanged, which also brings a widened list back.
    switch (view->mode) {
    case DEVVIEW_MODE_PARAMETERS: {
        LOCALASSERT(attributes != nullptr && opsys != nullptr);
        int32_t end = 0;
        for (int32_t n = 0, count = devview_getColumnCount(attributes, opsys); n < count; ++n) {
            const std::string text = std::string(devview_getColumnName(attributes, opsys, n)) + " ";
            // A column is at least 17 "M" wide, to leave room for values longer than their
            // heading. With M = 10 and a heading of 60 the next column starts 170 further on.
            const int32_t width = std::max(17 * widths.m, addColumn(view, originX, text.c_str(), x));
            x += width;
            end = x;
        }
        return std::max(end, view->baseWidth);
    }
    case DEVVIEW_MODE_CONTROL_UNITS:
        addColumn(view, originX, "Control Units ", x);
        return view->baseWidth;
    case DEVVIEW_MODE_SERIAL: {
        const int32_t width = addColumn(view, originX, "Serial Number ", x);
        // VOLSER starts after 11 "M" or after the serial heading, whichever is wider, so the two
        // headings cannot overlap.
        addColumn(view, originX, "VOLSER", x + std::max(11 * widths.m, width));
        return view->baseWidth;
    }
    case DEVVIEW_MODE_DESCRIPTION:
        addColumn(view, originX, "Description ", x);
        return view->baseWidth;
    default:
        LOCALASSERT(!"a device view mode");
        return view->baseWidth;
    }
}

void drawText(HDC dc, int32_t x, int32_t y, const std::string& text)
{
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// At least four upper-case hex digits: 0x1A0 gives "01A0". The cast matches the %lX format.
std::string hex4(uint32_t number)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04lX", static_cast<unsigned long>(number));
    return text;
}

// The numbers of the device's control units joined by commas, such as "0010,0011"; empty when it
// has none.
std::string cuNumbers(const tagHDEV* device)
{
    OclTemplate<tagHCU> cus(4);
    hiHDev_HCuSet(device, cus.getOclRef());
    std::string text;
    for (const tagHCU* cu : cus.toVector())
        text += (text.empty() ? "" : ",") + hex4(cu->ulCuNumber);
    return text;
}

const tagHDEVOS* definitionAt(OCL sorted, int32_t index)
{
    const auto* definition = reinterpret_cast<const tagHDEVOS*>(ocl_at(sorted, index));
    RECORD_CHECK(definition, TYPE_HDEVOS);
    return definition;
}

// The template's value of the parameter, null when it has none.
const char* parameterValue(const tagHDEVOSTEMP* temp, const char* name)
{
    if (temp == nullptr)
        return nullptr;
    for (int32_t i = 0, n = vla_size(temp->vlaHDevOSParms); i < n; ++i) {
        const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, i));
        // The bounded compare also copes with a name that fills its slot without a terminator.
        if (std::strncmp(parm->szParmName, name, sizeof parm->szParmName) == 0)
            return parm->szParmValue;
    }
    return nullptr;
}

// Two missing values are equal, but a missing value differs from an empty one.
bool sameText(const char* a, const char* b)
{
    return (a == nullptr || b == nullptr) ? a == b : std::strcmp(a, b) == 0;
}

// The definitions of the range's next devices, number first + 1 up to
// first + count - 1, walking forward in the sorted list from index.
template <class Visit> void forRangeFollowers(OCL sorted, int32_t index, uint32_t first, int32_t count, Visit visit)
{
    // The count includes the first device: first 0x100 with count 4 ends at 0x103. Callers pass a
    // count above zero, since zero would put last below first or wrap it round.
    const uint32_t last = first + static_cast<uint32_t>(count) - 1;
    for (int32_t i = index + 1, n = ocl_size(sorted); i < n; ++i) {
        const tagHDEVOS* next = definitionAt(sorted, i);
        const uint32_t number = next->lpHDev->ulDevId >> 16;
        // Stopping here relies on the list being sorted by ascending device number.
        if (number > last)
            return;
        // Further definitions that share the first device's number are skipped, not visited. A
        // visitor that returns false ends the walk early.
        if (number > first && !visit(next))
            return;
    }
}

// Builds the "type;digit*" text that devview_paintRow splits again at the semicolon. Where no
// alternate value is allowed the text ends at the semicolon and nothing is drawn after the type.
std::string definitionTypeText(const tagHDEVOS* definition, bool mark)
{
    const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
    const std::string type = temp != nullptr ? devtext_definitionType(definition) : std::string();
    if (!HDev_isAlternateSCHSAllowed(definition->lpHDev))
        return type + ";";
    char schs[24] = {};
    // The low four bits give one hex digit, so 0x12 shows as "2"; the painter counts on exactly
    // one character before the star. A definition without a template shows 0.
    std::snprintf(schs, sizeof schs, "%lX", static_cast<unsigned long>(temp != nullptr ? temp->ulSCHS & 0xF : 0));
    return type + ";" + schs + (mark ? "*" : "");
}

} // namespace

void devview_initAttributes(DeviceFilter* filter, int32_t parameterMode, int32_t osDefinitionMode)
{
    LOCALASSERT(filter != nullptr);
    // Clearing first leaves the slots not set below with a column count of zero.
    std::memset(filter, 0, sizeof *filter);
    filter->parameterMode = parameterMode;
    filter->osDefinitionMode = osDefinitionMode;
    setColumns(filter, 0, DEVFLTR_KIND_KRQ, "DYNAMIC", "OFFLINE");
    setColumns(filter, 1, DEVFLTR_KIND_HOLLO, "OFFLINE", "UIRATE");
}

int32_t devview_getColumnCount(const DeviceFilter* filter, const tagHOPSYS* opsys)
{
    return filter->columnCount[columnsOf(filter, opsys)];
}

// The pointer leads into the filter itself, so it is good only while the filter lives and is not
// set up anew. n runs from 0 to the column count less one.
const char* devview_getColumnName(const DeviceFilter* filter, const tagHOPSYS* opsys, int32_t n)
{
    const int k = columnsOf(filter, opsys);
    LOCALASSERT(n >= 0 && n < filter->columnCount[k]);
    return filter->columnName[k][n];
}

// Starts the view afresh and returns the change in list width from devview_build. With
// takeFromList the base width is measured from the list and the given mode is used; without it the
// view's earlier base width and mode are kept and the mode argument is ignored.
int32_t devview_resize(DeviceView* view, HWND dialog, int32_t mode, int32_t prefix, int32_t osColumn,
                       const DeviceFilter* attributes, const tagHOPSYS* opsys, int32_t takeFromList)
{
    LOCALASSERT(view != nullptr && dialog != nullptr);
    // Read before the memset below wipes it; the mode is rescued in the same way.
    int32_t baseWidth = view->baseWidth;
    if (takeFromList) {
        RECT client{};
        GetClientRect(GetDlgItem(dialog, DEVVIEW_IDC_LIST), &client);
        // Room for a vertical scroll bar is left out, so columns that fit the base width still fit
        // once the bar appears.
        baseWidth = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
    } else {
        mode = view->mode;
    }
    std::memset(view, 0, sizeof *view);
    view->dialog = dialog;
    view->baseWidth = baseWidth;
    view->currentWidth = baseWidth;
    view->prefix = prefix;
    view->osColumn = osColumn;
    return devview_build(view, mode, attributes, opsys);
}

// Rebuilds the headers for a mode and resizes the list to suit. The return value is the signed
// change in the list's width, 0 when it stays as it was. In parameter mode both attributes and
// opsys are required.
int32_t devview_build(DeviceView* view, int32_t mode, const DeviceFilter* attributes, const tagHOPSYS* opsys)
{
    LOCALASSERT(view != nullptr && view->dialog != nullptr);
    destroyHeaders(view);
    view->mode = mode;
    HWND dialog = view->dialog;
    HWND list = GetDlgItem(dialog, DEVVIEW_IDC_LIST);
    LOCALASSERT(list != nullptr);
    POINT origin{0, 0};
    // Going through the screen gives the list's client origin in dialog coordinates, which leaves
    // out the list's border.
    ClientToScreen(list, &origin);
    ScreenToClient(dialog, &origin);
    const Widths widths = listWidths(list);

    // With a prefix the number starts one "W" in, leaving a place for the prefix; otherwise a
    // single blank separates it from the edge.
    view->numberX = view->prefix ? widths.w : widths.blank;
    const int32_t numberWidth = placeTemplateHeader(dialog, DEVVIEW_IDC_NUMBER, origin.x + view->numberX,
                                                    5 * widths.zero + (view->prefix ? widths.w : 0));
    view->typeX = view->numberX + numberWidth;
    const int32_t typeWidth = placeTemplateHeader(dialog, DEVVIEW_IDC_TYPE, origin.x + view->typeX, 12 * widths.zero);
    // The three "W" after the type leave space before the next column.
    int32_t x = view->typeX + typeWidth + 3 * widths.w;
    if (view->osColumn) {
        int32_t width = 0;
        view->osX = x;
        view->osHeader = devview_createHeader(dialog, DEVVIEW_IDC_NUMBER, "OS ", origin.x + x, &width);
        x += width;
    }
    const int32_t needed = buildColumns(view, origin.x, x, widths, attributes, opsys);
    if (needed == view->currentWidth)
        return 0;
    // Going from 400 to 520 widens the list by 120; going back yields -120. Adding the change to
    // the window's width keeps border and scroll bar out of the sum.
    const int32_t delta = needed - view->currentWidth;
    const RECT r = rectInDialog(dialog, list);
    MoveWindow(list, r.left, r.top, r.right - r.left + delta, r.bottom - r.top, TRUE);
    InvalidateRect(list, nullptr, TRUE);
    view->currentWidth = needed;
    return delta;
}

// Makes a static control shaped like the template control, at x in dialog coordinates and exactly
// as wide as its text. Blanks at the end of a heading are therefore part of its width. These
// headers share one control id, so they must be reached by handle.
HWND devview_createHeader(HWND dialog, int templateId, const char* text, int32_t x, int32_t* width)
{
    HWND model = GetDlgItem(dialog, templateId);
    LOCALASSERT(model != nullptr && text != nullptr);
    const RECT r = rectInDialog(dialog, model);
    const auto font = reinterpret_cast<HFONT>(SendMessage(model, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, font);
    const int32_t extent = extentOf(dc, text);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    HWND header =
        CreateWindowEx(static_cast<DWORD>(GetWindowLong(model, GWL_EXSTYLE)), "static", text,
                       static_cast<DWORD>(GetWindowLong(model, GWL_STYLE)), x, r.top, extent, r.bottom - r.top, dialog,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(DEVVIEW_IDC_HEADER)), main_getModule(), nullptr);
    LOCALASSERT(header != nullptr);
    // A new control does not take over the model's font by itself; without this the text might not
    // fit the width measured above.
    SendMessage(header, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (width != nullptr)
        *width = extent;
    return header;
}

// Draws one device row at the positions the last build stored. A null typeText takes type and
// model from the device; a count of zero leaves the count off. The DC must already hold the list's
// font, since the prefix is measured in it.
void devview_paintRow(const DeviceView* view, HDC dc, int32_t x, int32_t y, const tagHDEV* device, const char* prefix,
                      int32_t count, const char* typeText)
{
    LOCALASSERT(view != nullptr);
    RECORD_CHECK(device, TYPE_HDEV);
    int32_t numberX = view->numberX;
    if (view->prefix && prefix != nullptr) {
        // Tabs in the prefix advance by one "W" each, and the number starts after as many steps as
        // there are tabs: two tabs at W = 12 put it at 24, in place of the view's numberX.
        const INT stop = extentOf(dc, "W");
        TabbedTextOut(dc, x, y, prefix, static_cast<int>(std::strlen(prefix)), 1, &stop, x);
        numberX = static_cast<int32_t>(std::count(prefix, prefix + std::strlen(prefix), '\t')) * stop;
    }
    // The device number is the high half of ulDevId: 0x01A00000 gives "01A0", and with a count of
    // 16 the row reads "01A0,16", the count being decimal.
    std::string number = hex4(device->ulDevId >> 16);
    if (count > 0)
        number += "," + std::to_string(count);
    drawText(dc, x + numberX, y, number);
    if (typeText != nullptr) {
        const char* split = std::strchr(typeText, ';');
        drawText(dc, x + view->typeX, y, split != nullptr ? std::string(typeText, split) : std::string(typeText));
        // The part after the semicolon is one digit, or digit and star. It lies as far right of
        // the type column as that column lies from the row's start: typeX = 70 puts it at 140.
        if (split != nullptr && split[1] != '\0')
            drawText(dc, x + 2 * view->typeX, y, std::string(split + 1, split[2] == '*' ? 2 : 1));
    } else {
        std::string type = devtext_slot(device->szDevUnit);
        if (device->szDevModel[0] != '\0')
            type += "-" + devtext_slot(device->szDevModel);
        drawText(dc, x + view->typeX, y, type);
    }
    if (view->osColumn && vla_size(device->vlaDevOpsysLinks) > 0)
        draw_checkMark(dc, x + view->osX, y);
    switch (view->mode) {
    case DEVVIEW_MODE_CONTROL_UNITS:
        drawText(dc, x + view->columnX[0], y, cuNumbers(device));
        break;
    case DEVVIEW_MODE_SERIAL:
        drawText(dc, x + view->columnX[0], y, devtext_slot(device->szSerial));
        drawText(dc, x + view->columnX[1], y, devtext_slot(device->szVOLSER));
        break;
    case DEVVIEW_MODE_DESCRIPTION:
        drawText(dc, x + view->columnX[0], y, devtext_slot(device->szLocation));
        break;
    // Parameter columns need the OS definition, so devview_paintOsRow draws them after this
    // function returns.
    default:
        break;
    }
}

// The list hands the row over as an LPARAM holding a DevViewRangeRow pointer. The view must have
// been built with a prefix column.
void devview_paintRangeRow(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* row = reinterpret_cast<const DevViewRangeRow*>(data);
    LOCALASSERT(row != nullptr && row->view->prefix && row->prefix != nullptr);
    devview_paintRow(row->view, dc, x, y, row->device, row->prefix, row->count, nullptr);
}

// The counterpart for views without a prefix: no count, and the type comes from the device.
void devview_paintPlainRow(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* row = reinterpret_cast<const DevViewPlainRow*>(data);
    LOCALASSERT(row != nullptr && !row->view->prefix);
    devview_paintRow(row->view, dc, x, y, row->device, nullptr, 0, nullptr);
}

// Paints a definition standing for a range of devices. The sorted list must contain the first
// device's number, as the walks over the range start from its index.
void devview_paintOsRow(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* row = reinterpret_cast<const DevViewOsRow*>(data);
    LOCALASSERT(row != nullptr);
    const tagHDEVOS* definition = row->definition;
    RECORD_CHECK(definition, TYPE_HDEVOS);
    const uint32_t first = definition->lpHDev->ulDevId >> 16;
    const int32_t index = HDevOSOcl_find(row->sortedDefinitions, first);
    LOCALASSERT(index >= 0);
    const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
    bool mark = false;
    if (row->count > 0 && HDev_isAlternateSCHSAllowed(definition->lpHDev))
        forRangeFollowers(row->sortedDefinitions, index, first, row->count, [&](const tagHDEVOS* next) {
            // The first difference settles the star and ends the walk. A missing template on
            // either side counts as a difference.
            mark = next->lpHDevOSTemp == nullptr || temp == nullptr || next->lpHDevOSTemp->ulSCHS != temp->ulSCHS;
            return !mark;
        });
    const std::string typeText = definitionTypeText(definition, mark);
    devview_paintRow(row->view, dc, x, y, definition->lpHDev, row->prefix, row->count, typeText.c_str());
    if (row->view->mode != DEVVIEW_MODE_PARAMETERS)
        return;
    const tagHOPSYS* opsys = definition->lpHOpsys;
    // Bounded by the headers actually built, because columnX is filled for those alone.
    const int32_t columns = std::min(devview_getColumnCount(row->attributes, opsys), row->view->columnCount);
    for (int32_t n = 0; n < columns; ++n) {
        const char* name = devview_getColumnName(row->attributes, opsys, n);
        const char* value = parameterValue(temp, name);
        bool differs = false;
        if (row->count > 0)
            forRangeFollowers(row->sortedDefinitions, index, first, row->count, [&](const tagHDEVOS* next) {
                // Just the followers of the same OS are compared. If 0100 has OFFLINE "No" and
                // 0102 has "Yes", the row shows "No*"; a value missing from one of them earns the
                // star too.
                differs = next->lpHOpsys == opsys && !sameText(parameterValue(next->lpHDevOSTemp, name), value);
                return !differs;
            });
        drawText(dc, x + row->view->columnX[n], y, std::string(value != nullptr ? value : "") + (differs ? "*" : ""));
    }
}

// Gives, for example, "   Mult 01A0 01A1"; a multiple other than 'Y' reads "Group".
void devview_paintGroupLine(HDC dc, int32_t x, int32_t y, const DevViewGroup* group)
{
    LOCALASSERT(group != nullptr);
    std::string text = group->multiple == 'Y' ? "   Mult" : "   Group";
    for (int32_t i = 0; i < group->count; ++i)
        text += " " + hex4(group->numbers[i]);
    drawText(dc, x, y, text);
}

// Adds the objects behind the selected rows to the caller's set, keeping what is already there.
void devview_collectSelected(HWND dialog, OCL* set)
{
    LOCALASSERT(set != nullptr);
    HWND list = GetDlgItem(dialog, DEVVIEW_IDC_LIST);
    LOCALASSERT(list != nullptr);
    for (int i = 0, n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
        // Zero means not selected and a negative result is an error; both are passed over.
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        LRESULT object = 0;
        // A row without item data belongs to the nearest row above that has some. If row 3 holds
        // an object and rows 4 and 5 hold 0, selecting row 5 collects the object of row 3.
        for (int k = i; k >= 0 && object == 0; --k)
            object = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(k), 0);
        // Selecting several rows of one object must add it once. set_add's result replaces the
        // handle, so the caller must go on with *set and not an earlier copy.
        if (object != 0 && object != LB_ERR && !set_in(*set, static_cast<intptr_t>(object)))
            *set = set_add(*set, static_cast<intptr_t>(object));
    }
}
