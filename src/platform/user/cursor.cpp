// Cursors: the system cursors and the current cursor.
#include <string>

#include "display_backend.h"
#include "plat/driver.h"
#include "plat/wm.h"

namespace {

// Gives out system cursors as addresses into a fixed array, so a handle stays valid and the same
// id yields the same handle. The current cursor is one shared value, and setting it logs and
// informs the display only on a change.
struct SystemCursor {
    WORD id;
    HICON__ object;
};

SystemCursor cursors[] = {
    {32512, {}}, {32513, {}}, {32514, {}}, {32515, {}}, {32516, {}}, {32642, {}}, {32643, {}},
    {32644, {}}, {32645, {}}, {32646, {}}, {32648, {}}, {32649, {}}, {32650, {}}, {32651, {}},
};

struct CursorState {
    HCURSOR current = nullptr;
    int shown = 0;
};

CursorState& state()
{
    static CursorState s;
    return s;
}

// The system cursor's number, 0 for any other.
WORD cursorId(HCURSOR cursor)
{
    // Compares addresses without following the handle, so an application's cursor is simply not
    // found.
    for (SystemCursor& c : cursors)
        if (&c.object == cursor)
            return c.id;
    return 0;
}

std::string cursorName(HCURSOR cursor)
{
    if (WORD id = cursorId(cursor))
        return std::to_string(id);
    return cursor ? "application cursor" : "none";
}

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!instance && IS_INTRESOURCE(name)) {
        auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (SystemCursor& c : cursors)
            if (c.id == id)
                return &c.object;
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = state().current;
    if (cursor != old) {
        state().current = cursor;
        plat_logUser(PlatLogKind::Cursor, "cursor " + cursorName(cursor));
        // Null and an application's cursor both reach the display as 0.
        plat::display_setCursor(cursorId(cursor));
    }
    return old;
}

HCURSOR GetCursor()
{
    return state().current;
}

int ShowCursor(BOOL show)
{
    // Returns the new count: from 0, hiding gives -1 and showing again 0.
    return state().shown += show ? 1 : -1;
}
