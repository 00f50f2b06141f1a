/*
 * Checks how shared libraries are found by Windows-style names, how their handles and exports are
 * looked up, and how their files are reported. Most tests load the small kwbtestmod library into
 * this process, compare what the calls give, and free it again. The last test needs a different
 * search path and working folder, so it runs a loader program as a child and reads from a file
 * which path that program loaded.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "plat/kernel.h"
#include "plat/res.h"
#include "support/platform_root.h"

namespace {

// GetProcAddress returns a generic pointer, which must be cast to the export's real signature
// before it is called.
typedef int (*AddFunction)(int, int);

// A path without a slash comes back whole, since find_last_of then gives npos.
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('/'));
}

TEST(Modules, LoadedByTheirWindowsName)
{
    // Case, a missing extension and a Windows folder in front must make no difference: each
    // spelling leads to the same module.
    for (const char* name :
         {"KWBTESTMOD.DLL", "kwbtestmod", "KwbTestMod.dll", "C:\\Program Files\\KWB\\KWBTESTMOD.DLL"}) {
        HMODULE h = LoadLibrary(name);
        ASSERT_NE(h, nullptr) << name;
        EXPECT_EQ(GetModuleHandle("kwbtestmod"), h) << name;
        FARPROC plain = GetProcAddress(h, "kwbtestmod_add");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(reinterpret_cast<AddFunction>(plain)(2, 3), 5);
        // The 32-bit stdcall form adds an underscore in front and the size of the arguments
        // behind: two 4-byte ints make @8. Both decorated spellings must give the plain name's
        // address.
        EXPECT_EQ(GetProcAddress(h, "_kwbtestmod_add@8"), plain) << name;
        EXPECT_EQ(GetProcAddress(h, "kwbtestmod_add@8"), plain) << name;
        EXPECT_TRUE(FreeLibrary(h)) << name;
    }
}

// A library registers its resources under its module handle; what
// LoadLibrary gives for it must find them.
TEST(Modules, HandlesAreTheResourceRegistrysHandles)
{
    const PlatString strings[] = {{7, "seven"}};
    // Registered before the library is loaded, under the handle its bare name gives. LoadString
    // below finds the text only if LoadLibrary returns that same handle.
    plat_registerStrings(plat_moduleHandle("kwbtestmod"), strings, 1);
    HMODULE h = LoadLibrary("C:\\KWB\\KWBTESTMOD.DLL");
    ASSERT_EQ(h, plat_moduleHandle("kwbtestmod"));
    char text[16];
    // The returned length leaves out the terminator: "seven" counts 5.
    EXPECT_EQ(LoadString(h, 7, text, sizeof text), 5);
    EXPECT_STREQ(text, "seven");
    EXPECT_EQ(GetModuleHandle(nullptr), plat_moduleHandle(nullptr));
    EXPECT_TRUE(FreeLibrary(h));
    // Loads and frees pair up, so with the one load already given back this call has nothing to
    // release and must fail.
    EXPECT_FALSE(FreeLibrary(h));
}

TEST(Modules, FoundBesideThePlatformLibrary)
{
    HMODULE h = LoadLibrary("KWBTESTMOD.DLL");
    ASSERT_NE(h, nullptr);
    char file[PATH_MAX];
    DWORD n = GetModuleFileName(h, file, sizeof file);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::string(file).substr(std::string(file).find_last_of('/')), "/libkwbtestmod.so");
    Dl_info platform;
    // dladdr on one of the platform's own functions tells which file holds it, and so the folder
    // the module is expected in.
    ASSERT_TRUE(::dladdr(reinterpret_cast<void*>(&LoadLibrary), &platform));
    EXPECT_EQ(folderOf(file), folderOf(platform.dli_fname));

    // A name that does not fit is cut and says so.
    char small[8];
    // With 8 bytes, 7 characters and a terminator are stored. The result is then the buffer size,
    // not the length of the text.
    EXPECT_EQ(GetModuleFileName(h, small, sizeof small), sizeof small);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), std::string(file).substr(0, sizeof small - 1));
    FreeLibrary(h);
}

TEST(Modules, TheProgramFile)
{
    char exe[PATH_MAX] = {};
    // readlink writes no terminator, so the zeroed buffer and the byte held back supply it.
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    char file[PATH_MAX];
    EXPECT_EQ(GetModuleFileName(nullptr, file, sizeof file), std::string(exe).size());
    EXPECT_STREQ(file, exe);
    EXPECT_EQ(GetModuleFileName(GetModuleHandle(nullptr), file, sizeof file), std::string(exe).size());
}

TEST(Modules, MissingModulesAndExports)
{
    EXPECT_EQ(LoadLibrary("NOSUCHMOD.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetModuleHandle("nosuchmod"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    HMODULE h = LoadLibrary("kwbtestmod");
    ASSERT_NE(h, nullptr);
    // Only the module's own exports, not those of the libraries it uses.
    for (const char* name : {"kwbtestmod_sub", "_kwbtestmod_sub@8", "malloc", "kwbtestmod_add@x"}) {
        // Cleared for each name, so a code left by the one before cannot satisfy the check.
        SetLastError(0);
        // A plain dlsym on the handle would also search the library's dependencies and find
        // malloc. The "@x" name has no digits after the sign, so it must not be cut down to the
        // real export.
        EXPECT_EQ(GetProcAddress(h, name), nullptr) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << name;
    }
    FreeLibrary(h);
}

// A bare name is never taken from the current folder, not even where an
// empty element of LD_LIBRARY_PATH sends the loader's own search there.
TEST(Modules, BareNamesNeverComeFromTheCurrentFolder)
{
    namespace fs = std::filesystem;
    kwbtest::PlatformRoot root;
    const std::string here = root.path() + "/here";
    const std::string modules = root.path() + "/modules";
    fs::create_directories(here);
    fs::create_directories(modules);
    // The same library is planted under two names in the working folder, and under one of them in
    // the module folder too, so the loaded path tells which place was used.
    for (const std::string& copy : {here + "/libtxwqrhrf.so", here + "/libqavrhm32.so", modules + "/libtxwqrhrf.so"})
        fs::copy_file(KWB_TESTMOD, copy);
    Dl_info platform;
    ASSERT_TRUE(::dladdr(reinterpret_cast<void*>(&LoadLibrary), &platform));
    const std::string beside = folderOf(platform.dli_fname) + "/libqavrhm32.so";

    // An empty expected path means that nothing may be loaded.
    struct Case {
        const char* name;
        bool withFolder;
        std::string loaded;
    } cases[] = {
        {"TXWQRHRF", true, modules + "/libtxwqrhrf.so"},
        {"TXWQRHRF", false, ""},
        {"libtxwqrhrf.so", false, ""},
        // The session library beside the platform loads only where the
        // transport it calls can be bound; either way not the planted copy.
        {"QAVRHM32.DLL", false, beside},
    };
    const char* previous = std::getenv("LD_LIBRARY_PATH");
    // The pointer from getenv may not outlive the setenv below, so the text is copied. The
    // optional keeps "unset" apart from "set but empty", which matters when the variable is put
    // back.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("LD_LIBRARY_PATH", ":", 1);
    const std::string out = root.path() + "/loaded.out";
    for (const Case& c : cases) {
        std::vector<std::string> argv = {KWB_LOADMOD, out, c.name};
        if (c.withFolder)
            argv.push_back(modules);
        DWORD code = 99;
        // The loader reads LD_LIBRARY_PATH when a process starts, so the changed value takes
        // effect only in a new one, which is started in the planted folder.
        EXPECT_TRUE(plat_runProcess(argv, here.c_str(), &code)) << c.name;
        EXPECT_EQ(code, 0u) << c.name;
        const std::string loaded = kwbtest::PlatformRoot::readFile(out);
        const std::string where = std::string(c.name) + (c.withFolder ? " with" : " without") + " a module folder";
        if (c.loaded == beside)
            EXPECT_TRUE(loaded.empty() || loaded == beside) << where << ": " << loaded;
        else
            EXPECT_EQ(loaded, c.loaded) << where;
    }
    if (kept)
        ::setenv("LD_LIBRARY_PATH", kept->c_str(), 1);
    else
        ::unsetenv("LD_LIBRARY_PATH");
}

} // namespace
