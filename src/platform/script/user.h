// How the platform's waits reach the scripted user.
#pragma once

#include <string>

#include "plat/driver.h"

namespace plat {

// Asks the user about a wait. True when the user acted (`answer` holds a
// box's button or a popup's command); false when the wait must end as if
// there were no display: no user, nothing scripted (reported through
// plat_fail), or an exception on its way out of a modal loop.
bool user_wait(const PlatWait& wait, INT_PTR& answer);
// Whether the user acts from a message loop's wait: its actions then only
// post their messages, for that loop to take.
bool user_inLoopWait();
// Sets what CommDlgExtendedError answers (comdlg.cpp).
void comdlg_setExtendedError(DWORD code);
// A common dialog's wait, its owner's window disabled meanwhile: the user's
// answer, or IDCANCEL when nobody answered (echoed to standard error
// without a user) (comdlg.cpp).
INT_PTR comdlg_wait(const PlatWait& wait, HWND owner, const std::string& title);

// The owner of a modal box or dialog is disabled for as long as it runs and
// enabled again afterwards, also when a failure unwinds the modal loop.
class ModalScope {
public:
    explicit ModalScope(HWND owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    HWND owner_;
    bool disabled_;
};

} // namespace plat
