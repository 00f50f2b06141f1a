// The pens of connection lines, chosen from the cable end's marks, warnings,
// interface type, cable and owner.
#include <cstddef>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/viswarn.h"
#include "graf/draw.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "objs/fatal.h"
#include "objs/records.h"

namespace {

constexpr uint16_t MARK_CONNECTION_REFUSED = 0x400;
constexpr uint16_t MARK_CONNECTION_ALLOWED = 0x200;
constexpr uint16_t WARNINGS_OF_LINES = 0x2 | 0x4;
constexpr int32_t OPEN_END_WARNING = 7;
constexpr uint16_t DISPLAY_DOTTED = 0x1;

// The display flags follow the placement block in every placed record.
struct DisplayedRecord {
    HEADER hdr;
    DIAGPLACE place;
    uint16_t wDisplayFlags;
};
// displayFlags reads every owner through DisplayedRecord, whatever its real type, so the flag word
// must sit at the same offset in each. A layout change that moves it stops the build here instead
// of making the pens follow some other field.
static_assert(offsetof(DisplayedRecord, wDisplayFlags) == offsetof(tagCONTROLLER, wFlags));
static_assert(offsetof(DisplayedRecord, wDisplayFlags) == offsetof(tagDIR, wFlags));
static_assert(offsetof(DisplayedRecord, wDisplayFlags) == offsetof(tagSWITCH, wFlags));
static_assert(offsetof(DisplayedRecord, wDisplayFlags) == offsetof(tagHOS, wFlags));
static_assert(offsetof(DisplayedRecord, wDisplayFlags) == offsetof(tagCMINT, wDrawFlags));

uint16_t displayFlags(const void* record)
{
    return static_cast<const DisplayedRecord*>(record)->wDisplayFlags;
}

bool notPermitted(const tagCMINT* end)
{
    // A refusal counts only while the allowed bit is clear: marks of 0x400 give true, 0x600 gives
    // false.
    const uint16_t marks = end->place.wMarks;
    return (marks & MARK_CONNECTION_REFUSED) && !(marks & MARK_CONNECTION_ALLOWED);
}

bool patchportsShown()
{
    return getViewFlag(VIEWFLAG_PATCHPORTS) != 0;
}

bool onTrunkCable(const tagCMINT* end)
{
    // An end without a cable is not on a trunk, and the null test has to come first.
    return end->lpCable && (end->lpCable->sCableType == CABLE_MM_TRUNK || end->lpCable->sCableType == CABLE_SM_TRUNK);
}

// The pen of a line on a selected connection, before the owner rule; null
// when the choice is final (dashed lines take no owner rule).
HPEN selectedPen(const tagCMINT* end, bool dashed, bool trunks, bool* final)
{
    *final = dashed;
    if (dashed)
        return draw_pen(notPermitted(end) ? DRAWPEN_MARKED_CONNECTION : DRAWPEN_HIGHLIGHT_DASHED);
    // A refused connection keeps its mark even on a trunk cable, so this test precedes the trunk
    // highlight.
    if (notPermitted(end))
        return draw_pen(DRAWPEN_MARKED_CONNECTION);
    if (trunks && cmInt_isSerial(end) && onTrunkCable(end) && patchportsShown())
        return draw_pen(DRAWPEN_HIGHLIGHT_TRUNK);
    return draw_pen(DRAWPEN_HIGHLIGHT);
}

// With `trunks` a cable end past the patchports: its trunk and permanent
// variants count.
HPEN choosePen(const tagCMINT* end, bool onSelected, bool dashed, bool trunks)
{
    // Set only by selectedPen, for a dashed line on a selected connection. Every other dashed line
    // returns directly below, so neither kind reaches the owner rule.
    bool final = false;
    HPEN pen = nullptr;
    if (onSelected) {
        pen = selectedPen(end, dashed, trunks, &final);
    } else if (end->place.wVisWarnings & WARNINGS_OF_LINES) {
        if (getGbPaintSelectedCablesOnly())
            return nullptr;
        pen = draw_warningPen(visualWarningIndex(end->place.wVisWarnings));
    } else if (getGbPaintSelectedCablesOnly()) {
        return nullptr;
    } else if (dashed) {
        return draw_pen(DRAWPEN_DASHED);
    } else if (!cmInt_isSerial(end)) {
        pen = draw_pen(DRAWPEN_CABLE);
    } else if (!trunks) {
        // The open end is looked for only without `trunks`, that is for paint_interfacePen:
        // nothing follows on the cable and there is no object above. One of the two is enough for
        // the serial pen.
        const bool openEnd = !cmInt_nextCmIntOnCable(end) && !cmInt_superObj(end);
        pen = openEnd ? draw_warningPen(OPEN_END_WARNING) : draw_pen(DRAWPEN_SERIAL);
    } else {
        // Permanent and trunk pens both need the patchports shown; with them hidden, every serial
        // end here gets the plain serial pen. The trunk test comes second and replaces the pen
        // just chosen, which yields the four combinations.
        const bool permanent = cmInt_isConnectionPermanent(end) && patchportsShown();
        pen = draw_pen(permanent ? DRAWPEN_PERMANENT : DRAWPEN_SERIAL);
        if (onTrunkCable(end) && patchportsShown())
            pen = draw_pen(permanent ? DRAWPEN_PERMANENT_TRUNK : DRAWPEN_SERIAL_TRUNK);
    }
    // The owner rule can still replace any pen that gets here, a warning pen included.
    return final ? pen : paint_ownerPen(end, pen, onSelected);
}

// The object that draws the cable end: a controller, director, crossbar
// switch, string or the connector itself; null (an internal failure) for
// another.
const void* ownerOf(const tagHEADER* end)
{
    // The type decides which record the header is cast to, so a new kind of cable end needs its
    // own case here and an offset check above if its owner is a new record type.
    switch (end->type) {
    case TYPE_CUINT:
        return cuInt_getController(reinterpret_cast<const tagCUINT*>(end));
    case TYPE_DIRPORT: {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(end)->lpDirSoc;
        return socket ? socket->lpDir : nullptr;
    }
    case TYPE_PORT:
        return reinterpret_cast<const tagPORT*>(end)->lpSwitch;
    case TYPE_HOSINT:
        return reinterpret_cast<const tagHOSINT*>(end)->lpHos;
    // A connector is its own owner, so its flags are read at the offset of wDrawFlags.
    case TYPE_CONNECTOR:
        return end;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

HPEN paint_ownerPen(const tagCMINT* cableEnd, HPEN pen, BOOL onSelected)
{
    // With nothing below the end, or no owner found for it, the caller's pen stands.
    const tagHEADER* below = cmInt_logSubOrPatchport(cableEnd);
    if (!below)
        return pen;
    const void* owner = ownerOf(below);
    // On a selected connection a dotted owner gives the marked pen instead of the dotted one,
    // replacing the highlight chosen before.
    if (owner && (displayFlags(owner) & DISPLAY_DOTTED))
        return draw_pen(onSelected ? DRAWPEN_MARKED_CONNECTION : DRAWPEN_DOTTED_CONNECTION);
    return pen;
}

HPEN paint_cableEndPen(const tagCMINT* cableEnd, BOOL onSelected, BOOL dashed)
{
    // The pen is judged at the end reached past hidden patchports, not at the one passed in; when
    // the skip finds none there is no pen.
    const auto* end = reinterpret_cast<const tagCMINT*>(skipHiddenPatchportsDownwards(cableEnd));
    if (!end)
        return nullptr;
    return choosePen(end, onSelected, dashed, true);
}

// The end is taken as passed, without skipping patchports, and must not be null because choosePen
// reads it at once.
HPEN paint_interfacePen(const tagCMINT* cableEnd, BOOL onSelected, BOOL dashed)
{
    return choosePen(cableEnd, onSelected, dashed, false);
}
