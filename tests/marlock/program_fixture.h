// Runs the whole program in the test's process: WinMain on a command line,
// under a scripted user, with the host-call seam on a fake host whose calls
// join the stand-ins' call log, and the start-up's steps noted there too.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/rhcalls.h"
#include "marlock.h"
#include "objs/calllog.h"
#include "support/death_root.h"
#include "support/fake_host.h"
#include "support/scripted_user.h"

namespace marlocktest {

class ProgramTest : public kwbtest::DeathTestRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // WinMain's result.
    int run(const std::string& commandLine = "");
    // What a new process of the program starts without, for a test that runs
    // it again.
    void startAsNewProcess();
    // The splash, closed by its timer, and the logon dialog answered with
    // Standalone: the start of every run without logon values.
    void startStandalone();
    // Closing the main window, answered Yes.
    void closeAndConfirm();
    // A setting of the program's section in the settings file.
    void setSetting(const char* key, const char* value);
    void setTraceSetting(const char* key, const char* value);
    static std::vector<std::string> log() { return calllog_entries(); }
    // The log's lines from `first` on, up to and without `end` ("": all).
    static std::vector<std::string> logBetween(const std::string& first, const std::string& end = "");
    static MarlockState& state() { return marlock_state(); }
    // The screen as a picture NAME.png in KWB_SCREEN_PNG_DIR, when that is
    // set, with a line "NAME<tab>TEMPLATE<tab>CAPTION<tab>TEST" of the dialog
    // it shows in that folder's "pictures" for the gallery's page.
    static void picture(const char* name);
    // The main window's Edit > Undo item as it reads now.
    static std::string undoText();
    // The first client point of the display window (from the top left) at
    // which the diagram shows the object; none when it shows it nowhere.
    static std::optional<POINT> diagramPoint(const void* object);

    kwbtest::FakeHost host;
    kwbtest::ScriptedUser user;

private:
    RHHostCalls* previous_ = nullptr;
    // The process's current folder at the start: a file dialog makes the
    // folder it chose the current one, and that folder goes with the test.
    std::filesystem::path startFolder_;
    std::string line_;
};

// The position of `entry` in the log, or -1.
int indexIn(const std::vector<std::string>& log, const std::string& entry);

} // namespace marlocktest
