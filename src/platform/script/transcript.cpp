// The transcript of a scripted run.
#include "transcript.h"

#include <cstdlib>

#include "plat/driver.h"

namespace plat {

namespace {

// Holds the one stream a run writes to; a null stream means off, and lines are then dropped.
// Opening sets the stream and registers an exit handler, which writes the last line and closes.
std::FILE*& out()
{
    static std::FILE* f = nullptr;
    return f;
}

// Also when the program ends through exit(), with its code.
void writeExit(int code, void*)
{
    transcript_line("exit " + std::to_string(code));
    transcript_close();
}

} // namespace

bool transcript_on()
{
    return out() != nullptr;
}

void transcript_line(const std::string& line)
{
    if (!out())
        return;
    std::fputs(line.c_str(), out());
    std::fputc('\n', out());
    // Flushed line by line, so what was written survives a crash.
    std::fflush(out());
}

void transcript_open(std::FILE* f)
{
    static bool registered = false;
    out() = f;
    // Registered once however often a transcript is opened, or the handler would run several
    // times; a failed registration is tried again at the next open.
    if (!registered)
        registered = on_exit(writeExit, nullptr) == 0;
}

void transcript_close()
{
    // The standard streams belong to the whole process and stay open.
    if (out() && out() != stderr && out() != stdout)
        std::fclose(out());
    out() = nullptr;
}

} // namespace plat

bool plat_transcriptOn()
{
    return plat::transcript_on();
}

void plat_transcriptNote(const char* text)
{
    plat::transcript_line(std::string("note ") + (text ? text : ""));
}
