/*
 * Builds the text report on moving control unit and device connections from source CHPIDs to one
 * target CHPID. The caller records the connections before the change and again after it, and write
 * compares the two sets of rows to find what moved. The first recording also notes the devices
 * without a candidate list for their source, and write lists those that have gained one since. The
 * report holds pointers to the configuration objects, which must stay alive until it is written.
 * Recordings add up and are not cleared here, so one report object serves one aggregation.
 */
#include "main/utilities/chpagrpt.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <plat/text.h>

#include "di/devrnge.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/sort.h"
#include "hi/hcu.h"
#include "main/connect/conntexts.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

constexpr char CHPAGRPT_MISSING[] = "-----";
constexpr char CHPAGRPT_DEVICES_MOVED[] =
    "\r\nThe following devices moved from %s will be given an explicit candidate list of %s:\r\n";
constexpr char CHPAGRPT_PREFERRED[] =
    "\r\nAny devices using a source CHPID as the preferred CHPID will be updated to use the target CHPID.\r\n";
constexpr uint32_t CHPAGRPT_CU_TYPE = 0x02;

// A null array counts as empty, so the loops below need no null test of their own.
int32_t rptSize(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

std::string rptCuText(const tagHCU* cu)
{
    char type[HOST_TEXT_SIZE] = {};
    HCu_text(cu, type, CHPAGRPT_CU_TYPE, sizeof type);
    // The 16 extra bytes cover the fixed characters, up to eight hex digits and the terminator, so
    // the type text is not cut.
    char text[HOST_TEXT_SIZE + 16] = {};
    std::snprintf(text, sizeof text, "CU %04X (%s)", static_cast<unsigned>(cu->ulCuNumber), type);
    return text;
}

// Left-aligned in the width, never cut.
std::string rptColumn(const std::string& text, size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// Returns the number of characters added, which the section writers pass on and write sums up.
int32_t rptAppend(std::string& text, const std::string& piece)
{
    text += piece;
    return static_cast<int32_t>(piece.size());
}

// Brings the rows of one control unit together, because writeControlUnitSection groups neighbours.
// Rows that compare equal keep their recording order under the stable sort: target first, then the
// sources.
bool rptRowLess(const ChpidConnectionRow& a, const ChpidConnectionRow& b)
{
    if (a.cu->ulCuNumber != b.cu->ulCuNumber)
        return a.cu->ulCuNumber < b.cu->ulCuNumber;
    return a.moment < b.moment;
}

void rptAddLinks(std::vector<ChpidConnectionRow>& rows, int32_t moment, tagHCHPID* chpid)
{
    for (int32_t i = 0, n = rptSize(chpid->vlaHCuChpids); i < n; ++i) {
        auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        // A link without a control unit is left out, since sorting and printing read the number
        // through this pointer.
        if (link->lpHCu != nullptr)
            rows.push_back({moment, chpid, link->lpHCu});
    }
}

} // namespace

// Partitions of another processor or with another CSS id do not count, so a device may have a
// candidate list and still give false for this CHPID.
bool chpagrpt_hasCandidateListFor(const tagHDEV* device, const tagHCHPID* chpid)
{
    for (int32_t i = 0, n = rptSize(device->vlaHParts); i < n; ++i) {
        const auto* part = reinterpret_cast<const tagHPART*>(vla_get(device->vlaHParts, i));
        if (part->lpHProc == chpid->lpChpidProc && part->ulCssId == chpid->ulCssId)
            return true;
    }
    return false;
}

std::string chpagrpt_candidateListText(const tagHDEV* device)
{
    std::string names;
    for (int32_t i = 0, n = rptSize(device->vlaHParts); i < n; ++i)
        names +=
            (i > 0 ? ", " : "") + std::string(reinterpret_cast<const tagHPART*>(vla_get(device->vlaHParts, i))->szName);
    return names;
}

// Has to run while the sources still have their links, because both the rows and the device lists
// are read from the live objects.
void ChpidAggregationReport::recordBefore(tagHCHPID* target, const std::vector<tagHCHPID*>& sources)
{
    recordConnections(CHPAGRPT_BEFORE, target, sources);
    recordImplicitCandidateDevices(sources);
}

void ChpidAggregationReport::recordAfter(tagHCHPID* target, const std::vector<tagHCHPID*>& sources)
{
    recordConnections(CHPAGRPT_AFTER, target, sources);
}

void ChpidAggregationReport::recordConnections(int32_t moment, tagHCHPID* target,
                                               const std::vector<tagHCHPID*>& sources)
{
    rptAddLinks(rows_, moment, target);
    for (tagHCHPID* source : sources)
        rptAddLinks(rows_, moment, source);
}

void ChpidAggregationReport::recordImplicitCandidateDevices(const std::vector<tagHCHPID*>& sources)
{
    for (tagHCHPID* source : sources) {
        OclTemplate<tagHCU> cus(8);
        HChpid_HCuSet(source, cus.getOclRef());
        std::vector<tagHDEV*> kept;
        // A device attached to several control units of the source is tested and kept once.
        std::set<const tagHDEV*> seen;
        for (int32_t c = 0; c < cus.size(); ++c) {
            const tagHCU* cu = cus.at(c);
            for (int32_t d = 0, n = rptSize(cu->vlaHDevs); d < n; ++d) {
                auto* device = reinterpret_cast<tagHDEV*>(vla_get(cu->vlaHDevs, d));
                if (seen.insert(device).second && !chpagrpt_hasCandidateListFor(device, source))
                    kept.push_back(device);
            }
        }
        // Both vectors grow together, even when the device list is empty, so that one index serves
        // both in writeDeviceSection.
        sources_.push_back(source);
        deviceLists_.push_back(std::move(kept));
    }
}

int32_t ChpidAggregationReport::writeChosenChpids(std::string& text, tagHCHPID* target,
                                                  const std::vector<tagHCHPID*>& sources)
{
    if (sources.empty())
        return 0;
    char name[RINGSTRING_SIZE] = {};
    objectBarText(target, name, sizeof name, OBJBAR_QUALIFIED);
    std::string piece = conntexts_withTexts(RingString(MSGID_FOLLOWING_CHPIDS_WILL_BE_AGGREGATED), {name});
    for (tagHCHPID* source : sources) {
        objectBarText(source, name, sizeof name, OBJBAR_QUALIFIED);
        piece += std::string("  ") + name + "\r\n";
    }
    return rptAppend(text, piece + "\r\n");
}

int32_t ChpidAggregationReport::write(std::string& text) const
{
    int32_t written = writeControlUnitSection(text);
    written += writeDeviceSection(text);
    return written + rptAppend(text, CHPAGRPT_PREFERRED);
}

int32_t ChpidAggregationReport::writeControlUnitSection(std::string& text) const
{
    // Sorts a copy, as the method is const. The pointers in before and after refer to elements of
    // this copy, so it must not change after the sort.
    std::vector<ChpidConnectionRow> rows = rows_;
    std::stable_sort(rows.begin(), rows.end(), rptRowLess);
    std::string lines;
    bool headed = false;
    // The heading comes with the first line, so if no link changed the section stays empty and the
    // result is 0.
    auto line = [&](const std::string& body, bool moved) {
        if (!headed)
            lines += "\r\n" + std::string(RingString(moved ? MSGID_CONTROL_UNIT_CONNECTIONS_MOVED_FROM
                                                           : MSGID_CONTROL_UNITS_MOVED_FROM_TO));
        headed = true;
        lines += body + "\r\n";
    };
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].cu->ulCuNumber == rows[i].cu->ulCuNumber)
            ++end;
        // Rows come from host refreshes: a control unit may be linked to the
        // target and to a source before. A link there before and after is
        // no change; of the rest, one before and one after make a move and
        // anything else stands row by row.
        std::vector<const ChpidConnectionRow*> before, after;
        for (size_t k = i; k < end; ++k)
            (rows[k].moment == CHPAGRPT_BEFORE ? before : after).push_back(&rows[k]);
        // With links to T and A before and to T alone after, the two T rows cancel and A is
        // printed with dashes. With A before and T after, nothing cancels and one move line
        // results. Erasing the matched row makes it cancel one row at most.
        std::erase_if(before, [&after](const ChpidConnectionRow* row) {
            const auto kept = std::find_if(after.begin(), after.end(),
                                           [row](const ChpidConnectionRow* a) { return a->chpid == row->chpid; });
            if (kept == after.end())
                return false;
            after.erase(kept);
            return true;
        });
        const std::string cu = rptColumn(rptCuText(rows[i].cu), 34);
        if (before.size() == 1 && after.size() == 1) {
            line(cu + rptColumn(conntexts_name(before[0]->chpid), 13) + rptColumn(conntexts_name(after[0]->chpid), 13),
                 true);
        } else {
            for (const ChpidConnectionRow* row : before)
                line(cu + rptColumn(conntexts_name(row->chpid), 13) + CHPAGRPT_MISSING, false);
            for (const ChpidConnectionRow* row : after)
                line(cu + rptColumn(CHPAGRPT_MISSING, 13) + rptColumn(conntexts_name(row->chpid), 13), false);
        }
        i = end;
    }
    return rptAppend(text, lines);
}

int32_t ChpidAggregationReport::writeDeviceSection(std::string& text) const
{
    std::string lines;
    for (size_t s = 0; s < sources_.size(); ++s) {
        OclTemplate<tagHDEV> now(static_cast<int32_t>(deviceLists_[s].size()) + 1);
        // These devices had no candidate list for the source when recorded, so the ones that pass
        // the same test now have gained it in between.
        for (tagHDEV* device : deviceLists_[s])
            if (chpagrpt_hasCandidateListFor(device, sources_[s]))
                now.add(device);
        if (now.size() == 0)
            continue;
        sort_HDevSetById(now.getOcl());
        DeviceRangeList ranges;
        ranges.collectRanges(now, nullptr);
        if (ranges.rangeCount() == 0)
            continue;
        lines += conntexts_withTexts(CHPAGRPT_DEVICES_MOVED,
                                     {conntexts_name(sources_[s]), chpagrpt_candidateListText(ranges.getHDev(0, 0))});
        for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
            const tagHDEV* first = ranges.getHDev(r, 0);
            char row[64] = {};
            // The upper 16 bits of the id are printed: 0x0A200000 as the first of 16 devices gives
            // "0A20, 16", followed by the unit text.
            std::snprintf(row, sizeof row, "  %04X,%3d   %s\r\n", static_cast<unsigned>(first->ulDevId >> 16),
                          static_cast<int>(ranges.countHDevsInRange(r)), first->szDevUnit);
            lines += row;
        }
    }
    return rptAppend(text, lines);
}
