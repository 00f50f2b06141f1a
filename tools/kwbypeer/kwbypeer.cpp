// kwbypeer: the scripted package peer as a program. Listens on a loopback
// port (the configured bind address when serving), prints the port as the
// first line of its output, waits for one connection and plays the script
// on it, or serves it under a serving configuration. The log goes to
// standard error. Exit code 0 when the script played, 1 when a step did not
// go as written, 2 for bad arguments or files.
//
//   kwbypeer (--script FILE | --serve CFGFILE) [--port N] [--accept-timeout S]
//   kwbypeer p=PORT t=S l=LOG mp="PREFIX" m=MASK
// The second form is the agent's: a dispatcher starts it so. It plays the
// script that the setting KWB_YPEER_SCRIPT names on PORT of the IPv4
// loopback, where the dispatcher's tests serve, and takes the other
// arguments without using them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "packagepeer.h"
#include "servecfg.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbypeer (--script FILE | --serve CFGFILE) [--port N] [--accept-timeout S]\n"
                         "       kwbypeer p=PORT t=S l=LOG mp=\"PREFIX\" m=MASK (script in KWB_YPEER_SCRIPT)\n");
    return 2;
}

bool numberOf(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The agent's arguments: the port first, and the others as they come; the
// dispatcher's key file among them, which a scripted peer has no use for.
bool agentArguments(int argc, char** argv, int& port, const char*& script)
{
    static const char* const names[] = {"p=", "t=", "k=", "l=", "mp=", "m="};
    if (argc != 6 && argc != 7)
        return false;
    for (int i = 1; i < argc; ++i)
        if (std::none_of(std::begin(names), std::end(names),
                         [&](const char* name) { return std::strncmp(argv[i], name, std::strlen(name)) == 0; }))
            return false;
    script = std::getenv("KWB_YPEER_SCRIPT");
    return script && numberOf(argv[1] + 2, 1, 65535, port);
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    int acceptSeconds = 30;
    const char* script = nullptr;
    const char* serveFile = nullptr;
    const bool asAgent = argc > 1 && std::strncmp(argv[1], "p=", 2) == 0;
    if (asAgent && !agentArguments(argc, argv, port, script))
        return usage();
    for (int i = 1; !asAgent && i + 1 < argc; i += 2) {
        bool valid = true;
        if (std::strcmp(argv[i], "--port") == 0)
            valid = numberOf(argv[i + 1], 0, 65535, port);
        else if (std::strcmp(argv[i], "--accept-timeout") == 0)
            valid = numberOf(argv[i + 1], 1, 3600, acceptSeconds);
        else if (std::strcmp(argv[i], "--script") == 0)
            script = argv[i + 1];
        else if (std::strcmp(argv[i], "--serve") == 0)
            serveFile = argv[i + 1];
        else
            valid = false;
        if (!valid)
            return usage();
    }
    if ((!asAgent && argc % 2 == 0) || (script == nullptr) == (serveFile == nullptr))
        return usage();

    std::vector<t_ypeerstep> steps;
    std::string error;
    t_yservecfg cfg;
    if (script && !readPeerScript(script, steps, error)) {
        std::fprintf(stderr, "kwbypeer: %s\n", error.c_str());
        return 2;
    }
    if (serveFile) {
        if (!readServeCfg(serveFile, cfg, error)) {
            std::fprintf(stderr, "kwbypeer: %s\n", error.c_str());
            return 2;
        }
        t_ypeerstep serve{};
        serve.kind = t_ypeerstep::serve;
        serve.file = serveFile;
        steps.push_back(serve);
    }
    t_ylog log(stderr, false);
    t_ypackagepeer peer(&log, [](int32_t bound) {
        std::printf("%d\n", bound);
        std::fflush(stdout);
    });
    peer.setReceiveTimeout(30);
    peer.setSendTimeout(30);
    if (serveFile)
        peer.setServing(cfg);
    if (asAgent)
        peer.setListenAddress("127.0.0.1");
    if (peer.play(steps, port, acceptSeconds, error)) {
        std::fprintf(stderr, "kwbypeer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
