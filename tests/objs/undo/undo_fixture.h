// Units of work under test: no unit in progress at the start, the boxes of
// the base library recorded (and answered from a script, OK by default),
// the automatic undo check off before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/undocheck.h"
#include "objsbox.h"
#include "state_fixture.h"

namespace kwbtest {

struct Box {
    std::string text;
    std::string caption;
    UINT style;
};

class UndoTest : public StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        dropUnits();
        boxes().clear();
        answers().clear();
        previousHook_ = objsbox_setHook(&recordBox);
    }

    void TearDown() override
    {
        dropUnits();
        setAutoUndoCheck(0);
        setAutoUndoDoubleCheck(0);
        undo_autoUndoCheck_reset();
        comp_freeNote();
        objsbox_setHook(previousHook_);
        // Putting the process-wide state back logs, as every change does.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        StateTest::TearDown();
    }

    static std::vector<Box>& boxes()
    {
        static std::vector<Box> shown;
        return shown;
    }
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const Box& b : boxes())
            texts.push_back(b.text);
        return texts;
    }
    // Buttons for the next boxes, in order; OK once they run out.
    static std::deque<int>& answers()
    {
        static std::deque<int> script;
        return script;
    }

    static UndoLog* startUnit() { return undo_startFunctionUOW("unit.cpp", 1); }
    // Ends the unit in progress for good: nothing can undo it.
    static void commit()
    {
        undo_freeMenu();
        undo_moveInProgressToMenu();
        undo_freeMenu();
        undo_chainSearchClear();
    }
    static int32_t backOut()
    {
        int32_t result = undo_redoInProgressPrivate();
        undo_chainSearchClear();
        return result;
    }

    template <typename T = tagHEADER> static T* make(OBJTYPEID type)
    {
        return reinterpret_cast<T*>(undo_saveNew(type));
    }
    static std::vector<uint8_t> bytesOf(const void* record, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(record);
        return {p, p + size};
    }

private:
    static int recordBox(HWND, LPCSTR text, LPCSTR caption, UINT style)
    {
        boxes().push_back({text, caption, style});
        if (answers().empty())
            return IDOK;
        int answer = answers().front();
        answers().pop_front();
        return answer;
    }

    ObjsBoxHook previousHook_ = nullptr;
};

} // namespace kwbtest
