// The SDL back end lives in a module of its own (src/display): SDL and the
// libraries it brings are loaded only when a window opens, not by every
// program that links the platform.
#include <dlfcn.h>

#include "display_backend.h"
#include "plat/kernel.h"

namespace plat {

std::unique_ptr<PlatDisplay> display_openSdl(std::string& why)
{
#ifdef KWB_DISPLAY_SDL
    // Loaded once and kept: the display made runs the module's code until
    // the end of the process.
    struct Loaded {
        HMODULE module;
        std::string error;
    };
    static const Loaded loaded = [] {
        HMODULE module = LoadLibrary(kDisplayModule);
        const char* error = module ? nullptr : ::dlerror();
        return Loaded{module, error ? error : "not found beside the platform's library"};
    }();
    if (!loaded.module) {
        why = "the display's library cannot be loaded (" + loaded.error + ")";
        return nullptr;
    }
    auto open = reinterpret_cast<DisplayOpenEntry>(GetProcAddress(loaded.module, kDisplayEntry));
    if (!open) {
        why = std::string("the display's library has no entry ") + kDisplayEntry;
        return nullptr;
    }
    return std::unique_ptr<PlatDisplay>(open(&why));
#else
    why = "this build has no display (SDL2 was not installed)";
    return nullptr;
#endif
}

} // namespace plat
