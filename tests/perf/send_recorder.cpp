/*
 * Defines plat_ws::send in the test program, notes the bytes while recording is on, and hands the
 * call on to the platform's function. All recorders share one mutex-guarded Record, which their
 * constructor and destructor clear, so a second recorder alive at the same time would wipe the
 * first one's pieces.
 */
#include "send_recorder.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "plat/winsock.h"

namespace {

struct Record {
    std::mutex mutex;
    bool on = false;
    std::vector<std::string> sends;
};

Record& record()
{
    static Record r;
    return r;
}

using SendFunction = int (*)(SOCKET, const char*, int, int);

// The platform's own send, next after this program's in the lookup order.
SendFunction platformSend()
{
    // dlsym needs the mangled name, which has to agree with the parameters in SendFunction.
    static SendFunction next = reinterpret_cast<SendFunction>(::dlsym(RTLD_NEXT, "_ZN7plat_ws4sendEmPKcii"));
    if (next == nullptr)
        std::abort();
    return next;
}

} // namespace

int plat_ws::send(SOCKET s, const char* buf, int len, int flags)
{
    Record& r = record();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.on && buf != nullptr && len > 0)
            r.sends.emplace_back(buf, static_cast<size_t>(len));
    }
    // Called outside the lock, so a blocking send does not hold up other threads.
    return platformSend()(s, buf, len, flags);
}

namespace perftest {

SendRecorder::SendRecorder()
{
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.sends.clear();
    r.on = true;
}

SendRecorder::~SendRecorder()
{
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.on = false;
    r.sends.clear();
}

std::vector<std::string> SendRecorder::sends() const
{
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.sends;
}

} // namespace perftest
