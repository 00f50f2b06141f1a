#include "hostdcfg.h"

#include <cstdlib>

#include <plat/ini.h>

#include "servecfg.h"

namespace {

constexpr char section[] = "dispatcher";

class Reader {
public:
    Reader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    void text(const char* key, std::string& value)
    {
        char buffer[1024];
        if (GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file_.c_str()) > 0)
            value = buffer;
    }
    template <typename T> void number(const char* key, T& value, long low, long high)
    {
        std::string t;
        text(key, t);
        if (t.empty() || !error_.empty())
            return;
        char* end = nullptr;
        const long n = std::strtol(t.c_str(), &end, 10);
        if (*end != '\0' || n < low || n > high) {
            error_ = file_ + ": " + key + " must be a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not " + t.substr(0, 40);
            return;
        }
        value = static_cast<T>(n);
    }
    void flag(const char* key, bool& value)
    {
        int n = value ? 1 : 0;
        number(key, n, 0, 1);
        value = n != 0;
    }

private:
    const std::string& file_;
    std::string& error_;
};

} // namespace

bool readHostdCfg(const std::string& fileName, t_hostdcfg& cfg, std::string& error)
{
    cfg = t_hostdcfg{};
    if (!readServeCfg(fileName, cfg.serving, error))
        return false;
    // The IPv4 loopback unless configured: the agents it starts listen
    // there, and its name is the hosts file's, never the resolver's.
    if (cfg.serving.bindAddress.empty())
        cfg.serving.bindAddress = "127.0.0.1";
    error.clear();
    Reader r(fileName, error);
    t_ydiscfg& d = cfg.dispatcher;
    r.number("port", cfg.port, 0, 65535);
    r.number("receiveTimeout", cfg.receiveTimeout, 1, 3600);
    r.number("maxClients", cfg.maxClients, 1, 1000);
    r.number("firstPackageTimeout", cfg.firstPackageTimeout, 1, 3600);
    r.number("maxWaiting", cfg.maxWaiting, 1, 4096);
    r.number("maxWaitingPerPeer", cfg.maxWaitingPerPeer, 1, 4096);
    r.text("logMask", cfg.logMask);
    r.number("portMin", d.portMin, 1, 65535);
    r.number("portMax", d.portMax, 1, 65535);
    r.number("firstNumber", d.firstNumber, -2147483647L - 1, 2147483647L);
    r.text("jobNameTemplate", d.jobNameTemplate);
    r.text("skeleton", d.skeleton);
    r.text("output", d.output);
    r.text("usersFile", d.usersFile);
    r.flag("allowOverrides", d.allowOverrides);
    r.text("skeletonFolder", d.skeletonFolder);
    r.text("outputFolder", d.outputFolder);
    r.text("logFolder", d.logFolder);
    r.flag("allowDebugFlag", d.allowDebugFlag);
    r.flag("keepJob", d.keepJob);
    r.text("agentProgram", d.agentProgram);
    r.number("maxAgentWait", d.maxAgentWait, 1, 3600);
    r.number("connectRetry", d.connectRetryMs, 1, 1000);
    return error.empty();
}
