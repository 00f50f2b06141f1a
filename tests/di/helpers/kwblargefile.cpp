// Writes the tests' large installation as a configuration file, for the
// table tool's round trip in processes of its own: kwblargefile OUT FACTOR.
// The installation every table takes back.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "plat/kernel.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/pools_fixture.h"

int main(int argc, char** argv)
{
    const int factor = argc == 3 ? std::atoi(argv[2]) : 0;
    if (factor < 1 || factor > 4) {
        std::fprintf(stderr, "usage: kwblargefile OUT FACTOR (1 to 4)\n");
        return 2;
    }
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    kwbtest::PoolsTest::dropUnits();
    op_freePools();
    kwbtest::restartLargeInstallationPools(false);
    rdwrt_init();
    savehdr_initNew();
    kwbtest::HostModel host;
    kwbtest::buildLargeInstallation(host, factor, kwbtest::everyTableOptions());
    OFSTRUCT info;
    HFILE file = OpenFile(argv[1], &info, OF_CREATE);
    uint32_t bytes = 0;
    const bool written = file != HFILE_ERROR && rdwrt_writeFile(file, "large.kwb", FALSE, &bytes);
    if (file != HFILE_ERROR)
        _lclose(file);
    if (!written) {
        std::fprintf(stderr, "kwblargefile: %s cannot be written\n", argv[1]);
        return 1;
    }
    std::printf("%u bytes\n", bytes);
    return 0;
}
