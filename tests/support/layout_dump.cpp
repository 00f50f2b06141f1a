/*
 * Splits the golden text and the current dump into lines and compares them by position, collecting
 * each mismatch into one failure message.
 */
#include "support/layout_dump.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "graf/laydump.h"

namespace kwbtest {

namespace {

// A final newline adds no line and an empty text gives none, so texts that differ just in their
// last newline compare equal.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

::testing::AssertionResult layoutDumpEquals(const std::string& golden)
{
    const std::vector<std::string> expected = lines(golden);
    const std::vector<std::string> actual = lines(laydump_text());
    std::ostringstream diff;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* a = i < actual.size() ? &actual[i] : nullptr;
        if (e && a && *e == *a)
            continue;
        diff << "line " << i + 1 << ":\n  expected: " << (e ? *e : "(none)") << "\n  actual:   " << (a ? *a : "(none)")
             << '\n';
    }
    if (diff.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the layout dump differs from the golden text\n" << diff.str();
}

} // namespace kwbtest
