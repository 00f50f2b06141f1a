/*
 * Keeps a process-wide list of folders, guarded by a mutex, and deletes them from a terminate
 * handler when destructors are skipped. Entries are added and dropped in pairs with a folder's
 * life, and each carries the process id that decides who may delete it.
 */
#include "support/root_cleanup.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <vector>

namespace kwbtest {

namespace {

struct Kept {
    std::string path;
    // A fork copies the list, so the id tells a child's entries from the inherited ones.
    pid_t owner;
};

struct Cleanup {
    std::mutex lock;
    std::vector<Kept> kept;
    std::terminate_handler previous = nullptr;
    bool installed = false;
};

Cleanup& cleanup()
{
    // Never destroyed: a terminate during the static destructors still
    // finds it.
    static Cleanup* c = new Cleanup;
    return *c;
}

[[noreturn]] void onTerminate()
{
    // Done first, as the previous handler is not expected to return.
    cleanup_removeKept();
    if (std::terminate_handler previous = cleanup().previous)
        previous();
    std::abort();
}

} // namespace

void cleanup_keep(const std::string& path)
{
    Cleanup& c = cleanup();
    const std::lock_guard<std::mutex> hold(c.lock);
    c.kept.push_back(Kept{path, ::getpid()});
    if (!c.installed) {
        c.installed = true;
        c.previous = std::set_terminate(onTerminate);
    }
}

void cleanup_forget(const std::string& path)
{
    Cleanup& c = cleanup();
    const std::lock_guard<std::mutex> hold(c.lock);
    // A child that forgets an inherited path changes nothing, since the owner must match too.
    std::erase_if(c.kept, [&](const Kept& k) { return k.path == path && k.owner == ::getpid(); });
}

void cleanup_removeKept()
{
    Cleanup& c = cleanup();
    // A terminate while the list is being changed leaves it to the kill.
    if (!c.lock.try_lock())
        return;
    const pid_t self = ::getpid();
    for (const Kept& k : c.kept) {
        std::error_code ec;
        if (k.owner == self)
            std::filesystem::remove_all(k.path, ec);
    }
    // Dropping the entries makes a second call find nothing left to do.
    std::erase_if(c.kept, [&](const Kept& k) { return k.owner == self; });
    c.lock.unlock();
}

} // namespace kwbtest
