// The diagram's vertical layout: every band's y, the lane tables that map a
// lane number of each lane kind to a y, and the cabinet rows. Placement and
// the lane passes settle the x values and the lane numbers first.
#pragma once

#include <cstdint>
#include <vector>

// The lane tables: kinds 0 to 8 of the connection lanes, then the lines to
// the device interfaces (A) and the lines between strings (B).
constexpr int32_t LANE_TABLE_STRINGS_A = 9;
constexpr int32_t LANE_TABLE_STRINGS_B = 10;
constexpr int32_t LANE_TABLES = 11;

// Frees every lane table; each is empty until the next build fills it.
void vert_freeLanes();
// The lane's y; a table or a lane outside the tables is an internal failure.
int32_t vert_laneY(int32_t table, int32_t lane);
int32_t vert_laneTableSize(int32_t table);

// Stacks the bands (on pages, widening the lane pitch as far as the page
// rows allow) and lets the build recompute the extents.
void layoutVertical();
// One top-to-bottom pass with the pitch; the diagram's height.
int32_t stackBands(float pitch);
// Fills the table with count lanes from y down, numbered from the bottom up
// when reversed; the y below the last lane slot.
float fillLaneTable(std::vector<int32_t>& table, int32_t count, float y, float pitch, bool reversed);
// The span fits on one page of the paper length.
bool fitsOnPage(int32_t y1, int32_t y2);
// Stack passes and the pitch of the last layout.
int32_t vert_stackPasses();
float vert_lanePitch();

// Places the cabinets from x (in crop mode only the marked ones) and returns
// the end of their widest row.
int32_t placeCabinets(int32_t x, bool onlyMarked);
