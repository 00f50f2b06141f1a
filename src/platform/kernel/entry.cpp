// The program's entry.
#include "plat/entry.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plat/display.h"
#include "plat/driver.h"
#include "plat/res.h"
#include "plat/wm.h"
#include "session.h"

namespace {

struct Arguments {
    int argc = 0;
    char** argv = nullptr;
    std::vector<char> line;
};

Arguments& arguments()
{
    static Arguments a;
    return a;
}

} // namespace

int plat_winMainEntry(int argc, char** argv, PlatWinMainProc winMain)
{
    Arguments& a = arguments();
    a.argc = argc;
    a.argv = argv;
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    a.line.assign(line.begin(), line.end());
    a.line.push_back('\0');
    std::fill(line.begin(), line.end(), '\0');
    plat::session_installSignal();
    // A scripted run is always headless.
    if (const char* script = std::getenv("KWB_UI_SCRIPT"); script && *script) {
        if (!plat_startScriptedRun(script, std::getenv("KWB_UI_TRANSCRIPT")))
            return 3;
    } else {
        plat_startDisplay();
    }
    return winMain(plat_moduleHandle(nullptr), nullptr, a.line.data(), SW_SHOWDEFAULT);
}

void plat_wipeArguments()
{
    Arguments& a = arguments();
    for (int i = 1; i < a.argc; ++i)
        if (a.argv[i])
            std::memset(a.argv[i], 0, std::strlen(a.argv[i]));
    std::fill(a.line.begin(), a.line.end(), '\0');
}
