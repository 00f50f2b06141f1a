// The scripted user: installation, failures, waits and the log.
#include "user.h"

#include <cstdio>
#include <exception>

#include "display_backend.h"
#include "menus.h"
#include "plat/dlg.h"
#include "wnd.h"

namespace plat {

namespace {

struct Driver {
    PlatUser user;
    std::function<void(const std::string&)> failureHook;
    std::vector<PlatLogEntry> log;
    bool inLoopWait = false;
};

// Built on the first call, so that use from another file's static initialisation finds it ready.
Driver& driver()
{
    static Driver d;
    return d;
}

std::string hex(UINT v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

} // namespace

bool user_wait(const PlatWait& wait, INT_PTR& answer)
{
    // A wait met while a failure unwinds the stack ends quietly.
    if (std::uncaught_exceptions() > 0)
        return false;
    // Without a scripted user a person at the display answers, if there is one.
    if (!driver().user)
        return display_wait(wait, answer);
    // A copy, so that a call of plat_setUser from inside the answer does not destroy the function
    // that is running.
    PlatUser user = driver().user;
    // Restored on every way out, also when a failure throws.
    struct LoopWait {
        // `saved` gets its value before the constructor's body sets the new one, so a wait met
        // while another is being answered puts back the outer one's value.
        bool saved = driver().inLoopWait;
        explicit LoopWait(bool on) { driver().inLoopWait = on; }
        ~LoopWait() { driver().inLoopWait = saved; }
    } loopWait(wait.kind == PlatWaitKind::MessageLoop);
    switch (user(wait, answer)) {
    case PlatReply::Answered:
        return true;
    case PlatReply::Unscripted:
        // A failure hook may throw here; when plat_fail returns instead, the wait still ends
        // unanswered.
        plat_fail(plat_describeWait(wait) + " with nothing scripted");
        return false;
    case PlatReply::Failed:
        return false;
    }
    return false;
}

bool user_inLoopWait()
{
    return driver().inLoopWait;
}

// Enables again only an owner that it disabled itself, so with nested scopes on one owner the
// outermost decides when it comes back.
ModalScope::ModalScope(HWND owner) : owner_(owner), disabled_(owner && IsWindowEnabled(owner))
{
    if (disabled_)
        EnableWindow(owner_, FALSE);
}

ModalScope::~ModalScope()
{
    // The owner may have been destroyed while the scope stood.
    if (disabled_ && IsWindow(owner_))
        EnableWindow(owner_, TRUE);
}

} // namespace plat

using namespace plat;

void plat_setUser(PlatUser user)
{
    driver().user = std::move(user);
    driver().log.clear();
}

bool plat_hasUser()
{
    return static_cast<bool>(driver().user);
}

void plat_setFailureHook(std::function<void(const std::string&)> hook)
{
    driver().failureHook = std::move(hook);
}

void plat_fail(const std::string& reason)
{
    // While another exception unwinds, a hook that throws could end the program, so a second
    // failure stays silent.
    if (std::uncaught_exceptions() > 0)
        return;
    if (driver().failureHook) {
        // Copied for the same reason as the user in user_wait: the hook may install another one
        // while it runs.
        auto hook = driver().failureHook;
        hook(reason);
        return;
    }
    std::fprintf(stderr, "kwbplat: %s\n", reason.c_str());
}

std::string plat_describeWait(const PlatWait& wait)
{
    switch (wait.kind) {
    case PlatWaitKind::MessageBox:
        return "message box \"" + wait.text + "\" (caption \"" + wait.caption + "\", style " + hex(wait.style) + ")";
    case PlatWaitKind::Dialog:
        // A template without a name is shown by its number, as in "dialog #12".
        return "dialog " + (wait.templateName.empty() ? "#" + std::to_string(wait.templateId) : wait.templateName) +
               " (caption \"" + wait.caption + "\")";
    case PlatWaitKind::PopupMenu: {
        std::string items;
        for (const std::string& t : menu_texts(wait.menu))
            items += (items.empty() ? "\"" : ", \"") + t + "\"";
        return "popup menu (" + items + ")";
    }
    case PlatWaitKind::MessageLoop:
        return "the message loop waits";
    case PlatWaitKind::FileDialog:
        return "file dialog " + plat_quote(wait.caption);
    case PlatWaitKind::FolderDialog:
        return "folder chooser " + plat_quote(wait.caption) + " at " + plat_quote(wait.initialDir);
    }
    return "a wait";
}

const std::vector<PlatLogEntry>& plat_userLog()
{
    return driver().log;
}

void plat_clearUserLog()
{
    driver().log.clear();
}

void plat_logUser(PlatLogKind kind, const std::string& text)
{
    // Entries are kept only while a scripted user is installed, and each plat_setUser starts the
    // log afresh.
    if (driver().user)
        driver().log.push_back(PlatLogEntry{kind, text});
}
