/*
 * Searches a folder for names that match a pattern and hands out the hits one at a time.
 * FindFirstFile reads the whole folder, sorts the matches and returns the first; the rest wait in
 * the object behind the handle, where FindNextFile steps through them until FindClose ends it. The
 * list is a snapshot, so files made or deleted during a search do not change it.
 */
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/root.h"
#include "plat/text.h"

namespace {

class FindObject : public plat::KernelObject {
public:
    // CloseHandle refuses a search handle; it ends through FindClose.
    bool closesWithCloseHandle() const override { return false; }
    std::vector<WIN32_FIND_DATA> entries;
    size_t next = 0;
};

char folded(char c)
{
    // Only ASCII letters fold, so the bytes of other characters compare exactly and no locale
    // matters.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// '*' matches any run, '?' one character; letters match ignoring case.
bool matches(const char* pattern, const char* name)
{
    // The last '*' seen, and where in the name its run now ends. On a mismatch the run grows by
    // one character and matching starts again after the star: "*ab" on "aab" fails at the second
    // 'a', moves the run past the first and then matches.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && folded(*pattern) == folded(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" takes "a".
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

std::string foldedName(const char* name)
{
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), folded);
    return s;
}

bool entryOf(const std::string& folder, const char* name, WIN32_FIND_DATA& data)
{
    std::string path = folder + "/" + name;
    struct stat st;
    // A link whose target is gone fails stat, and lstat then describes the link itself, so it is
    // still listed.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
        return false;
    data = WIN32_FIND_DATA{};
    data.dwFileAttributes = plat::attributesOf(st);
    data.ftCreationTime = plat::fileTimeOf(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    data.ftLastAccessTime = plat::fileTimeOf(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    data.ftLastWriteTime = data.ftCreationTime;
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    // The size goes out in two halves: 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    lstrcpyn(data.cFileName, name, MAX_PATH);
    return true;
}

} // namespace

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data)
{
    std::string host;
    if (!plat_mapPath(pattern, host))
        return INVALID_HANDLE_VALUE;
    size_t slash = host.find_last_of('/');
    // No slash means the current folder, and a slash at 0 the root, whose own slash must stay.
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    std::string mask = slash == std::string::npos ? host : host.substr(slash + 1);
    // On Windows "*.*" also takes names without a dot, which matches() would refuse.
    if (mask == "*.*")
        mask = "*";
    folder = plat_findExisting(folder);
    // An empty mask, from a pattern ending in a slash, opens nothing, so errno says nothing and
    // the error is set by hand.
    DIR* dir = mask.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) {
        if (mask.empty())
            SetLastError(ERROR_FILE_NOT_FOUND);
        else
            plat::setErrorFromErrno(errno == ENOENT || errno == ENOTDIR ? ENOTDIR : errno);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>();
    while (dirent* e = ::readdir(dir)) {
        WIN32_FIND_DATA entry;
        // A longer name would be cut when copied and then name no file, so it is left out.
        if (std::char_traits<char>::length(e->d_name) < MAX_PATH && matches(mask.c_str(), e->d_name) &&
            entryOf(folder, e->d_name, entry))
            find->entries.push_back(entry);
    }
    ::closedir(dir);
    if (find->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir gives no fixed order. Names equal but for case fall back to their exact bytes, which
    // keeps the order the same on each run.
    std::sort(find->entries.begin(), find->entries.end(), [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
        std::string fa = foldedName(a.cFileName), fb = foldedName(b.cFileName);
        return fa != fb ? fa < fb : std::string(a.cFileName) < b.cFileName;
    });
    *data = find->entries[0];
    find->next = 1;
    return plat::addHandle(find);
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data)
{
    auto f = plat::handleAs<FindObject>(find);
    if (!f)
        return FALSE;
    if (f->next >= f->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = f->entries[f->next++];
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    return plat::closeHandleAs<FindObject>(find) ? TRUE : FALSE;
}
