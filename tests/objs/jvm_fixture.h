// The process's one Java virtual machine in tests. A machine, once created,
// lives until the process ends, so a test that watches it start needs a
// process of its own (ctest runs every test in one) and skips when the
// machine exists already.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objs/jvm.h"
#include "objs/kwbfile.h"
#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

#define SKIP_WHEN_THE_MACHINE_EXISTS()                                                                                 \
    do {                                                                                                               \
        if (jvm_getJvm())                                                                                              \
            GTEST_SKIP() << "the machine of this process exists already: run it alone";                                \
    } while (0)

namespace kwbtest {

// What the action wrote to standard error: the machine's trace and the
// boxes. The kind of internal failure it ran into goes to *fatal (0: none).
std::string stderrOf(const std::function<void()>& action, int* fatal = nullptr);

// What the action added to the in-memory trace, one text per line (each
// ended by "\n"), a numbered trace without its number and source; those in
// full go to *numbered. Standard error is captured to *stderrText.
std::string traceOf(const std::function<void()>& action, int* fatal = nullptr, std::string* stderrText = nullptr,
                    std::string* numbered = nullptr);

// Descriptors of the process open on files of the folder, deleted ones
// included. The machine's own threads open and close files of theirs at any
// time, so only these count.
size_t openDescriptorsIn(const std::string& folder);

// The folder of the base library, with a trailing separator.
inline std::string libraryFolder()
{
    return std::string(KWB_LIBDIR) + "/";
}

// Started library (the compression setting read afresh), internal failures
// as exceptions.
class JvmTest : public ObjsStartedTest {
protected:
    void SetUp() override;

private:
    ThrowingFatalEnd fatalEnd_;
};

} // namespace kwbtest
