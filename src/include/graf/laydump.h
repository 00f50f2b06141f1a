// A deterministic text of the placed diagram, for the tests' golden texts
// and the newcomer's road: the summary line, then every placed record in
// pool order and position in its pool, with its box, line x, extents, flag
// words and line points.
#pragma once

#include <string>

// "diagram: W x H units, PX x PY pages, B placed, L lines, K lanes".
std::string laydump_summary();
// The summary line, then one line per placed record and one per line block.
std::string laydump_text();
// After a build: the summary line into a scripted run's transcript, and the
// whole text into the file KWB_LAYOUT_DUMP names, when it names one.
void laydump_afterBuild();
