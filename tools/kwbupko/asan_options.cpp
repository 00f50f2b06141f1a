// The UPKO tool links the host-object model, which loads both the transport
// and the performance client; each carries the socket classes, one copy
// serving the process (see socket.h). The address sanitizer then reports
// each shared global twice; it still reports definitions of different sizes.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}
