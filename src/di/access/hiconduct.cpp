/*
 * Runs one host call with a status text and a wait cursor around it, then reports a failure to the
 * user if the caller wants that. The raw return code is handed back through code, while the result
 * only tells failure from success, so a warning counts as TRUE.
 */
#include "di/hiconduct.h"

#include <optional>

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/rhcalls.h"
#include "objs/msgcat.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kWaitCursor = 32514;

// The status text for the life of the call.
class StatusText {
public:
    explicit StatusText(int32_t id) : pushed_(id != 0)
    {
        if (pushed_)
            msgstack_pushMessage(RingString(id));
    }
    ~StatusText()
    {
        if (pushed_)
            msgstack_popMessage();
    }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

private:
    bool pushed_;
};

} // namespace

BOOL di_hiConduct(const std::function<int32_t()>& call, const HiConduct& how, int32_t* code)
{
    const StatusText status(how.statusText);
    int32_t rc = 0;
    {
        std::optional<ScopedCursor> wait;
        if (how.waitCursor)
            wait.emplace(kWaitCursor);
        rc = call();
    }
    // The inner block has ended by now, so the wait cursor is released before an error box can
    // appear.
    if (rh_failed(rc) && how.owner != HiErrorOwner::NotShown)
        diDisplayHIError(how.owner == HiErrorOwner::LastPopup ? di_boxOwner() : nullptr, static_cast<uint32_t>(rc));
    if (code != nullptr)
        *code = rc;
    return rh_failed(rc) ? FALSE : TRUE;
}
