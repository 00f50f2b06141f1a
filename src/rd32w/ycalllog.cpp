#include "ycalllog.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include <plat/ini.h>
#include <plat/kernel.h>

#include "objs/profile.h"
#include "rd32w/ebcdic.h"

namespace {

enum class State { notSetUp, on, off };

// Process-wide and unguarded: the exports run on the caller's one thread.
State state = State::notSetUp;
std::string fileName;
bool firstOpen = true;
uint32_t requestCounter = 0;

// A name that stays inside the folder: no separator of either kind, no
// drive and no parent step.
bool staysInFolder(const char* name)
{
    return !std::strpbrk(name, "\\/:") && !std::strstr(name, "..");
}

void setUp()
{
    state = State::off;
    char name[256] = {};
    GetPrivateProfileString("comrdts", "AGENTLOG", "", name, sizeof name, getProfileName());
    if (name[0] == '\0' || std::strcmp(name, "0") == 0 || !staysInFolder(name))
        return;
    char folder[256] = {};
    GetPrivateProfileString("KWB", "ERRLOGDIR", "", folder, sizeof folder, getProfileName());
    if (folder[0] == '\0')
        return;
    fileName = folder;
    if (fileName.back() != '\\' && fileName.back() != '/')
        fileName += '\\';
    fileName += name;
    if (fileName.size() > 255)
        return;
    state = State::on;
}

FILE* openLog()
{
    if (state == State::notSetUp)
        setUp();
    if (state != State::on)
        return nullptr;
    FILE* file = plat_fopen(fileName.c_str(), firstOpen ? "w" : "a");
    if (file)
        firstOpen = false;
    return file;
}

// Sixteen bytes a line: offset, the bytes in hex, and the bytes as host text.
void dumpBytes(FILE* file, const uint8_t* bytes, uint32_t n)
{
    std::fprintf(file, "     %s00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n", "  ");
    std::fprintf(file, "     %s-----------------------------------------------\n", "  ");
    for (uint32_t at = 0; at < n; at += 16) {
        const uint32_t count = n - at < 16 ? n - at : 16;
        std::fprintf(file, "%05X  ", at);
        for (uint32_t i = 0; i < 16; ++i) {
            if (i < count)
                std::fprintf(file, "%02X ", bytes[at + i]);
            else
                std::fputs("   ", file);
        }
        std::fputs("  ", file);
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t c = ascii(bytes[at + i]);
            std::fputc(c >= 0x20 && c < 0x7F ? c : '.', file);
        }
        std::fputc('\n', file);
    }
}

} // namespace

void ycalllog_write(const char* format, ...)
{
    FILE* file = openLog();
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fclose(file);
}

FILE* ycalllog_open()
{
    return openLog();
}

void ycalllog_dumpRequest(uint32_t outputLength, int32_t remoteRc, const void* output)
{
    ++requestCounter;
    FILE* file = openLog();
    if (!file)
        return;
    std::fprintf(file, "\n\nBusC3Snd request #%lu\n", static_cast<unsigned long>(requestCounter));
    std::fprintf(file, "ulOutputBufLen = %lu\n", static_cast<unsigned long>(outputLength));
    std::fprintf(file, "lXmitServRC    = %ld\n\n", static_cast<long>(remoteRc));
    std::fputs("hpOutputBuf    =\n", file);
    dumpBytes(file, static_cast<const uint8_t*>(output), output ? outputLength : 0);
    std::fputc('\n', file);
    std::fclose(file);
}

void ycalllog_reset()
{
    state = State::notSetUp;
    fileName.clear();
    firstOpen = true;
    requestCounter = 0;
}
