/*
 * Exports small hand-built models and compares the written records and the shown messages with
 * exact text, covering processors, partitions, CHPIDs and crossbars. A test builds its objects
 * through the fixture, runs the export for the tables it names, then reads the resulting text file
 * line by line. Processors made in one test share a single machine, so the order in which they are
 * created shapes their records. Some tests also change global settings such as the KWB mode and
 * put them back before they end.
 */
#include "di/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "export_fixture.h"
#include "objs/oglobals.h"

namespace exporthosttest {

class HostSideExport : public kwbtest::ExportTest {
protected:
    // Exports one table and returns the lines of its file. The check on the result is not fatal,
    // so after a failed export the caller still gets whatever the file holds.
    std::vector<std::string> records(int32_t table, const char* file)
    {
        EXPECT_EQ(exportQuiet({table}), 1);
        return fileRecords(file);
    }
    // Returns the messages in the order they were shown, so comparing the whole vector also proves
    // that no further message came up.
    std::vector<std::string> shownFor(std::initializer_list<int32_t> tables)
    {
        std::vector<std::string> shown;
        EXPECT_EQ(exportShowing(tables, shown), 1);
        return shown;
    }
    // Builds the tail of a record whose last n columns are empty: empties(2) gives ,"","" with the
    // leading comma included, so it can follow a column directly.
    static std::string empties(int n)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += ",\"\"";
        return out;
    }
    // A processor bound to the one machine of the test, in its current view.
    tagHPROC* proc(const char* id, bool multiCss = false)
    {
        tagHPROC* p = host.proc(id, multiCss);
        // The first processor creates the machine and later ones are bound to it, so the first
        // call decides which processor leads the group.
        if (machine_ == nullptr) {
            machine_ = machine(MACHINE_STYLE_CORVELL, {p});
            std::strcpy(machine_->szAbbrev, "M1");
        } else {
            HProc_bindToMachine(p, machine_);
        }
        return p;
    }
    tagHCHPID* chpid(tagHPROC* p, uint32_t number, uint32_t css = 0, uint32_t mode = 1, uint8_t mask = 0)
    {
        tagHCHPID* c = host.chpid(p, number, css, 17, mode, mask);
        // The tests change the physical number and interface type through lpPath, so the CHPID
        // needs a path before it is returned.
        path(c);
        return c;
    }
    static bool holds(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Null until proc() runs for the first time.
    tagMACHINE* machine_ = nullptr;
};

TEST_F(HostSideExport, AProcessorIsGroupedWithItsMachinesFirstCurrentProcessor)
{
    tagHPROC* first = proc("P1");
    // Configuration mode 2 is written as LPAR, 1 as BASIC, 3 as Hollo, and 0 as an empty column.
    first->ulConfigMode = 2;
    std::strcpy(first->szSerial, "SN1");
    tagHPROC* second = proc("P2");
    second->ulConfigMode = 0;
    proc("P3")->ulConfigMode = 1;
    proc("P4")->ulConfigMode = 3;
    const std::vector<std::string> lines = records(IETABLE_PROCESSOR, "PROC.txt");
    // Fatal, because the checks below index the lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find(",\"BASIC\","), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find(",\"Hollo\","), std::string::npos) << lines[3];
    // The record is cut at its mode column and compared up to there. If that text is missing, find
    // gives npos, substr keeps the whole line and the comparison fails with the line printed.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(",\"\",\"\",\"LPAR\"")),
              "PROC,\"P1\",\"P1\",\"Corvell\",\"Primary\",\"M1\",\"SN1\",\"\"")
        << lines[0];
    EXPECT_NE(lines[0].find("\"LPAR\""), std::string::npos) << lines[0];
    // rfind with position 0 can match at the start of the line alone, which makes it a prefix
    // test. The second column names the processor itself, the third the first processor of the
    // machine.
    EXPECT_EQ(lines[1].rfind("PROC,\"P2\",\"P1\",\"Corvell\",\"Alternate\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].find("\"LPAR\""), std::string::npos) << "a mode without a name is empty: " << lines[1];
}

TEST_F(HostSideExport, AProcessorNameHoldingTheConcatenatorGivesNoRecordsBelowItAndOneMessage)
{
    // The name contains the full stop that also joins compound keys, so a key such as P.1.L1 could
    // not be split again without doubt.
    tagHPROC* bad = proc("P.1");
    host.part(bad, "L1", 0, 1);
    chpid(bad, 0x10);
    // The dependent tables are requested too, yet the partition and the CHPID add no messages of
    // their own to the one about their processor.
    std::vector<std::string> shown = shownFor({IETABLE_CHPID, IETABLE_PARTITION, IETABLE_PROCESSOR});
    EXPECT_EQ(fileRecords("PROC.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("PART.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("CHPID.txt"), std::vector<std::string>{});
    EXPECT_EQ(shown,
              (std::vector<std::string>{"QAV0261EEPROC 'P.1' cannot be exported because the key contains the character "
                                        "you have chosen to build compound keys with (.)."}));
}

TEST_F(HostSideExport, ReservedPartitionsAreNamedByTheStarAlone)
{
    tagHPROC* single = proc("P1");
    // The digit after the star is not exported. With partition number 0 the name becomes P1.* and
    // nothing follows the star.
    tagHPART* reserved = host.part(single, "*5", 0, 0);
    host.part(single, "L2", 0, 0xA);
    tagHPROC* xmp = proc("P2", true);
    host.cs(xmp, 1);
    // A reserved partition with a number gets it in decimal behind the star, while the number
    // column has it in hexadecimal: 11 gives "* (11)" and "B".
    host.part(xmp, "*7", 1, 11);
    (void)reserved;
    const std::vector<std::string> lines = records(IETABLE_PARTITION, "PART.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("PART,\"P1.*\",", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("PART,\"P1.L2\",\"\",\"A\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("PART,\"P2.1.* (11)\",\"\",\"B\",", 0), 0u) << lines[2];
}

TEST_F(HostSideExport, ChpidsSpannedNumberedAndWithoutLogicalChpids)
{
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE); // the processor's PCHID support without a host
    tagHPROC* p = proc("P1", true);
    host.cs(p, 0);
    // The mask counts channel subsystems from its highest bit: 0xA0 has the bits for 0 and 2 set,
    // which gives "P1.0 P1.2".
    tagHCHPID* spanned = chpid(p, 0x10, 0, 4, 0xA0);
    spanned->ePCHIDPresent = 'Y';
    spanned->ulPCHID = 0x1A0;
    tagHCHPID* star = chpid(p, 0x11, 0);
    star->ePCHIDPresent = 'Y';
    // 0xFFFF is exported as a star, not as a hexadecimal number.
    star->ulPCHID = 0xFFFF;
    // A path number of -1 means that no physical channel is assigned. The record is still written,
    // with 0 as its number and a warning.
    chpid(p, 0x12)->lpPath->lNumber = -1;
    tagHCHPID* low = chpid(p, 0x13, 0);
    low->ePCHIDPresent = 'Y';
    low->ulPCHID = 0x5;
    low->eDynamicSwIdPresent = 'Y';
    low->ulDynamicSwId = 0x7;
    tagPATH* bare = path(host.chpid(p, 0x1A, 0));
    // With its list of logical CHPIDs emptied, the path yields no record, just the informational
    // message for P1-0-1A.
    vla_removeAll(bare->vlaPathHChpids);
    // The new concatenator shows up in the keys of the messages, as in P1-0-12, but not in the
    // list of spanned subsystems.
    ieSetConcatenator('-');
    std::vector<std::string> shown = shownFor({IETABLE_CHPID});
    const std::vector<std::string> lines = fileRecords("CHPID.txt");
    EXPECT_TRUE(holds(lines, "\"P1.0 P1.2\"")) << "spanned with, fixed '.' whatever the concatenator";
    EXPECT_TRUE(holds(lines, ",\"1A0\",")) << "a PCHID in three hex digits";
    EXPECT_TRUE(holds(lines, ",\"*\",")) << "the PCHID not fixed";
    EXPECT_TRUE(holds(lines, ",\"07\",")) << "a dynamic switch in two hex digits";
    EXPECT_TRUE(holds(lines, ",\"005\",")) << "a low PCHID padded to three";
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "QAV0262EWCHPID 'P1-0-12' is not assigned to a physical channel path, so '0' has been exported for "
                  "the Physical number column.",
                  "QAV0263IINo CHPID, CONNECT, or LOGLINK records associated with physical channel 'P1-0-1A' have been "
                  "exported because it has no logical CHPIDs defined.",
              }));
    // The model is unchanged, so the two messages above would come up again if comparing did not
    // suppress them.
    ieSetKWBComparing(TRUE);
    EXPECT_EQ(exportQuiet({IETABLE_CHPID}), 1) << "compare mode lists neither";
    setKWBMode(mode);
}

TEST_F(HostSideExport, AChpidsInterfaceTypeAndPhysicalNumberAreToldBeforeItsTexts)
{
    tagHPROC* p = proc("P1");
    // Descriptions one character wider than the field.
    tagHCHPID* unnumbered = chpid(p, 0x12);
    unnumbered->lpPath->lNumber = -1;
    // Fills the array to its last byte and leaves no terminating zero, so the exporter has to stop
    // at a length instead of looking for the end of the string.
    std::memset(unnumbered->szLocation, 'D', sizeof unnumbered->szLocation);
    tagHCHPID* untyped = chpid(p, 0x13);
    untyped->lpPath->lInterfaceType = 99;
    std::memset(untyped->szLocation, 'D', sizeof untyped->szLocation);
    std::vector<std::string> shown = shownFor({IETABLE_CHPID});
    const std::vector<std::string> lines = fileRecords("CHPID.txt");
    ASSERT_EQ(lines.size(), 1u) << "the untyped CHPID refused";
    EXPECT_TRUE(holds(lines, "\"P1.12\",\"CHPID:P1.12\",\"" + std::string(32, 'D') + "\","));
    // The order matters: the missing number is reported before the long description. The CHPID
    // with interface type 99 is refused before its description is looked at, so there is no second
    // truncation warning.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0262EWCHPID 'P1.12' is not assigned to a physical channel path, so '0' has been exported "
                         "for the Physical number column.",
                         "QAV0262EWA Description longer than 32 characters was encountered. The field was truncated at "
                         "32 characters.",
                         "QAV0261EECHPID 'P1.13' has a Interface type that cannot be exported (99).",
                     }));
}

TEST_F(HostSideExport, CrossbarShortNamesDefaultsAndRows)
{
    tagSWITCH* crossbar = switch_saveNew(2, 4);
    std::strcpy(crossbar->szName, "XB");
    std::strcpy(crossbar->szShortName, "ABC");
    crossbar->lConfigCount = 2;
    std::strcpy(crossbar->aszConfigNames[0], "DAY");
    std::strcpy(crossbar->aszConfigNames[1], "NIGHT");
    // The default is an index counted from 0. With two configurations 2 lies past the end, so the
    // column stays empty; the value 1 set further down selects NIGHT.
    crossbar->lDefaultConfig = 2;
    // Mask 1 belongs to the second configuration, and bit 1 (0x2) connects the first link to the
    // port at index 1. That port's name therefore opens the NIGHT row, while the DAY row has 32
    // empty columns.
    crossbar->lpLinks[0]->aulConnMasks[1] = 0x2;
    std::vector<std::string> shown = shownFor({IETABLE_XBAR, IETABLE_XBARCFG});
    const std::vector<std::string> xbars = fileRecords("XBAR.txt");
    ASSERT_EQ(xbars.size(), 1u);
    EXPECT_EQ(xbars[0].rfind("XBAR,\"XB\",2,4,\"\",\"AB\",\"\",", 0), 0u) << xbars[0];
    EXPECT_EQ(shown,
              (std::vector<std::string>{"QAV0262EWAn XBAR short name longer than 2 characters was encountered. The "
                                        "field was truncated at 2 characters."}));
    const std::string port = crossbar->lpPorts[1]->szName;
    EXPECT_EQ(fileRecords("XBARCFG.txt"), (std::vector<std::string>{
                                              "XBARCFG,\"XB.DAY\"" + empties(32),
                                              "XBARCFG,\"XB.NIGHT\",\"" + port + "\"" + empties(31),
                                          }));
    crossbar->lDefaultConfig = 1;
    // A short name of two characters fits, so this export has nothing to warn about and can run
    // through exportQuiet.
    std::strcpy(crossbar->szShortName, "AB");
    EXPECT_EQ(exportQuiet({IETABLE_XBAR}), 1);
    EXPECT_EQ(fileRecords("XBAR.txt")[0].rfind("XBAR,\"XB\",2,4,\"\",\"AB\",\"XB.NIGHT\",", 0), 0u);
}

TEST_F(HostSideExport, TheModelsWidestNamesAreCutOrRefuseTheirRecords)
{
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    tagHPROC* p = proc("PPPPPPPP", true);
    host.cs(p, 0);
    // 0xF8 sets the five highest bits, so subsystems 0 to 4 are listed. Five names of 10
    // characters and four blanks make 54, which is cut to 45 in the middle of the fifth name.
    chpid(p, 0x10, 0, 4, 0xF8);
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    std::strcpy(crossbar->szName, "XXXXXXXXXXXXXXXX");
    // The interface name joins switch and link: 16 + 1 + 16 makes 33 characters, one more than
    // allowed. A key is refused, not cut as a description would be.
    std::strcpy(crossbar->lpLinks[0]->szName, "LLLLLLLLLLLLLLLL");
    crossbar->lConfigCount = 1;
    std::strcpy(crossbar->aszConfigNames[0], "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");
    std::vector<std::string> shown = shownFor({IETABLE_CHPID, IETABLE_XBARCFG, IETABLE_XCUI});
    // Restored before the first fatal assertion, which would leave the test early and carry the
    // mode into later tests.
    setKWBMode(mode);
    const std::vector<std::string> chpids = fileRecords("CHPID.txt");
    ASSERT_EQ(chpids.size(), 1u);
    const std::string spanned = "PPPPPPPP.0 PPPPPPPP.1 PPPPPPPP.2 PPPPPPPP.3 PPPPPPPP.4";
    EXPECT_NE(chpids[0].find(",\"" + spanned.substr(0, 45) + "\","), std::string::npos) << chpids[0];
    EXPECT_EQ(fileRecords("XBARCFG.txt").size(), 1u) << "16 + 1 + 31 characters fit";
    // The message abbreviates the long name to its first ten and last ten characters with three
    // dots between them.
    EXPECT_EQ(fileRecords("XCUI.txt"), std::vector<std::string>{});
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0262EWA Spanned with longer than 45 characters was encountered. The field was truncated "
                         "at 45 characters.",
                         "QAV0261EEXCUI 'XXXXXXXXXX...LLLLLLLLLL' cannot be exported because its Interface name is "
                         "longer than 32 characters.",
                     }));
}

} // namespace exporthosttest
