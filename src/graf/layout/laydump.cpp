/*
 * Renders the current diagram layout as text: a one-line summary, the vertical band values, and an
 * entry per placed record with its rectangle, marks and line points. One walk over the object
 * pools serves both the counting and the full dump through a callback, so the two agree on which
 * records are placed. The full text starts with the summary, so making it walks the pools twice.
 * Sizes, lane counts and bands come from globals, so the text shows whatever the last layout left
 * there.
 */
#include "graf/laydump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <plat/driver.h>

#include "di/machine.h"
#include "di/objname.h"
#include "graf/bands.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "objs/objtypes.h"
#include "objs/op.h"

namespace {

struct Counts {
    int32_t placed = 0;
    int32_t lines = 0;
};

// Visits pools in index order and records in the order op_recordsOf gives them, which fixes the
// row order of the dump. The type test comes before the inner loop, so a pool without placements
// is passed over whole.
template <typename Visit> void forPlacedRecords(Visit visit)
{
    for (int32_t pool = 0; pool < OBJ_POOL_COUNT; ++pool) {
        // The host's pools hold most records and none is drawn.
        if (!dgm_hasPlacement(op_typeOfPoolIndex(pool)))
            continue;
        for (tagHEADER* record : op_recordsOf(op_typeOfPoolIndex(pool))) {
            const DIAGPLACE* place = dgm_place(record);
            // The pointer is tested before it is dereferenced, so visitors can take the placement
            // by reference and need no null check.
            if (place && dgm_isPlaced(*place))
                visit(pool, record, *place);
        }
    }
}

// A record can carry two line blocks. Having both still counts once, so the summary's total is of
// records with a line, not of blocks. A negative point count is not a line here, although
// appendLine prints it.
bool hasLine(const tagHEADER* record)
{
    const LINEBLOCK* line = dgm_line(record);
    const LINEBLOCK* own = dgm_ownLine(record);
    return (line && line->lPointCount > 0) || (own && own->lPointCount > 0);
}

Counts count()
{
    Counts counts;
    forPlacedRecords([&](int32_t, const tagHEADER* record, const DIAGPLACE&) {
        ++counts.placed;
        if (hasLine(record))
            ++counts.lines;
    });
    return counts;
}

// The points and the router's segment values (the lane kinds) of a line;
// a point count outside 0 to 6 is shown as it stands and no point with it.
void appendLine(std::string& out, const char* label, const LINEBLOCK* line)
{
    // Only a null block or a count of exactly 0 gives no output. A count of -1 goes on and prints
    // its label and "-1:" with no points.
    if (!line || line->lPointCount == 0)
        return;
    // Reused for one point at a time, so its size does not depend on the point count: three ints
    // of up to 11 characters plus five of punctuation make 38.
    char text[64];
    std::snprintf(text, sizeof text, "  %s %d:", label, line->lPointCount);
    out += text;
    if (line->lPointCount > 0 && line->lPointCount <= 6) {
        for (int32_t i = 0; i < line->lPointCount; ++i) {
            std::snprintf(text, sizeof text, " (%d,%d)/%d", int(line->aPoints[i].x), int(line->aPoints[i].y),
                          line->alSegments[i]);
            out += text;
        }
    }
    out += '\n';
}

// A processor box of a machine that no processor is bound to has no
// object-bar name; the dump leaves it empty.
const char* dumpName(const tagHEADER* record)
{
    // The type is tested first because the cast to tagMACHINE holds only for that type.
    if (record->type == TYPE_MACHINE && !machine_firstCurrentHProc(reinterpret_cast<const tagMACHINE*>(record)))
        return "";
    return nameObjectBarTextPtr(record);
}

// The summary shows just this total, so a lane kind with a counter of its own has to be added here
// to be included.
int32_t laneCount()
{
    return gnPathLaneCount + gnDirectorLinkLaneCount + gnCrossbarLinkLaneCount + gnCrossbarPortLaneCount +
           gnCuChainLaneCount + gnLinkageLaneCount + gnDirectorPortLaneCount + gnStringLaneCount;
}

// The band values of the vertical layout, by name.
std::string bandsText()
{
    // The table copies the globals on each call; a static one would keep the values of the first
    // call. An empty name marks a further value of the entry before it.
    const struct {
        const char* name;
        int32_t value;
    } bands[] = {
        {"processor", processorTop},
        {"processor-bottom", processorBottom},
        {"path-lanes", pathLaneTop},
        {"path-lanes-bottom", pathLaneBottom},
        {"director-port-lanes", directorPortLaneTop},
        {"director-port-lanes-bottom", directorPortLaneBottom},
        {"switch-band", gnSwitchBandY},
        {"director-link-lanes", directorLinkLaneTop},
        {"director-link-lanes-bottom", directorLinkLaneBottom},
        {"crossbar-port-lanes", crossbarPortLaneTop},
        {"crossbar-port-lanes-bottom", crossbarPortLaneBottom},
        {"crossbar-row", crossbarRowY},
        {"crossbar-link-row", crossbarLinkRowY},
        {"crossbar-link-lanes", crossbarLinkLaneTop},
        {"cu-chain-lanes", cuChainLaneTop},
        {"cu-chain-lanes-bottom", cuChainLaneBottom},
        {"cu-interface-row", cuInterfaceRowY},
        {"controller", controllerTop},
        {"device-interface-row", deviceInterfaceRowY},
        {"string-lanes", stringLaneTop},
        {"string-lanes-bottom", stringLaneBottom},
        {"string-chain-lanes", stringChainLaneTop},
        {"string-chain-lanes-bottom", stringChainLaneBottom},
        {"string-interface-row", stringInterfaceRowY},
        {"cabinet-rows", cabinetRowY[0]},
        {"", cabinetRowY[1]},
        {"", cabinetRowY[2]},
        {"bottom", diagramBottom},
    };
    std::string out = "bands:";
    char text[64];
    for (const auto& band : bands) {
        // Both formats take a string and an int, so one argument list serves them. Cabinet rows at
        // 400, 440 and 480 come out as " cabinet-rows 400 440 480", because the empty name prints
        // nothing.
        std::snprintf(text, sizeof text, *band.name ? " %s %d" : " %s%d", band.name, int(band.value));
        out += text;
    }
    return out;
}

} // namespace

std::string laydump_summary()
{
    const Counts counts = count();
    char text[160];
    std::snprintf(text, sizeof text, "diagram: %d x %d units, %d x %d pages, %d placed, %d lines, %d lanes",
                  getGlDiagramWidth(), getGlDiagramHt(), getGPagesX(), getGPagesY(), counts.placed, counts.lines,
                  laneCount());
    return text;
}

std::string laydump_text()
{
    std::string out = laydump_summary() + '\n' + bandsText() + '\n';
    forPlacedRecords([&](int32_t pool, const tagHEADER* record, const DIAGPLACE& place) {
        char text[256];
        // The int casts make the rectangle members fit %d whatever their own integer type. Marks
        // and warnings are padded to four hex digits, so 0x80 shows as 0x0080.
        std::snprintf(text, sizeof text,
                      "%u %s #%u \"%s\" rect %d %d %d %d line-x %d extent %d %d flags 0x%04x warn 0x%04x\n",
                      unsigned(record->type), op_poolName(pool), record->recno, dumpName(record), int(place.rc.left),
                      int(place.rc.top), int(place.rc.right), int(place.rc.bottom), place.lTextX, place.lLeftX,
                      place.lRightX, place.wMarks, place.wVisWarnings);
        out += text;
        // The line rows follow the row of their record and do not name it, so they can be read
        // only in this order.
        appendLine(out, "line", dgm_line(record));
        appendLine(out, "own", dgm_ownLine(record));
    });
    return out;
}

// Offers two independent outputs, each with its own switch: the summary goes to the transcript,
// the full text to a file.
void laydump_afterBuild()
{
    // The summary walks every drawable pool: made only for a transcript.
    if (plat_transcriptOn())
        plat_transcriptNote(laydump_summary().c_str());
    // An unset variable and an empty one both end the function here. Otherwise the value is the
    // file path, and since the file is truncated it holds just the latest dump.
    const char* path = std::getenv("KWB_LAYOUT_DUMP");
    if (!path || !*path)
        return;
    // A dump that cannot be written costs the developer a file, not the build.
    std::ofstream file(path, std::ios::trunc);
    // Streams do not throw by default, so if the file did not open, this insertion does nothing
    // and control returns normally.
    file << laydump_text();
}
