// The transcript of a scripted run: one line per event, in order.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

// Whether a scripted run writes a transcript.
bool transcript_on();
// Writes one line (and flushes it) while the transcript is on.
void transcript_line(const std::string& line);
// Starts writing to `out`; the line "exit N" ends it when the process ends.
void transcript_open(std::FILE* out);
// Ends the transcript without its exit line (a run that failed).
void transcript_close();

} // namespace plat
