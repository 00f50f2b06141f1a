// kwbfile: creates a new empty configuration file, or shows what a
// configuration file, plain or compressed, holds: its save header as read
// and the records of each pool. A file the reader refuses is refused with
// the system's messages. A new file whose name ends in ".kwbz" or ".kwrz" is
// written compressed.
//
//   kwbfile new FILE
//   kwbfile show FILE
#include <cstdio>
#include <cstring>

#include <plat/kernel.h>
#include <plat/text.h>

#include "../toolstore.h"

#include "objs/file.h"
#include "objs/kwbfile.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbfile new FILE\n       kwbfile show FILE\n"
                         "A new FILE ending in .kwbz or .kwrz is written compressed.\n");
    return 2;
}

int createNew(const char* path)
{
    savehdr_initNew();
    uint32_t bytes = 0;
    if (!toolstore_save(path, &bytes))
        return 1;
    std::printf("%s: new configuration, %u bytes%s\n", path, bytes, file_isCompressed(path) ? ", compressed" : "");
    return 0;
}

void printHeader(const uint8_t* header)
{
    char creator[SAVEHDR_CREATOR_SIZE];
    int32_t mode = getSavedModeVersion();
    std::printf("version   %d\n", getSavedVersion());
    std::printf("minor     %d\n", getSavedMinorVersion());
    std::printf("mode      %d (%s)\n", mode, getFullNameKWBMode(mode));
    std::printf("creator   %s\n", savehdr_creator(header, creator));
    int32_t count = savehdr_historyCount(header);
    std::printf("history   %d %s\n", count, count == 1 ? "entry" : "entries");
    for (int32_t i = 0; i < SAVEHDR_HISTORY_SLOTS && i < count; ++i) {
        SaveHdrRelease r = savehdr_historyEntry(header, i);
        std::printf("  %d.%d.%d (%s)\n", r.version, r.minor, r.mode, getFullNameKWBMode(r.mode));
    }
}

// A chart text in double quotes, its quotes and backslashes escaped.
void printText(const char* label, LPCSTR text)
{
    std::printf("%s \"", label);
    for (const char* c = text; *c; ++c)
        std::printf(*c == '"' || *c == '\\' ? "\\%c" : "%c", *c);
    std::printf("\"\n");
}

void printChartTexts()
{
    printText("title", getChartTitle());
    printText("footnote 1", getChartFoot1());
    printText("footnote 2", getChartFoot2());
}

void printPools()
{
    std::printf("records per pool\n");
    int32_t total = 0;
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        int32_t n = op_countObjs(op_typeOfPoolIndex(p));
        if (n == 0)
            continue;
        std::printf("  %-15s %d\n", op_poolName(p), n);
        total += n;
    }
    std::printf("  %-15s %d\n", "(all)", total);
    std::printf("machines  %d\n", getNMachines());
}

int show(const char* path)
{
    OFSTRUCT info;
    HFILE file = file_OpenFile(path, &info, OF_READ);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "kwbfile: %s cannot be opened\n", path);
        return 2;
    }
    uint32_t bytes = 0;
    BOOL ok = rdwrt_readFile(file, path, &bytes);
    bool compressed = kwbfile_isHandle(file);
    file_lclose(file);
    if (!ok) {
        LPCSTR detail = nullptr;
        rdwrt_getReadFailure(&detail);
        std::fprintf(stderr, "kwbfile: %s refused: %s\n", path, detail);
        return 1;
    }
    std::printf("%s: %u bytes of records%s\n", path, bytes, compressed ? ", compressed" : "");
    printHeader(savehdr_getAsRead());
    printChartTexts();
    printPools();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    toolstore_start();
    if (std::strcmp(argv[1], "new") == 0)
        return createNew(argv[2]);
    if (std::strcmp(argv[1], "show") == 0)
        return show(argv[2]);
    return usage();
}
