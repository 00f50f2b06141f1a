#include "servecfg.h"

#include <fstream>

#include <plat/ini.h>

namespace {

constexpr char section[] = "serving";

std::string text(const char* key, const std::string& file)
{
    char value[1024];
    GetPrivateProfileString(section, key, "", value, sizeof value, file.c_str());
    return value;
}

bool flag(const char* key, const std::string& file, bool& value, std::string& error)
{
    const std::string v = text(key, file);
    if (v.empty())
        return true;
    if (v != "0" && v != "1") {
        error = file + ": " + key + " must be 0 or 1, not " + v.substr(0, 40);
        return false;
    }
    value = v == "1";
    return true;
}

} // namespace

bool readServeCfg(const std::string& fileName, t_yservecfg& cfg, std::string& error)
{
    if (!std::ifstream(fileName)) {
        error = fileName + ": cannot be read";
        return false;
    }
    cfg = t_yservecfg{};
    cfg.bindAddress = text("bindAddress", fileName);
    cfg.debugKeyFile = text("debugKeyFile", fileName);
    cfg.debugFolder = text("debugFolder", fileName);
    return flag("allowExit", fileName, cfg.allowExit, error) && flag("allowSysCmd", fileName, cfg.allowSysCmd, error);
}
