// Characters of the code page typed at the desktop: "Raum Süd-3 €" typed
// into a cabinet's User Data is stored in Windows-1252, saved with the
// configuration, read back by the next run and drawn as typed; a character
// the code page lacks is left out with a beep.
#include "program_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

#include <plat/display.h>
#include <plat/driver.h>
#include <plat/wm.h>

#include "graf/select.h"
#include "main/cmdids.h"
#include "main/userflds.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/records_dir.h"

namespace {

constexpr int kField = USERFLDS_IDC_DATA_EDIT + 5;
// "ü" is 0xFC and "€" 0x80 in the code page.
const std::string kStored = "Raum S\xFC"
                            "d-3 \x80";

class CodePage : public marlocktest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        path_ = tempDir() + "/plan.kwb";
        writeFile(path_, readFile(KWB_SAMPLE_FILE));
    }

    // The next run, as a new process would start it.
    void runAgain(const std::function<void(kwbtest::Dialog&)>& inUserData)
    {
        state() = MarlockState{};
        for (const char* name : {"MARLOCK:MAIN", "MARLOCK:OBJBAR", "MARLOCK:DISPLAY"})
            UnregisterClass(name, plat_moduleHandle(nullptr));
        startStandalone();
        // User Data of the sample's first cabinet, the command its context
        // menu gives.
        user.whenIdle([] {
            const std::vector<tagHEADER*> cabinets = op_recordsOf(TYPE_CABINET);
            ASSERT_FALSE(cabinets.empty());
            sel_clearSelections();
            sel_selectObj(cabinets.front());
            PostMessage(state().mainWindow, WM_COMMAND, IDM_POPUP_CAB_INFO, 0);
        });
        user.answerDialog(USERFLDS_DATA_DIALOG, inUserData);
        closeAndConfirm();
        EXPECT_EQ(run(path_), 0);
        EXPECT_EQ(user.pending(), 0u);
    }

    static bool drawnAsStored(HWND field)
    {
        InvalidateRect(field, nullptr, TRUE);
        UpdateWindow(field);
        const std::vector<PlatDrawRecord> records = plat_paintRecords(field);
        return std::any_of(records.begin(), records.end(),
                           [](const PlatDrawRecord& r) { return r.op == PLAT_DRAW_TEXT && r.text == kStored; });
    }

    static size_t beeps()
    {
        return static_cast<size_t>(std::count_if(plat_userLog().begin(), plat_userLog().end(),
                                                 [](const PlatLogEntry& e) { return e.kind == PlatLogKind::Beep; }));
    }

    std::string path_;
};

TEST_F(CodePage, TypedCharactersAreStoredSavedReadBackAndDrawnAsTyped)
{
    runAgain([](kwbtest::Dialog& d) {
        HWND field = GetDlgItem(d.hwnd(), kField);
        SetFocus(field);
        const size_t before = beeps();
        // "Ω" stands between the blank and the euro sign: the code page lacks it.
        plat_displayText("Raum S\xC3\xBC"
                         "d-3 \xCE\xA9\xE2\x82\xAC");
        plat_userPump();
        EXPECT_EQ(d.text(kField), kStored);
        EXPECT_EQ(beeps(), before + 1) << "the character the code page lacks is refused with a beep";
        EXPECT_TRUE(drawnAsStored(field)) << "the field draws the bytes, each its own glyph";
        d.ok();
    });
    EXPECT_NE(readFile(path_).find(kStored), std::string::npos) << "the exit saved the text";
    runAgain([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(kField), kStored) << "read back as typed";
        EXPECT_TRUE(drawnAsStored(GetDlgItem(d.hwnd(), kField)));
        d.cancel();
    });
}

} // namespace
