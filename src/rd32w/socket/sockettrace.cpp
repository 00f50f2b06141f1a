#include "sockettrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "nbstr.h"
#include "plat/clock.h"
#include "plat/kernel.h"

inline namespace KWB_SOCKET_COPY {

// Diagnosis builds put a writer here; the shipped hooks stay silent.
void socketTrace(const char*, ...) {}

void socketDetailTrace(const char*, ...) {}

namespace {

enum : uint32_t {
    flagUnread = 1,
    flagOn = 2,
    flagLength = 4,
    flagPrefix = 8,
};

enum Destination { destinationQueue = 0, destinationStdout = 1, destinationFile = 2 };

constexpr int threadSlots = 256;
constexpr size_t dumpTextSize = 1024;
// Time lines come when the time text changes, or after this many calls.
constexpr uint32_t callsPerTimeLine = 100;

uint32_t traceFlags = flagUnread;
int traceDestination = destinationFile;
uint32_t traceLineCount = 0;
char lastTimeText[32] = {};
uint32_t lastTimeLineCount = 0;
uint32_t traceProcessId = 0;
uint32_t traceThreadTable[threadSlots] = {};
int traceIndent[threadSlots] = {};

// The first of the two spellings that is set, or null.
const char* environment(const char* blank, const char* underscore)
{
    const char* value = std::getenv(blank);
    return value ? value : std::getenv(underscore);
}

// Blanks off both ends, in capitals.
std::string normalized(const char* value)
{
    std::string text(value);
    nbstr_stripAndUpper(text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

void readEnvironment()
{
    traceFlags = flagLength | flagPrefix;
    const char* value = environment("TAVRO TRACETO", "TAVRO_TRACETO");
    if (!value) {
        traceDestination = destinationQueue;
        return;
    }
    const std::string to = normalized(value);
    if (to.size() <= 2)
        return;
    traceFlags |= flagOn;
    if (to == "STDERR" || to == "ERR")
        traceDestination = destinationStdout;
    else if (to == "STDOUT" || to == "OUT")
        traceDestination = destinationFile;
    else if (to == "QUEUE" || to == "PIPEVIEW")
        traceDestination = destinationQueue;
    else
        traceDestination = destinationStdout;
}

// The thread's slot: from its id modulo 256 upward to its own or a free
// one; with every slot taken by others the threads share the first.
int threadSlot()
{
    const uint32_t id = GetCurrentThreadId();
    const int first = static_cast<int>(id % threadSlots);
    for (int i = 0; i < threadSlots; ++i) {
        const int slot = (first + i) % threadSlots;
        if (traceThreadTable[slot] == id || traceThreadTable[slot] == 0) {
            traceThreadTable[slot] = id;
            return slot;
        }
    }
    return first;
}

void writeLine(const std::string& line)
{
    const char* file =
        traceDestination == destinationFile ? environment("TAVRO TRACE-FILE", "TAVRO_TRACE-FILE") : nullptr;
    if (!file) {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    // Opened for every line so that a crash loses nothing written before.
    if (FILE* f = plat_fopen(normalized(file).c_str(), "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    }
}

std::string prefixOf(int slot, char kind)
{
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%07u %06X:%02X%*s %c", traceLineCount, traceProcessId,
                  static_cast<unsigned>(slot), traceIndent[slot], "", kind);
    return prefix;
}

// One trace call: '+' entry, '-' exit, '>' text.
void writeTrace(char kind, const char* text)
{
    traceProcessId = GetCurrentProcessId();
    const int slot = threadSlot();
    if (kind == '-' && traceIndent[slot] > 1)
        traceIndent[slot] -= 2;
    std::string prefix;
    if (traceFlags & flagPrefix) {
        prefix = prefixOf(slot, kind);
        char now[32];
        localTimeText(plat_wallClockNow() / 1000, now);
        if (std::strcmp(now, lastTimeText) != 0 || traceLineCount - lastTimeLineCount >= callsPerTimeLine) {
            writeLine(prefix + "TRC  : Time is: " + now + "\n");
            std::memcpy(lastTimeText, now, sizeof now);
            lastTimeLineCount = traceLineCount;
        }
    }
    for (const char* part = text; *part != '\0';) {
        const char* end = std::strchr(part, '\n');
        const size_t length = end ? static_cast<size_t>(end - part) : std::strlen(part);
        writeLine(prefix + std::string(part, length) + "\n");
        part += length + (end ? 1 : 0);
    }
    ++traceLineCount;
    if (kind == '+')
        traceIndent[slot] += 2;
}

} // namespace

void localTimeText(int64_t seconds, char (&text)[32])
{
    const time_t when = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&when, &local);
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
}

bool traceIsOn()
{
    if (traceFlags == flagUnread)
        readEnvironment();
    return (traceFlags & flagOn) != 0;
}

void traceOff()
{
    traceFlags &= ~static_cast<uint32_t>(flagOn);
}

void traceSetDestination(const char* value)
{
    if (!environment("TAVRO TRACETO", "TAVRO_TRACETO"))
        setenv("TAVRO_TRACETO", value ? value : "stderr", 1);
    readEnvironment();
}

TraceFunction::TraceFunction(const char* name, int length) : name_(nullptr)
{
    if (!name || !traceIsOn())
        return;
    name_ = name;
    std::string line = name;
    if ((traceFlags & flagLength) && length > 0)
        line += "(" + std::to_string(static_cast<unsigned>(length)) + ")";
    writeTrace('+', line.c_str());
}

TraceFunction::~TraceFunction()
{
    if (name_ && traceIsOn())
        writeTrace('-', name_);
}

void traceText(const char* text)
{
    if (text && traceIsOn())
        writeTrace('>', text);
}

void traceDump(uint32_t id, const char* title, int size, const void* data)
{
    if (!traceIsOn())
        return;
    std::string text =
        "(" + std::to_string(id) + ") dump '" + (title ? title : "") + "' " + std::to_string(size) + " bytes\n";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; bytes && i < size && text.size() <= dumpTextSize; ++i) {
        if (i > 0 && i % 16 == 0)
            text += '\n';
        else if (i > 0 && i % 4 == 0)
            text += "  ";
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    if (text.size() > dumpTextSize) {
        text.resize(dumpTextSize);
        text += "...";
    }
    traceText(text.c_str());
}

} // namespace KWB_SOCKET_COPY
