/*
 * Tidies and joins paths purely as text, in both slash styles, without touching the file system. A
 * path is split into a root, which ".." cannot leave, and the names after it; the names are
 * reduced on a stack and put together again with one kind of separator. Joining builds on this, so
 * its results are normalised too.
 */
#include "plat/pathform.h"

#include <cctype>
#include <vector>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool isDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool isNetwork(const std::string& path)
{
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

// The part of the path that ".." does not climb above: "C:\", "C:",
// "\\server\share", "\" or nothing.
size_t rootLength(const std::string& path)
{
    if (isNetwork(path)) {
        // Steps over the server, one separator and the share. "\\srv\share\a" gives 11, so the
        // separator after the share is not part of the root.
        size_t at = 2;
        while (at < path.size() && !isSeparator(path[at]))
            ++at;
        if (at < path.size())
            ++at;
        while (at < path.size() && !isSeparator(path[at]))
            ++at;
        return at;
    }
    if (isDrive(path))
        return path.size() > 2 && isSeparator(path[2]) ? 3 : 2;
    return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

char separatorOf(const std::string& path)
{
    // The first separator found sets the style of the whole result: "a/b\c" becomes "a/b/c".
    size_t at = path.find_first_of("/\\");
    return at == std::string::npos ? '\\' : path[at];
}

} // namespace

bool plat_isAbsolutePath(const std::string& path)
{
    // A drive counts even without a separator after it, so joining "D:\x" and "C:a" gives "C:a".
    return !path.empty() && (isSeparator(path[0]) || (path.size() >= 2 && path[1] == ':'));
}

std::string plat_normalisePath(const std::string& path)
{
    const char separator = separatorOf(path);
    const size_t rootEnd = rootLength(path);
    std::string root = path.substr(0, rootEnd);
    for (char& c : root)
        if (isSeparator(c))
            c = separator;
    // Only a path from a root knows what lies above its first name; a drive
    // without a separator ("C:a") starts in that drive's current folder.
    const bool network = isNetwork(path);
    const bool rooted = network || (rootEnd > 0 && isSeparator(path[rootEnd - 1]));
    std::vector<std::string> parts;
    size_t from = rootEnd;
    while (from <= path.size()) {
        size_t end = path.find_first_of("/\\", from);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(from, end - from);
        from = end + 1;
        if (part.empty() || part == ".")
            continue;
        // ".." removes the name before it. With none left, a rooted path drops it and a relative
        // one keeps it: "/../b" becomes "/b", while "a/../../b" becomes "../b".
        if (part != "..")
            parts.push_back(std::move(part));
        else if (!parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!rooted)
            parts.push_back(std::move(part));
    }
    std::string result = root;
    for (const std::string& part : parts) {
        // No separator goes between "C:" and the first name, since "C:\a" would mean another place
        // than "C:a". A network root does need one there.
        if (!result.empty() && !isSeparator(result.back()) && (result.size() > root.size() || network))
            result += separator;
        result += part;
    }
    if (path.empty())
        return path;
    if (result.empty())
        result = ".";
    if (isSeparator(path.back()) && !isSeparator(result.back()))
        result += separator;
    return result;
}

std::string plat_joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || plat_isAbsolutePath(name))
        return plat_normalisePath(name);
    if (name.empty())
        return plat_normalisePath(folder);
    // "C:" and "a" join to "C:a", which stays relative to the drive's current folder.
    const bool bareDrive = folder.size() == 2 && isDrive(folder);
    const bool separated = isSeparator(folder.back()) || bareDrive;
    return plat_normalisePath(separated ? folder + name : folder + separatorOf(folder) + name);
}
