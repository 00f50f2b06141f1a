#include "support/platform_root.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "plat/root.h"

namespace kwbtest {

PlatformRoot::PlatformRoot() : previous_(plat_getRoot())
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "kwbtest-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary platform root");
    path_ = tmpl;
    plat_setRoot(path_);
}

PlatformRoot::~PlatformRoot()
{
    plat_setRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace kwbtest
