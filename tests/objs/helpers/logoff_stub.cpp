// Stand-in for the host session library's logoff: appends one line naming
// the conversation to the file that KWBTEST_LOGOFF_LOG names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int32_t rh0_logoff(void** conversation)
{
    const char* log = std::getenv("KWBTEST_LOGOFF_LOG");
    if (!log)
        return 0;
    if (FILE* out = std::fopen(log, "a")) {
        std::fprintf(out, "rh0_logoff %p\n", conversation ? *conversation : nullptr);
        std::fclose(out);
    }
    return 0;
}
