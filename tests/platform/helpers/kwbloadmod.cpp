// A program for the module search tests, run with the environment and the
// working folder a test chooses.
//   kwbloadmod <file> <name> [<module folder>]: adds the module folder when
//       given, loads the module <name> and writes the file it was loaded
//       from to <file>, or nothing when it was not found.
#include <cstdio>
#include <cstring>

#include "plat/kernel.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 100;
    if (argc == 4)
        plat_addModuleFolder(argv[3]);
    FILE* out = std::fopen(argv[1], "wb");
    if (!out)
        return 101;
    char file[4096] = {};
    if (HMODULE module = LoadLibrary(argv[2]))
        GetModuleFileName(module, file, sizeof file);
    std::fwrite(file, 1, std::strlen(file), out);
    return std::fclose(out) == 0 ? 0 : 102;
}
