#include "main/upkodlg.h"

namespace {
bool g_multiUser = false;
} // namespace

bool dlg_isMultiUserAccess()
{
    return g_multiUser;
}

bool dlg_setMultiUserAccessStandIn(bool multiUser)
{
    const bool previous = g_multiUser;
    g_multiUser = multiUser;
    return previous;
}
