// The save through a temporary file with compression on, and reading a
// compressed file back, through the real Java machine.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <plat/fault.h>
#include <plat/kernel.h>

#include "cfgfile_fixture.h"
#include "jvm_fixture.h"
#include "objs/file.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/rdwrt.h"

namespace {

using kwbtest::stderrOf;

// Files in the folder: a save leaves its file and no temporary one.
std::ptrdiff_t filesIn(const std::string& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

// The name of the first entry of a zip file, from its local file header.
std::string innerNameOf(const std::string& container)
{
    if (container.size() < 30 || container.compare(0, 4, std::string("PK\x03\x04", 4)) != 0)
        return "(no container)";
    size_t length = static_cast<uint8_t>(container[26]) | static_cast<uint8_t>(container[27]) << 8;
    return container.substr(30, length);
}

class RdWrtCompressed : public kwbtest::CfgFileTest {
protected:
    void SetUp() override
    {
        CfgFileTest::SetUp();
        kwbtest::checkLeaksBeforeTheMachine();
        std::filesystem::create_directories(pathOf("plans"));
        Loaded sample = loadBytes(readFile(KWB_SAMPLE_FILE), "sample.kwb");
        ASSERT_TRUE(sample.ok) << sample.detail;
    }

    // Everything the file gives through the file operations.
    static std::string contentOf(const std::string& path)
    {
        OFSTRUCT info;
        HFILE file = file_OpenFile(path.c_str(), &info, OF_READ);
        EXPECT_TRUE(kwbfile_isHandle(file)) << path;
        std::string data;
        std::string chunk(65536, '\0');
        for (UINT n; (n = file_lread(file, chunk.data(), static_cast<UINT>(chunk.size()))) != 0;) {
            if (n == static_cast<UINT>(HFILE_ERROR)) {
                ADD_FAILURE() << "reading " << path;
                break;
            }
            data.append(chunk, 0, n);
        }
        EXPECT_EQ(file_lclose(file), 0);
        return data;
    }
};

TEST_F(RdWrtCompressed, TheSaveIsAContainerOfThePlainSaveNamedAfterTheFileAndReadsBackWithCompressionOff)
{
    const struct {
        const char* name;
        BOOL production;
        const char* inner;
    } cases[] = {
        {"plans/plan.kwrz", TRUE, "plan.kwr"},
        {"plans/work.kwbz", FALSE, "work.kwb"},
    };
    for (const auto& c : cases) {
        const std::string plain = save("plain", c.production);
        const std::string path = pathOf(c.name);
        file_setCompression(TRUE);
        uint32_t bytes = 0;
        stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), c.production, nullptr, nullptr, &bytes)); });
        EXPECT_EQ(bytes, plain.size()) << c.name;
        EXPECT_STREQ(fMgmt_getCFGNameForSave(), "") << "the save leaves no name for save behind";

        const std::string container = readFile(path);
        EXPECT_EQ(innerNameOf(container), c.inner) << "named after the file, not the temporary one";
        EXPECT_LT(container.size(), plain.size());

        file_setCompression(FALSE);
        EXPECT_TRUE(contentOf(path) == plain) << c.name;
        freshStore();
        OFSTRUCT info;
        HFILE file = file_OpenFile(path.c_str(), &info, OF_READ);
        ASSERT_TRUE(kwbfile_isHandle(file)) << c.name;
        uint32_t read = 0;
        EXPECT_TRUE(rdwrt_readFile(file, c.name, &read)) << c.name;
        EXPECT_EQ(file_lclose(file), 0);
        EXPECT_EQ(read, plain.size());
        EXPECT_TRUE(save("again", c.production) == plain) << c.name << ": the store read is the store saved";
    }
    EXPECT_EQ(filesIn(pathOf("plans")), 2);
}

TEST_F(RdWrtCompressed, TheCacheSectionGoesInsideTheContainerThroughTheFileOperations)
{
    // The cache section starts at the first 512-byte boundary behind the data.
    auto cache = [](HFILE file, uint32_t dataBytes, void*) -> BOOL {
        LONG at = static_cast<LONG>((dataBytes + 511) / 512 * 512);
        return file_getPosition(file) == static_cast<LONG>(dataBytes) && file_setPosition(file, at) == at &&
               file_lwrite(file, "CACHE", 5) == 5;
    };
    const std::string plain = save("plain.kwr", TRUE);
    file_setCompression(TRUE);
    uint32_t bytes = 0;
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(pathOf("plans/plan.kwrz").c_str(), TRUE, cache, nullptr, &bytes)); });
    EXPECT_EQ(bytes, plain.size());
    const std::string content = contentOf(pathOf("plans/plan.kwrz"));
    const size_t at = (plain.size() + 511) / 512 * 512;
    EXPECT_TRUE(content == plain + std::string(at - plain.size(), '\0') + "CACHE");
}

// Another save starting in the same folder while a compressed one writes
// would take the temporary file for one left behind while the Java machine
// has not yet written to it: the save holds it until it is under its name.
TEST_F(RdWrtCompressed, ASaveHoldsItsCompressedTemporaryFileAgainstASaveBeside)
{
    file_setCompression(TRUE);
    const std::string path = pathOf("plans/plan.kwbz");
    struct Seen {
        std::string folder;
        int temporaries = 0;
        int taken = 0;
    } seen{pathOf("plans")};
    auto beside = [](HFILE, uint32_t, void* context) -> BOOL {
        auto* s = static_cast<Seen*>(context);
        for (const auto& entry : std::filesystem::directory_iterator(s->folder)) {
            if (entry.path().extension() != ".TMP")
                continue;
            ++s->temporaries;
            HANDLE file = CreateFile(entry.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                ++s->taken;
                CloseHandle(file);
            }
        }
        rdwrt_removeLeftTemporaries((s->folder + "/other.kwb").c_str());
        return TRUE;
    };
    uint32_t bytes = 0;
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, beside, &seen, &bytes)); });
    EXPECT_EQ(seen.temporaries, 1);
    EXPECT_EQ(seen.taken, 0) << "the temporary file was free to take";
    EXPECT_EQ(filesIn(pathOf("plans")), 1);
    EXPECT_EQ(kwbtest::openDescriptorsIn(pathOf("plans")), 0u);
    EXPECT_EQ(innerNameOf(readFile(path)), "plan.kwb");
}

TEST_F(RdWrtCompressed, AFailureBehindTheDataLeavesTheLastGoodFile)
{
    file_setCompression(TRUE);
    uint32_t bytes = 0;
    const std::string path = pathOf("plans/plan.kwrz");
    // The machine's trace of its start goes with the first save.
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), TRUE, nullptr, nullptr, &bytes)); });
    const std::string good = readFile(path);

    newConfiguration();
    auto failing = [](HFILE, uint32_t, void*) -> BOOL { return FALSE; };
    std::string shown = stderrOf([&] { EXPECT_FALSE(rdwrt_saveFile(path.c_str(), TRUE, failing, nullptr, &bytes)); });
    EXPECT_EQ(shown, "") << "the callee tells its own failure";
    EXPECT_TRUE(readFile(path) == good);
    EXPECT_EQ(filesIn(pathOf("plans")), 1);
}

// A disk that fills during a compressed save: the save fails with the
// system's message, and the temporary file is closed and gone, so that the
// room is free again for a retry in the same process. The file-size limit
// of the process stands in for the full disk.
TEST_F(RdWrtCompressed, ASaveThatRunsOutOfRoomGivesTheRoomBackAtOnce)
{
    file_setCompression(TRUE);
    uint32_t bytes = 0;
    const std::string path = pathOf("plans/plan.kwbz");
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes)); });
    const std::string good = readFile(path);
    ASSERT_GT(good.size(), 512u);
    const std::string data = contentOf(path);

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = good.size() / 2;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    BOOL saved = TRUE;
    std::string shown = stderrOf([&] { saved = rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes); });
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_NE(shown.find("Error writing " + path + ".\r\n\r\nThe disk is probably full."), std::string::npos) << shown;
    EXPECT_TRUE(readFile(path) == good);
    EXPECT_EQ(filesIn(pathOf("plans")), 1);
    EXPECT_EQ(kwbtest::openDescriptorsIn(pathOf("plans")), 0u) << "the temporary file is closed";
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes)); });
    EXPECT_TRUE(contentOf(path) == data);
}

} // namespace

namespace {

// A zip archive of stored entries, as a tool other than ours may leave one.
std::string storedArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
        return out;
    };
    std::string local;
    std::string central;
    for (const auto& [name, data] : entries) {
        const uint32_t at = static_cast<uint32_t>(local.size());
        const std::string sizes = le(0, 4) + le(static_cast<uint32_t>(data.size()), 4) +
                                  le(static_cast<uint32_t>(data.size()), 4) + le(static_cast<uint32_t>(name.size()), 2);
        local += le(0x04034B50, 4) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + sizes + le(0, 2) + name + data;
        central += le(0x02014B50, 4) + le(10, 2) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + sizes + le(0, 2) +
                   le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(at, 4) + name;
    }
    const uint32_t count = static_cast<uint32_t>(entries.size());
    return local + central + le(0x06054B50, 4) + le(0, 4) + le(count, 2) + le(count, 2) +
           le(static_cast<uint32_t>(central.size()), 4) + le(static_cast<uint32_t>(local.size()), 4) + le(0, 2);
}

// A kill while the Java machine writes, or before the archive is under its
// name, leaves the archive: an open or save beside removes it once no
// process holds it. Nothing else of that pattern is touched.
TEST_F(RdWrtCompressed, ACompressedSaveLeftBehindIsRemovedAndNoOtherArchive)
{
    file_setCompression(TRUE);
    uint32_t bytes = 0;
    const std::string packed = pathOf("packed.kwbz");
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(packed.c_str(), FALSE, nullptr, nullptr, &bytes)); });
    const std::string archive = readFile(packed);
    ASSERT_EQ(archive.substr(0, 4), std::string("PK\x03\x04", 4));
    const std::string image = save("image.kwb");
    auto left = [&](const std::string& name, const std::string& bytes) { writeFile(pathOf("plans/" + name), bytes); };
    left("KWB0001.TMP", archive);
    left("KWB0002.TMP", archive.substr(0, archive.size() / 2));
    left("KWB0003.TMP", storedArchive({{"plan.kwb", image}}));
    left("KWB0004.TMP", storedArchive({{"plan.kwb", image}, {"notes.txt", "more"}}));
    left("KWB0005.TMP", storedArchive({{"notes.txt", "somebody else's archive of one entry"}}));
    left("KWB0006.TMP", archive);
    left("KWBWXYZ.TMP", archive);
    left("KWB0007.TMP", archive.substr(0, 40));
    HANDLE writing = CreateFile(pathOf("plans/KWB0006.TMP").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    rdwrt_removeLeftTemporaries(pathOf("plans/plan.kwbz").c_str());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf("plans")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"KWB0004.TMP", "KWB0005.TMP", "KWB0006.TMP", "KWB0007.TMP", "KWBWXYZ.TMP"}));
    ASSERT_TRUE(CloseHandle(writing));
    rdwrt_removeLeftTemporaries(pathOf("plans/plan.kwbz").c_str());
    EXPECT_EQ(filesIn(pathOf("plans")), 4) << "the archive held by a save is taken once that save ended";
}

// The file of a compressed save is put on disk by the native side: a sync
// the system refuses is told with the system's reason, as for a plain file.
TEST_F(RdWrtCompressed, ACompressedSaveWhoseSyncFailsGivesTheSystemsReason)
{
    file_setCompression(TRUE);
    uint32_t bytes = 0;
    const std::string path = pathOf("plans/plan.kwbz");
    stderrOf([&] { EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes)); });
    const std::string good = readFile(path);
    newConfiguration();
    plat_failFileCall(PlatFileCall::Flush, 1, ERROR_WRITE_FAULT);
    const std::string shown =
        stderrOf([&] { EXPECT_FALSE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes)); });
    plat_failFileCall(PlatFileCall::Flush, 0, 0);
    EXPECT_EQ(shown, box("Error writing " + path + ".\r\n\r\n29: Write fault"));
    EXPECT_TRUE(readFile(path) == good);
    EXPECT_EQ(filesIn(pathOf("plans")), 1);
}

} // namespace
