#include <plat/entry.h>

#include "marlock.h"

// Online, the program loads the transport beside the performance client;
// both carry the socket classes, one copy serving the process (socket.h).
// Under the address sanitizer each shared global is then reported twice;
// definitions of different sizes are still reported.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}

int main(int argc, char** argv)
{
    return plat_winMainEntry(argc, argv, WinMain);
}
