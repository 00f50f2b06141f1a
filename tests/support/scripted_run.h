// What a call writes to the transcript of a scripted run: the call runs in
// a death test's child, inside a run with an empty script (or the steps
// given), and the child's
// transcript is read back (its last line "exit 0"). For death-test fixtures
// (support/death_root.h), whose shared root both processes see.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "plat/driver.h"
#include "support/platform_root.h"

namespace kwbtest {

inline std::string scriptedRunTranscript(const std::string& sharedRoot, const std::function<void()>& act,
                                         const std::string& steps = "# nothing to answer\n")
{
    const std::string script = sharedRoot + "/script.kwbui";
    const std::string transcript = sharedRoot + "/transcript.txt";
    std::ofstream(script) << steps;
    EXPECT_EXIT(
        {
            if (!plat_startScriptedRun(script.c_str(), transcript.c_str()))
                std::exit(9);
            act();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    return PlatformRoot::readFile(transcript);
}

} // namespace kwbtest
