#include <dlfcn.h>
#include <link.h>
#include <map>
#include <unistd.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/res.h"
#include "plat/root.h"
#include "richedit_lib.h"

namespace {

void* openModule(LPCSTR name, int flags);

// A module handle is the resource registry's handle of the module's name, so
// that the strings and templates a library registers are found through what
// LoadLibrary and GetModuleHandle give. Loaded modules keep their loader
// handle and load count here.
struct Loaded {
    void* handle;
    int count;
};

std::map<HMODULE, Loaded>& loaded()
{
    static std::map<HMODULE, Loaded> modules;
    return modules;
}

// The loader handle behind a module handle, without counting a load.
void* handleOf(HMODULE module)
{
    if (!module || module == plat_moduleHandle(nullptr))
        return ::dlopen(nullptr, RTLD_NOW);
    auto it = loaded().find(module);
    if (it != loaded().end())
        return it->second.handle;
    const char* name = plat_moduleName(module);
    void* h = name ? openModule(name, RTLD_NOW | RTLD_NOLOAD) : nullptr;
    if (h)
        ::dlclose(h);
    return h;
}

// The folder libkwbplat.so was loaded from: our libraries live beside it.
std::string platformFolder()
{
    Dl_info info;
    if (!::dladdr(reinterpret_cast<void*>(&LoadLibrary), &info) || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool endsWith(const std::string& s, const char* end)
{
    std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// "C:\KWB\QAVRHM32.DLL", "qavrhm32.dll" and "qavrhm32" all name
// libqavrhm32.so.
std::string libraryFileOf(const std::string& name)
{
    std::string base = name.substr(name.find_last_of("/\\") + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base.erase(dot);
    for (char& c : base)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return "lib" + base + ".so";
}

std::vector<std::string>& extraFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

// A bare name is looked for only in our folders: the loader's own search
// would also take one from the current folder, where an empty element of
// LD_LIBRARY_PATH sends it.
void* openModule(LPCSTR name, int flags)
{
    if (!name || !*name)
        return nullptr;
    std::string given(name);
    const bool hostName = endsWith(given, ".so");
    if (hostName && given.find('/') != std::string::npos) {
        std::string host;
        return plat_resolvePath(name, host) ? ::dlopen(host.c_str(), flags) : nullptr;
    }
    std::string file = hostName ? given : libraryFileOf(given);
    for (const std::string& extra : extraFolders())
        if (void* h = ::dlopen((extra + "/" + file).c_str(), flags))
            return h;
    std::string folder = platformFolder();
    if (!folder.empty())
        if (void* h = ::dlopen((folder + "/" + file).c_str(), flags))
            return h;
    return nullptr;
}

std::string programFile()
{
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

// The names a lookup tries: as given, then without a "@n" argument-size
// suffix, then also without a leading underscore.
std::vector<std::string> exportNames(const std::string& name)
{
    std::vector<std::string> names{name};
    std::string plain = name;
    size_t at = plain.rfind('@');
    if (at != std::string::npos && at + 1 < plain.size() &&
        plain.find_first_not_of("0123456789", at + 1) == std::string::npos)
        plain.erase(at);
    if (plain != name)
        names.push_back(plain);
    if (plain.size() > 1 && plain[0] == '_')
        names.push_back(plain.substr(1));
    return names;
}

// True when `address` lies in the module itself, not in one it depends on.
bool definedIn(void* handle, void* address)
{
    struct link_map* module = nullptr;
    void* owner = nullptr;
    Dl_info info;
    return ::dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && ::dladdr1(address, &info, &owner, RTLD_DL_LINKMAP) &&
           owner == module;
}

} // namespace

HMODULE LoadLibrary(LPCSTR name)
{
    if (plat::richedit_isLibrary(name)) {
        if (!plat::richedit_load()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        return plat_moduleHandle(name);
    }
    void* h = openModule(name, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE module = plat_moduleHandle(name);
    Loaded& entry = loaded()[module];
    entry.handle = h;
    ++entry.count;
    return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    // A value below 0x10000 would be an export ordinal; we have none.
    if (!module || reinterpret_cast<uintptr_t>(name) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    for (const std::string& candidate : exportNames(name)) {
        void* address = ::dlsym(handleOf(module), candidate.c_str());
        if (address && definedIn(handleOf(module), address))
            return reinterpret_cast<FARPROC>(address);
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    auto it = loaded().find(module);
    if (it == loaded().end() || ::dlclose(it->second.handle) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--it->second.count == 0)
        loaded().erase(it);
    return TRUE;
}

HMODULE GetModuleHandle(LPCSTR name)
{
    if (!name)
        return plat_moduleHandle(nullptr);
    void* h = openModule(name, RTLD_NOW | RTLD_NOLOAD);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The lookup counted as a load; the caller does not free it.
    ::dlclose(h);
    return plat_moduleHandle(name);
}

DWORD GetModuleFileName(HMODULE module, LPSTR out, DWORD size)
{
    std::string file;
    struct link_map* map = nullptr;
    void* h = module ? handleOf(module) : nullptr;
    if (module && (!h || ::dlinfo(h, RTLD_DI_LINKMAP, &map) != 0)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (map && map->l_name && *map->l_name)
        file = map->l_name;
    else
        file = programFile();
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (file.size() < size) {
        plat::copyOut(file, out, size);
        return static_cast<DWORD>(file.size());
    }
    plat::copyOut(file.substr(0, size - 1), out, size);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

void plat_addModuleFolder(const std::string& folder)
{
    extraFolders().push_back(folder);
}
