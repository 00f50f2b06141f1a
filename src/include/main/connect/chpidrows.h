// The extra lines under a CHPID row of the owner-drawn CHPID lists (the
// Reachable CHPIDs page, the source CHPIDs of the utility wizards): the
// partitions that may use the CHPID and the control units with their
// devices, in the rows' detail font. Measuring and drawing are one routine;
// each returns the height it took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

struct tagHCHPID;
struct tagHCU;

// Where a row's extra lines go, in list client coordinates.
struct ChpidRowLayout {
    HFONT font = nullptr;
    // "Access:", "Candidate:" and the control units' texts start here.
    int labelIndent = 0;
    // The wrapped partition and device texts start here.
    int textIndent = 0;
    int lineHeight = 0;
    // The width wrapped texts are measured in.
    int itemWidth = 0;
};

// The detail font: the menu check mark's height, "System" under
// double-byte support, else "MS Sans Serif". The caller deletes it.
HFONT chpidrows_createFont();
// A control's left (or right) edge in the list's client coordinates.
int chpidrows_edgeInList(HWND dialog, int controlId, HWND list, bool right);
// The layout's measures in its font on the dialog's device context: label
// indent labelBase + "AA", text indent the label indent + cuSample + nine
// "X", the height of "Xy", the list's client width less a scroll bar and
// half a check mark.
void chpidrows_measure(HWND dialog, HWND list, int labelBase, const char* cuSample, ChpidRowLayout& layout);

// The "Access:" and "Candidate:" lines from y.
int chpidrows_drawPartitionLines(HDC dc, const ChpidRowLayout& layout, const tagHCHPID* chpid, const RECT& itemRect,
                                 int y, bool measureOnly);
// A line per control unit with its devices from y, stopping where two lines
// of room are left above `bottom` and counting the rest in the text of
// `moreMessage` ("+ %d more control units...").
int chpidrows_drawCuLines(HDC dc, const ChpidRowLayout& layout, const std::vector<tagHCU*>& cus, const RECT& itemRect,
                          int y, int bottom, int32_t moreMessage, bool measureOnly);

// What a row shows under its first line.
struct ChpidRowDetails {
    bool partitions = false;
    bool controlUnits = false;
    // The text that counts the control units left out.
    int32_t moreMessage = 0;
};
// From y: the partition lines, the lines of the control units (cut to the
// list's client height from the item's top) and, when either is shown, the
// space before the next item.
int chpidrows_drawDetails(HDC dc, const ChpidRowLayout& layout, const tagHCHPID* chpid, const std::vector<tagHCU*>& cus,
                          const ChpidRowDetails& details, const RECT& itemRect, int y, HWND list, bool measureOnly);
// "1A.05": the switch and port of the CHPID's host port; empty without one.
std::string chpidrows_portText(const tagHCHPID* chpid);
