// The temporary files that saves which never ended left beside a
// configuration: a kill or a crash during a save leaves its "KWB????.TMP",
// up to the size of the file, in the folder.
#include "objs/rdwrt.h"

#include <cctype>
#include <cstring>
#include <string>

#include <plat/kernel.h>

#include "objs/lebytes.h"
#include "objs/savehdr.h"
#include "rdwrt_format.h"

namespace {

constexpr char kPattern[] = "KWB????.TMP";

// Of the names the pattern matches, those GetTempFileName gives a save:
// four hex digits behind "KWB".
bool isSaveTemporaryName(const char* name)
{
    for (int i = 3; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// An empty file (the name taken, nothing written yet) or one that begins
// with a save header: a configuration image, work or production.
bool isLeftBySave(HANDLE file)
{
    uint8_t head[SAVEHDR_OFF_CREATOR + SAVEHDR_CREATOR_SIZE] = {};
    DWORD n = 0;
    if (!ReadFile(file, head, sizeof head, &n, nullptr))
        return false;
    if (n == 0)
        return true;
    if (n < sizeof head || le_get32(head) < sizeof head || le_get32(head + 4) != 0 ||
        le_get16(head + 8) != SAVEHDR_TYPE)
        return false;
    const char* creator = reinterpret_cast<const char*>(head + SAVEHDR_OFF_CREATOR);
    auto is = [creator](const char* id) { return std::memcmp(creator, id, std::strlen(id) + 1) == 0; };
    return is(RDWRT_WORK_CREATOR) || is(RDWRT_PRODUCTION_CREATOR);
}

} // namespace

void rdwrt_removeLeftTemporaries(LPCSTR path)
{
    std::string folder = path;
    const size_t cut = folder.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    WIN32_FIND_DATA found;
    HANDLE find = FindFirstFile((folder + kPattern).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !isSaveTemporaryName(found.cFileName))
            continue;
        const std::string name = folder + found.cFileName;
        // A save still writing holds its file locked; taking the lock here
        // keeps a save that starts now from the file until it is gone.
        HANDLE file = CreateFile(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        if (isLeftBySave(file))
            DeleteFile(name.c_str());
        CloseHandle(file);
    } while (FindNextFile(find, &found));
    FindClose(find);
}
