// A switch's own memory through the stand-in: its matrix files listed,
// read, written (dated by the switch) and deleted, its active matrix read
// and replaced, a UPKO configuration made its active matrix; each kept in
// the store file at once. A refused request leaves the memory as it was.
#include "hom_fixture.h"
#include "support/switch_memory.h"

namespace kwbtest {
namespace {

constexpr uint32_t SWITCH = 0x1A;
// The device number stands in the upper halfword: 0x01FE0000 is device 01FE, and the refusal of
// 0x01FF0000 further down is worded "device 01FF".
constexpr uint32_t DEVICE = 0x01FE0000;
constexpr const char* UPKO = "SYS1.IODF01";

// Gives the tests switch 1A with ports 04 to 06, one matrix file and an active matrix. Requests go
// through client_, and their effect is checked from two sides: memory() looks into the server's
// store, savedStore() into the file on disk.
class SwitchMemoryTest : public HomTest {
protected:
    // The switch's memory and the path of the store file are in place before setUp() is called, so
    // the first request of a test already finds both.
    void SetUp() override
    {
        HomTest::SetUp();
        HomSwitchMemory& memory = switchMemory(server_.store(), SWITCH, DEVICE, {0x04, 0x05, 0x06});
        addMatrixFile(memory, SWITCH, "FILE1", "FIRST",
                      {isciRecord(0x04, "FOUR", {0x05}), isciRecord(0x05, "FIVE", {0x04}), isciRecord(0x06, "")});
        path_ = root() + "/upko.store";
        server_.settings().storeFile = path_;
        setUp();
    }

    // The path of a request to the switch: the switch, its device, the
    // scope entry.
    static HrbFill toSwitch(uint32_t scope, uint32_t qualifier, const char* name, uint32_t switchNum = SWITCH,
                            uint32_t device = DEVICE, uint32_t third = HRB_SCOPE_OBJ)
    {
        // The lambda runs later, inside client_.call, so it captures by copy. Of name it copies
        // just the pointer, which must stay valid until the call; the string literals passed here
        // do. Three path entries follow each other HRB_ENTRY_SIZE apart, and passing 0 as third
        // builds a path that lacks its scope entry.
        return [=](uint8_t* hrb) {
            uint8_t* path = hrb + HRB_OBJ_PATH;
            le_put32(path + HRB_PATH_CODE, HRB_SWITCH);
            le_put32(path + HRB_PATH_NR, switchNum);
            le_put32(path + HRB_ENTRY_SIZE + HRB_PATH_CODE, HRB_DEV);
            le_put32(path + HRB_ENTRY_SIZE + HRB_PATH_NR, device);
            le_put32(path + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE, third);
            le_put32(hrb + HRB_SCOPE, scope);
            // A qualifier of 0 stands for none and leaves the request's qualifier as it was.
            if (qualifier)
                setQualifier(hrb, 0, qualifier);
            // A null name leaves the object name untouched, as the list and active matrix requests
            // need it.
            if (name)
                rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_NAME), name, HRB_NAME_LEN);
        };
    }
    // With an id this asks for that matrix file, without a qualifier. A null id asks for the
    // active matrix through qualifier 103 and sends no name.
    HomAnswer read(const char* id)
    {
        return client_.call(HRB_GET, HRB_SWITCHCON, {}, id ? toSwitch(1, 0, id) : toSwitch(1, 103, nullptr));
    }
    // Takes the ports by value because the IFSI record is put in front of them: a save needs
    // exactly that one head record, followed by the ports.
    HomAnswer save(const char* id, std::vector<HomRecord> ports)
    {
        ports.insert(ports.begin(), ifsiRecord(SWITCH, DEVICE, id, "WRITTEN", {0, 0, 0, 0, 0, 0}));
        return client_.call(HRB_SAVE, HRB_SWITCHCON, ports, toSwitch(1, 104, id));
    }
    // Looks the switch up anew at each call and returns a reference into the server's store, so a
    // test sees the state after its latest request.
    HomSwitchMemory& memory() { return server_.store().switches()[SWITCH]; }
    // Reads the file into a fresh store, so what is compared is what reached the disk and not what
    // the server holds in memory. A file that does not load is reported here with the loader's
    // text.
    HomStore savedStore()
    {
        HomStore kept;
        std::string error;
        EXPECT_TRUE(kept.load(path_, error)) << error;
        return kept;
    }

    std::string path_;
};

TEST_F(SwitchMemoryTest, FilesAreListedReadWrittenAndDeletedAndEachChangeIsInTheStoreFile)
{
    // Scope 4 with qualifier 104 lists the files by their IFSI records alone; the ports come from
    // a read of one file, which in turn answers without the IFSI.
    HomAnswer list = client_.call(HRB_GET, HRB_SWITCHCON, {}, toSwitch(4, 104, nullptr));
    ASSERT_EQ(list.returnCode(), 0u) << list.message();
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.records[0], memory().files[0].ifsi);
    EXPECT_EQ(read("FILE1").records, memory().files[0].ports);
    EXPECT_EQ(read(nullptr).records, memory().active) << "qualifier 103 reads the active matrix";

    // A new file, dated by the switch; then written again in place.
    const std::vector<HomRecord> ports{isciRecord(0x04, "NEW FOUR"), isciRecord(0x06, "SIX", {0x04})};
    // Port 05 is left out on purpose: a file keeps the ports it was sent and is not filled up with
    // the switch's other ports.
    ASSERT_EQ(save("FILE2", ports).returnCode(), 0u);
    ASSERT_EQ(memory().files.size(), 2u);
    // This reference points into the stored file and is used just up to the next save, which may
    // replace the record.
    const HomRecord& ifsi = memory().files[1].ifsi;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ifsi.data() + HOM_IFSI_ID), 8), "FILE2   ");
    // The date is a row of 4-byte little-endian numbers with the month first and the year at
    // offset 8. save() sends zeros, so values from 1 and from 2024 upwards show that the switch
    // filled them in.
    EXPECT_GE(le_get32(ifsi.data() + IFSI_DATE), 1u) << "month";
    EXPECT_GE(le_get32(ifsi.data() + IFSI_DATE + 8), 2024u) << "year";
    EXPECT_EQ(memory().files[1].ports, ports);
    EXPECT_TRUE(savedStore() == server_.store());
    // Saving under a name that exists replaces the file: the count stays at 2, and ports 04 and 06
    // of the first save are gone instead of being merged with port 05.
    ASSERT_EQ(save("FILE2", {isciRecord(0x05, "FIVE")}).returnCode(), 0u);
    ASSERT_EQ(memory().files.size(), 2u);
    EXPECT_EQ(memory().files[1].ports, (std::vector<HomRecord>{isciRecord(0x05, "FIVE")}));

    ASSERT_EQ(client_.call(HRB_DELETE, HRB_SWITCHCON, {}, toSwitch(1, 104, "FILE1")).returnCode(), 0u);
    ASSERT_EQ(memory().files.size(), 1u);
    // The deleted name is refused as unknown, while FILE2 is the one file left.
    EXPECT_EQ(read("FILE1").returnCode(), HOM_FAILED);
    EXPECT_TRUE(savedStore() == server_.store());
}

TEST_F(SwitchMemoryTest, TheActiveMatrixTakesTheSentPortsInPlace)
{
    const HomRecord six = isciRecord(0x06, "SIX", {0x04, 0x05});
    // Activation merges by port, unlike a save: just 06 is sent, and 04 and 05 must keep the
    // records they had. The request has neither scope, qualifier nor name; its path alone says
    // which switch is meant.
    ASSERT_EQ(client_.call(HRB_ACTIVATE, HRB_SWITCHCON, {six}, toSwitch(0, 0, nullptr)).returnCode(), 0u);
    EXPECT_EQ(memory().active, (std::vector<HomRecord>{isciRecord(0x04, ""), isciRecord(0x05, ""), six}));
    EXPECT_TRUE(savedStore() == server_.store());
}

// The UPKO's configuration of the switch with its default state, port 04
// blocked, dedicated to 06 and prohibited to 05; port 05 left at the
// default; port 06 without a port configuration.
TEST_F(SwitchMemoryTest, AUpkoConfigurationBecomesTheActiveMatrix)
{
    // The state is the default of the configuration, P for prohibited and A for allowed. Running
    // both shows which bits follow the default and which are fixed by a port's own entry.
    for (const char* state : {"P", "A"}) {
        SCOPED_TRACE(state);
        HomUpko& upko = *server_.store().find(UPKO);
        // Records of the previous turn have to go first, so that the UPKO holds just the
        // configuration built below with this turn's default state.
        upko.families.erase("SCI ");
        upko.families.erase("PCI ");
        HomRecord sci = UpkoBuilder::record("SCI ", 88);
        UpkoBuilder::text(sci, 8, 8, "BASE");
        UpkoBuilder::number(sci, 16, SWITCH);
        // Byte 20 holds the default state, which applies wherever a port has no entry of its own.
        sci[20] = static_cast<uint8_t>(state[0]);
        HomRecord four = UpkoBuilder::record("PCI ", 320);
        UpkoBuilder::number(four, 8, 0x04);
        UpkoBuilder::number(four, 12, SWITCH);
        UpkoBuilder::text(four, 16, 8, "BASE");
        // Bytes 24 and 25 hold the blocked and dedicated marks, and the number at 28 is the port
        // it is dedicated to. From 32 on there is one byte for each other port, indexed by port
        // number, so the entry for port 05 is byte 37.
        four[24] = 'Y';
        four[25] = 'Y';
        UpkoBuilder::number(four, 28, 0x06);
        four[32 + 0x05] = 'P';
        four[32 + 0x06] = 'A';
        // Starts as a copy of port 04, so what differs is set back: the port number, both marks
        // and the two entries. A zero entry means that nothing is said about that port and the
        // default decides.
        HomRecord five = four;
        UpkoBuilder::number(five, 8, 0x05);
        five[24] = five[25] = 'N';
        five[32 + 0x05] = five[32 + 0x06] = 0;
        // The records are put straight into the store before the UPKO is opened; the close at the
        // end of the turn lets the next one change them again.
        for (const HomRecord& r : {sci, four, five}) {
            std::string error;
            ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
        }
        ASSERT_EQ(client_.openUpko(UPKO).returnCode(), 0u);
        // The record that asks for the activation carries the switch, its device and the
        // configuration's id. The request itself gets no path to the switch, just the same id as
        // its object name; the two must agree.
        HomRecord ssi = UpkoBuilder::record("SSI ", 1184);
        UpkoBuilder::number(ssi, 20, 1);
        UpkoBuilder::number(ssi, 24, SWITCH);
        ssi[1048] = 'Y';
        ssi[1049] = 'N';
        UpkoBuilder::number(ssi, 1052, DEVICE);
        UpkoBuilder::text(ssi, 1056, 8, "BASE");
        const HomAnswer a = client_.call(HRB_ACTIVATE, HRB_SWITCHCON, {ssi}, [](uint8_t* hrb) {
            rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_NAME), "BASE", HRB_NAME_LEN);
        });
        ASSERT_EQ(a.returnCode(), 0u) << a.message();
        const std::vector<HomRecord>& active = memory().active;
        ASSERT_EQ(active.size(), 3u);
        // From byte 48 on there is one bit for each port, the leftmost bit of a byte being the
        // lowest port. Port 05 is mask 0x80 >> 5 = 0x04 in byte 48, port 07 is 0x01 in the same
        // byte.
        const auto prohibited = [&](size_t at, uint32_t j) { return (active[at][48 + j / 8] & (0x80u >> j % 8)) != 0; };
        // Two bits are expected, 0x40000000 and 0x10000000 together. Index 0 is port 04, index 1
        // port 05 and index 2 port 06.
        EXPECT_EQ(le_get32(active[0].data() + ISCI_FLAGS_AT), 0x50000000u) << "blocked and dedicated";
        EXPECT_EQ(le_get32(active[0].data() + ISCI_PARTNER_AT), 0x06u);
        EXPECT_TRUE(prohibited(0, 0x05));
        EXPECT_FALSE(prohibited(0, 0x06));
        // The entries for 05 and 06 above hold in both turns. Port 07 has no entry, and the switch
        // lacks it too, yet its bit still follows the default.
        const bool byDefault = state[0] == 'P';
        EXPECT_EQ(prohibited(0, 0x07), byDefault);
        EXPECT_EQ(le_get32(active[1].data() + ISCI_FLAGS_AT), 0u);
        EXPECT_EQ(prohibited(1, 0x06), byDefault);
        EXPECT_EQ(prohibited(2, 0x04), byDefault) << "no port configuration: all default";
        ASSERT_EQ(client_.call(HRB_CLOSE, HRB_UPKO).returnCode(), 0u);
    }
}

TEST_F(SwitchMemoryTest, ARefusedRequestLeavesTheMemoryAsItWas)
{
    // Well formed, but it names a configuration, NONE, that the UPKO does not have. The same
    // record serves three refusals: no UPKO open, an id unlike the request's, and finally a
    // configuration that is not found.
    HomRecord ssi = UpkoBuilder::record("SSI ", 1184);
    UpkoBuilder::number(ssi, 20, 1);
    UpkoBuilder::number(ssi, 24, SWITCH);
    UpkoBuilder::number(ssi, 1052, DEVICE);
    UpkoBuilder::text(ssi, 1056, 8, "NONE");
    const auto named = [](uint8_t* hrb) {
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_NAME), "NONE", HRB_NAME_LEN);
    };
    // The name agrees with the request's FILE3 and just the switch number differs, so the refusal
    // shows that the switch in the record is compared as well.
    HomRecord otherSwitch = ifsiRecord(0x2B, DEVICE, "FILE3", "");
    // One row is one request, with the return code and a part of the message expected.
    // HOM_BAD_INPUT marks requests that are malformed in themselves, HOM_FAILED those that do not
    // fit what is stored or open.
    struct Case {
        const char* what;
        uint32_t function;
        std::vector<HomRecord> records;
        HrbFill fill;
        uint32_t returnCode;
        const char* message;
    } cases[] = {
        {"unknown switch", HRB_GET, {}, toSwitch(4, 104, nullptr, 0x2B), HOM_FAILED, "switch 2B is not reached"},
        {"another device",
         HRB_GET,
         {},
         toSwitch(4, 104, nullptr, SWITCH, 0x01FF0000),
         HOM_FAILED,
         "device 01FF is not the control unit port of switch 1A"},
        {"no scope entry",
         HRB_DELETE,
         {},
         toSwitch(1, 104, "FILE1", SWITCH, DEVICE, 0),
         HOM_BAD_INPUT,
         "names the switch, its device and the scope"},
        {"unknown matrix", HRB_GET, {}, toSwitch(1, 0, "NOFILE"), HOM_FAILED, "matrix NOFILE is not on switch 1A"},
        {"delete of an unknown matrix",
         HRB_DELETE,
         {},
         toSwitch(1, 104, "NOFILE"),
         HOM_FAILED,
         "matrix NOFILE is not on switch 1A"},
        {"save without its IFSI",
         HRB_SAVE,
         {isciRecord(0x04, "")},
         toSwitch(1, 104, "FILE3"),
         HOM_BAD_INPUT,
         "one \"IFSI\" record"},
        {"save of another matrix",
         HRB_SAVE,
         {otherSwitch},
         toSwitch(1, 104, "FILE3"),
         HOM_BAD_INPUT,
         "names another matrix"},
        {"save as the active matrix",
         HRB_SAVE,
         {ifsiRecord(SWITCH, DEVICE, "*Active*", "")},
         toSwitch(1, 104, "*Active*"),
         HOM_BAD_INPUT,
         "not as the active matrix"},
        {"save of a port the switch lacks",
         HRB_SAVE,
         {ifsiRecord(SWITCH, DEVICE, "FILE3", ""), isciRecord(0x04, ""), isciRecord(0x07, "")},
         toSwitch(1, 104, "FILE3"),
         HOM_BAD_INPUT,
         "port 07 is not on the switch"},
        {"a port twice",
         HRB_ACTIVATE,
         {isciRecord(0x04, ""), isciRecord(0x04, "")},
         toSwitch(0, 0, nullptr),
         HOM_BAD_INPUT,
         "twice in the matrix"},
        {"a UPKO activation without a UPKO", HRB_ACTIVATE, {ssi}, named, HOM_FAILED, "no UPKO open"},
        {"a UPKO activation of another id", HRB_ACTIVATE, {ssi}, {}, HOM_BAD_INPUT, "the request's configuration"},
    };
    // A copy of the whole store, taken once: since no row may change anything, it serves for all
    // of them.
    const HomStore before = server_.store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HomAnswer a = client_.call(c.function, HRB_SWITCHCON, c.records, c.fill);
        EXPECT_EQ(a.returnCode(), c.returnCode);
        // Exactly one message belongs to each refusal. The rows give just a part of its text,
        // hence the search instead of a comparison.
        const std::vector<std::string> texts = messages();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.message), std::string::npos) << texts[0];
        EXPECT_TRUE(server_.store() == before);
    }
    // Opened after the table has run, because one of its rows depends on no UPKO being open. The
    // request now gets past that check and fails on the missing configuration.
    ASSERT_EQ(client_.openUpko(UPKO).returnCode(), 0u);
    EXPECT_EQ(client_.call(HRB_ACTIVATE, HRB_SWITCHCON, {ssi}, named).returnCode(), HOM_FAILED)
        << "no such configuration";
    EXPECT_TRUE(server_.store() == before);
}

TEST_F(SwitchMemoryTest, AWriteWhoseStoreFileCannotBeSavedIsTakenBack)
{
    // The folders of this path do not exist, so writing the store file fails after the request
    // itself was found good. The file new in memory must then be removed again, or memory and disk
    // would differ.
    server_.settings().storeFile = root() + "/no/such/folder/upko.store";
    const HomStore before = server_.store();
    EXPECT_EQ(save("FILE2", {isciRecord(0x04, "")}).returnCode(), HOM_FAILED);
    EXPECT_TRUE(server_.store() == before);
}

// An open change of the UPKO is not committed by a write to a switch.
TEST_F(SwitchMemoryTest, TheStoreFileKeepsTheUpkoAsCommitted)
{
    // The second argument opens a change together with the UPKO, so the switch added below stays
    // uncommitted while the matrix is saved.
    ASSERT_EQ(client_.openUpko(UPKO, true).returnCode(), 0u);
    HomRecord sw = UpkoBuilder::record("SWI ", 100);
    UpkoBuilder::number(sw, 8, 0x20);
    ASSERT_EQ(client_.call(HRB_ADD, HRB_SWITCH, {sw}).returnCode(), 0u);
    ASSERT_EQ(save("FILE2", {isciRecord(0x04, "")}).returnCode(), 0u);
    // The save writes the store file in the middle of the change. The file must have the new
    // matrix, making two with FILE1, but the UPKO as last committed, with its one switch.
    HomStore kept = savedStore();
    EXPECT_EQ(kept.switches().at(SWITCH).files.size(), 2u);
    EXPECT_EQ(kept.find(UPKO)->families["SWI "].size(), 1u) << "the uncommitted switch 20 left out";
}

} // namespace
} // namespace kwbtest
