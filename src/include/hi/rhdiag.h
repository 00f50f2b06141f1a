// The call layer's diagnostics: the record-size report, the forced abnormal
// end of the host component and the release of every family's kept reply.
#pragma once

#include <cstdint>

// The report's name in the platform's temporary folder.
constexpr char RH_OBJSIZES_FILE[] = "HOMOBJSZ.TXT";

// Writes the sizes of the host records in host form and of their LH
// records; a file that cannot be written is traced.
void dumpHOMObjSizes();
// Asks the host component to end abnormally; the call path then ends the
// program. A success is an internal failure.
uint32_t rh_forceNLTAbend();
// Releases the kept reply of every request family that keeps one.
void rh_release();
