/*
 * Fills a table with an upper and a lower row of adapters and works out how far apart their
 * interfaces stand. One of the two fill functions loads the rows, from a whole controller or from
 * a single segment, and zeroes the counts and spacings. PcuInterfaceTable_computeSpacing reads
 * those rows, so it has to run after a fill, and again after each new one.
 */
#include "graf/pcutable.h"

#include <algorithm>

#include "graf/boxes.h"
#include "graf/compress.h"
#include "graf/layparams.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/vla.h"

namespace {

constexpr const char* PCUTABLE_SOURCE = "graf_pcu";

template <class T> T* adapterAt(const tagVLA* array, int32_t index, uint32_t type)
{
    return graf_elementOf<T>(array, index, type, PCUTABLE_SOURCE);
}

std::vector<const tagSEGMENT*> segmentsOf(const tagCONTROLLER* controller)
{
    if (!controller || controller->hdr.type != TYPE_CONTROLLER)
        LocalAssertFail(PCUTABLE_SOURCE, __LINE__);
    std::vector<const tagSEGMENT*> segments;
    graf_forEachOf<const tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT, PCUTABLE_SOURCE,
                                     [&](const tagSEGMENT* segment) { segments.push_back(segment); });
    return segments;
}

// One row interleaved: slot i * s + j is adapter i of segment j.
template <class T>
void interleave(const std::vector<const tagSEGMENT*>& segments, tagVLA* tagSEGMENT::*adapters, uint32_t type,
                std::vector<T*>& row)
{
    // The segment with the most adapters sets the number of groups, and shorter segments leave
    // null slots. With two segments holding 2 and 1 adapters, s is 2 and the row becomes a0, b0,
    // a1, null.
    int32_t most = 0;
    for (const tagSEGMENT* segment : segments)
        most = std::max(most, graf_countOf(segment->*adapters));
    const size_t s = segments.size();
    row.assign(size_t(most) * s, nullptr);
    for (size_t j = 0; j < s; ++j)
        for (int32_t i = 0; i < graf_countOf(segments[j]->*adapters); ++i)
            row[size_t(i) * s + j] = adapterAt<T>(segments[j]->*adapters, i, type);
}

template <class T> void copyRow(const tagVLA* adapters, uint32_t type, std::vector<T*>& row)
{
    row.clear();
    for (int32_t i = 0; i < graf_countOf(adapters); ++i)
        row.push_back(adapterAt<T>(adapters, i, type));
}

void clearSpacing(PcuInterfaceTable& table)
{
    table.upperMaxInterfaces = table.lowerMaxInterfaces = 0;
    table.upperSpacing = table.lowerSpacing = 0;
}

// The total and the largest interface count of a row's adapters.
template <class T> int32_t rowInterfaces(const std::vector<T*>& row, tagVLA* T::*interfaces, int32_t& most)
{
    int32_t total = 0;
    most = 0;
    for (const T* adapter : row) {
        // Null slots come from interleave, where segments have unequal adapter counts; they add
        // nothing to the total.
        if (!adapter)
            continue;
        const int32_t k = graf_countOf(adapter->*interfaces);
        total += k;
        most = std::max(most, k);
    }
    return total;
}

} // namespace

void PcuInterfaceTable_fillFromController(const tagCONTROLLER* controller, PcuInterfaceTable& table)
{
    // Interleaving across segments belongs to the mode in which this flag is off; with it on the
    // call asserts.
    if (getGlobalFlag(PREF_ADAPTERS_BY_SEGMENT))
        LocalAssertFail(PCUTABLE_SOURCE, __LINE__);
    const std::vector<const tagSEGMENT*> segments = segmentsOf(controller);
    interleave(segments, &tagSEGMENT::vlaCAs, TYPE_CA, table.upper);
    interleave(segments, &tagSEGMENT::vlaDAs, TYPE_DA, table.lower);
    clearSpacing(table);
}

void PcuInterfaceTable_fillFromSegment(const tagSEGMENT* segment, PcuInterfaceTable& table)
{
    if (!segment || segment->hdr.type != TYPE_SEGMENT)
        LocalAssertFail(PCUTABLE_SOURCE, __LINE__);
    copyRow(segment->vlaCAs, TYPE_CA, table.upper);
    copyRow(segment->vlaDAs, TYPE_DA, table.lower);
    clearSpacing(table);
}

int32_t PcuInterfaceTable_computeSpacing(PcuInterfaceTable& table)
{
    const int32_t us = rowInterfaces(table.upper, &tagCA::vlaCuInts, table.upperMaxInterfaces);
    const int32_t ls = rowInterfaces(table.lower, &tagDA::vlaDevInts, table.lowerMaxInterfaces);
    // The fuller row decides the width, with a floor of 3 units when compressed and 2 otherwise.
    // With 8 upper and 3 lower interfaces, units is 8, the upper spacing 1 and the lower 8 / 3 =
    // 2. The tests for zero keep an empty row from dividing by zero.
    const int32_t units = std::max({us, ls, snk_compressed() ? 3 : 2});
    table.upperSpacing = us > 0 ? units / us : 0;
    table.lowerSpacing = ls > 0 ? units / ls : 0;
    return units * layoutParams().gnInterfacePitch;
}
