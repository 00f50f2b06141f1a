// The shell's "open": only an "http://" URL, as one argument, is taken; it
// is recorded in the transcript of a scripted run.
#include "plat/shell.h"

#include <gtest/gtest.h>

#include <string>

#include "plat/wm.h"
#include "support/death_root.h"
#include "support/scripted_run.h"

namespace {

INT_PTR opened(LPCSTR verb, LPCSTR file, LPCSTR parameters = nullptr)
{
    // ShellExecute returns a number dressed as a handle: above 32 means success, anything else is
    // an error code. The cast makes it comparable.
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, verb, file, parameters, nullptr, SW_SHOWNORMAL));
}

TEST(ShellExecute, OpensAnHttpUrlAndNothingElse)
{
    EXPECT_GT(opened("open", "http://srv:8803/dxr/root.xml"), 32);
    // An empty parameter string counts as no parameters, while a real one is refused below.
    EXPECT_GT(opened("open", "http://srv/", ""), 32);

    // All rows get the same error code: a wrong or missing verb, another scheme, a scheme with
    // nothing after it, a blank or line feed inside the URL, an extra argument and a missing file.
    const struct {
        const char* verb;
        const char* file;
        const char* parameters;
    } refused[] = {
        {"edit", "http://srv/", nullptr},
        {nullptr, "http://srv/", nullptr},
        {"open", "https://srv/", nullptr},
        {"open", "file:///etc/passwd", nullptr},
        {"open", "/bin/sh", nullptr},
        {"open", "http://", nullptr},
        {"open", "http://srv/a b", nullptr},
        {"open", "http://srv/a\nb", nullptr},
        {"open", "http://srv/", "--new-window"},
        {"open", nullptr, nullptr},
    };
    for (const auto& r : refused)
        EXPECT_EQ(opened(r.verb, r.file, r.parameters), ERROR_FILE_NOT_FOUND) << (r.file ? r.file : "(null)");
}

class ShellTranscript : public kwbtest::DeathTestRootTest {};

TEST_F(ShellTranscript, ScriptedRunRecordsTheUrl)
{
    // The lambda drops the call's result, so the transcript is the only evidence. "%26" and the
    // commas must appear in it exactly as passed, neither decoded nor escaped again.
    EXPECT_EQ(kwbtest::scriptedRunTranscript(
                  shared(), [] { opened("open", "http://srv:8803/dxr/listmetrics.xml?resource=A,B%26C,VOLUME"); }),
              "shell open \"http://srv:8803/dxr/listmetrics.xml?resource=A,B%26C,VOLUME\"\nexit 0\n");
}

} // namespace
