#include "objs/obufile.h"

#include <cstring>
#include <random>
#include <string>

#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/text.h"

namespace {

// Every one of the 4096 names is likely tried before giving up on a folder
// full of them.
constexpr int kTempNameTries = 4 * 4096;

unsigned randomHexDigit()
{
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<unsigned>(0, 15)(engine);
}

} // namespace

bool obuFileExists(LPCSTR name)
{
    FILE* file = plat_fopen(name, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

FILE* obuFopen(LPCSTR name, LPCSTR mode)
{
    return plat_fopen(name, mode);
}

int obuFclose(FILE* file)
{
    return std::fclose(file);
}

bool obuFwriteMem(LPCSTR name, LPCSTR mode, const void* data, uint32_t size)
{
    char folder[MAX_PATH];
    getUserSpecificApplicationDirectory(folder, TRUE);
    std::string path = util_addFileToDir(folder, name);
    FILE* file = plat_fopen(path.c_str(), mode);
    if (!file) {
        imt_printf("%s: can't open file %s", "obuFwriteMem", path.c_str());
        return false;
    }
    bool written = std::fwrite(data, 1, size, file) == size;
    if (!written)
        imt_printf("%s: error writing to file %s", "obuFwriteMem", path.c_str());
    if (std::fclose(file) != 0) {
        imt_printf("%s: error closing file %s", "obuFwriteMem", path.c_str());
        return false;
    }
    return written;
}

LPSTR obuTempFileNameNear(LPSTR out, LPCSTR name)
{
    const std::string folder = extractPathParts(name, EPP_DRIVE | EPP_DIR);
    const std::string base = extractPathParts(name, EPP_FNAME);
    const std::string ext = extractPathParts(name, EPP_EXT);
    out[0] = '\0';
    for (int i = 0; i < kTempNameTries; ++i) {
        char file[UTIL_PATH_BUFFER];
        wsprintf(file, "%s%x%x%x%s", base.c_str(), randomHexDigit(), randomHexDigit(), randomHexDigit(), ext.c_str());
        std::string candidate = util_addFileToDir(folder.c_str(), file);
        if (candidate.size() >= MAX_PATH)
            return nullptr;
        // Created exclusively: a name only checked could be taken before use.
        HANDLE h = CreateFile(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            std::memcpy(out, candidate.c_str(), candidate.size() + 1);
            return out;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return nullptr;
    }
    return nullptr;
}

LPSTR obuGetKWBExeDir(LPSTR out)
{
    char program[MAX_PATH];
    DWORD n = GetModuleFileName(objs_getProgInst(), program, sizeof program);
    program[n < sizeof program ? n : 0] = '\0';
    lstrcpy(out, extractPathParts(program, EPP_DRIVE | EPP_DIR));
    for (size_t end = std::strlen(out); end > 0 && (out[end - 1] == '\\' || out[end - 1] == '/'); --end)
        out[end - 1] = '\0';
    return out;
}

LPSTR getLastErrorMessage()
{
    DWORD code = GetLastError();
    LPSTR text = RingString(0);
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                  MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, RINGSTRING_SIZE, nullptr);
    return text;
}

void showLastErrorMessage()
{
    util_appMessageBox(getLastErrorMessage(), MB_OK | MB_ICONINFORMATION);
}
