// The tables of the large installation imported into a new configuration
// whose host objects alone came from the UPKO, as the import completes a
// configuration just made from it: the import refuses no record, builds the
// source's plant again, and the next export writes the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <plat/shell.h>

#include "di/impconn.h"
#include "hi/hiimpupd.h"
#include "objs/op.h"
#include "objs/savehdr.h"
#include "roundtrip_fixture.h"
#include "support/large_install.h"

namespace {

class EmptyImport : public kwbtest::RoundTripTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // The physical records of the plant, by type. Not the serial links'
    // member lists, which the generator makes only for the directors'
    // chains and the connect engine for every serial chain, nor the
    // physical channel subsystems, which the resynchronisation of the
    // additions binds after the import.
    static std::map<OBJTYPEID, size_t> plant()
    {
        static constexpr std::array kTypes = {
            TYPE_MACHINE,   TYPE_VIEW,       TYPE_PATH,      TYPE_DIR,   TYPE_DIRSOC, TYPE_DIRPORT,  TYPE_DIRLINK,
            TYPE_SUBSYSTEM, TYPE_CONTROLLER, TYPE_SEGMENT,   TYPE_CA,    TYPE_CUINT,  TYPE_CTRLUNIT, TYPE_DA,
            TYPE_DEVINT,    TYPE_HOS,        TYPE_HOSINT,    TYPE_UNIT,  TYPE_DEVICE, TYPE_SWITCH,   TYPE_PORT,
            TYPE_CABINET,   TYPE_PANEL,      TYPE_CONNECTOR, TYPE_CABLE, TYPE_CUINTCU};
        std::map<OBJTYPEID, size_t> counts;
        for (OBJTYPEID type : kTypes)
            counts[type] = op_recordsOf(type).size();
        return counts;
    }
    // The names in the system's temporary folder, where the record stores
    // spill.
    static std::set<std::string> temporaryFiles()
    {
        char folder[MAX_PATH];
        std::set<std::string> names;
        if (GetTempPath(sizeof folder, folder) == 0)
            return names;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(folder)))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The first line where the two texts differ, from each.
    static std::string firstDifference(const std::string& a, const std::string& b)
    {
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const size_t before = at == 0 ? std::string::npos : a.rfind('\n', at - 1);
        const size_t start = before == std::string::npos ? 0 : before + 1;
        auto line = [&](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
        return "\n  was: " + line(a) + "\n  now: " + line(b);
    }
};

TEST_P(EmptyImport, TheLargeInstallationsTablesBuildItsPlantAgainFromTheHostObjectsAlone)
{
    const kwbtest::LargeInstallationOptions options = kwbtest::everyTableOptions();
    kwbtest::buildLargeInstallation(host, GetParam(), options);
    const std::vector<std::string> shown = exportAll();
    ASSERT_EQ(shown.size(), 0u) << shown.front();
    const std::map<std::string, std::string> first = files();
    const std::map<OBJTYPEID, size_t> source = plant();

    kwbtest::restartLargeInstallationPools(true);
    // A new configuration, with the save header of one; the host change
    // that marks its objects new is dropped with it, as its resynchronisation
    // would close it.
    struct NewConfiguration {
        NewConfiguration() { savehdr_initNew(); }
        ~NewConfiguration()
        {
            hiImpUpdate_drop();
            savehdr_term();
        }
    } configuration;
    kwbtest::HostModel fresh;
    kwbtest::buildLargeInstallationHost(fresh, GetParam(), options);
    EXPECT_EQ(op_recordsOf(TYPE_MACHINE).size(), 0u);
    EXPECT_EQ(op_recordsOf(TYPE_CONTROLLER).size(), 0u);
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    bool canContinue = false;
    const std::set<std::string> temporary = temporaryFiles();
    EXPECT_EQ(importAll(true, &canContinue, true), "");
    EXPECT_TRUE(canContinue);
    EXPECT_EQ(temporaryFiles(), temporary);
    undo_moveInProgressToMenu();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    EXPECT_EQ(plant(), source);
    EXPECT_EQ(static_cast<size_t>(impconn_getTwilLinksCreated()), source.at(TYPE_CUINTCU));

    EXPECT_EQ(exportAll(), std::vector<std::string>{});
    const std::map<std::string, std::string> second = files();
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(second.at(name) == bytes) << name << firstDifference(bytes, second.at(name));
}

#if defined(__SANITIZE_ADDRESS__)
// The load line: four times the size under the sanitizers, whose leak check
// at the end of the program sees what the import left; it covers the
// plain size's checks, which would only add their time.
INSTANTIATE_TEST_SUITE_P(Load, EmptyImport, ::testing::Values(4));
#else
INSTANTIATE_TEST_SUITE_P(Factors, EmptyImport, ::testing::Values(1));
#endif

} // namespace
