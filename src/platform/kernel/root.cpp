/*
 * Turns Windows-style paths into host paths below a configurable root folder. plat_mapPath
 * rewrites separators and drive letters by text alone, plat_findExisting then matches the result
 * against the disk ignoring case, and plat_resolvePath runs the two in that order. They draw on
 * one shared state of root and drive folders, which is filled from the environment on first use
 * and which the setters change without a lock.
 */
#include "plat/root.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <strings.h>
#include <sys/stat.h>

#include "plat/core.h"

namespace {

struct RootState {
    std::string root;
    // Keyed by lower-case letter; a letter without an entry falls back to a folder under the root.
    std::map<char, std::string> drives;
    // Whether the root is the user's own ~/.kwb rather than one given by the
    // environment or a test: only then do the user's documents live at home.
    bool users = false;
};

std::string withoutTrailingSlash(std::string s)
{
    // The size test keeps a lone "/" intact, while "/a//" becomes "/a".
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// A variable that is set but empty counts as not given.
const char* givenRoot()
{
    const char* env = std::getenv("KWB_PLATFORM_ROOT");
    return env && *env ? env : nullptr;
}

std::string defaultRoot()
{
    if (const char* given = givenRoot())
        return given;
    const char* home = std::getenv("HOME");
    return withoutTrailingSlash(home && *home ? home : "/tmp") + "/.kwb";
}

RootState& state()
{
    // Runs once, so a later change of the environment shows only after plat_useDefaultRoot.
    static RootState s{withoutTrailingSlash(defaultRoot()), {}, givenRoot() == nullptr};
    return s;
}

bool exists(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Finds a directory entry of `dir` whose name equals `name` ignoring case.
bool findFolded(const std::string& dir, const std::string& name, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return false;
    bool ok = false;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            // Copied before closedir, since the entry belongs to the directory stream.
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

} // namespace

const std::string& plat_getRoot()
{
    return state().root;
}

void plat_setRoot(const std::string& root)
{
    state().root = withoutTrailingSlash(root);
    // Drive folders set for the old root go too, so plat_setDriveRoot has to be called after this.
    state().drives.clear();
    state().users = false;
}

void plat_useDefaultRoot()
{
    plat_setRoot(defaultRoot());
    // Must follow plat_setRoot, which clears the flag.
    state().users = givenRoot() == nullptr;
}

bool plat_rootIsTheUsers()
{
    return state().users;
}

std::string plat_getDriveRoot(char letter)
{
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    auto it = state().drives.find(l);
    if (it != state().drives.end())
        return it->second;
    return state().root + "/drive_" + l;
}

void plat_setDriveRoot(char letter, const std::string& folder)
{
    state().drives[static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))] = withoutTrailingSlash(folder);
}

// Purely textual: "C:\Data\a.txt" becomes the folder of drive c plus "/Data/a.txt". On failure
// hostPath stays as it was.
bool plat_mapPath(const char* path, std::string& hostPath)
{
    std::string p(path ? path : "");
    for (char& c : p)
        if (c == '\\')
            c = '/';
    // Tested after the slashes are turned, so both spellings of a network path are refused.
    if (p.size() >= 2 && p[0] == '/' && p[1] == '/') {
        SetLastError(ERROR_BAD_NETPATH);
        return false;
    }
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        std::string rest = p.substr(2);
        // "C:a.txt" has no current folder to start from and is taken from the top of the drive.
        if (!rest.empty() && rest[0] != '/')
            rest.insert(rest.begin(), '/');
        p = plat_getDriveRoot(p[0]) + rest;
    }
    hostPath = p;
    return true;
}

// Walks the path part by part, preferring the exact spelling at each level. With "/r/Data" on
// disk, "/r/DATA/new.txt" gives "/r/Data/new.txt": from the first part with no match the rest
// stays as written, so a file can be created in the folder that exists.
std::string plat_findExisting(const std::string& hostPath)
{
    if (hostPath.empty() || exists(hostPath))
        return hostPath;
    std::string done = hostPath[0] == '/' ? "/" : "";
    size_t pos = hostPath[0] == '/' ? 1 : 0;
    while (pos <= hostPath.size()) {
        size_t next = hostPath.find('/', pos);
        if (next == std::string::npos)
            next = hostPath.size();
        std::string part = hostPath.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty())
            continue;
        std::string dir = done.empty() ? "." : done;
        // An empty done means a relative path, which must not gain a leading slash.
        std::string candidate = (done.empty() || done == "/") ? done + part : done + "/" + part;
        if (!exists(candidate)) {
            std::string found;
            if (!findFolded(dir, part, found))
                return next < hostPath.size() ? candidate + hostPath.substr(next) : candidate;
            candidate = (done.empty() || done == "/") ? done + found : done + "/" + found;
        }
        done = candidate;
    }
    return done;
}

// Success means the path could be mapped, not that something exists there.
bool plat_resolvePath(const char* path, std::string& hostPath)
{
    std::string mapped;
    if (!plat_mapPath(path, mapped))
        return false;
    hostPath = plat_findExisting(mapped);
    return true;
}
