// The object-name lists behind the stand-in's records in a get with lists:
// a CHPID's coupling partner and coupling-facility devices from a coupling
// connect, gone with the disconnect, and a port's CHPIDs per processor and
// channel subsystem.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

constexpr uint32_t QUAL_LISTS = 83;
constexpr uint32_t SCOPE_ALL = 4;
constexpr uint32_t CF_UNIT = 0xFFF0;

void putPath(uint8_t* hrb, uint32_t field, uint32_t entry, uint32_t code, const char* name, uint32_t number)
{
    uint8_t* at = hrb + field + entry * HRB_ENTRY_SIZE;
    le_put32(at + HRB_PATH_CODE, code);
    rhCopyBlankPadded(reinterpret_cast<char*>(at + HRB_PATH_NAME), name, HRB_NAME_LEN);
    le_put32(at + HRB_PATH_NR, number);
}

// The list records' types and object codes, in order, behind the first
// record.
std::vector<std::pair<std::string, uint32_t>> listsOf(const HomAnswer& a)
{
    std::vector<std::pair<std::string, uint32_t>> out;
    for (size_t i = 1; i < a.records.size(); ++i)
        out.emplace_back(std::string(a.records[i].begin(), a.records[i].begin() + 4),
                         le_get32(a.records[i].data() + 8));
    return out;
}

class ListsTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        UpkoBuilder(server_.store(), "SYS1.IODF01")
            .processor("PROC2")
            .css("PROC2", 1)
            .chpid("PROC2", 1, 0x50)
            .port(0x10, 0x05)
            .chpidOnPort("PROC1", 0, 0x40, 0x10, 0x05)
            .chpidOnPort("PROC2", 1, 0x50, 0x10, 0x05);
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    }
    HomAnswer chpidsOf(const char* proc)
    {
        return client_.call(HRB_GET, HRB_CHPID, {}, [&](uint8_t* h) {
            putPath(h, HRB_OBJ_PATH, 0, HRB_PROC, proc, 0);
            le_put32(h + HRB_SCOPE, SCOPE_ALL);
            setQualifier(h, 0, QUAL_LISTS);
        });
    }
    // PROC1's CHPID 40 coupled with PROC2's CHPID 50 of CSS 1, the first
    // end with a new unit of two devices, the second with none.
    HomAnswer coupling(uint32_t function)
    {
        std::vector<HomRecord> records;
        if (function == HRB_CONNECT) {
            HomRecord cui = UpkoBuilder::record("CUI ", 124);
            UpkoBuilder::number(cui, 8, CF_UNIT);
            records.push_back(cui);
            for (uint32_t device : {0xFFF0u, 0xFFF1u}) {
                HomRecord dvi = UpkoBuilder::record("DVI ", 140);
                UpkoBuilder::number(dvi, 8, device << 16);
                records.push_back(dvi);
            }
        }
        return client_.call(function, HRB_CHPID, records, [](uint8_t* h) {
            le_put32(h + HRB_OBJ_NR, 0x40);
            putPath(h, HRB_OBJ_PATH, 0, HRB_PROC, "PROC1", 0);
            putPath(h, HRB_OBJ_PATH, 1, HRB_CSS, "", 0);
            le_put32(h + HRB_SOBJ_CODE, HRB_CHPID);
            le_put32(h + HRB_SOBJ_NR, 0x50);
            putPath(h, HRB_SOBJ_PATH, 0, HRB_PROC, "PROC2", 0);
            putPath(h, HRB_SOBJ_PATH, 1, HRB_CSS, "", 1);
        });
    }
};

TEST_F(ListsTest, ACoupledChpidListsItsPartnerAndItsUnitsDevicesUntilItIsDisconnected)
{
    ASSERT_EQ(coupling(HRB_CONNECT).returnCode(), 0u);
    const HomAnswer first = chpidsOf("PROC1");
    ASSERT_EQ(first.returnCode(), 0u);
    using Lists = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(listsOf(first), (Lists{{"CX2 ", HRB_CHPID}, {"CII ", HRB_DEV}}));
    ASSERT_EQ(first.records.size(), 3u);
    const HomRecord& partner = first.records[1];
    EXPECT_EQ(std::string(partner.begin() + 12, partner.begin() + 17), "PROC2");
    EXPECT_EQ(le_get32(partner.data() + 36), 1u) << "the partner's CSS";
    EXPECT_EQ(le_get32(partner.data() + 128), 1u);
    EXPECT_EQ(le_get32(partner.data() + 132 + 8), 0x50u);
    const HomRecord& devices = first.records[2];
    ASSERT_EQ(le_get32(devices.data() + 12), 2u);
    EXPECT_EQ(le_get32(devices.data() + 16 + 8), 0xFFF0u << 16);
    EXPECT_EQ(le_get32(devices.data() + 28 + 8), 0xFFF1u << 16);
    EXPECT_EQ(listsOf(chpidsOf("PROC2")), (Lists{{"CX2 ", HRB_CHPID}})) << "a partner without a unit of its own";

    ASSERT_EQ(coupling(HRB_DISCONNECT).returnCode(), 0u);
    EXPECT_EQ(listsOf(chpidsOf("PROC1")), Lists{});
    EXPECT_EQ(listsOf(chpidsOf("PROC2")), Lists{});
}

TEST_F(ListsTest, APortListsItsChpidsPerProcessorAndChannelSubsystem)
{
    const HomAnswer ports = client_.call(HRB_GET, HRB_PORT, {}, [](uint8_t* h) {
        putPath(h, HRB_OBJ_PATH, 0, HRB_SWITCH, "", 0x10);
        le_put32(h + HRB_SCOPE, SCOPE_ALL);
        setQualifier(h, 0, QUAL_LISTS);
    });
    ASSERT_EQ(ports.returnCode(), 0u);
    using Lists = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(listsOf(ports), (Lists{{"CX2 ", HRB_CHPID}, {"CX2 ", HRB_CHPID}}));
    ASSERT_EQ(ports.records.size(), 3u);
    for (const auto& [at, proc, css, chpid] : {std::tuple{1, "PROC1", 0u, 0x40u}, std::tuple{2, "PROC2", 1u, 0x50u}}) {
        const HomRecord& list = ports.records[static_cast<size_t>(at)];
        EXPECT_EQ(std::string(list.begin() + 12, list.begin() + 17), proc);
        EXPECT_EQ(le_get32(list.data() + 36), css);
        EXPECT_EQ(le_get32(list.data() + 132 + 8), chpid);
    }
}

} // namespace
} // namespace kwbtest
