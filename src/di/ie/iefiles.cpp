/*
 * Splits one file selection into a process-wide list of names, which callers then read by count
 * and index. The list is a single static, so each capture replaces what the last one left, and a
 * reset empties it.
 */
#include "di/iefiles.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/pathform.h>
#include <plat/text.h>

#include "di/gen.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t IDS_TOO_MANY_FILES = 7391; // "A maximum of %d files are allowed."

std::vector<std::string>& fileNames()
{
    static std::vector<std::string> names;
    return names;
}

void tellTooManyFiles()
{
    LPSTR text = RingString(0);
    wsprintf(text, RingString(IDS_TOO_MANY_FILES), IE_MAX_FILES);
    gen_messageInfo(text);
}

} // namespace

int32_t IECaptureFileNames(LPCSTR selection)
{
    LOCALASSERT(selection != nullptr);
    std::vector<std::string>& names = fileNames();
    names.clear();
    LPCSTR name = selection + std::strlen(selection) + 1;
    // An empty second string means the first is the whole file name. Otherwise the first is the
    // directory of those after it: "d", "a", "b" gives two joined paths.
    if (*name == '\0') {
        names.emplace_back(selection);
        return 1;
    }
    for (; *name != '\0'; name += std::strlen(name) + 1) {
        if (static_cast<int32_t>(names.size()) == IE_MAX_FILES) {
            tellTooManyFiles();
            return 0;
        }
        // In the platform's path form, as every other message names a file.
        names.push_back(plat_joinPath(selection, name));
    }
    return 1;
}

int32_t ieCountFileNames()
{
    return static_cast<int32_t>(fileNames().size());
}

LPCSTR ieGetFileName(int32_t index)
{
    LOCALASSERT(index >= 0 && index < ieCountFileNames());
    // The pointer holds only until the next capture or reset.
    return fileNames()[static_cast<size_t>(index)].c_str();
}

void ieResetFileNames()
{
    fileNames().clear();
}
