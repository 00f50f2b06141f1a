// The data interface's tests (and the host loopback tests, which link the
// data interface) load the performance client and, for the host
// code conversions, the session library with the transport: both carry a
// copy of the socket classes, whose globals the address sanitizer then
// reports as defined twice. Each library keeps and uses its own copy.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=0";
}
