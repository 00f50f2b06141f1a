// The discovery requests and the prompts of the wizards answered by the
// stand-in host's own responders: the client's calls find the fabric's
// controllers, read the proposal area they get, send it back changed, and
// ask the prompt lists; the host's faults reach the client as it expects
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/hiprompt.h"
#include "hi/rhdiscover.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "hi/rhprompt.h"
#include "homfabric.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "standin_host.h"
#include "support/upko_builder.h"

namespace nubostandin {
namespace {

// The tests depend on these values: the first controller's two ranges of 64 make the 128 devices
// of the recalculated proposal, and its units 0x0100 and 0x0102 are the ones proposed. Discovery
// of new controllers gives ABCDE alone, discovery of all is used where a second one is asked for.
constexpr char FABRIC[] = R"(controller 2107 961 XYZ 75 ABCDE Y
switch 0x10 0x20
chpid PROC1 0 0x40
lss 0x00 0x0100 2107 - - N first
range 0x9000 64 3390 0x00
lss 0x01 0x0102 2107 - - N second
range 0x9040 64 3390 0x00
controller 2105 800 XYZ 13 12345 N
lss 0x00 0x3000 2105 - - Y
range 0x3000 8 3390 0x00
)";

uint32_t replyField(const uint8_t* reply, uint32_t field)
{
    // Little-endian, because a reply is back in local form by the time the client hands it over.
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

std::string textAt(const uint8_t* at, size_t width)
{
    // Record texts are blank-padded and have no terminator, so the width has to be given.
    return std::string(reinterpret_cast<const char*>(at), width);
}

// An LSRI without device ranges.
HomRecord emptyUnit()
{
    HomRecord r = kwbtest::homRecord("LSRI", 120);
    // The four text fields are blank as the host would send them empty; the 16-bit count of device
    // ranges at offset 80 is left alone.
    std::memset(r.data() + 20, ' ', 13);
    std::memset(r.data() + 33, ' ', 13);
    std::memset(r.data() + 46, ' ', 32);
    std::memset(r.data() + 84, ' ', 16);
    return r;
}

// Drives the client's rhIOI calls against a host that runs in the test. holder_ owns the reply of
// the latest request, so a test calls release before the next request overwrites the pointer;
// TearDown frees what is left, also after a failed assertion.
class NuboOnStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // The fabric has to be in the server before a request is made, as discovery and proposals
        // are answered from it.
        ASSERT_TRUE(homParseFabric(FABRIC, "fabric", host_.server().fabric(), error)) << error;
        host_.openForUpdate("SYS1.IODF01");
    }
    void TearDown() override { release(); }
    void release()
    {
        op_freeMem(holder_);
        // Cleared so that TearDown, which comes here again, does not free the same reply twice.
        holder_ = nullptr;
    }
    // The records of the reply, each stepped over by its own length.
    std::vector<std::string> recordTypes() const
    {
        std::vector<std::string> out;
        const uint32_t end = IOBUF_RECORDS_OFFSET + replyField(holder_, HRB_DATA_SIZE);
        // Stops at the announced number of records or when fewer than the 8 bytes of a type and
        // length are left. The number also ends the walk if a length is 0 and the position stands
        // still.
        for (uint32_t at = IOBUF_RECORDS_OFFSET, n = 0; n < replyField(holder_, HRB_DATA_NR) && at + 8 <= end; ++n) {
            out.push_back(textAt(holder_ + at, 4));
            at += le_get32(holder_ + at + 4);
        }
        return out;
    }

    kwbtest::StandInHost host_;
    uint8_t* holder_ = nullptr;
};

TEST_F(NuboOnStandIn, TheNewControllerIsFoundProposedAndItsDevicesProposedOnRequest)
{
    ASSERT_EQ(rhIOI_discover(RH_DISCOVER_NEW, 0, &holder_), 0u);
    ASSERT_EQ(replyField(holder_, HRB_DATA_NR), 1u);
    const uint8_t* dnli = holder_ + IOBUF_RECORDS_OFFSET;
    EXPECT_EQ(textAt(dnli, 4), "DNLI");
    // Type and serial number come padded with zeros on the left: 2107 to six characters, ABCDE to
    // twelve.
    EXPECT_EQ(textAt(dnli + 16, 6), "002107");
    EXPECT_EQ(textAt(dnli + 30, 12), "0000000ABCDE");
    EXPECT_EQ(dnli[52], 'Y');
    release();

    ASSERT_EQ(rhIOI_propose(1, 0, &holder_), 0u);
    // One LSHI leads, then an LSRI and LSCI pair for each of the two units, then a CUI, COI and
    // CAI for each.
    EXPECT_EQ(recordTypes(), (std::vector<std::string>{"LSHI", "LSRI", "LSCI", "LSRI", "LSCI", "CUI ", "COI ", "CAI ",
                                                       "CUI ", "COI ", "CAI "}));
    // Covers the leading LSHI, LSRI and LSCI records only; the control unit records behind them
    // are not part of what is sent back.
    const uint32_t leading = rhIOI_proposalLength(holder_);
    uint8_t* lsri = holder_ + IOBUF_RECORDS_OFFSET + le_get32(holder_ + IOBUF_RECORDS_OFFSET + 4);
    EXPECT_EQ(le_get16(lsri + 16), 0x0100u);
    EXPECT_EQ(le_get16(lsri + 80), 1u);
    // The device proposal: PROCESSED cleared in the accepted units.
    for (uint8_t* r = lsri; r < holder_ + IOBUF_RECORDS_OFFSET + leading; r += le_get32(r + 4))
        if (textAt(r, 4) == "LSRI")
            r[100] &= static_cast<uint8_t>(~0x08);
    // The old reply is the input of the next call while holder_ receives the new one. It is taken
    // out of holder_ first, so that it is freed once, here, and not by release.
    uint8_t* proposal = holder_;
    holder_ = nullptr;
    ASSERT_EQ(rhIOI_recalc_propose(proposal, 0, 1, 1, &holder_), 0u);
    op_freeMem(proposal);
    size_t devices = 0;
    for (const std::string& type : recordTypes())
        devices += type == "DVI ";
    EXPECT_EQ(devices, 128u);
    // The recalculated reply must lead with an area of the same length, with the device records
    // added behind it.
    EXPECT_EQ(rhIOI_proposalLength(holder_), leading);
    EXPECT_EQ(rhIOI_termnubo(), 0u);
}

TEST_F(NuboOnStandIn, TheWizardsPromptsAnswerFromTheUpko)
{
    kwbtest::UpkoBuilder builder(host_.server().store(), "SYS1.IODF01");
    // With 0100 and 0102 in use, the first free numbers from 0100 on are 0101 and 0103.
    builder.controlUnit(0x0100).controlUnit(0x0102).cuType("2107", "900", {"3390"});
    int32_t count = 0;
    ASSERT_EQ(hiCUNumberCount("0100", "", &count), 0);
    ASSERT_GE(count, 2);
    char text[RH_PROMPT_TEXT_SIZE] = "";
    std::vector<std::string> numbers;
    // The count call comes first and sets up the list; each further call then gives the next
    // number in the same buffer.
    for (int32_t k = 0; k < count; ++k) {
        ASSERT_EQ(hiNextCUNumber(text), 0);
        numbers.emplace_back(text);
    }
    EXPECT_EQ(numbers[0], "0101");
    EXPECT_EQ(numbers[1], "0103");
    ASSERT_EQ(hiCUTypeModelCount("FF", &count), 0);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(hiNextCUTypeModel(text), 0);
    EXPECT_STREQ(text, "2107-900");
}

TEST_F(NuboOnStandIn, TheHostsFaultsReachTheClientAsItExpectsThem)
{
    ASSERT_EQ(rhIOI_discover(RH_DISCOVER_ALL, 0, &holder_), 0u);
    release();
    HomCanned second;
    second.match.function = HRB_PROPOSE;
    // Lets the first proposal through to the server's own answer, so this reply meets the second
    // one. The VHX reply and the foreign record, canned after it, serve the third and fourth.
    second.skip = 1;
    second.uses = 1;
    second.returnCode = HOM_BAD_INPUT;
    second.messages = {"the second controller failed"};
    host_.server().can(second);
    HomCanned vhx;
    vhx.match.function = HRB_PROPOSE;
    vhx.uses = 1;
    vhx.returnCode = HOM_WARNING;
    vhx.reasonCode = 58;
    vhx.messages = {"VHX failed for the controller"};
    host_.server().can(vhx);
    // A foreign record where the first LSCI belongs: the trace stops there.
    HomCanned foreign;
    foreign.match.function = HRB_PROPOSE;
    foreign.uses = 1;
    foreign.records = {kwbtest::homRecord("LSHI", 92), kwbtest::homRecord("LSRI", 120),
                       kwbtest::homRecord("CUI ", 124)};
    le_put32(foreign.records[0].data() + 12, 1);
    foreign.messages = {"odd"};
    host_.server().can(foreign);

    EXPECT_EQ(rhIOI_propose(1, 0, &holder_), 0u);
    release();
    // The low 16 bits of the result tell success from failure.
    EXPECT_NE(rhIOI_propose(2, 0, &holder_) & 0xFFFF, 0u);
    release();
    const uint32_t rc = rhIOI_propose(1, 0, &holder_);
    ASSERT_NE(holder_, nullptr);
    // A warning still delivers a reply, and the host's return and reason codes can be read from
    // it.
    EXPECT_EQ(replyField(holder_, HRB_RETURN_CODE), 4u);
    EXPECT_EQ(replyField(holder_, HRB_REASON_CODE), 58u);
    (void)rc;
    release();
    EXPECT_EQ(rhIOI_propose(1, 0, &holder_), 0u);
    // 212 bytes: the LSHI and the LSRI count, the CUI behind them does not.
    EXPECT_EQ(rhIOI_proposalLength(holder_), 92u + 120u);
    release();
    std::vector<std::pair<uint32_t, uint32_t>> codes;
    for (const HomLoggedRequest& r : host_.server().requests())
        if (r.function == HRB_PROPOSE)
            codes.emplace_back(r.returnCode, r.reasonCode);
    // The server's log confirms which answer met which request; the fourth is 0, 0 because a
    // foreign record alone sets no return code.
    EXPECT_EQ(codes, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {12, 0}, {4, 58}, {0, 0}}));
}

// Records in host form as a host that breaks their layout would send
// them: each converted whole, then patched on the wire.
std::vector<uint8_t> onWire(std::vector<HomRecord> records, const std::function<void(std::vector<uint8_t>&)>& patch)
{
    std::vector<uint8_t> bytes;
    for (HomRecord& r : records) {
        EXPECT_EQ(rhomConvertRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_HOST), RHOM_CONV_OK);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    // Patched only after the conversion, which would itself refuse a zero length; the patch
    // therefore writes big-endian bytes.
    patch(bytes);
    return bytes;
}

TEST_F(NuboOnStandIn, AProposalAreaThatBreaksItsLayoutFailsTheRequestWithoutHarm)
{
    ASSERT_EQ(rhIOI_discover(RH_DISCOVER_ALL, 0, &holder_), 0u);
    release();
    HomRecord head = kwbtest::homRecord("LSHI", 92);
    le_put32(head.data() + 12, 1);
    // In the joined bytes the LSHI takes 0 to 91, the LSRI starts at 92 and the LSCI at 212, which
    // is where the offsets of the patches come from.
    const std::vector<HomRecord> area = {head, emptyUnit(), kwbtest::homRecord("LSCI", 48)};
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> patch;
    } cases[] = {
        {"a zero LSRILGTH", [](std::vector<uint8_t>& b) { std::memset(b.data() + 92 + 4, 0, 4); }},
        {"more device ranges than the LSRI holds", [](std::vector<uint8_t>& b) { b[92 + 80 + 1] = 5; }},
    };
    for (const auto& c : cases) {
        HomCanned canned;
        canned.match.function = HRB_PROPOSE;
        // Used up by the one request of its case, so the last proposal of the test gets the
        // server's regular answer.
        canned.uses = 1;
        canned.wire = onWire(area, c.patch);
        canned.dataNr = 3;
        canned.messages = {"broken"};
        host_.server().can(canned);
        EXPECT_NE(rhIOI_propose(1, 0, &holder_) & 0xFFFF, 0u) << c.what;
        release();
    }
    // The session goes on.
    EXPECT_EQ(rhIOI_propose(1, 0, &holder_), 0u);
}

} // namespace
} // namespace nubostandin
