// kwbperfd: the performance data server stand-in as a program. Serves the
// reply table of FILE on 127.0.0.1 until it is ended (SIGTERM or SIGINT);
// with port 0 the platform picks the port and the program prints it as the
// first line of its output. The log goes to standard error.
//
//   kwbperfd --port N --replies FILE [--log-level 0..3]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "iexception.h"
#include "perfserver.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbperfd --port N --replies FILE [--log-level 0..3]\n");
    return 2;
}

// A decimal number from `low` to `high`; false for anything else.
bool numberOf(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int port = -1;
    int level = kwbperfd::PerfServer::logNone;
    const char* replies = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        bool valid = true;
        if (std::strcmp(argv[i], "--port") == 0)
            valid = numberOf(argv[i + 1], 0, 65535, port);
        else if (std::strcmp(argv[i], "--replies") == 0)
            replies = argv[i + 1];
        else if (std::strcmp(argv[i], "--log-level") == 0)
            valid = numberOf(argv[i + 1], 0, kwbperfd::PerfServer::logAll, level);
        else
            valid = false;
        if (!valid)
            return usage();
    }
    if (argc % 2 == 0 || port < 0 || replies == nullptr)
        return usage();

    kwbperfd::ReplyTable table;
    std::string error;
    if (!table.load(replies, error)) {
        std::fprintf(stderr, "kwbperfd: %s\n", error.c_str());
        return 2;
    }
    // The signals that end the program are taken by this thread alone, in
    // sigwait; the server's thread inherits the mask.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    try {
        kwbperfd::PerfServer server(std::move(table), port, stderr, level);
        if (port == 0) {
            std::printf("%d\n", server.port());
            std::fflush(stdout);
        }
        int signal = 0;
        sigwait(&ending, &signal);
    } catch (const IException& e) {
        std::fprintf(stderr, "kwbperfd: cannot listen on port %d: %s\n", port, e.text() ? e.text() : "");
        return 1;
    }
    return 0;
}
