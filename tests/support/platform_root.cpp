/*
 * Each root is a uniquely named folder that the platform is pointed at while the object lives. The
 * constructor switches the platform to it before looking up the known folders, so these are
 * reported for the new root; the destructor switches back and deletes the folder. An environment
 * variable tells nested roots, also those in child processes, where the outermost one is. Only the
 * outermost root sets and clears that variable and registers folders for removal on abnormal ends.
 */
#include "support/platform_root.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "plat/driver.h"
#include "plat/root.h"
#include "plat/shell.h"
#include "support/root_cleanup.h"

namespace kwbtest {

namespace {

// Names the outermost live root to the processes a test starts.
constexpr char kOuterRoot[] = "KWB_TEST_OUTER_ROOT";

std::string folderOf(int csidl)
{
    char buf[MAX_PATH];
    if (FAILED(SHGetFolderPath(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buf)))
        throw std::runtime_error("cannot create a known folder in the platform root");
    return buf;
}

} // namespace

PlatformRoot::PlatformRoot() : previous_(plat_getRoot())
{
    // The programs a test starts stay headless also on a desktop.
    ::setenv("KWB_DISPLAY", "none", 1);
    plat_resetUserSettings();
    // A root made while another is alive (a death test's child process,
    // which never runs its destructors) goes beside that one, so the outer
    // root's removal takes it too.
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (const char* outer = std::getenv(kOuterRoot); outer != nullptr && *outer != '\0') {
        // With an outer root /tmp/kwbtest-abc123, this one becomes
        // /tmp/kwbtest-abc123.inner/kwbtest-XXXXXX with the X's replaced.
        base = std::string(outer) + ".inner";
        std::error_code ec;
        // An error is dropped here because mkdtemp below then fails and throws.
        std::filesystem::create_directories(base, ec);
    } else {
        outermost_ = true;
    }
    std::string tmpl = (base / "kwbtest-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary platform root");
    path_ = tmpl;
    if (outermost_) {
        ::setenv(kOuterRoot, path_.c_str(), 1);
        cleanup_keep(path_);
        // Kept although no nested root may ever create it: removing a missing path is no error.
        cleanup_keep(path_ + ".inner");
    }
    plat_setRoot(path_);
    // A constructor that throws gets no destructor call, so the switch and the folders are undone
    // here.
    try {
        findKnownFolders();
    } catch (...) {
        plat_setRoot(previous_);
        removeFolders();
        throw;
    }
}

PlatformRoot::~PlatformRoot()
{
    plat_resetUserSettings();
    plat_setRoot(previous_);
    removeFolders();
}

void PlatformRoot::removeFolders()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (outermost_) {
        std::filesystem::remove_all(path_ + ".inner", ec);
        ::unsetenv(kOuterRoot);
        // Forgotten only after the removal, so a terminate in between still finds the folders.
        cleanup_forget(path_);
        cleanup_forget(path_ + ".inner");
    }
}

void PlatformRoot::findKnownFolders()
{
    windowsDir_ = plat_getWindowsFolder();
    appDataDir_ = folderOf(CSIDL_APPDATA);
    documentsDir_ = folderOf(CSIDL_PERSONAL);
    char buf[MAX_PATH];
    DWORD n = GetTempPath(MAX_PATH, buf);
    if (windowsDir_.empty() || n == 0 || n >= MAX_PATH)
        throw std::runtime_error("cannot create the Windows or temporary folder in the platform root");
    // The length n counts the trailing separator but not the null, so n - 1 drops the separator:
    // "/t/" has n = 3 and gives "/t".
    tempDir_.assign(buf, n - 1);
}

void PlatformRoot::writeFile(const std::string& hostPath, const std::string& bytes)
{
    std::filesystem::path p(hostPath);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing brings out write errors while they can still be reported; a failed open ends here
    // too.
    if (!out.flush())
        throw std::runtime_error("cannot write " + hostPath);
}

std::string PlatformRoot::readFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + hostPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace kwbtest
