// The in-house test menu, host-stream capture and replay, profiler notes.
#include "objs/thorntree.h"

#include <gtest/gtest.h>

#include "support/objs_start.h"

#include <functional>
#include <string>
#include <vector>

#include "collections_fixture.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/undocheck.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

struct StreamItems {
    bool capture, endCapture, open, close;
    bool allowed, toDisk;

    bool operator==(const StreamItems&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StreamItems& s)
{
    return out << s.capture << s.endCapture << s.open << s.close << " allowed " << s.allowed << " disk " << s.toDisk;
}

class InHouseMenu : public kwbtest::CollectionsTest {
protected:
    void SetUp() override
    {
        CollectionsTest::SetUp();
        window_ = kwbtest::makeTestWindow("Lattimer");
        ASSERT_EQ(kwbtest::startObjs(window_), 1);
        setInHouse(1);
        HMENU bar = CreateMenu();
        for (int i = 0; i < 9; ++i)
            AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Menu");
        SetMenu(window_, bar);
        dialogs().clear();
    }

    void TearDown() override
    {
        if (objs_getThorntreeMenu() != nullptr)
            objs_thorntree_menu(window_);
        DestroyWindow(window_);
        setMultiCus(1);
        setAutoCheck(0);
        setAutoUndoCheck(0);
        setAutoUndoDoubleCheck(0);
        CollectionsTest::TearDown();
    }

    struct Dialog {
        PlatWait request;
        std::string initialDir;
        HCURSOR cursor;
    };
    static std::vector<Dialog>& dialogs()
    {
        static std::vector<Dialog> shown;
        return shown;
    }

    UINT state(UINT id) const { return GetMenuState(objs_getThorntreeMenu(), id, MF_BYCOMMAND); }
    bool enabled(UINT id) const { return (state(id) & MF_GRAYED) == 0; }
    bool checked(UINT id) const { return (state(id) & MF_CHECKED) != 0; }

    StreamItems streamItems() const
    {
        return {enabled(IDM_THRN_CAPTURE),
                enabled(IDM_THRN_END_CAPTURE),
                enabled(IDM_THRN_OPEN),
                enabled(IDM_THRN_CLOSE),
                objs_thorntree_getHOMStreamsAllowed() != 0,
                objs_thorntree_getHOMStreamRedirectedToDisk() != 0};
    }

    // The dialog a capture or open command shows chooses `chosen`, or is
    // cancelled when it is empty.
    int32_t command(UINT id, const std::string& chosen = "")
    {
        if (id == IDM_THRN_CAPTURE || id == IDM_THRN_OPEN)
            user_.answerFileDialog(
                chosen.empty() ? kwbtest::FileAnswer::cancel() : kwbtest::FileAnswer::path(chosen),
                [](const PlatWait& w) {
                    dialogs().push_back({w, w.initialDir.empty() ? "(current)" : w.initialDir, GetCursor()});
                });
        return objs_thorntree_menuCommand(window_, id);
    }

    std::string streamPath() const { return root() + "/capture.IOS"; }

    HWND window_ = nullptr;

private:
    kwbtest::ScriptedUser user_;
};

// The host call layer as far as streams go: a capture writes each reply as
// a record, a replay answers from the file until it runs out.
std::string hostCall(const std::string& request, std::vector<std::string>& hostSaw)
{
    if (objs_thorntree_getHOMStreamsAllowed() && !objs_thorntree_getHOMStreamRedirectedToDisk()) {
        char reply[64];
        int32_t length = objs_thorntree_readRecord(reply, sizeof reply);
        if (length >= 0)
            return std::string(reply, static_cast<size_t>(length));
    }
    hostSaw.push_back(request);
    std::string reply = "reply to " + request;
    if (objs_thorntree_getHOMStreamsAllowed()) {
        EXPECT_TRUE(objs_thorntree_writeRecord(reply.data(), static_cast<uint32_t>(reply.size())));
    }
    return reply;
}

TEST_F(InHouseMenu, ItemsAsBuilt)
{
    struct Case {
        int32_t debug, multiCus, autoValidate, undoCheck, doubleCheck, autoCheck;
    };
    for (const Case& c : {Case{0, 1, 1, 1, 1, 1}, Case{1, 0, 0, 0, 0, 0}, Case{1, 1, 1, 1, 1, 0}}) {
        setDebug(c.debug);
        setMultiCus(c.multiCus);
        setAutoValidate(c.autoValidate);
        setAutoUndoCheck(c.undoCheck);
        setAutoUndoDoubleCheck(c.doubleCheck);
        setAutoCheck(c.autoCheck);
        objs_thorntree_menu(window_);
        HMENU bar = GetMenu(window_);
        ASSERT_EQ(GetMenuItemCount(bar), 10);
        EXPECT_EQ(GetSubMenu(bar, 9), objs_getThorntreeMenu());
        char title[32];
        GetMenuString(bar, 9, title, sizeof title, MF_BYPOSITION);
        EXPECT_STREQ(title, "&Inhouse");
        EXPECT_EQ(GetMenuItemCount(objs_getThorntreeMenu()), 19);

        EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
        for (UINT id : {IDM_THRN_AUTO_VALIDATE, IDM_THRN_UNDO_DOUBLE_CHECKING, IDM_THRN_UNDO_CHECKING})
            EXPECT_EQ(enabled(id), c.debug != 0) << id;
        EXPECT_EQ(checked(IDM_THRN_AUTO_VALIDATE), c.autoValidate != 0);
        EXPECT_EQ(checked(IDM_THRN_UNDO_DOUBLE_CHECKING), c.doubleCheck != 0);
        EXPECT_EQ(checked(IDM_THRN_UNDO_CHECKING), c.undoCheck != 0);
        EXPECT_EQ(checked(IDM_THRN_DEBUGGING), c.debug != 0);
        EXPECT_EQ(checked(IDM_THRN_AUTO_LOG_CHECKING), c.autoCheck != 0);
        EXPECT_FALSE(enabled(IDM_THRN_AUTO_LOG_CHECKING));
        EXPECT_FALSE(enabled(IDM_THRN_LOG_CHECKING));
        EXPECT_EQ(checked(IDM_THRN_MULTI_CUS), c.multiCus != 0);
        EXPECT_EQ(enabled(IDM_THRN_CREATE_SUBSYSTEM), c.multiCus != 0);
        for (UINT id : {IDM_THRN_VALIDATE, IDM_THRN_TAKE_NOTE, IDM_THRN_CHECK_NOTE, IDM_THRN_USER_TEST})
            EXPECT_TRUE(enabled(id)) << id;
        char text[64];
        GetMenuString(objs_getThorntreeMenu(), IDM_THRN_UNDO_DOUBLE_CHECKING, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Undo Double Chec&king\tCtrl+Shift+7");

        // The second toggle takes it off the bar again.
        objs_thorntree_menu(window_);
        EXPECT_EQ(objs_getThorntreeMenu(), nullptr);
        EXPECT_EQ(GetMenuItemCount(bar), 9);
    }
}

TEST_F(InHouseMenu, StreamStatesAcrossCaptureEndOpenAndClose)
{
    objs_thorntree_menu(window_);
    EXPECT_EQ(command(IDM_THRN_CAPTURE, streamPath()), 1);
    EXPECT_EQ(streamItems(), (StreamItems{false, true, false, false, true, true}));
    EXPECT_EQ(command(IDM_THRN_END_CAPTURE), 1);
    EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
    EXPECT_EQ(command(IDM_THRN_OPEN, streamPath()), 1);
    EXPECT_EQ(streamItems(), (StreamItems{false, false, false, true, true, false}));
    EXPECT_EQ(command(IDM_THRN_CLOSE), 1);
    EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
    EXPECT_EQ(command(IDM_THRN_VALIDATE), 0);
    EXPECT_EQ(command(IDM_THRN_TAKE_NOTE), 0);

    ASSERT_EQ(dialogs().size(), 2u);
    const PlatWait& save = dialogs()[0].request;
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.caption, "INHOUSE: Capture HOM Stream As");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(save.filters, (Pairs{{"HOM Stream (*.IOS)", "*.IOS"}, {"All files (*.*)", "*.*"}}));
    EXPECT_EQ(save.defaultExt, "IOS");
    const DWORD saveFlags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN | OFN_HIDEREADONLY;
    EXPECT_EQ(save.flags & saveFlags, saveFlags);
    const PlatWait& open = dialogs()[1].request;
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.caption, "INHOUSE: Open HOM Stream");
    EXPECT_EQ(open.flags & (OFN_PATHMUSTEXIST | OFN_HIDEREADONLY),
              static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(open.flags & OFN_OVERWRITEPROMPT, 0u);
}

TEST_F(InHouseMenu, ACancelledDialogChangesNothingAndTheCursorComesBack)
{
    objs_thorntree_menu(window_);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    for (UINT id : {IDM_THRN_CAPTURE, IDM_THRN_OPEN})
        command(id);
    EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
    EXPECT_EQ(GetCursor(), arrow);
    command(IDM_THRN_CAPTURE, streamPath());
    EXPECT_EQ(GetCursor(), arrow);
    ASSERT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(dialogs()[0].cursor, LoadCursor(nullptr, IDC_WAIT));
}

TEST_F(InHouseMenu, ACapturedStreamIsReplayedThenTheHostAnswers)
{
    objs_thorntree_menu(window_);
    std::vector<std::string> hostSaw;
    EXPECT_EQ(hostCall("before", hostSaw), "reply to before");

    command(IDM_THRN_CAPTURE, streamPath());
    EXPECT_EQ(hostCall("one", hostSaw), "reply to one");
    EXPECT_EQ(hostCall("two", hostSaw), "reply to two");
    command(IDM_THRN_END_CAPTURE);
    EXPECT_EQ(rootFile("capture.IOS"), std::string("\x0C\0\0\0reply to one\x0C\0\0\0reply to two", 32));
    char folder[300];
    GetPrivateProfileString(getINISectionName(), "THRN_STREAMDIR", "", folder, sizeof folder, getProfileName());
    EXPECT_EQ(std::string(folder), root() + "/");

    hostSaw.clear();
    command(IDM_THRN_OPEN, streamPath());
    EXPECT_EQ(dialogs().back().initialDir, root() + "/");
    EXPECT_EQ(hostCall("first", hostSaw), "reply to one");
    EXPECT_EQ(hostCall("second", hostSaw), "reply to two");
    EXPECT_TRUE(hostSaw.empty());
    EXPECT_EQ(hostCall("third", hostSaw), "reply to third");
    EXPECT_EQ(hostSaw, std::vector<std::string>{"third"});
    EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
}

TEST_F(InHouseMenu, ARecordLongerThanTheBufferEndsTheReplay)
{
    writeFile(streamPath(), std::string("\x03\0\0\0abc\xFF\xFF\xFF\x7F", 11));
    objs_thorntree_menu(window_);
    command(IDM_THRN_OPEN, streamPath());
    char buffer[16];
    EXPECT_EQ(objs_thorntree_readRecord(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(objs_thorntree_readRecord(buffer, sizeof buffer), -1);
    EXPECT_EQ(streamItems(), (StreamItems{true, false, true, false, false, false}));
}

TEST_F(InHouseMenu, TheFolderSettingIsTheFirstDialogsFolder)
{
    WritePrivateProfileString(getINISectionName(), "THRN_STREAMDIR", "?", getProfileName());
    objs_thorntree_menu(window_);
    command(IDM_THRN_OPEN);
    EXPECT_EQ(dialogs().back().initialDir, "(current)");
}

TEST_F(InHouseMenu, OutsideInHouseModeOnlyTheTwoQuestionsAnswer)
{
    objs_thorntree_menu(window_);
    command(IDM_THRN_CAPTURE, streamPath());
    setInHouse(0);
    EXPECT_FALSE(objs_thorntree_getHOMStreamsAllowed());
    EXPECT_INTERNAL_FAILURE(objs_thorntree_menu(window_));
    EXPECT_INTERNAL_FAILURE(objs_thorntree_menuCommand(window_, IDM_THRN_CLOSE));
    EXPECT_INTERNAL_FAILURE(objs_thorntree_getWriteBuffer());
    EXPECT_INTERNAL_FAILURE(objs_thorntree_close());
    profiler_pushMessage("");
    EXPECT_EQ(GetFileAttributes("Profiler.txt"), INVALID_FILE_ATTRIBUTES);
    setInHouse(1);
}

TEST_F(InHouseMenu, ProfilerNotesCountSecondsFromTheEmptyOne)
{
    plat_useVirtualClock(5000);
    profiler_pushMessage("");
    plat_advanceClock(3000);
    profiler_pushMessage("x");
    plat_useRealClock();
    EXPECT_EQ(rootFile("Profiler.txt"), "00: \r\n03: x\r\n");
}

} // namespace
