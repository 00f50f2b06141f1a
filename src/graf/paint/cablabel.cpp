/*
 * Draws the line from a cable end to its connection, with a terminator on the last parallel
 * interface, and writes cable labels and destination texts. Each text painter first picks a font
 * class that is legible and writes nothing if there is none. Several painters share one stagger
 * counter: they take their row from it and then advance it, so that texts painted one after
 * another land in different rows. The result therefore depends on the order of the calls and on
 * the counter's value at the start. Texts that were written are reported to the page test with
 * their position.
 */
#include "graf/cablabel.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <plat/text.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/phystext.h"
#include "graf/bands.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "objs/fatal.h"
#include "objs/util.h"
#include "objs/vla.h"

namespace {

// Second display word: the cable is labelled at this end.
constexpr uint16_t LABELLED_AT_THIS_END = 0x20;
constexpr int32_t LABEL_ROW_STEP = 6;
constexpr int32_t TEXT_BUFFER = 64;

// Row index for the next staggered text. It outlives a single paint call, so a caller that needs
// repeatable rows has to set it first.
int32_t g_staggerCounter = 0;

// A font chosen by legibility: its class and the rows the texts get.
struct Choice {
    // The defaults mean that no class is legible; painters test rows for 0 before they use
    // fontClass.
    int32_t fontClass = -1;
    int32_t rows = 0;
};

// The first legible entry wins, so the lists below are in order of preference.
Choice firstLegible(std::initializer_list<Choice> choices)
{
    for (const Choice& c : choices)
        if (drawtext_classLegible(c.fontClass))
            return c;
    return Choice{};
}

Choice labelFont()
{
    // Classes 13 and 9 leave room for ID and length; class 3 gets the ID alone.
    return firstLegible({{13, 2}, {9, 2}, {3, 1}});
}

Choice destinationFont()
{
    // Class 3 is not offered here, so where it is the only legible class the labels still appear
    // but the destination does not.
    return firstLegible({{13, 1}, {9, 1}});
}

Choice textFont()
{
    // The painters here only tell one row from two or more, so the 3 acts like a 2.
    return firstLegible({{13, 3}, {9, 2}, {3, 1}});
}

int32_t rowOffset(const Choice& font, int32_t row)
{
    return row * (font.fontClass == 3 ? 5 : 4);
}

// The DC's font, alignment and background while the texts of one routine
// are written; everything put back at the end.
class TextState {
public:
    // Each member keeps the setting that its call replaced. The opaque background makes a text
    // blot out lines that run behind it.
    TextState(HDC dc, int32_t fontClass, UINT align)
        : dc_(dc), font_(drawtext_selectClassFont(fontClass, dc)), align_(SetTextAlign(dc, align)),
          mode_(SetBkMode(dc, OPAQUE))
    {
    }
    ~TextState()
    {
        SetBkMode(dc_, mode_);
        SetTextAlign(dc_, align_);
        SelectObject(dc_, font_);
    }
    // A copy would put the old settings back a second time, possibly in the middle of another
    // routine's texts.
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    HDC dc_;
    HGDIOBJ font_;
    UINT align_;
    int mode_;
};

// Writes a non-empty text; whether it was written.
bool write(HDC dc, int32_t x, int32_t y, const char* text)
{
    const int length = lstrlen(text);
    if (length == 0)
        return false;
    TextOut(dc, x, y, text, length);
    return true;
}

// The ID and, with two rows, the length four units below it.
void writeLabel(HDC dc, const tagCMINT* end, int32_t x, int32_t y, int32_t rows)
{
    if ((end->wDrawFlags & CAB_DISPLAY_NOT_LABELLED) || !end->lpCable)
        return;
    // An empty ID is neither written nor marked, and the length below keeps its own row all the
    // same.
    if (write(dc, x, y, end->lpCable->szName))
        pagetest_markText(dc, end->lpCable->szName, x, y);
    if (rows >= 2 && write(dc, x, y + 4, end->lpCable->szLength))
        pagetest_markText(dc, end->lpCable->szLength, x, y + 4);
}

bool cableTextsEmpty(const tagCABLE* cable)
{
    return cable->szName[0] == '\0' && cable->szLength[0] == '\0';
}

int32_t hotX(const tagCMINT* end)
{
    return cmInt_hotXSource(end);
}

bool onSelectedConnection(const tagCMINT* end)
{
    return (end->place.wMarks & CAB_MARK_ON_SELECTED_CONNECTION) != 0;
}

} // namespace

// Compares only the horizontal extent of the route with the clip, and reads at most six points.
// With a clip from 100 to 200, a route from 40 to 100 is out, while one from 200 to 260 is in.
bool cab_routeMeetsClip(const LINEBLOCK& line)
{
    const int32_t count = std::clamp(line.lPointCount, 0, 6);
    if (count == 0)
        return false;
    int32_t left = line.aPoints[0].x;
    int32_t right = left;
    for (int32_t i = 1; i < count; ++i) {
        left = std::min(left, line.aPoints[i].x);
        right = std::max(right, line.aPoints[i].x);
    }
    const RECT clip = paint_getTrivClipRect();
    return right > clip.left && left <= clip.right;
}

namespace {

// Down its lane, along it (dashed where the connection is hidden), down to
// the other end.
HPEN paintRoute(HDC dc, const tagCMINT* end)
{
    if (!cab_routeMeetsClip(end->line))
        return nullptr;
    const BOOL selected = onSelectedConnection(end);
    HPEN pen = paint_cableEndPen(end, selected, FALSE);
    if (!pen)
        return nullptr;
    const POINT* p = end->line.aPoints;
    // The clip test has already turned away routes without points, so count is 1 to 6 here.
    const int32_t count = std::min(end->line.lPointCount, 6);
    // With fewer than four points there is no separate middle piece to dash, so the route is drawn
    // in one go.
    if (count < 4) {
        draw_polyline(dc, p, count, pen);
        return pen;
    }
    HPEN middle = pen;
    if (end->wDrawFlags & CAB_DISPLAY_NOT_LABELLED)
        middle = draw_pen(selected ? DRAWPEN_HIGHLIGHT_DASHED : DRAWPEN_DASHED);
    // With six points this draws 0-1, then 1-2 with the middle pen, then 2 to 5. The pieces share
    // their end points, so the route stays connected.
    draw_polyline(dc, p, 2, pen);
    draw_line(dc, p[1].x, p[1].y, p[2].x, p[2].y, middle);
    draw_polyline(dc, p + 2, count - 2, pen);
    // The pen of the outer pieces is returned even when the middle was dashed, so a terminator is
    // not dashed on that account.
    return pen;
}

// A shown patchport is its own first shown object downwards.
bool hiddenPatchport(const tagHEADER* object)
{
    return physObj_isPatchport(object) && skipHiddenPatchportsDownwards(object) != object;
}

// The text of the owner at the other end of the cable; empty for a CU
// interface.
void destinationText(const tagHEADER* owner, char* text, size_t size)
{
    char abbrev[TEXT_BUFFER] = "";
    const char* tail = "";
    switch (owner->type) {
    case TYPE_DIRPORT:
    case TYPE_DIRLINK: {
        const tagDIRSOC* socket = owner->type == TYPE_DIRPORT ? reinterpret_cast<const tagDIRPORT*>(owner)->lpDirSoc
                                                              : reinterpret_cast<const tagDIRLINK*>(owner)->lpDirSoc;
        LOCALASSERT(socket && socket->lpDir);
        // Without this record the short name stays empty and the text is just the tail in
        // brackets.
        if (socket->lpDir->lpHSwitch)
            wsprintf(abbrev, "%lX", socket->lpDir->lpHSwitch->ulSwitchNum);
        tail = dirSoc_viewAddressStr(socket->lPortNum);
        break;
    }
    case TYPE_LINK: {
        const auto* link = reinterpret_cast<const tagLINK*>(owner);
        LOCALASSERT(link->lpSwitch);
        // The switch's own short name is preferred; otherwise one is derived from its full name.
        if (link->lpSwitch->szShortName[0])
            lstrcpyn(abbrev, link->lpSwitch->szShortName, sizeof abbrev);
        else
            util_setDefaultAbbrev(abbrev, link->lpSwitch->szName, 4);
        tail = link->szName;
        break;
    }
    case TYPE_PATH: {
        const auto* path = reinterpret_cast<const tagPATH*>(owner);
        lstrcpyn(abbrev, machine_szAbbrev(path->lpMachine), sizeof abbrev);
        tail = path_szPhysicalNumber(path);
        break;
    }
    case TYPE_CUINT:
        // The empty text makes write() return false, so nothing is drawn or marked.
        text[0] = '\0';
        return;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    for (char* c = abbrev; *c; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    char out[TEXT_BUFFER * 2];
    // Switch number 42 with tail 07 gives 2A(07). A path on an XMP machine with short name ABC,
    // CSS id 1 and tail 30 gives ABC-1.30, on other machines ABC-30.
    if (owner->type == TYPE_DIRPORT || owner->type == TYPE_DIRLINK)
        wsprintf(out, "%s(%s)", abbrev, tail);
    else if (owner->type == TYPE_PATH && machine_isXMP(reinterpret_cast<const tagPATH*>(owner)->lpMachine))
        wsprintf(out, "%s-%lX.%s", abbrev, reinterpret_cast<const tagPATH*>(owner)->lCssId, tail);
    else
        wsprintf(out, "%s-%s", abbrev, tail);
    // Cuts the text to size - 1 characters and ends it with a zero.
    lstrcpyn(text, out, static_cast<int>(size));
}

// The interface that holds the cable labelled at this end; null when that
// is no cable end.
const tagCMINT* cableOwner(const tagCMINT* end)
{
    // By default the end holds its own cable; a CU interface or director port may leave that to
    // another object, which is looked up instead.
    const tagHEADER* owner = &end->hdr;
    if (end->hdr.type == TYPE_CUINT)
        owner = cuInt_getCableOwningCmInt(const_cast<tagCUINT*>(reinterpret_cast<const tagCUINT*>(end)));
    else if (end->hdr.type == TYPE_DIRPORT)
        owner = dirPort_getRealCableOwningDirPort(const_cast<tagDIRPORT*>(reinterpret_cast<const tagDIRPORT*>(end)));
    // The type is checked before the cast, because the lookup returns a plain header. Going from
    // header back to interface relies on hdr being the first member.
    return owner && cmInt_isCableEnd(owner) ? reinterpret_cast<const tagCMINT*>(owner) : nullptr;
}

} // namespace

int32_t cab_staggerCounter()
{
    return g_staggerCounter;
}

int32_t cab_setStaggerCounter(int32_t value)
{
    return g_staggerCounter = value;
}

int32_t cab_advanceStagger()
{
    // With three levels the counter runs 0, 1, 2, 0. The lower bound of 1 avoids a division by
    // zero, and with one level the counter stays at 0.
    return g_staggerCounter = (g_staggerCounter + 1) % std::max(getGnStaggerLevels(), 1);
}

// Follows the stored route if there is one, and otherwise draws a straight line, a stub or
// neither. Whichever branch runs leaves its pen for the terminator; without a pen there is no
// terminator.
void cab_paintConnectionLine(HDC dc, const tagCMINT* cableEnd, const tagHEADER* connection, int32_t y)
{
    if (!connection)
        return;
    const int32_t x = hotX(cableEnd);
    // This short piece in the outline pen comes first, so that the cable's own pen can paint over
    // it.
    draw_line(dc, x, y - 4, x, y, paint_outlinePen());
    HPEN pen = nullptr;
    if (cableEnd->line.lPointCount > 0) {
        pen = paintRoute(dc, cableEnd);
        // A route outside the clip also ends the call, so its terminator is skipped with it.
        if (!pen)
            return;
    } else {
        const BOOL selected = onSelectedConnection(cableEnd);
        // The pen is asked for only where the line is drawn: its owner rule
        // knows no connector.
        const bool drawn = cableEnd->hdr.type != TYPE_CONNECTOR && !(cableEnd->wCmIntFlags & LABELLED_AT_THIS_END);
        // A hidden connection needs the pen for its stub even where the straight line is left out.
        if (drawn || (cableEnd->wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION))
            pen = paint_interfacePen(cableEnd, selected, FALSE);
        if (drawn && pen) {
            draw_line(dc, x, y - 4, x, y, pen);
            if (getViewFlag(VIEWFLAG_PATCHPORTS) && connection->type == TYPE_CONNECTOR &&
                !hiddenPatchport(connection)) {
                // The line starts at the larger of top and bottom, so it does not matter in which
                // order the box holds them.
                const RECT& box = reinterpret_cast<const tagCONNECTOR*>(connection)->cm.place.rc;
                draw_line(dc, x, box.top < box.bottom ? box.bottom : box.top, x, y, pen);
            }
        }
        // With a stub unit of 3 the stub is 3 * 4 + 8 = 20 units long, upwards from y. The cable
        // label in cab_paintDestination is offset by the same amount.
        if (cableEnd->wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION) {
            if (!pen)
                return;
            // The stub of a hidden connection stands where its labels begin.
            draw_line(dc, x, y, x, y - (getGnStubUnit() * 4 + 8), pen);
        }
    }
    if (!pen || !cmInt_isParallel(cableEnd))
        return;
    cab_terminatorIfLast(dc, cableEnd, connection, y, pen);
}

// Finds the logical source behind the connection and draws only if this cable end belongs to the
// source's last interface, so the other ends of the chain get no terminator.
void cab_terminatorIfLast(HDC dc, const tagCMINT* cableEnd, const tagHEADER* connection, int32_t y, HPEN pen)
{
    if (!cmInt_isParallel(cableEnd))
        return;
    const tagHEADER* source = cableSrc_logSuper(connection);
    // A string chain hangs below a device interface: it has no terminator.
    if (!source || source->type == TYPE_DEVINT)
        return;
    if (source->type != TYPE_DIRLINK && source->type != TYPE_LINK && source->type != TYPE_PATH)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    const int32_t count = logcableSrc_getnSubCmInts(source);
    // Without interfaces there is no last one, and count - 1 would be no valid index.
    if (count <= 0)
        return;
    // The ends are compared by address: it must be the same object, not just an equal one.
    if (cmInt_logSub(logcableSrc_getSubCmInt(source, count - 1)) == &cableEnd->hdr)
        cab_paintTerminator(dc, cableEnd, y, pen);
}

// Draws a T: with gnUnit 8, x 50 and y 100 the stem runs from y 100 up to 96 and the bar from x 48
// to 52.
void cab_paintTerminator(HDC dc, const tagCMINT* cableEnd, int32_t y, HPEN pen)
{
    const int32_t x = hotX(cableEnd);
    const int32_t top = y - gnUnit / 2;
    const int32_t half = gnUnit / 4;
    draw_line(dc, x, y, x, top, pen);
    draw_line(dc, x - half, top, x + half, top, pen);
}

void cab_paintCableLabel(HDC dc, const tagCMINT* cableEnd, const RECT& box, int32_t y)
{
    if (gnCableDescHeight == 0 || !cableEnd->lpCable)
        return;
    const Choice font = labelFont();
    if (font.rows == 0)
        return;
    {
        TextState state(dc, font.fontClass, TA_TOP | TA_CENTER);
        // Each stagger level takes 8 units, enough for two rows 4 apart. With counter 2 and y 100
        // the ID stands at 120 and the length at 124.
        writeLabel(dc, cableEnd, (box.left + box.right) / 2, y + g_staggerCounter * 8 + 4, font.rows);
    }
    // The counter also moves on when writeLabel found the end marked as not labelled, but not
    // after the early returns above.
    cab_advanceStagger();
}

void cab_paintConnectorLabel(HDC dc, const tagCONNECTOR* connector)
{
    if (gnCableDescHeight == 0)
        return;
    const int32_t zone = connector_zone(connector);
    LOCALASSERT(zone >= 0 && zone <= 5);
    const tagCMINT* aligned = connector->lpZoneOwner;
    // Zone 0, and zone 2 when aligned to a director link, put the label under the box and take it
    // from the lower object; the other zones put the connector's own label above.
    const bool below = zone == 0 || (zone == 2 && aligned && aligned->hdr.type == TYPE_DIRLINK);
    const tagHEADER* labelled = below ? connector->lpLower : &connector->cm.hdr;
    // The lower object may be absent or of another type; the cast below is valid only for a
    // connector.
    if (!labelled || labelled->type != TYPE_CONNECTOR)
        return;
    const auto* end = reinterpret_cast<const tagCMINT*>(labelled);
    if (!end->lpCable)
        return;
    const Choice font = labelFont();
    if (font.rows == 0)
        return;
    const RECT& box = connector->cm.place.rc;
    // The row comes from the connector's position in its zone; the stagger counter is neither read
    // nor advanced here.
    const int32_t d = connector->sZonePos;
    const int32_t levels = getGnStaggerLevels();
    // With three levels, positions 0, 1 and 2 give steps of 20, 10 and 0. Below the box the label
    // then starts 24, 22 and 20 units from the edge, above it 32, 30 and 28.
    const int32_t step = (levels - d - 1) * (LABEL_ROW_STEP + 4);
    // A hidden connection suppresses only a label above the box; for one below, the flag is not
    // consulted.
    int32_t y = 0;
    if (below)
        y = box.bottom + step + 8 * d + 4;
    else if (!(connector->cm.wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION))
        y = box.top - step - 8 * d - 12;
    else
        return;
    TextState state(dc, font.fontClass, TA_TOP | TA_CENTER);
    writeLabel(dc, end, (box.left + box.right) / 2, y, font.rows);
}

// Writes up to two texts above y: the name of the other end near the line, and higher up the cable
// label if it belongs at this end. Both use the same counter value, which advances once at the
// end.
void cab_paintDestination(HDC dc, const tagCMINT* cableEnd, int32_t y)
{
    if (cableEnd->wDrawFlags & CAB_DISPLAY_NOT_LABELLED)
        return;
    const RECT& box = cableEnd->place.rc;
    const bool parallel = cmInt_isParallel(cableEnd);
    // Parallel interfaces start their text at the left edge of the box, others are centred on it;
    // the alignment below must match this choice.
    const int32_t x = parallel ? box.left : (box.left + box.right) / 2;
    const UINT align = TA_BOTTOM | (parallel ? TA_LEFT : TA_CENTER);
    const Choice font = destinationFont();
    const tagHEADER* owner = cmInt_logSuper(cableEnd);
    if (font.rows != 0 && owner) {
        const int32_t stub = std::max(getGnStubUnit(), 1);
        // With stub 3 and counter 4 the remainder is 1, so the text stands 12 units above y. The
        // offset is at most stub * 4 + 4, which stays short of where the cable labels begin.
        const int32_t row = y - (g_staggerCounter % stub) * 4 - 8;
        char text[TEXT_BUFFER * 2];
        destinationText(owner, text, sizeof text);
        TextState state(dc, font.fontClass, align);
        if (write(dc, x, row, text))
            pagetest_markText(dc, text, x, row);
    }
    // The label shows the cable of the owning interface, which need not be the one at this end.
    const tagCMINT* owning = cableOwner(cableEnd);
    if (gnCableDescHeight > 0 && (cableEnd->wCmIntFlags & LABELLED_AT_THIS_END) &&
        !(cableEnd->wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION) && owning && owning->lpCable) {
        const Choice label = labelFont();
        if (label.rows != 0) {
            TextState state(dc, label.fontClass, align);
            // Starts above the stub and goes up one description height per level: with y 100, stub
            // unit 3, height 8 and counter 1 the row is 100 - 20 - 16 = 64.
            const int32_t row = y - (getGnStubUnit() * 4 + 8) - (g_staggerCounter + 1) * gnCableDescHeight;
            writeLabel(dc, owning, x, row, label.rows);
        }
    }
    // Advances even if neither text was written, so an end without legible text still uses up its
    // row.
    cab_advanceStagger();
}

void cab_paintStringCableText(HDC dc, const tagCMINT* cableEnd, int32_t y)
{
    const tagCABLE* cable = cableEnd->lpCable;
    if (!cable || (cableEnd->wDrawFlags & CAB_DISPLAY_NOT_LABELLED))
        return;
    const Choice font = textFont();
    if (font.rows == 0 || cableTextsEmpty(cable))
        return;
    // The row has to be worked out before the advance, or this text would land in the next one's
    // row.
    const int32_t base = y - g_staggerCounter * CAB_TEXT_ROW_STEP - 4;
    cab_advanceStagger();
    const int32_t x = cableEnd->place.rc.left - 1;
    TextState state(dc, font.fontClass, TA_BOTTOM | TA_LEFT);
    // Only the first text actually written is marked for the page test, so an empty length hands
    // the mark to the name.
    const char* first = nullptr;
    int32_t firstY = 0;
    auto put = [&](const char* text, int32_t row) {
        if (write(dc, x, row, text) && !first) {
            first = text;
            firstY = row;
        }
    };
    // The rows go upwards here: the length is at the bottom and the name 4 units above it. With a
    // single row only the name is tried.
    if (font.rows >= 2) {
        put(cable->szLength, base - rowOffset(font, 0));
        put(cable->szName, base - rowOffset(font, 1));
    } else {
        put(cable->szName, base - rowOffset(font, 0));
    }
    if (first)
        pagetest_markText(dc, first, x, firstY);
}

// Puts the whole cable text in one row to the right of x, clear of the line by gnUnit + 2. It
// takes no part in the staggering.
void cab_paintSideCableText(HDC dc, const tagCMINT* cableEnd, int32_t x, int32_t y)
{
    if ((cableEnd->wDrawFlags & CAB_DISPLAY_NOT_LABELLED) || !cableEnd->lpCable)
        return;
    const Choice font = textFont();
    if (font.rows == 0)
        return;
    char text[TEXT_BUFFER];
    cable_text(cableEnd, text, sizeof text);
    TextState state(dc, font.fontClass, TA_BOTTOM | TA_LEFT);
    if (write(dc, x + gnUnit + 2, y, text))
        pagetest_markText(dc, text, x + gnUnit + 2, y);
}

void cab_paintLowerCableText(HDC dc, const tagCMINT* cableEnd, const RECT& box, int32_t y)
{
    const tagCABLE* cable = cableEnd->lpCable;
    if (!cable || (cableEnd->wDrawFlags & CAB_DISPLAY_NOT_LABELLED))
        return;
    const Choice font = textFont();
    if (font.rows == 0 || cableTextsEmpty(cable))
        return;
    // The centre of the text lies a quarter of the way across the box: for a box from 100 to 180
    // that is 120.
    const int32_t x = box.left + (box.right - box.left) / 4;
    const int32_t base = y + 3;
    TextState state(dc, font.fontClass, TA_TOP | TA_CENTER);
    // The rows go downwards here: the name is at y + 3 and the length, if there is a second row,
    // at y + 7.
    write(dc, x, base + rowOffset(font, 0), cable->szName);
    const bool length = font.rows >= 2 && write(dc, x, base + rowOffset(font, 1), cable->szLength);
    // There is one mark per label; once the length is written, it stands for both texts.
    if (length)
        pagetest_markText(dc, cable->szLength, x, base + rowOffset(font, 1));
    else
        pagetest_markText(dc, cable->szName, x, base + rowOffset(font, 0));
}
