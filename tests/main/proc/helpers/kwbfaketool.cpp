// The planning tools as the tests start them:
//   kwbfaketool --mode tolvar|porvane FILE...
// waits a little first (the program must not wait for it), in Tolvar mode
// copies its input deck (the first file) to its output deck (the second),
// and last appends its working folder and its arguments to "kwbfaketool.log"
// in that folder: a "cwd " line, an "arg " line per argument (the program's
// own name first) and "end".
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    ::usleep(300000);
    if (argc >= 5 && std::strcmp(argv[1], "--mode") == 0 && std::strcmp(argv[2], "tolvar") == 0) {
        std::ifstream in(argv[3], std::ios::binary);
        std::ofstream out(argv[4], std::ios::binary);
        out << in.rdbuf();
        if (!in || !out)
            return 2;
    }
    char folder[4096];
    if (::getcwd(folder, sizeof folder) == nullptr)
        return 3;
    std::ofstream log("kwbfaketool.log", std::ios::app);
    log << "cwd " << folder << "\n";
    for (int i = 0; i < argc; ++i)
        log << "arg " << argv[i] << "\n";
    log << "end\n";
    return log ? 0 : 4;
}
