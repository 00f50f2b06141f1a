// The CHPID element on the sample's channel paths: PROCA's fibre CHPID 20
// through the patch panel to director 61, its parallel CHPID 10 to the
// crossbar, and PROCB's CHPIDs of two channel subsystems.
#include <cstring>

#include "di/join2.h"
#include "elements_fixture.h"
#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/host_model.h"

namespace kwbtest {
namespace {

// Builds single CHPID elements with the generator's addChpidDetails() and compares them as
// indented text, so that names, values, nesting and order are checked together. A mask of parts
// chooses which groups are written besides the CHPID's own data. The helpers narrow the text down:
// details() gives the children, linesOf() those of one name, attributes() the element's own line.
// Tests write straight into the host CHPID records and build again, so what one step sets still
// holds in the next step of the same test.
constexpr uint32_t OSD = 21;
constexpr uint32_t CIB = 32;

class ChpidElementTest : public ReportElementsTest {
protected:
    // machine is an index into the plant's machines, 0 for PROCA and 1 for PROCB. The element is
    // built anew on each call and shows the host record as it is then.
    std::string details(size_t machine, int32_t number, unsigned parts)
    {
        return built([&](ReportNode& e) { generator().addChpidDetails(path(machine, number), &e, parts); });
    }
    // The lines of the CHPID's element that begin with the element name.
    std::string linesOf(size_t machine, int32_t number, unsigned parts, const std::string& name)
    {
        std::string found;
        const std::string text = details(machine, number, parts);
        for (size_t at = 0; at < text.size();) {
            // Each line of the dump is expected to end with a newline, which is kept as part of
            // the line.
            const size_t end = text.find('\n', at) + 1;
            const std::string line = text.substr(at, end - at);
            // The name must be followed by the newline (an element without value) or by a space,
            // so "css" does not match a longer name that begins with it. Nested lines start with
            // blanks and do not match either: the css lines below spanned-over are not found.
            if (line.compare(0, name.size(), name) == 0 && (line.size() == name.size() + 1 || line[name.size()] == ' '))
                found += line;
            at = end;
        }
        return found;
    }
    std::string attributes(size_t machine, int32_t number, unsigned parts)
    {
        ReportNode e("chpid", "");
        generator().addChpidDetails(path(machine, number), &e, parts);
        // The element's name and attributes stand on the first line of the dump, so cutting at the
        // first newline drops the children.
        const std::string text = dump(e, true);
        return text.substr(0, text.find('\n'));
    }
};

TEST_F(ChpidElementTest, EveryPartOfAFibreChpidBehindADirector)
{
    // The order is the generator's, not that of the mask: processor comes first although
    // connections are named first. The candidate list is written even without entries.
    EXPECT_EQ(details(0, 0x20, CHPID_PART_CONNECTIONS | CHPID_PART_PROCESSOR | CHPID_PART_PARTITIONS),
              "processor \"PROCA\"\n"
              "id \"20\"\n"
              "type \"FC\"\n"
              "interface-type \"S\"\n"
              "mode \"SHR\"\n"
              "number-of-devices \"72\"\n"
              "connected-to \"SWCH_61.00\"\n"
              "access-list\n"
              "  partition \"PRODA\" @number=1\n"
              "  partition \"TESTA\" @number=2\n"
              "  partition \"DEVA\" @number=3\n"
              "candidate-list\n"
              "dynamic-switch \"61\"\n"
              "entry-switch \"61\"\n"
              "entry-port \"00\"\n"
              "link-address-format \"2\"\n"
              "control-units\n"
              "  control-unit\n"
              "    id \"1000\"\n"
              "    type \"3990\"\n"
              "  control-unit\n"
              "    id \"1700\"\n"
              "    type \"3990\"\n"
              "  control-unit\n"
              "    id \"1800\"\n"
              "    type \"3990\"\n");
    EXPECT_EQ(attributes(0, 0x20, CHPID_PART_CONNECTIONS), "chpid @has-missing-routes=false @is-managed=false");
}

TEST_F(ChpidElementTest, PartsMaskZeroWritesTheChpidItselfOnly)
{
    EXPECT_EQ(details(0, 0x10, 0), "id \"10\"\n"
                                   "type \"BL\"\n"
                                   "interface-type \"P\"\n"
                                   "mode \"SHR\"\n"
                                   "number-of-devices \"8\"\n"
                                   "connected-to \"XBAR01.1\"\n");
    // Both attributes of the fibre CHPID above belong to the connections part, so an empty mask
    // leaves the bare element name.
    EXPECT_EQ(attributes(0, 0x10, 0), "chpid");
}

TEST_F(ChpidElementTest, APathWithoutAHostChpidLeavesTheElementUntouched)
{
    // The new path is added between opening a unit of work and closing it; the element is built
    // only after the unit is closed.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagPATH* unbound = path_addToMachine(0x7F, 2, plant_.machines[0]);
    PlacedModel::closeUnit();
    // The element starts with a value and all parts are asked for, so a changed value, an added
    // attribute or a child would show in the dump.
    ReportNode e("chpid", "kept");
    generator().addChpidDetails(unbound, &e, CHPID_PART_CONNECTIONS | CHPID_PART_PROCESSOR | CHPID_PART_PARTITIONS);
    EXPECT_EQ(dump(e, true), "chpid \"kept\"\n");
}

TEST_F(ChpidElementTest, ThePchidInThreeDigitsAStarForNoneAndNothingWithoutTheFlag)
{
    struct Case {
        uint32_t flag;
        uint32_t pchid;
        const char* expected;
    };
    // The last row repeats the number of the first with the flag at 'N': the flag decides whether
    // the element appears, not the number. 0x5 is filled up with zeros to "005", and 0xFFFF gives
    // the star.
    const Case cases[] = {
        {'Y', 0x1A0, "pchid \"1A0\"\n"},
        {'Y', 0xFFFF, "pchid \"*\"\n"},
        {'Y', 0x5, "pchid \"005\"\n"},
        {'N', 0x1A0, ""},
    };
    for (const Case& c : cases) {
        chpid(0, 0x20)->ePCHIDPresent = c.flag;
        chpid(0, 0x20)->ulPCHID = c.pchid;
        // The mask is 0, as the PCHID belongs to the CHPID's own data and needs no part.
        EXPECT_EQ(linesOf(0, 0x20, 0, "pchid"), c.expected) << c.pchid;
    }
}

TEST_F(ChpidElementTest, AMultiCssProcessorsChpidNamesItsCssAndEveryCssItSpans)
{
    tagHCHPID* ofCss1 = chpid(1, 0x40);
    ASSERT_EQ(ofCss1->ulCssId, 1u);
    // 0xA0 is 1010 0000 in binary. Counted from the highest bit, these are CSS 0 and CSS 2; the
    // CHPID's own CSS 1 is not in the mask but is listed all the same.
    ofCss1->bCssMask = 0xA0;
    EXPECT_EQ(linesOf(1, 0x40, CHPID_PART_PROCESSOR, "processor") + linesOf(1, 0x40, CHPID_PART_PROCESSOR, "css"),
              "processor \"PROCB\"\ncss \"1\"\n");
    // The text is cut from spanned-over onwards, because the nested css lines would not be found
    // by linesOf().
    EXPECT_EQ(details(1, 0x40, 0).substr(details(1, 0x40, 0).find("spanned-over")),
              "spanned-over\n  css \"0\"\n  css \"1\"\n  css \"2\"\nnumber-of-devices \"72\"\n"
              "connected-to \"SWCH_61.0C\"\n");
    // One channel subsystem: neither the CSS nor the spanning.
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_PROCESSOR, "css") + linesOf(0, 0x20, 0, "spanned-over"), "");
}

TEST_F(ChpidElementTest, TheLinkAddressFormatOfTheFirstCuLink)
{
    // Fetches entry 0 of the CHPID's CU links at each call; only this link is changed below.
    auto firstLink = [this] { return reinterpret_cast<tagHCUCHPID*>(vla_get(chpid(0, 0x20)->vlaHCuChpids, 0)); };
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "link-address-format"), "link-address-format \"2\"\n");
    // The flags are cleared one after the other: both set give "2", without the two-byte flag it
    // is "1", and without eDLAFlg the element disappears.
    firstLink()->eDLA2ByteFlg = 'N';
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "link-address-format"), "link-address-format \"1\"\n");
    firstLink()->eDLAFlg = 'N';
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "link-address-format"), "");
}

TEST_F(ChpidElementTest, AManagedChpidWritesItsClusterEvenWhenEmpty)
{
    tagHCHPID* c = chpid(0, 0x20);
    c->eManaged = 'Y';
    EXPECT_EQ(attributes(0, 0x20, CHPID_PART_CONNECTIONS), "chpid @has-missing-routes=false @is-managed=true");
    // With a managed CHPID the element is written without a value while the name is empty.
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "io-cluster"), "io-cluster\n");
    std::strcpy(c->szIOCluster, "CLUSTER1");
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "io-cluster"), "io-cluster \"CLUSTER1\"\n");
    // The cluster name is still filled here, so the missing element is due to eManaged alone.
    c->eManaged = 'N';
    EXPECT_EQ(linesOf(0, 0x20, CHPID_PART_CONNECTIONS, "io-cluster"), "");
}

TEST_F(ChpidElementTest, TypeAttributesOccupiedPriorityQueuingFrameSizeAndAdapter)
{
    // The host's types: OSD with a frame size and priority queuing.
    FakeHost host;
    {
        // The fake host is needed only while the types are read; the rest of the test works with
        // the types put into the pool in this block.
        FakeHostScope scope(host);
        // The reply must be queued before chpidTypeSet_createFromHOST() asks for it. Its three
        // records carry the types that the CHPIDs are switched between below.
        host.homReplies.push_back({{FakeHost::ctqRecord("OSD", OSD, CHPT_OSD_PRIO | CHPT_MFS, {}, {}),
                                    FakeHost::ctqRecord("CFR", CHPID_CFR, CHPT_CF_RECEIVER, {}, {}),
                                    FakeHost::ctqRecord("CIB", CIB, CHPT_HCA, {}, {})},
                                   0});
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        chpidTypeSet_populatePool();
        PlacedModel::closeUnit();
    }
    ASSERT_NE(HChpidType_find(OSD), nullptr);
    // The type's default frame size is used as long as the CHPID has none of its own: first 16 is
    // written, then 24 once ulMFS is set.
    HChpidType_find(OSD)->ulDefaultMFS = 16;
    // PROCB, a multi-CSS processor, supports priority queuing standalone.
    tagHCHPID* c = chpid(1, 0x30);
    c->ulType = OSD;
    c->eOSDPrio = 'Y';
    // Its CU links now have no route: an OSD reaches no control unit.
    EXPECT_EQ(attributes(1, 0x30, CHPID_PART_CONNECTIONS),
              "chpid @has-missing-routes=true @more-than-160-tcpip-stacks=true @is-managed=false");
    EXPECT_EQ(linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "max-frame-size"), "max-frame-size \"16\"\n");
    c->ulMFS = 24;
    EXPECT_EQ(linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "max-frame-size"), "max-frame-size \"24\"\n");
    // PROCA of one channel subsystem does not.
    chpid(0, 0x20)->ulType = OSD;
    EXPECT_EQ(attributes(0, 0x20, CHPID_PART_CONNECTIONS), "chpid @has-missing-routes=true @is-managed=false");
    // Coupling receivers carry the occupied flag.
    c->ulType = CHPID_CFR;
    c->eOccupied = 'Y';
    EXPECT_EQ(attributes(1, 0x30, CHPID_PART_CONNECTIONS),
              "chpid @is-occupied=true @has-missing-routes=true @is-managed=false");
    // ulMFS is still 24, but the CFR record was queued without CHPT_MFS, so no frame size is
    // written. In the same way eOSDPrio is still 'Y' above without its attribute appearing for
    // this type.
    EXPECT_EQ(linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "max-frame-size"), "");
    c->ulType = CIB;
    c->eHCAPresent = 'Y';
    // 0xFF as adapter id is written as a star, while the port keeps its number.
    c->ulAdapterId = 0xFF;
    c->ulAdapterPort = 2;
    EXPECT_EQ(linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "hca-id") + linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "hca-port"),
              "hca-id \"*\"\nhca-port \"2\"\n");
    // Id and port keep their values; eHCAPresent alone suppresses the element.
    c->eHCAPresent = 'N';
    EXPECT_EQ(linesOf(1, 0x30, CHPID_PART_CONNECTIONS, "hca-id"), "");
}

TEST_F(ChpidElementTest, InterfaceTypeLettersAndAnyOtherTypeAnInternalFailure)
{
    EXPECT_STREQ(ReportGenerator::interfaceTypeText(1), "P");
    EXPECT_STREQ(ReportGenerator::interfaceTypeText(2), "S");
    EXPECT_STREQ(ReportGenerator::interfaceTypeText(4), "IOC");
    EXPECT_STREQ(ReportGenerator::interfaceTypeText(5), "YNK");
    // 3 lies between two known values, so the function must accept single values and not a range.
    EXPECT_INTERNAL_FAILURE(ReportGenerator::interfaceTypeText(3));
}

} // namespace
} // namespace kwbtest
