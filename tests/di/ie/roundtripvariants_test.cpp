// The 30 tables of the bundled sample and of the large installation built
// for them, imported into the configuration they came from under each set
// of table-file options a user may choose: nothing listed, nothing changed,
// and the next export writes the same bytes. The same with the export in
// one process and the import in another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "di/ieoptions.h"
#include "hi/chpidtype.h"
#include "objs/comp.h"
#include "objs/profile.h"
#include "roundtrip_fixture.h"
#include "sampleplant.h"
#include "support/large_install.h"
#include "support/second_process.h"

namespace {

using Files = std::map<std::string, std::string>;

enum class Model { Sample, Large };

struct Variant {
    const char* name;
    Model model;
    // The options of the run, set after the model is built.
    void (*options)();
    // The files imported with LF line ends alone, as an editor may leave
    // them; the export after the import still ends its lines with CR LF.
    bool lineFeeds = false;
};

void defaults() {}
void tabDelimiter()
{
    ASSERT_TRUE(ieSetDelimiter('\t'));
}
void slashConcatenator()
{
    ASSERT_TRUE(ieSetConcatenator('/'));
}
void csvNames()
{
    ieSetUseFileTypeCSV(TRUE);
}
// The large installation's keys under every other choice at once, read
// from files with LF line ends: one run
// of it costs what the sample's five do, under the sanitizers many times.
void tabSlashAndCsv()
{
    tabDelimiter();
    slashConcatenator();
    csvNames();
}
void compareMode()
{
    // Compare mode writes and reads ",", "." and ".txt" whatever is set.
    ASSERT_TRUE(ieSetDelimiter(';'));
    ieSetUseFileTypeCSV(TRUE);
    ieSetKWBComparing(TRUE);
}

// The child's export, as one text: each file's name, size and bytes.
constexpr const char* kChildExport = "KWB_TABLES_CHILD_EXPORT";

std::string packed(const Files& files)
{
    std::string text;
    for (const auto& [name, bytes] : files)
        text += name + '\n' + std::to_string(bytes.size()) + '\n' + bytes;
    return text;
}

Files unpacked(const std::string& text)
{
    Files files;
    for (size_t at = 0; at < text.size();) {
        const size_t name = text.find('\n', at);
        const size_t size = text.find('\n', name + 1);
        if (name == std::string::npos || size == std::string::npos)
            break;
        const size_t count = std::stoul(text.substr(name + 1, size - name - 1));
        files[text.substr(at, name - at)] = text.substr(size + 1, count);
        at = size + 1 + count;
    }
    return files;
}

class TablesRoundTrip : public kwbtest::RoundTripTest, public ::testing::WithParamInterface<Variant> {
protected:
    void TearDown() override
    {
        WritePrivateProfileString(getINISectionName(), "IEDELIMITER", nullptr, getProfileName());
        RoundTripTest::TearDown();
    }
    void build(Model model)
    {
        if (model == Model::Sample) {
            chpidTypeSet_createBuiltIn();
            kwbplant::buildSamplePlant();
        } else {
            kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
        }
    }
    static Files exportedQuietly()
    {
        const std::vector<std::string> shown = exportAll();
        EXPECT_EQ(shown.size(), 0u) << (shown.empty() ? "" : shown.front());
        return files();
    }
    // The files imported into the model: nothing listed, nothing changed,
    // and the export after it writes them again, byte for byte.
    void importedUnchanged(const Files& exported)
    {
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(importAll(), "");
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        const Files again = exportedQuietly();
        EXPECT_EQ(again.size(), exported.size());
        for (const auto& [name, bytes] : exported)
            EXPECT_TRUE(again.count(name) == 1 && again.at(name) == bytes) << name;
    }
};

TEST_P(TablesRoundTrip, TheTablesImportedIntoTheirConfigurationListNothingAndChangeNothing)
{
    build(GetParam().model);
    GetParam().options();
    const Files first = exportedQuietly();
    ASSERT_EQ(first.size(), static_cast<size_t>(IETABLE_COUNT));
    const std::string suffix = ieGetUseFileTypeCSV() && !ieGetKWBComparing() ? ".csv" : ".txt";
    EXPECT_EQ(first.begin()->first, "CABINET" + suffix);
    if (GetParam().lineFeeds)
        for (const auto& [name, bytes] : first) {
            std::string lines;
            for (char c : bytes)
                if (c != '\r')
                    lines += c;
            writeFile(outFile(name), lines);
        }
    importedUnchanged(first);
}

const Variant kVariants[] = {
    {"SampleDefaults", Model::Sample, defaults},
    {"SampleTabDelimiter", Model::Sample, tabDelimiter},
    {"SampleSlashConcatenator", Model::Sample, slashConcatenator},
    {"SampleCsvNames", Model::Sample, csvNames},
    {"SampleCompareMode", Model::Sample, compareMode},
    {"SampleLineFeeds", Model::Sample, defaults, true},
    // The large installation's defaults run in RoundTrip; compare mode
    // reads and writes those whatever is set.
    {"LargeTabSlashCsvAndLineFeeds", Model::Large, tabSlashAndCsv, true},
};

std::string variantName(const ::testing::TestParamInfo<Variant>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Options, TablesRoundTrip, ::testing::ValuesIn(kVariants), variantName);

// The export in a second process that builds the model afresh, the import
// of its files here: what the import takes back rides on no state of the
// process that exported.
class TablesInTwoProcesses : public TablesRoundTrip {};

TEST_P(TablesInTwoProcesses, TheFilesOfAnotherProcessImportedListNothingAndChangeNothing)
{
    build(GetParam().model);
    const Files here = exportedQuietly();
    std::string there;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    if (kwbtest::dumpOrRunAgain(kChildExport, filter.c_str(), packed(here), &there))
        return;
    const Files exported = unpacked(there);
    EXPECT_TRUE(exported == here) << "the two processes export alike";
    std::filesystem::remove_all(hostPath(kOut));
    std::filesystem::create_directories(hostPath(kOut));
    for (const auto& [name, bytes] : exported)
        writeFile(outFile(name), bytes);
    importedUnchanged(exported);
}

const Variant kProcesses[] = {
    {"Sample", Model::Sample, defaults},
    {"Large", Model::Large, defaults},
};

INSTANTIATE_TEST_SUITE_P(Models, TablesInTwoProcesses, ::testing::ValuesIn(kProcesses), variantName);

} // namespace
