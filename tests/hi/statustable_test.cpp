// The HOM server stand-in's status table: its lines, and its answers to the
// activity-status and entity-host queries as the call classes read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/homcall.h"
#include "hi/rhhrb.h"
#include "homstatus.h"
#include "objs/lebytes.h"
#include "standin_fixture.h"
#include "support/platform_root_fixture.h"

namespace {

// Reads a fixed-width, blank-padded field of an answer record, so "SYS1" in eight bytes comes back
// without its four blanks.
std::string text(const uint8_t* record, size_t at, size_t width)
{
    std::string value(reinterpret_cast<const char*>(record) + at, width);
    // For a field of blanks alone the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased and the result is empty. Only blanks are cut; zero bytes would stay in the text.
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

class StatusTable : public hitest::StandInTest {
protected:
    // The table's lines in a file of the test's temporary folder.
    std::string write(const std::string& lines)
    {
        // The name is fixed, so a second call in the same test replaces the first table.
        const std::string file = tempDir() + "/kwbhom_status.txt";
        writeFile(file, lines);
        return file;
    }
    void useTable(const std::string& lines) { server().settings().statusFile = write(lines); }

    // Three images of one plex. SYS1 and SYS2 respond ('Y'), SYS3 does not ('N'); its "-" entries
    // stand for names it does not have, and it alone has a server part, the source of an SLI.
    static constexpr char kClowder[] = "image SYS1 PLEX1 APPL1 P1 LP1 2 Y R3 0x60\n"
                                       "image SYS2 PLEX1 APPL2 P1 LP2 1 Y R3 0x20\n"
                                       "image SYS3 PLEX1 - P2 - 7 N R3 0 server perf.example 10.1.2.3 8803\n"
                                       "primary SYS1\n";
};

TEST_F(StatusTable, TheActivityStatusHasASASIPerImageAndTheSLIOnlyWhenAsked)
{
    useTable(kClowder);
    GetAllSASIsWithSLIsCall call;
    call.issueCall();
    // The pairs follow the order of the image lines, so index 2 is SYS3.
    const std::vector<SASIwithSLI> pairs = call.getOutputSASIsWithSLIs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(text(pairs[0].sasi, 8, 8), "PLEX1");
    EXPECT_EQ(text(pairs[0].sasi, 16, 8), "SYS1");
    EXPECT_EQ(text(pairs[0].sasi, 32, 8), "LP1");
    // The "-" of the table arrives as a field of blanks, not as a dash.
    EXPECT_EQ(text(pairs[2].sasi, 32, 8), "");
    EXPECT_EQ(le_get32(pairs[2].sasi + 56), 7u);
    // An image without a server part still has its pair, with a null SLI, so callers have to test
    // the pointer before reading it.
    EXPECT_EQ(pairs[0].sli, nullptr);
    ASSERT_NE(pairs[2].sli, nullptr);
    // Byte 74 of the SASI is 'Y' for the image that has an SLI.
    EXPECT_EQ(pairs[2].sasi[74], 'Y');
    EXPECT_EQ(text(pairs[2].sli, 8, 64), "perf.example");
    EXPECT_EQ(text(pairs[2].sli, 72, 40), "10.1.2.3");
    EXPECT_EQ(le_get32(pairs[2].sli + 112), 8803u);

    // The same function sent through the plain call class, without the query code that asks for
    // SLIs: the three SASIs still come, but the SLI of SYS3 stays out.
    HOMCall plain(HRB_ACT_STATUS, HRB_SASI, "HRB_ACT_STATUS SASI+SLI", 0);
    plain.issueCall(0);
    EXPECT_EQ(plain.getOutputObjectCount("SASI"), 3);
    EXPECT_EQ(plain.getOutputObjectCount("SLI "), 0) << "without query code 97";
}

TEST_F(StatusTable, TheEntityHostAnswersEveryRespondingImageOrTheAskedHostsOnOne)
{
    useTable(kClowder);
    // Neither scope nor objects are set, so the answer covers every responding image, each
    // reported by itself.
    ScopedQueryCall all(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, "Query Entity Host");
    all.issueCall(0);
    ASSERT_EQ(all.getOutputObjectCount("IHQ "), 1);
    const uint8_t* ihq = all.getOutputObjects("IHQ ")[0];
    // The IHQ holds its entry count at 12 and its entries from 64 on, 144 bytes each. The second
    // entry therefore starts at 208.
    EXPECT_EQ(le_get32(ihq + 12), 2u) << "SYS3 does not respond";
    EXPECT_EQ(text(ihq, 40, 8), "PLEX1");
    EXPECT_EQ(text(ihq, 48, 8), "SYS1");
    EXPECT_EQ(text(ihq, 64, 8), "APPL1");
    // Within an entry, offset 0 names the image described and offset 64 the one that reports it;
    // here both are APPL1.
    EXPECT_EQ(text(ihq, 64 + 64, 8), "APPL1");
    // The last value of the SYS2 line, read at offset 28 of the second entry.
    EXPECT_EQ(le_get32(ihq + 64 + 144 + 28), 0x20u);

    ScopedQueryCall one(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, "Query Entity Host");
    // The scope names who is asked and the objects name who is asked about, so APPL2 reports on
    // APPL1 and the single entry shows two different names.
    one.setScope({"APPL2"});
    one.setObjects(HRB_SCOPE_OBJ, std::vector<std::string>{"APPL1"});
    one.issueCall(0);
    ASSERT_EQ(one.getOutputObjectCount("IHQ "), 1);
    const uint8_t* about = one.getOutputObjects("IHQ ")[0];
    ASSERT_EQ(le_get32(about + 12), 1u);
    EXPECT_EQ(text(about, 64, 8), "APPL1");
    EXPECT_EQ(text(about, 64 + 64, 8), "APPL2") << "as the asked host reports it";
}

// Calls the table reader directly on files in the temporary folder, without a server.
class StatusTableLines : public kwbtest::PlatformRootTest {};

TEST_F(StatusTableLines, ALineItCannotReadIsNamedByFileAndLine)
{
    const std::string file = tempDir() + "/kwbhom_status_bad.txt";
    // Each line breaks one rule. Among them are a word where a number belongs, a lower-case y, too
    // few values, device numbers of 0x10000, which need more than 16 bits, an eleven-character
    // host name, and a switch id without the port count that follows it in the accepted line of
    // the next test.
    for (const std::string& bad :
         {std::string("image SYS1 PLEX1 APPL1 P1 LP1 two Y R3 0\n"),
          std::string("image SYS1 PLEX1 APPL1 P1 LP1 2 y R3 0\n"), std::string("image SYS1 PLEX1\n"),
          std::string("chpid 10\n"), std::string("chpid APPL1 P1 0 0x40 32 0 2 17 FICON6\n"),
          std::string("chpid APPL1 P1 0 0x40 online 0 2 17\n"), std::string("port APPL1 0x10000 5 0 0 1\n"),
          std::string("port APPL1 0x0E00 5 0 8 1\n"), std::string("port APPL1 0x0E00 5 0 3 1 next\n"),
          std::string("device APPL1 0x10000 0 0\n"), std::string("device APPL1 0x1000 0\n"),
          std::string("path APPL1 0x1000 0x40 0 online\n"), std::string("switch APPLICATION 0x0E10 0 0\n"),
          std::string("switch APPL1 0x0E10 0 0 0x61\n"), std::string("lpe APPL1 0x10000 0x40\n"),
          std::string("lpe APPL1 0x1000\n")}) {
        SCOPED_TRACE(bad);
        writeFile(file, "# the clowder\nprimary SYS1\n" + bad);
        HomStatusTable table;
        std::string error;
        EXPECT_FALSE(homReadStatusTable(file, table, error));
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name and line number.
        EXPECT_EQ(error.rfind(file + ":3: ", 0), 0u) << error;
    }
}

TEST_F(StatusTableLines, DevicePathSwitchAndLogicalPathLinesKeepTheirFacts)
{
    const std::string file = tempDir() + "/kwbhom_status_devices.txt";
    // Numbers may be written in hex with 0x or in decimal: 0x61 and 40 stand side by side in the
    // second switch line. That line's last two values are optional, as the first switch line
    // shows.
    writeFile(file, "device APPL1 0x1000 0x04000000 7\n"
                    "path APPL1 0x1000 0x40 0xFF00 0x80000000\n"
                    "switch APPL2 0x0E10 0x06000000 0x2000\n"
                    "switch APPL1 0x0E61 0 0 0x61 40\n"
                    "lpe APPL2 0x0300 0x41\n");
    HomStatusTable table;
    std::string error;
    ASSERT_TRUE(homReadStatusTable(file, table, error)) << error;
    ASSERT_EQ(table.devices.size(), 1u);
    EXPECT_EQ(table.devices[0].device, 0x1000u);
    EXPECT_EQ(table.devices[0].scpState, 0x04000000u);
    EXPECT_EQ(table.devices[0].group, 7u);
    ASSERT_EQ(table.paths.size(), 1u);
    EXPECT_EQ(table.paths[0].chpid, 0x40u);
    EXPECT_EQ(table.paths[0].errorStatus, 0xFF00u);
    // Has the top bit set, so the value must be read as unsigned 32-bit; a signed int could not
    // hold it.
    EXPECT_EQ(table.paths[0].scpBits, 0x80000000u);
    ASSERT_EQ(table.switches.size(), 2u);
    // Lines of one kind stay in file order and are not sorted by host: APPL2 comes first here.
    EXPECT_EQ(table.switches[0].appl, "APPL2");
    EXPECT_EQ(table.switches[0].opStatus, 0x06000000u);
    EXPECT_EQ(table.switches[0].scpState, 0x2000u);
    EXPECT_EQ(table.switches[0].switchId, 0u) << "not given";
    EXPECT_EQ(table.switches[1].switchId, 0x61u);
    EXPECT_EQ(table.switches[1].ports, 40u);
    ASSERT_EQ(table.lpes.size(), 1u);
    EXPECT_EQ(table.lpes[0].appl, "APPL2");
    EXPECT_EQ(table.lpes[0].cu, 0x0300u);
    EXPECT_EQ(table.lpes[0].chpid, 0x41u);
}

TEST_F(StatusTableLines, ChpidAndPortLinesKeepTheirFacts)
{
    const std::string file = tempDir() + "/kwbhom_status_hosts.txt";
    // The second chpid line ends before the type text, which then reads as empty. The first port
    // line has 3 before its type and a connected port behind it; the second has 0 and no such
    // port, and reads as not connected.
    writeFile(file, "chpid APPL1 P1 1 0x40 0x20 0x00102000 18 14 CBY\n"
                    "chpid APPL2 P1 0 0x41 192 0 2 16\n"
                    "port APPL1 0x0E00 0x05 0x40000000 3 2 0x0C\n"
                    "port APPL2 0x0E00 6 0 0 8\n");
    HomStatusTable table;
    std::string error;
    ASSERT_TRUE(homReadStatusTable(file, table, error)) << error;
    ASSERT_EQ(table.chpids.size(), 2u);
    EXPECT_EQ(table.chpids[0].appl, "APPL1");
    EXPECT_EQ(table.chpids[0].css, 1u);
    EXPECT_EQ(table.chpids[0].chpid, 0x40u);
    EXPECT_EQ(table.chpids[0].errorStatus, 0x00102000u);
    EXPECT_EQ(table.chpids[0].txrx, 18u);
    EXPECT_EQ(table.chpids[0].typeText, "CBY");
    EXPECT_EQ(table.chpids[1].typeText, "");
    ASSERT_EQ(table.ports.size(), 2u);
    EXPECT_EQ(table.ports[0].device, 0x0E00u);
    EXPECT_EQ(table.ports[0].status, 0x40000000u);
    EXPECT_TRUE(table.ports[0].connected);
    EXPECT_EQ(table.ports[0].connectedPort, 0x0Cu);
    EXPECT_FALSE(table.ports[1].connected);
    // The type is the last value the second port line has, so here it is 8.
    EXPECT_EQ(table.ports[1].type, 8u);
}

// 8 + 48 + 8 = 64 hex digits, which make 32 bytes: byte 0 is C0, bytes 4 to 27 are CC and byte 31
// is 01. The tests below look at these positions.
const std::string kDescriptor = "C0000000" + std::string(48, 'C') + "00000001";
// Differs from the one above in its middle bytes, DD, and in its last, 02, so a mix-up of the two
// descriptors is noticed.
const std::string kAttached = "C0000000" + std::string(48, 'D') + "00000002";

TEST_F(StatusTableLines, SenseLinesKeepTheirDescriptorsAndWhatTheirKindHas)
{
    const std::string file = tempDir() + "/kwbhom_status_sense.txt";
    // What follows the key depends on the kind: chpid and port take a second descriptor, a port
    // also a name, and a device a volume serial. The processor and control unit lines here have
    // one descriptor only.
    writeFile(file, "sense APPL1 processor P1 " + kDescriptor + "\n" + "sense APPL1 chpid 0x40 " + kDescriptor + " " +
                        kAttached + "\n" + "sense APPL1 port 0x0E10/0x05 " + kDescriptor + " " + kAttached +
                        " TO_DASD\n" + "sense APPL2 device 0x3000 " + kDescriptor + " VOL001\n" +
                        "sense APPL2 cu 0x0300 " + kDescriptor + "\n");
    HomStatusTable table;
    std::string error;
    ASSERT_TRUE(homReadStatusTable(file, table, error)) << error;
    ASSERT_EQ(table.sensed.size(), 5u);
    EXPECT_EQ(table.sensed[0].kind, "processor");
    EXPECT_EQ(table.sensed[0].descriptor[0], 0xC0);
    EXPECT_EQ(table.sensed[0].descriptor[4], 0xCC);
    EXPECT_EQ(table.sensed[0].descriptor[31], 0x01);
    EXPECT_EQ(table.sensed[1].key, 0x40u);
    EXPECT_EQ(table.sensed[1].attached[4], 0xDD);
    // The port's key is written as device/port; the part before the slash goes into key and the
    // part behind it into port.
    EXPECT_EQ(table.sensed[2].key, 0x0E10u);
    EXPECT_EQ(table.sensed[2].port, 0x05u);
    EXPECT_EQ(table.sensed[2].portName, "TO_DASD");
    EXPECT_EQ(table.sensed[3].volser, "VOL001");
    EXPECT_EQ(table.sensed[4].appl, "APPL2");
    EXPECT_EQ(table.sensed[4].key, 0x0300u);

    // Each line breaks the sense format once: an unknown kind, a descriptor of 4 digits, one of
    // non-hex letters, a port key without its port, a device number over 16 bits, a
    // seven-character volume serial, a second descriptor on a control unit, a 25-character port
    // name, and a missing descriptor.
    for (const std::string& bad :
         {"sense APPL1 cable 1 " + kDescriptor, std::string("sense APPL1 cu 0x100 C0FF"),
          "sense APPL1 cu 0x100 " + std::string(64, 'G'), "sense APPL1 port 0x0E10 " + kDescriptor,
          "sense APPL1 device 0x10000 " + kDescriptor, "sense APPL1 device 0x1000 " + kDescriptor + " VOLUME7",
          "sense APPL1 cu 0x100 " + kDescriptor + " " + kAttached,
          "sense APPL1 port 0x0E10/5 " + kDescriptor + " " + kAttached + " " + std::string(25, 'N'),
          std::string("sense APPL1 chpid 0x40")}) {
        SCOPED_TRACE(bad);
        writeFile(file, "# sensing\nprimary SYS1\n" + bad + "\n");
        HomStatusTable refused;
        EXPECT_FALSE(homReadStatusTable(file, refused, error));
        EXPECT_EQ(error.rfind(file + ":3: ", 0), 0u) << error;
    }
}

// The sensing queries as the call classes send them: the entity host for
// "THIS-SYS" alone, CHPIDs and control units of every asked host.
TEST_F(StatusTable, SenseLinesAnswerTheSensingQueries)
{
    // The facts are spread unevenly on purpose of the checks below: APPL2 has a sensed processor
    // and a control unit, and APPL1 has CHPID 0x41 from a sense line and 0x40 from a status line
    // only.
    useTable(std::string(kClowder) + "sense APPL2 processor P1 " + kDescriptor + "\n" + "sense APPL1 chpid 0x41 " +
             kDescriptor + " " + kAttached + "\n" + "chpid APPL1 P1 0 0x40 32 0 3 16\n" + "sense APPL2 cu 0x0300 " +
             kDescriptor + "\n");
    ScopedQueryCall host(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, "Query Entity Host");
    // With this scope both responding images answer, each about itself, so the count is 2 and not
    // 1.
    host.setScope({"THIS-SYS"});
    host.issueCall(0);
    ASSERT_EQ(host.getOutputObjectCount("IHQ "), 1);
    const uint8_t* ihq = host.getOutputObjects("IHQ ")[0];
    ASSERT_EQ(le_get32(ihq + 12), 2u) << "every responding image on itself";
    EXPECT_EQ(text(ihq, 64 + 144, 8), "APPL2");
    // The descriptor takes bytes 32 to 63 of an entry, so its first byte is at +32 and its last at
    // +63.
    EXPECT_EQ(ihq[64 + 144 + 32], 0xC0) << "APPL2's processor as sensed";
    EXPECT_EQ(ihq[64 + 144 + 63], 0x01);
    EXPECT_EQ(ihq[64 + 32], 0x00) << "APPL1's processor not sensed";

    ScopedQueryCall chpids(HRB_SCOPED_QUERY, HRB_CHPID, "Query Entity CHPID");
    chpids.setScope({"APPL1", "APPL2"});
    chpids.issueCall(0);
    ASSERT_EQ(chpids.getOutputObjectCount("ICHQ"), 1) << "APPL2 has no CHPID";
    const uint8_t* ichq = chpids.getOutputObjects("ICHQ")[0];
    // An ICHQ has its count at 8 and its entries from 32 on, again 144 bytes each. CHPIDs from
    // both kinds of line are merged into one record for the host, 0x40 before 0x41.
    ASSERT_EQ(le_get32(ichq + 8), 2u) << "the status line's CHPID and the sensed one";
    EXPECT_EQ(le_get32(ichq + 32), 0x40u);
    // An unsensed CHPID has blanks here, since text() returns an empty string only for blanks.
    EXPECT_EQ(text(ichq, 32 + 36, 26), "") << "CHPID 40 not sensed";
    EXPECT_EQ(le_get32(ichq + 32 + 144), 0x41u);
    EXPECT_EQ(ichq[32 + 144 + 32], 0xC0);
    // The attached descriptor starts at offset 64 of the entry, behind the CHPID's own; its byte 4
    // is the first DD.
    EXPECT_EQ(ichq[32 + 144 + 64 + 4], 0xDD);

    ScopedQueryCall cus(HRB_SCOPED_QUERY, HRB_PCU, "Query Entity CNTLUNIT");
    cus.setScope({"APPL1", "APPL2"});
    // Only 0x300 has a sense line, so 0x301 gets no entry. APPL1 has no control unit to report and
    // returns no record, which leaves the single ICUQ of APPL2.
    cus.setObjects(HRB_PCU, std::vector<uint32_t>{0x300, 0x301});
    cus.issueCall(0);
    ASSERT_EQ(cus.getOutputObjectCount("ICUQ"), 1);
    const uint8_t* icuq = cus.getOutputObjects("ICUQ")[0];
    ASSERT_EQ(le_get32(icuq + 8), 1u);
    EXPECT_EQ(text(icuq, 16, 8), "APPL2");
    EXPECT_EQ(le_get32(icuq + 32), 0x300u);
    EXPECT_EQ(icuq[32 + 32], 0xC0);
}

} // namespace
