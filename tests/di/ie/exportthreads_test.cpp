// The export's tables made on worker threads: the files, the messages and
// their order are those of the export on one thread, and what a table's
// making meets on a worker (an internal failure) ends the export at that
// table's turn, as on one thread.
#include "di/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "connect_fixture.h"
#include "di/cmint.h"
#include "di/ieoptions.h"
#include "di/newdel.h"
#include "export_fixture.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "plat/fault.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/large_install.h"

namespace {

class ExportThreads : public kwbtest::ExportTest {
protected:
    void TearDown() override
    {
        export_setTableThreads(0);
        kwbtest::ExportTest::TearDown();
    }

    // Every table file's bytes by name.
    static std::map<std::string, std::string> files()
    {
        std::map<std::string, std::string> bytes;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(kOut)))
            bytes[entry.path().filename().string()] = readFile(entry.path().string());
        return bytes;
    }

    // The result, the files and the messages shown of an export of every
    // table on this many threads.
    struct Made {
        int32_t result = 0;
        std::map<std::string, std::string> files;
        std::vector<std::string> shown;
    };
    Made exportAllOn(int32_t threads)
    {
        std::filesystem::remove_all(hostPath(kOut));
        std::filesystem::create_directories(hostPath(kOut));
        export_setTableThreads(threads);
        Made made;
        made.result = exportShowing({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                                    made.shown);
        made.files = files();
        return made;
    }

    // What only the calling thread may do, met in tables the workers make:
    // a CHPID's unknown IQD function and a device's CHPID's partition link
    // of an unknown kind (traced, in CHPID's and DEVIMAGE's tables), a
    // physical channel without CHPIDs (told even after a write failed), a
    // device attached to a processor in BASIC mode (its image set is a list
    // of the pools), and devices whose keys name the first of two OS
    // configurations in EBCDIC order, linked in either order.
    void addWhatOnlyTheCallingThreadMayDo()
    {
        auto* iqd = firstOf<tagHCHPID>(TYPE_HCHPID);
        iqd->ulType = 27;
        iqd->ulIQDFunction = 7;
        const auto* linked = reinterpret_cast<const tagHCUCHPID*>(vla_get(
            reinterpret_cast<const tagHCU*>(vla_get(firstOf<tagHDEV>(TYPE_HDEV)->vlaHCus, 0))->vlaHCuChpids, 0));
        linked->lpHChpid->lpChpidProc->ulConfigMode = 2;
        host.chpidPart(linked->lpHChpid, host.part(linked->lpHChpid->lpChpidProc, "LP1", 0, 1), 9);
        tagHPROC* basic = nullptr;
        op_forEachLive(op_getPoolHdr(TYPE_HPROC), [&](tagHEADER* object) {
            basic = reinterpret_cast<tagHPROC*>(object);
            return basic == linked->lpHChpid->lpChpidProc;
        });
        ASSERT_NE(basic, linked->lpHChpid->lpChpidProc);
        basic->ulConfigMode = 1;
        path_saveNew(0x7F, INTTYPE_SERIAL);
        std::vector<tagHDEV*> devices;
        op_forEachLive(op_getPoolHdr(TYPE_HDEV), [&devices](tagHEADER* object) {
            devices.push_back(reinterpret_cast<tagHDEV*>(object));
            return devices.size() < 4;
        });
        ASSERT_EQ(devices.size(), 4u);
        host.devProc(devices[0], basic, 0);
        tagHOPSYS* digits = host.opsys("OS2");
        tagHOPSYS* letters = host.opsys("ABC");
        const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "A", {});
        host.devOS(devices[1], digits, attrs);
        host.devOS(devices[1], letters, attrs);
        host.devOS(devices[2], letters, attrs);
        host.devOS(devices[2], digits, attrs);
        // A number held twice: the key is not unique.
        host.dev(devices[3]->ulDevId);
    }

    // The trace's lines without the time each begins with.
    static std::vector<std::string> withoutTimes(std::vector<std::string> lines)
    {
        for (std::string& line : lines)
            line = line.substr(std::min(line.size(), line.find(": ")));
        return lines;
    }

    // The first live record of the type.
    template <class T> static T* firstOf(OBJTYPEID type)
    {
        T* found = nullptr;
        op_forEachLive(op_getPoolHdr(type), [&found](tagHEADER* object) {
            found = reinterpret_cast<T*>(object);
            return false;
        });
        return found;
    }
};

TEST_F(ExportThreads, TheFilesAndMessagesAreThoseOfOneThreadInTheirOrder)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
    // Messages from tables the workers make and from those the calling
    // thread makes, early and late in their tables: warnings and refusals.
    const std::string tooLong(255, 'u');
    auto* controller = firstOf<tagCONTROLLER>(TYPE_CONTROLLER);
    setUserField(controller->lpUserFields, 3, tooLong);
    std::strcpy(controller->szName, "A.B");
    auto* hos = firstOf<tagHOS>(TYPE_HOS);
    setUserField(hos->lpUserFields, 0, tooLong);
    auto* cabinet = firstOf<tagCABINET>(TYPE_CABINET);
    setUserField(cabinet->lpUserFields, 1, tooLong);
    std::vector<tagCONTROLLER*> controllers;
    op_forEachLive(op_getPoolHdr(TYPE_CONTROLLER), [&controllers](tagHEADER* object) {
        controllers.push_back(reinterpret_cast<tagCONTROLLER*>(object));
        return true;
    });
    ASSERT_GT(controllers.size(), 3u);
    controllers[controllers.size() / 2]->wClass = 999;
    controllers.back()->wClass = 998;
    const Made alone = exportAllOn(1);
    ASSERT_EQ(alone.result, 1);
    ASSERT_EQ(alone.files.size(), static_cast<size_t>(IETABLE_COUNT));
    ASSERT_GE(alone.shown.size(), 5u);
    for (const int32_t threads : {2, 4}) {
        const Made made = exportAllOn(threads);
        EXPECT_EQ(made.result, 1) << threads;
        EXPECT_EQ(made.shown, alone.shown) << threads;
        EXPECT_EQ(made.files.size(), alone.files.size()) << threads;
        for (const auto& [name, bytes] : alone.files)
            EXPECT_TRUE(made.files.count(name) != 0 && made.files.at(name) == bytes) << name << " on " << threads;
    }
}

TEST_F(ExportThreads, WhatOnlyTheCallingThreadMayDoLeavesTheFilesMessagesAndTraceOfOneThread)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
    addWhatOnlyTheCallingThreadMayDo();
    kwbtest::ImtMark mark;
    mark.set();
    const Made alone = exportAllOn(1);
    const std::vector<std::string> traced = mark.linesSince();
    ASSERT_EQ(alone.result, 1);
    EXPECT_TRUE(std::any_of(alone.shown.begin(), alone.shown.end(), [](const std::string& text) {
        return text.find("no logical CHPIDs") != std::string::npos;
    }));
    for (const char* text : {"unknown IQD function 7", "partition link of list kind 9 skipped"})
        EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        })) << text;
    EXPECT_GT(alone.files.at("DEVIMAGE.txt").size(), std::string("DEVIMAGE,").size() + 40) << "an image line";
    EXPECT_NE(alone.files.at("DEVICE.txt").find("(ABC)"), std::string::npos);
    EXPECT_TRUE(std::any_of(alone.shown.begin(), alone.shown.end(),
                            [](const std::string& text) { return text.find("' is not unique") != std::string::npos; }));
    EXPECT_EQ(alone.files.at("DEVICE.txt").find("(OS2)"), std::string::npos);
    for (const int32_t threads : {2, 4}) {
        mark.set();
        const Made made = exportAllOn(threads);
        EXPECT_EQ(withoutTimes(mark.linesSince()), withoutTimes(traced)) << threads;
        EXPECT_EQ(made.result, alone.result) << threads;
        EXPECT_EQ(made.shown, alone.shown) << threads;
        EXPECT_EQ(made.files, alone.files) << threads;
    }
}

TEST_F(ExportThreads, ConnectionsMadeInPartsAreWrittenAsOneWalkMakesThem)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
    // The first and the last controller of one name: their interfaces,
    // met early and late among the chains (in different parts on threads),
    // have keys that are not unique, which withholds their hops.
    std::vector<tagCONTROLLER*> controllers;
    op_forEachLive(op_getPoolHdr(TYPE_CONTROLLER), [&controllers](tagHEADER* object) {
        controllers.push_back(reinterpret_cast<tagCONTROLLER*>(object));
        return true;
    });
    ASSERT_GT(controllers.size(), 2u);
    std::strcpy(controllers.back()->szName, controllers.front()->szName);
    const Made alone = exportAllOn(1);
    ASSERT_EQ(alone.result, 1);
    EXPECT_TRUE(std::any_of(alone.shown.begin(), alone.shown.end(), [](const std::string& text) {
        return text.find("CCI '") != std::string::npos && text.find("' is not unique") != std::string::npos;
    }));
    for (const int32_t threads : {2, 3, 4}) {
        const Made made = exportAllOn(threads);
        EXPECT_EQ(made.result, alone.result) << threads;
        EXPECT_EQ(made.shown, alone.shown) << threads;
        EXPECT_EQ(made.files, alone.files) << threads;
    }
}

TEST_F(ExportThreads, AWriteThatFailsListsWhatCameBeforeItAsOnOneThread)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
    setUserField(firstOf<tagCONTROLLER>(TYPE_CONTROLLER)->lpUserFields, 3, std::string(255, 'u'));
    addWhatOnlyTheCallingThreadMayDo();
    // Each of the first few dozen writes fails in turn: the messages, the
    // result and the files left are those of one thread.
    for (int32_t failing = 1; failing <= 40; failing += 3) {
        std::vector<Made> made;
        for (const int32_t threads : {1, 4}) {
            plat_failFileCall(PlatFileCall::Write, failing, ERROR_DISK_FULL);
            made.push_back(exportAllOn(threads));
            plat_failFileCall(PlatFileCall::Write, 0, 0);
        }
        EXPECT_EQ(made[0].result, 0) << failing;
        EXPECT_EQ(made[1].result, made[0].result) << failing;
        EXPECT_EQ(made[1].shown, made[0].shown) << failing;
        EXPECT_EQ(made[1].files, made[0].files) << failing;
    }
}

TEST_F(ExportThreads, AnInternalFailureMetOnAWorkerEndsTheExportAtItsTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    kwbtest::buildLargeInstallation(host, 1, kwbtest::everyTableOptions());
    // A CU that the configuration does not place is an internal failure in
    // house: CU's table, made by a worker or at its turn, fails there, the
    // files of the tables before it whole. In a child each time: the
    // failure leaves the export's state behind.
    host.cu(0x9FFF);
    for (int round = 0; round < 3; ++round)
        EXPECT_EXIT(
            {
                kwbtest::InHouseStandaloneScope inHouse;
                export_setTableThreads(4);
                const auto end = kwbtest::fatalEndOf([&] {
                    exportQuiet({IETABLE_CONNECT, IETABLE_CU, IETABLE_DEVICE});
                });
                const bool asOnOne = end == FATALEND_ASSERT &&
                                     std::string(objs_lastInternalFailure()).rfind("exportctrl.cpp", 0) == 0 &&
                                     fileRecords("CONNECT.txt").size() > 100 && !exists("DEVICE.txt");
                std::filesystem::remove_all(root());
                _exit(asOnOne ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << round;
}

} // namespace
