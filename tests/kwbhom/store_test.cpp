// The UPKO store's file: saved and read back equal; a file cut short, or
// with a byte changed, or with records that cannot be keyed, is refused
// with a message and leaves an empty store.
#include <fstream>

#include "hom_fixture.h"
#include "support/switch_memory.h"

namespace kwbtest {
namespace {

class StoreTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        UpkoBuilder(store_, "SYS1.IODF01")
            .processor("PROC1")
            .css("PROC1", 0)
            .css("PROC1", 1)
            .partition("PROC1", 1, "LP01", 1)
            .chpid("PROC1", 0, 0x40, "to the director")
            .controlUnit(0x1000)
            .devices(0x2000, 32)
            .opsys("OS1")
            .switchUnit(0x10);
        HomSwitchMemory& memory = switchMemory(store_, 0x10, 0x01FE0000, {0x04, 0x05});
        addMatrixFile(memory, 0x10, "FILE1", "FIRST", {isciRecord(0x04, "FOUR", {0x05})});
        UpkoBuilder(store_, "SYS1.IODF02").processor("PROC2");
        store_.define("SYS1.EMPTY");
        path_ = root() + "/upko.store";
    }

    static void write(const std::string& path, const std::vector<uint8_t>& bytes, size_t size)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    }

    HomStore store_;
    std::string path_;
};

TEST_F(StoreTest, SavedAndReadBackEqual)
{
    std::string error;
    ASSERT_TRUE(store_.save(path_, error)) << error;
    HomStore read;
    ASSERT_TRUE(read.load(path_, error)) << error;
    EXPECT_TRUE(read == store_);
    EXPECT_EQ(read.names(), (std::vector<std::string>{"SYS1.EMPTY", "SYS1.IODF01", "SYS1.IODF02"}));
    EXPECT_EQ(read.find("SYS1.IODF01")->families["DVI "].size(), 32u);
    EXPECT_EQ(read.switches().at(0x10).files.at(0).ports.at(0), isciRecord(0x04, "FOUR", {0x05}));
}

// A store the size of the road's is read in blocks: one of several blocks
// comes back equal.
TEST_F(StoreTest, AStoreOfManyReadBlocksReadsBackEqual)
{
    UpkoBuilder(store_, "SYS1.IODF03").controlUnit(0x2000).devices(0x4000, 4000);
    std::string error;
    ASSERT_TRUE(store_.save(path_, error)) << error;
    ASSERT_GT(store_.image().size(), 3u << 16);
    HomStore read;
    ASSERT_TRUE(read.load(path_, error)) << error;
    EXPECT_TRUE(read == store_);
    EXPECT_EQ(read.find("SYS1.IODF03")->families["DVI "].size(), 4000u);
}

// A file of the first format, which knew no switch memories: its UPKOs
// without the switch count, summed again.
TEST_F(StoreTest, AFileOfTheFirstFormatIsReadWithoutSwitchMemories)
{
    store_.switches().clear();
    std::vector<uint8_t> bytes = store_.image();
    bytes.resize(bytes.size() - 8);
    le_put32(bytes.data() + 8, 1);
    uint32_t sum = 2166136261u;
    for (uint8_t b : bytes)
        sum = (sum ^ b) * 16777619u;
    bytes.resize(bytes.size() + 4);
    le_put32(bytes.data() + bytes.size() - 4, sum);
    HomStore read;
    std::string error;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size(), error)) << error;
    EXPECT_TRUE(read == store_);
}

TEST_F(StoreTest, SwitchMemoriesAreCheckedAsTheirRequestsAre)
{
    struct Case {
        const char* what;
        std::function<void(HomSwitchMemory&)> spoil;
        const char* reason;
    } cases[] = {
        {"a port twice", [](HomSwitchMemory& m) { m.active.push_back(isciRecord(0x04, "")); }, "twice in the matrix"},
        {"a port beyond 255", [](HomSwitchMemory& m) { m.files[0].ports.push_back(isciRecord(0x100, "")); },
         "no port address"},
        {"a short ISCI", [](HomSwitchMemory& m) { m.active[0] = UpkoBuilder::record("ISCI", 64); }, "of 128 bytes"},
        {"a file without its name", [](HomSwitchMemory& m) { m.files[0].ifsi = ifsiRecord(0x10, 0, "", ""); },
         "a matrix file is named"},
        {"a file twice", [](HomSwitchMemory& m) { m.files.push_back(m.files[0]); }, "a matrix file twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomStore spoilt = store_;
        c.spoil(spoilt.switches().at(0x10));
        const std::vector<uint8_t> bytes = spoilt.image();
        HomStore read;
        std::string error;
        EXPECT_FALSE(read.read(bytes.data(), bytes.size(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(read.empty());
    }
    HomStore spoilt = store_;
    spoilt.switches()[0x100] = spoilt.switches().at(0x10);
    const std::vector<uint8_t> bytes = spoilt.image();
    std::string error;
    HomStore read;
    EXPECT_FALSE(read.read(bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find("switch 256 is no switch number"), std::string::npos) << error;
}

TEST_F(StoreTest, FileCutAtEvery64thByteIsRefused)
{
    const std::vector<uint8_t> bytes = store_.image();
    ASSERT_GT(bytes.size(), 6000u);
    for (size_t cut = 0; cut < bytes.size(); cut += 64) {
        SCOPED_TRACE(cut);
        write(path_, bytes, cut);
        HomStore read = store_;
        std::string error;
        EXPECT_FALSE(read.load(path_, error));
        EXPECT_TRUE(read.empty());
        EXPECT_EQ(error.rfind(path_ + ": ", 0), 0u) << error;
    }
}

TEST_F(StoreTest, DamagedFilesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = store_.image();
    // The first record: after the header, the first UPKO's name and count.
    const size_t firstRecord =
        8 + 4 + 4 + 4 + std::string("SYS1.EMPTY").size() + 4 + 4 + std::string("SYS1.IODF01").size() + 4;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* reason;
    } cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "not a UPKO store"},
        {"version", [](std::vector<uint8_t>& b) { le_put32(b.data() + 8, 3); }, "format 3 is not known"},
        {"UPKO count", [](std::vector<uint8_t>& b) { le_put32(b.data() + 12, 0x7FFFFFFF); }, "cut short"},
        {"name length", [](std::vector<uint8_t>& b) { le_put32(b.data() + 16, 45); }, "a UPKO name of 45 bytes"},
        {"record length", [=](std::vector<uint8_t>& b) { le_put32(b.data() + firstRecord, 4); }, "a record of 4 bytes"},
        {"length field", [=](std::vector<uint8_t>& b) { b[firstRecord + 8] ^= 1; }, "length field is not its length"},
        {"record type", [=](std::vector<uint8_t>& b) { std::memcpy(b.data() + firstRecord + 4, "MSI ", 4); },
         "has no host key"},
        {"a byte", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x20; }, "check sum does not match"},
        {"a byte more", [](std::vector<uint8_t>& b) { b.push_back(0); }, "bytes after the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        HomStore read;
        std::string error;
        EXPECT_FALSE(read.read(bytes.data(), bytes.size(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(StoreTest, AFailedSaveKeepsTheLastGoodFile)
{
    std::string error;
    ASSERT_TRUE(store_.save(path_, error));
    EXPECT_FALSE(store_.save(root() + "/no/such/folder/upko.store", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
    HomStore read;
    EXPECT_TRUE(read.load(path_, error));
    HomStore missing;
    EXPECT_FALSE(missing.load(root() + "/none.store", error));
    EXPECT_NE(error.find("none.store: cannot be read"), std::string::npos);
    // A folder opens but reads nothing: refused, not a fault of the agent.
    EXPECT_FALSE(missing.load(root(), error));
    EXPECT_EQ(error, root() + ": cannot be read");
}

TEST_F(StoreTest, CommitSavesTheStoreWhenItHasAFile)
{
    HomSettings settings;
    settings.storeFile = path_;
    HomServer server(settings);
    server.store() = store_;
    HomClient client(server);
    ASSERT_EQ(client.setup().rc, 0);
    ASSERT_EQ(client.openUpko("SYS1.IODF02", true).returnCode(), 0u);
    HomRecord sw = UpkoBuilder::record("SWI ", 100);
    UpkoBuilder::number(sw, 8, 0x20);
    ASSERT_EQ(client.call(HRB_ADD, HRB_SWITCH, {sw}).returnCode(), 0u);
    ASSERT_EQ(client.call(HRB_COMMIT, HRB_UPKO).returnCode(), 0u);
    HomStore read;
    std::string error;
    ASSERT_TRUE(read.load(path_, error)) << error;
    EXPECT_TRUE(read == server.store());
    EXPECT_EQ(read.find("SYS1.IODF02")->families["SWI "].size(), 1u);
}

// A commit whose save fails commits nothing: the change stays open, and its
// backout brings the UPKO back as it was.
TEST_F(StoreTest, ACommitWhoseSaveFailsLeavesTheUpkoUnchanged)
{
    HomSettings settings;
    settings.storeFile = root() + "/no/such/folder/upko.store";
    HomServer server(settings);
    server.store() = store_;
    HomClient client(server);
    ASSERT_EQ(client.setup().rc, 0);
    ASSERT_EQ(client.openUpko("SYS1.IODF02", true).returnCode(), 0u);
    HomRecord sw = UpkoBuilder::record("SWI ", 100);
    UpkoBuilder::number(sw, 8, 0x20);
    ASSERT_EQ(client.call(HRB_ADD, HRB_SWITCH, {sw}).returnCode(), 0u);
    EXPECT_EQ(client.call(HRB_COMMIT, HRB_UPKO).returnCode(), HOM_FAILED);
    ASSERT_EQ(client.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    EXPECT_TRUE(server.store() == store_);
}

} // namespace
} // namespace kwbtest
