/*
 * Takes paths apart and joins a folder to a file name. Each of the two public calls returns its
 * own static buffer, which its next call overwrites, so a result to be kept must be copied.
 */
#include "objs/util.h"

#include <cstring>

#include "objs/safestr.h"
#include "plat/text.h"

namespace {

char g_parts[UTIL_PATH_BUFFER];
char g_joined[UTIL_PATH_BUFFER];

struct PathParts {
    std::string drive, dir, name, ext;
};

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The parts keep their punctuation, so joining them gives the path back: "C:\a\b.txt" splits into
// "C:", "\a\", "b" and ".txt".
PathParts splitPath(const std::string& path)
{
    PathParts p;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        p.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t sep = rest.find_last_of("\\/");
    if (sep != std::string::npos) {
        p.dir = rest.substr(0, sep + 1);
        rest.erase(0, sep + 1);
    }
    // The folder is already gone here, so a dot in a folder name starts no extension.
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        p.ext = rest.substr(dot);
        rest.erase(dot);
    }
    p.name = rest;
    return p;
}

// A Linux folder ("/home/u") goes on with slashes, any other with backslashes.
LPCSTR separatorOf(LPCSTR folder)
{
    LPCSTR last = std::strrchr(folder, '/');
    return last && !std::strchr(last, '\\') ? "/" : "\\";
}

// A root keeps its separator: "C:\", "\", "/".
bool isRoot(const std::string& s)
{
    return s.size() == 1 || (s.size() >= 2 && s[s.size() - 2] == ':');
}

} // namespace

LPSTR extractPathParts(LPCSTR path, int32_t parts)
{
    PathParts p = splitPath(path ? path : "");
    std::string result;
    if (parts & EPP_DRIVE)
        result += p.drive;
    if (parts & EPP_DIR)
        result += p.dir;
    if (parts & EPP_FNAME)
        result += p.name;
    if (parts & EPP_EXT)
        result += p.ext;
    // Acts only when the separator comes last: "C:\a\" loses it, "C:\" does not.
    if ((parts & EPP_DIR) && !result.empty() && isSeparator(result.back()) && !isRoot(result))
        result.pop_back();
    safe_lstrcpyWithTrunc(g_parts, result.c_str(), sizeof g_parts);
    return g_parts;
}

LPSTR util_addFileToDir(LPCSTR folder, LPCSTR file)
{
    safe_lstrcpy(g_joined, folder, sizeof g_joined);
    util_trimTrailWS(g_joined);
    size_t n = std::strlen(g_joined);
    // An empty folder gets no separator, which would turn a relative name into a path from the
    // root.
    if (n > 0 && !isSeparator(g_joined[n - 1]))
        safe_lstrcat(g_joined, separatorOf(g_joined), sizeof g_joined);
    while (*file == ' ' || *file == '\t')
        ++file;
    safe_lstrcat(g_joined, file, sizeof g_joined);
    return g_joined;
}
