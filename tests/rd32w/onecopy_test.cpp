#include "socket.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include <string>

#include "iexception.h"

#if defined(__SANITIZE_ADDRESS__)
// Both libraries define the socket classes' globals from the same sources,
// which is the one-copy design; the sanitizer still catches two definitions
// of different sizes.
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}
#endif

namespace {

std::string perfLogged;

void capturePerfLog(int kind, const char* format, ...)
{
    if (kind != 0)
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    perfLogged += line;
}

// The performance client's own definition of a symbol; fails the test when
// it is not exported or lives elsewhere.
void* inPerf(void* perf, const char* symbol)
{
    void* found = dlsym(perf, symbol);
    Dl_info info{};
    if (!found || !dladdr(found, &info) || !std::string(info.dli_fname).ends_with("libqavperf.so")) {
        ADD_FAILURE() << symbol << " is not exported by the performance client";
        return nullptr;
    }
    return found;
}

// The transport's classes are loaded (this binary links them); then the
// performance client comes in as the platform loads modules, and its own
// code runs against the transport's copy.
TEST(SocketClassesOneCopy, SecondLibraryUsesTheFirstOnesState)
{
    const InetAddress* localHost = InetAddress::getLocalHost();
    ASSERT_NE(localHost, nullptr);
    void* perf = dlopen(KWB_QAVPERF, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(perf, nullptr) << dlerror();
    EXPECT_EQ(InetAddress::getLocalHost(), localHost) << "the second load made a second local-host record";

    using GetByName = InetAddress* (*)(const char*);
    const auto getByName = reinterpret_cast<GetByName>(inPerf(perf, "_ZN11InetAddress9getByNameEPKc"));
    ASSERT_NE(getByName, nullptr);
    perfLogged.clear();
    exceptionLogHook = capturePerfLog;
    try {
        getByName(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(e.errorId(), 7);
    }
    exceptionLogHook = nullptr;
    EXPECT_NE(perfLogged.find("IllegalArgumentException exception thrown."), std::string::npos)
        << "the performance client's exception missed the hook";

    // A bind in the performance client's code takes the transport's
    // local-host record.
    using Bind = const char* (*)(SocketImpl*, const InetAddress*, int);
    const auto bind = reinterpret_cast<Bind>(inPerf(perf, "_ZN10SocketImpl4bindEPK11InetAddressi"));
    ASSERT_NE(bind, nullptr);
    SocketImpl impl;
    impl.create(localHost->getFamily() == InetAddress::Family::IPv6 ? SocketImpl::ipv6Stream : SocketImpl::ipv4Stream);
    bind(&impl, nullptr, 0);
    ASSERT_NE(impl.localAddress(), nullptr);
    EXPECT_STREQ(impl.localAddress()->getNumericAddress(), localHost->getNumericAddress());
    EXPECT_GT(impl.localPort(), 0);
}

} // namespace
