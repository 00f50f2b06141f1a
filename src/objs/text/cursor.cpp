#include "objs/utilwin.h"

#include "stack.h"

namespace {

// Created on first use and kept for the life of the process.
Stack<HCURSOR>& cursorStack()
{
    static Stack<HCURSOR>* stack = new Stack<HCURSOR>(CURSOR_STACK_CAPACITY);
    return *stack;
}

} // namespace

void pushCurrentCursor()
{
    cursorStack().push(GetCursor());
}

void pushAndReplaceCursor(int32_t cursorId)
{
    // Pushed first, so that an overflow leaves the cursor as it was.
    cursorStack().push(GetCursor());
    SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(cursorId)));
}

HCURSOR popCursor()
{
    return SetCursor(cursorStack().pop());
}
