// The tables of the large installation built for them, imported into the
// configuration they were exported from: valid data describing what is
// already there, so the import lists nothing and changes nothing, also when
// its record stores spill, and the next export writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "di/impconn.h"
#include "objs/comp.h"
#include "objs/profile.h"
#include "roundtrip_fixture.h"
#include "support/large_install.h"

namespace {

class RoundTrip : public kwbtest::RoundTripTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RoundTrip, TheLargeInstallationsTablesImportedIntoItListNothingAndChangeNothing)
{
    const kwbtest::LargeInstallationOptions options = kwbtest::everyTableOptions();
    const kwbtest::LargeInstallation built = kwbtest::buildLargeInstallation(host, GetParam(), options);
    const std::vector<std::string> shown = exportAll();
    EXPECT_EQ(shown.size(), 0u) << (shown.empty() ? "" : shown.front());
    const std::map<std::string, std::string> first = files();
    // A line for each remote-copy link, after the field names.
    const std::string& twillink = first.at("TWILLINK.txt");
    EXPECT_EQ(std::count(twillink.begin(), twillink.end(), '\n'),
              static_cast<std::ptrdiff_t>(built.remoteCopyLinks.size()) + 1);
    dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(importAll(), "");
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(impconn_getTwilLinksCreated(), 0);
    EXPECT_EQ(impconn_getTwilLinksUpdated(), 0);
    exportAll();
    EXPECT_TRUE(files() == first);
    // Read again with the record stores' smallest budget, where every table
    // of more than a page goes through its spill file: the same records.
    util_setPrivateProfileInt("IEMEMORYMB", 0);
    note = comp_noteStore();
    EXPECT_EQ(importAll(), "");
    util_setPrivateProfileString("IEMEMORYMB", nullptr);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

INSTANTIATE_TEST_SUITE_P(Factors, RoundTrip, ::testing::Values(1));

} // namespace
