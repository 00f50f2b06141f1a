// The temporary files that saves which never ended left beside a
// configuration: a kill or a crash during a save leaves its "KWB????.TMP",
// up to the size of the file, in the folder; a compressed save the zip
// archive the Java machine was writing.
#include "objs/rdwrt.h"

#include <cctype>
#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <zlib.h>

#include "objs/lebytes.h"
#include "objs/savehdr.h"
#include "rdwrt_format.h"

namespace {

constexpr char kPattern[] = "KWB????.TMP";

// The parts of a zip archive that tell a compressed save.
constexpr uint32_t kZipLocalSignature = 0x04034B50;
constexpr uint32_t kZipEndSignature = 0x06054B50;
constexpr DWORD kZipLocalSize = 30;
constexpr DWORD kZipEndSize = 22;
constexpr uint16_t kZipStored = 0;
constexpr uint16_t kZipDeflated = 8;
// Deflated data enough for a save header's first bytes.
constexpr DWORD kZipProbeSize = 4096;

// Of the names the pattern matches, those GetTempFileName gives a save:
// four hex digits behind "KWB".
bool isSaveTemporaryName(const char* name)
{
    for (int i = 3; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

constexpr size_t kHeadSize = SAVEHDR_OFF_CREATOR + SAVEHDR_CREATOR_SIZE;
static_assert(kHeadSize >= kZipLocalSize, "the head read holds a zip file's local header");

// The head of a configuration image, work or production.
bool isSaveHead(const uint8_t* head, size_t n)
{
    if (n < kHeadSize || le_get32(head) < kHeadSize || le_get32(head + 4) != 0 || le_get16(head + 8) != SAVEHDR_TYPE)
        return false;
    const char* creator = reinterpret_cast<const char*>(head + SAVEHDR_OFF_CREATOR);
    auto is = [creator](const char* id) { return std::memcmp(creator, id, std::strlen(id) + 1) == 0; };
    return is(RDWRT_WORK_CREATOR) || is(RDWRT_PRODUCTION_CREATOR);
}

bool readAt(HANDLE file, DWORD at, void* buffer, DWORD count, DWORD* n)
{
    return SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN) == at &&
           ReadFile(file, buffer, count, n, nullptr);
}

// The zip archive of a compressed save holds one entry. Its end record
// counts the entries; an archive cut short by a kill has none yet.
bool hasOneEntryAtMost(HANDLE file)
{
    const DWORD size = GetFileSize(file, nullptr);
    uint8_t end[kZipEndSize];
    DWORD n = 0;
    if (size == INVALID_FILE_SIZE || size < kZipEndSize || !readAt(file, size - kZipEndSize, end, sizeof end, &n) ||
        n != sizeof end || le_get32(end) != kZipEndSignature)
        return true;
    return le_get16(end + 8) == 1 && le_get16(end + 10) == 1;
}

// The start of the archive's first entry, stored or deflated as the Java
// machine writes it, is a configuration image's head.
bool firstEntryIsSave(HANDLE file, const uint8_t* local)
{
    const uint16_t method = le_get16(local + 8);
    const DWORD dataAt = kZipLocalSize + le_get16(local + 26) + le_get16(local + 28);
    uint8_t data[kZipProbeSize];
    DWORD n = 0;
    if ((method != kZipStored && method != kZipDeflated) || !readAt(file, dataAt, data, sizeof data, &n))
        return false;
    if (method == kZipStored)
        return isSaveHead(data, n);
    uint8_t head[kHeadSize];
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = data;
    z.avail_in = n;
    z.next_out = head;
    z.avail_out = sizeof head;
    const int status = inflate(&z, Z_SYNC_FLUSH);
    const size_t out = sizeof head - z.avail_out;
    inflateEnd(&z);
    return (status == Z_OK || status == Z_STREAM_END) && isSaveHead(head, out);
}

// An empty file (the name taken, nothing written yet), one that begins
// with a save header, or a compressed save's zip archive whose one entry
// does.
bool isLeftBySave(HANDLE file)
{
    uint8_t head[kHeadSize] = {};
    DWORD n = 0;
    if (!ReadFile(file, head, sizeof head, &n, nullptr))
        return false;
    if (n == 0)
        return true;
    if (n >= kZipLocalSize && le_get32(head) == kZipLocalSignature)
        return hasOneEntryAtMost(file) && firstEntryIsSave(file, head);
    return isSaveHead(head, n);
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
