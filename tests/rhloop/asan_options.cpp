// The loopback suites' death tests end the program through its fatal exit,
// which leaves the session's conversation open, as the program does; the
// leak checker would count that as a leak and change the exit code the
// tests read. The transport's and the session library's own suites check
// for leaks.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
