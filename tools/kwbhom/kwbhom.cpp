// kwbhom: the HOM server stand-in as the remote function library that the
// agent program loads ("TXWQRHRF", "TXWQRHOM" on its allow-list). Its
// settings are the [hom] section of the INI file that KWB_HOM_CONFIG names:
//   store=FILE      the UPKO store, read at the first call, saved at commits
//   message=TEXT    the remote message of every reply
//   environment=C hostKind=N major=N minor=N features=N   the "HSI " record
//   delay=MS        every reply waits this long
//   wrongKey=1      every reply frame names another session key
//   log=FILE        one line per request is appended here
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <plat/ini.h>

#include "homserver.h"

namespace {

std::string g_logFile;

std::string setting(const char* file, const char* key, const char* fallback)
{
    char value[1024];
    GetPrivateProfileString("hom", key, fallback, value, sizeof value, file);
    return value;
}

uint32_t number(const char* file, const char* key, uint32_t fallback)
{
    const std::string text = setting(file, key, "");
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end || value > 0xFFFFFFFFul) {
        std::fprintf(stderr, "kwbhom: %s: %s must be a number, not %s\n", file, key, text.c_str());
        return fallback;
    }
    return static_cast<uint32_t>(value);
}

std::unique_ptr<HomServer> makeServer()
{
    auto server = std::make_unique<HomServer>();
    const char* file = std::getenv("KWB_HOM_CONFIG");
    if (!file || !*file)
        return server;
    HomSettings& s = server->settings();
    s.storeFile = setting(file, "store", "");
    s.remoteMessage = setting(file, "message", "");
    const std::string environment = setting(file, "environment", "E");
    s.environment = environment.empty() ? 'E' : environment[0];
    s.hostKind = number(file, "hostKind", s.hostKind);
    s.majorVersion = number(file, "major", s.majorVersion);
    s.minorVersion = number(file, "minor", s.minorVersion);
    s.features = number(file, "features", s.features);
    g_logFile = setting(file, "log", "");
    HomFaults faults;
    faults.delayMs = number(file, "delay", 0);
    faults.wrongKey = number(file, "wrongKey", 0) != 0;
    if (faults.delayMs || faults.wrongKey)
        server->setFaults(faults);
    std::string error;
    if (!s.storeFile.empty() && !server->store().load(s.storeFile, error))
        std::fprintf(stderr, "kwbhom: %s\n", error.c_str());
    return server;
}

std::unique_ptr<HomServer> g_server;

// The request as a line of the log; the in-process log is emptied, so that
// a long session does not grow it.
void logRequest(HomServer& server)
{
    if (!g_logFile.empty() && !server.requests().empty())
        if (FILE* out = std::fopen(g_logFile.c_str(), "a")) {
            const HomLoggedRequest& r = server.requests().back();
            std::fprintf(out,
                         "type %u function %u object %u application \"%s\" records %zu: remote rc %d, rc %u, "
                         "reason %u\n",
                         r.type, r.function, r.object, r.application.c_str(), r.records.size(), r.remoteRc,
                         r.returnCode, r.reasonCode);
            std::fclose(out);
        }
    server.clearLog();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
TXWQRHOM(const uint8_t* input, int32_t* inputLength, const uint8_t** output, int32_t* outputLength, int32_t* workArea)
{
    (void)workArea;
    if (!g_server)
        g_server = makeServer();
    const uint32_t length = inputLength && *inputLength > 0 ? static_cast<uint32_t>(*inputLength) : 0;
    int32_t ignored = 0;
    const int32_t rc = g_server->call(input, length, output, outputLength ? outputLength : &ignored);
    logRequest(*g_server);
    // After the termination call the next session starts afresh.
    if (!output)
        g_server.reset();
    return rc;
}
