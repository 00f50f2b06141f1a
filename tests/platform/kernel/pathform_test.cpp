/*
 * Runs two path functions over tables of input and exact expected text. One folds dots and
 * repeated separators; the other puts a name onto a folder and folds the result. A failing row
 * prints its input and the loop goes on to the next.
 */
#include "plat/pathform.h"

#include <gtest/gtest.h>

namespace {

// Surplus ".." parts stop at a root, so C:\a\..\..\..\b gives C:\b, and a share keeps its server
// and share names. A relative path has no root to stop at and keeps them: a\..\..\b gives ..\b. In
// the mixed rows the first separator sets the style of the whole result.
TEST(PathForms, NormalisingResolvesDotsByNameAndKeepsTheRoot)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/tmp/run/root/Documents/..\\..\\reports", "/tmp/run/reports"},
        {"/tmp/run/reports\\..\\reports\\..\\reports", "/tmp/run/reports"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\a\\..\\..\\..\\b", "C:\\b"},
        {"C:\\..", "C:\\"},
        {"C:/a\\b", "C:/a/b"},
        {"C:a\\..\\..\\b", "C:..\\b"},
        {"\\\\server\\share\\a\\..\\..\\..\\b", "\\\\server\\share\\b"},
        {"\\\\server\\share\\..", "\\\\server\\share"},
        {"//server/share/a/", "//server/share/a/"},
        {"/..", "/"},
        {"/a//b///c/", "/a/b/c/"},
        {"\\a\\b\\..\\", "\\a\\"},
        {"a\\..\\..\\b", "..\\b"},
        {"a\\..", "."},
        {"plan.kwb", "plan.kwb"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat_normalisePath(c.in), c.out) << c.in;
}

// A name with its own drive or a leading separator replaces the folder. "C:" with "sub" gives
// C:sub, as an added separator would name a different place.
TEST(PathForms, JoiningTakesARelativeNameFromTheFolder)
{
    const struct {
        const char* folder;
        const char* name;
        const char* out;
    } cases[] = {
        {"C:\\reports", "..\\out", "C:\\out"},
        {"C:\\reports\\", "sub", "C:\\reports\\sub"},
        {"C:", "sub", "C:sub"},
        {"/w", "reports\\labels.csv", "/w/reports/labels.csv"},
        {"C:\\reports", "D:\\x\\..\\y", "D:\\y"},
        {"C:\\reports", "\\top", "\\top"},
        {"", "a\\.\\b", "a\\b"},
        {"C:\\reports\\..", "", "C:\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat_joinPath(c.folder, c.name), c.out) << c.folder << " + " << c.name;
}

} // namespace
