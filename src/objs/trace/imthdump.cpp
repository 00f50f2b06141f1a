/*
 * Writes a stretch of memory to the trace as a hex table, one imt_trace entry per line: a title, a
 * blank line, column numbers, a rule and then the rows. Rows begin at multiples of 16 counted from
 * the base pointer.
 */
#include "objs/imt.h"

#include <cstdio>
#include <string>

#include "objs/kwbctype.h"

namespace {

constexpr uint32_t kPerLine = 16;

std::string dataLine(const uint8_t* base, uint64_t lineStart, uint64_t first, uint64_t end)
{
    char cell[24];
    std::snprintf(cell, sizeof cell, "%0*lX", 5, static_cast<unsigned long>(lineStart));
    std::string line = cell;
    line += "  ";
    std::string chars;
    for (uint64_t at = lineStart; at < lineStart + kPerLine; ++at) {
        // Cells outside the range are left blank to keep the columns in place: offset 5 with
        // length 3 fills only cells 5 to 7 of row 0.
        if (at < first || at >= end) {
            line += "   ";
            chars += ' ';
            continue;
        }
        std::snprintf(cell, sizeof cell, "%02X ", base[at]);
        line += cell;
        chars += kwb_isprint(base[at]) ? static_cast<char>(base[at]) : '.';
    }
    return line + "  " + chars;
}

} // namespace

void imt_hdump(const void* base, uint32_t offset, uint32_t length)
{
    char title[96];
    std::snprintf(title, sizeof title, "hexdump %lu = 0x%0lX bytes starting at 0x%08lX",
                  static_cast<unsigned long>(length), static_cast<unsigned long>(length),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(base)));
    imt_trace(title);
    imt_trace("");
    // Five blanks for the offsets, two to the first column.
    const std::string indent(7, ' ');
    std::string columns;
    for (uint32_t i = 0; i < kPerLine; ++i) {
        std::snprintf(title, sizeof title, i ? " %02X" : "%02X", i);
        columns += title;
    }
    imt_trace((indent + columns).c_str());
    imt_trace((indent + std::string(columns.size(), '-')).c_str());
    const auto* bytes = static_cast<const uint8_t*>(base);
    // Added in 64 bits, because the sum of two 32-bit values could wrap and end the loop early.
    uint64_t end = static_cast<uint64_t>(offset) + length;
    // Rounds down to the row's start: offset 37 begins with the row at 32.
    for (uint64_t lineStart = offset - offset % kPerLine; lineStart < end; lineStart += kPerLine)
        imt_trace(dataLine(bytes, lineStart, offset, end).c_str());
}
