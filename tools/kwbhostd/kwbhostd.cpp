// kwbhostd: the dispatcher stand-in. Listens on its configured port and
// address (loopback unless configured), prints the port as the first line
// of its output, and serves one connection after the other: a start-agent
// request each, for which it validates the user, finds an agent port,
// writes the agent's job and starts the agent program. The log goes to
// standard error. Exit code 0 after the connections asked for, 1 when the
// port cannot be had, 2 for bad arguments or files.
//
//   kwbhostd --config FILE [--connections N]
//   kwbhostd --hash       a users-file hash for the password on standard input
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "hostdcfg.h"
#include "ycdis.h"
#include "yuidpw.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbhostd --config FILE [--connections N] | kwbhostd --hash\n");
    return 2;
}

// A password line from standard input, its hash on standard output.
int printHash()
{
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return usage();
    line[std::strcspn(line, "\r\n")] = 0;
    const std::string hash = yuidpw_hash(line);
    explicit_bzero(line, sizeof line);
    if (hash.empty()) {
        std::fprintf(stderr, "kwbhostd: no hash could be made\n");
        return 2;
    }
    std::printf("%s\n", hash.c_str());
    return 0;
}

// Tells the port once it is bound, before the connection is awaited.
class Connection : public t_yc_cdis {
public:
    Connection(t_ylog* log, std::function<void(int32_t)> onPort) : t_yc_cdis(log), onPort_(std::move(onPort)) {}

protected:
    void listening(int32_t boundPort) override { onPort_(boundPort); }

private:
    std::function<void(int32_t)> onPort_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--hash") == 0)
        return printHash();
    const char* configFile = nullptr;
    long connections = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--config") == 0) {
            configFile = argv[i + 1];
        } else if (std::strcmp(argv[i], "--connections") == 0) {
            char* end = nullptr;
            connections = std::strtol(argv[i + 1], &end, 10);
            if (*end || connections < 1)
                return usage();
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || !configFile)
        return usage();
    t_hostdcfg cfg;
    std::string error;
    if (!readHostdCfg(configFile, cfg, error)) {
        std::fprintf(stderr, "kwbhostd: %s\n", error.c_str());
        return 2;
    }
    t_ylog log(stderr, false);
    log.setMaskLetters(cfg.logMask.c_str());
    t_ydisstate state;
    bool told = false;
    const auto onPort = [&told](int32_t port) {
        if (told)
            return;
        told = true;
        std::printf("%d\n", port);
        std::fflush(stdout);
    };
    for (long served = 0; connections == 0 || served < connections; ++served) {
        Connection conv(&log, onPort);
        conv.setServing(cfg.serving);
        conv.setDispatcher(cfg.dispatcher, &state);
        conv.setReceiveTimeout(cfg.receiveTimeout);
        conv.setSendTimeout(cfg.receiveTimeout);
        // Waits for the next client as long as it takes.
        if (const int32_t rc = conv.listen(cfg.port, 0)) {
            std::fprintf(stderr, "kwbhostd: no connection on port %d (rc = %d)\n", cfg.port, rc);
            return 1;
        }
        const int32_t rc = conv.srvloop();
        log.information("kwbhostd", __FILE__, __LINE__, "server loop ended with %d", rc);
    }
    return 0;
}
