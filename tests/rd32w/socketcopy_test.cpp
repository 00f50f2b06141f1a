// The transport and the performance client both compile the socket classes.
// In a process that loads both, each library keeps its own copy under its
// own name: neither library's calls bind to the other's definitions, and
// each copy has its own local-host record and exception log hook.
#include "socket.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "iexception.h"

namespace {

std::string perfLogged;
std::string transportLogged;

void capture(std::string& logged, const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    logged += line;
}

void capturePerfLog(int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    capture(perfLogged, format, args);
    va_end(args);
}

void captureTransportLog(int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    capture(transportLogged, format, args);
    va_end(args);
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
// performance client comes in as the platform loads modules.
TEST(SocketClassesOwnCopy, EachLibraryKeepsItsOwnClassesAndState)
{
    const InetAddress* localHost = InetAddress::getLocalHost();
    ASSERT_NE(localHost, nullptr);
    void* perf = dlopen(KWB_QAVPERF, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(perf, nullptr) << dlerror();
    EXPECT_EQ(dlsym(perf, "_ZN16transportsockets11InetAddress9getByNameEPKc"), nullptr)
        << "the performance client defines the transport's socket classes";

    using GetLocalHost = const void* (*)();
    const auto perfLocalHost =
        reinterpret_cast<GetLocalHost>(inPerf(perf, "_ZN11perfsockets11InetAddress12getLocalHostEv"));
    ASSERT_NE(perfLocalHost, nullptr);
    EXPECT_NE(perfLocalHost(), nullptr) << "the performance client's copy made no local-host record";
    EXPECT_NE(perfLocalHost(), static_cast<const void*>(localHost));

    // A failure in the performance client's code reaches its own hook, not
    // the transport's, and is of its own class.
    auto* perfHook = static_cast<std::atomic<ExceptionLogFn>*>(inPerf(perf, "_ZN11perfsockets16exceptionLogHookE"));
    ASSERT_NE(perfHook, nullptr);
    ASSERT_NE(perfHook, &exceptionLogHook);
    using GetByName = void* (*)(const char*);
    const auto getByName = reinterpret_cast<GetByName>(inPerf(perf, "_ZN11perfsockets11InetAddress9getByNameEPKc"));
    ASSERT_NE(getByName, nullptr);
    perfLogged.clear();
    transportLogged.clear();
    const ExceptionLogFn transportHook = exceptionLogHook.exchange(captureTransportLog);
    *perfHook = capturePerfLog;
    bool thrown = false;
    try {
        getByName(nullptr);
    } catch (const IllegalArgumentException&) {
        ADD_FAILURE() << "the transport's class caught the performance client's exception";
    } catch (...) {
        thrown = true;
    }
    *perfHook = nullptr;
    exceptionLogHook = transportHook;
    EXPECT_TRUE(thrown);
    EXPECT_EQ(transportLogged, "");
    EXPECT_NE(perfLogged.find("IllegalArgumentException exception thrown."), std::string::npos)
        << "the performance client's exception missed its hook";
}

} // namespace
