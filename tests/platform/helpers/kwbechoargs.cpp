// A program for the process tests.
//   kwbechoargs <file> <code> <args...>: writes its working folder and each
//       argument, every one followed by a NUL byte, to <file>; exits with <code>.
//   kwbechoargs --wait-for <file>: exits with 0 once <file> exists (1 after 10 s).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--wait-for") == 0) {
        for (int i = 0; i < 1000; ++i) {
            if (::access(argv[2], F_OK) == 0)
                return 0;
            ::usleep(10000);
        }
        return 1;
    }
    if (argc < 3)
        return 100;
    FILE* out = std::fopen(argv[1], "wb");
    char folder[4096];
    if (!out || !::getcwd(folder, sizeof folder))
        return 101;
    std::fwrite(folder, 1, std::strlen(folder) + 1, out);
    for (int i = 3; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
    return std::fclose(out) == 0 ? std::atoi(argv[2]) : 102;
}
