// The texts of a mismatch record: its line of the debug list and its line of
// the resolution's summary. A line feed in them becomes CR LF where they are
// shown.
#pragma once

#include <string>

#include "di/mismatch.h"

class KComp_List;

// "r:<status> <kind> <verb> <adm>: <table> "<name>"", the columns and
// values after it; a connection's target on extkey lines of its own.
std::string KComp_MismatchDebugLine(const s_mismatch* m);
// "<kind> <verb> master configuration: <table>: "<name>"", the columns
// and values after it.
std::string KComp_MismatchSummaryLine(const s_mismatch* m);
// Every record of the list in its order, each line ended by a line feed.
std::string KComp_MismatchDebugList(KComp_List* mismatches);
// "ring: 3 -> 7 -> 3": each ring of records selected together, from its
// first record in list order, one line each.
std::string KComp_MismatchRings(KComp_List* mismatches);
