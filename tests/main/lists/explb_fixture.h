// A tree that the tests change at will, answered through the expandable list
// box's two callbacks: each object's children in order and its own text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <plat/controls.h>

#include "main/explb.h"
#include "main/mainlib.h"
#include "main_fixture.h"
#include "support/assert_hook.h"

namespace liststest {

struct ExplbTree {
    std::map<ExplbObject, std::vector<ExplbObject>> children; // 0: the top level
    std::map<ExplbObject, std::string> names;
    HCURSOR cursor = nullptr; // as the last question found it
};

// The callbacks receive no pointer to the fixture, so they find the tree here. It is set only
// between SetUp and TearDown, and the callbacks must not run outside that span.
inline ExplbTree* gExplbTree = nullptr;

// Appends the object's children to the caller's list in the order they were added and returns how
// many there were. An object without an entry gives 0 and leaves the list untouched.
inline int32_t explbTreeChildren(ExplbObject object, int32_t /*level*/, OCL* list)
{
    gExplbTree->cursor = GetCursor();
    const auto found = gExplbTree->children.find(object);
    if (found == gExplbTree->children.end())
        return 0;
    for (ExplbObject child : found->second)
        *list = ocl_add(*list, child);
    return static_cast<int32_t>(found->second.size());
}

// Copies at most size - 1 characters and ends them with a null. An object without a name shows as
// "?".
inline void explbTreeText(ExplbObject object, int32_t /*level*/, LPSTR buffer, int32_t size)
{
    const auto found = gExplbTree->names.find(object);
    lstrcpyn(buffer, found == gExplbTree->names.end() ? "?" : found->second.c_str(), size);
}

class ExplbTest : public maintest::MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        gExplbTree = &tree;
    }
    void TearDown() override
    {
        // The lists are freed while gExplbTree is still set and before the base class tears down.
        // A test may have destroyed its window already, hence the IsWindow check.
        for (HWND list : registered_)
            if (IsWindow(list))
                freeQuietly(list);
        // The capacity is process-wide: back at its default for the next test.
        explb_setMaxItems(EXPLB_DEFAULT_CAPACITY);
        gExplbTree = nullptr;
        MainLibTest::TearDown();
    }

    // A list box 10 rows high of the platform font's rows.
    HWND makeList(DWORD extraStyle = 0, int rowsHigh = 10)
    {
        // The child ids count up from 100 with each list made, so several lists in one window stay
        // distinct.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_HASSTRINGS |
                            LBS_NOINTEGRALHEIGHT | extraStyle;
        HWND list = CreateWindowEx(0, "listbox", "", style, 0, 0, 300, rowsHigh * PLAT_FONT_CY, window(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + registered_.size())),
                                   main_getModule(), nullptr);
        registered_.push_back(list);
        return list;
    }
    HWND registeredList(DWORD extraStyle = 0, int rowsHigh = 10)
    {
        HWND list = makeList(extraStyle, rowsHigh);
        explb_init(list, 1, explbTreeChildren, explbTreeText);
        return list;
    }
    // registered_ also holds lists from makeList that may never have been through explb_init.
    // ThrowingFatalEnd turns a fatal end in explb_free into an exception, which is dropped here so
    // that the cleanup goes on to the next list.
    static void freeQuietly(HWND list)
    {
        kwbtest::ThrowingFatalEnd throwing;
        try {
            explb_free(list);
        } catch (...) {
        }
    }
    // The order of the calls is the order of the children, and parent 0 adds to the top level. An
    // object added under two parents keeps the last name given.
    void node(ExplbObject parent, ExplbObject object, const std::string& name)
    {
        tree.children[parent].push_back(object);
        tree.names[object] = name;
    }
    static std::vector<std::string> texts(HWND list)
    {
        std::vector<std::string> rows;
        const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            char text[256] = {};
            SendMessage(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }
    // The row must exist: for a bad index LB_GETITEMDATA returns LB_ERR, which would come out as a
    // pointer that is not null.
    static const ExplbItem* slotOf(HWND list, int row)
    {
        return reinterpret_cast<const ExplbItem*>(SendMessage(list, LB_GETITEMDATA, row, 0));
    }

    ExplbTree tree;
    std::vector<HWND> registered_;
};

} // namespace liststest
