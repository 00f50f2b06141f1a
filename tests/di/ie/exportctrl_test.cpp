/*
 * Builds controllers, control units, strings, devices and directors, exports their tables and
 * compares records and messages with exact text or with the start of a line. Two helpers drive
 * most tests: one exports a single table quietly and returns its records, the other returns the
 * messages shown and leaves the files for fileRecords. Many cases turn on keys, since a record is
 * written only if the keys it needs exist, are unique and fit their fields. Several tests export
 * the same model repeatedly, alone and together with other tables, because tables made in one run
 * share their work and their errors.
 */
#include "di/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "connect_fixture.h"
#include "di/bind.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/iegen.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "export_fixture.h"
#include "exportint.h"
#include "hi/hilink.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "support/assert_hook.h"

namespace exportctrltest {

// Adds helpers for the controller side: labels, placement of control units in segments, a
// director's internal controller, and control units reachable from partitions.
class StorageSideExport : public kwbtest::ExportTest {
protected:
    // For tests that expect no message from a single table. The result check is not fatal, so the
    // records come back even when the export does not return 1.
    std::vector<std::string> records(int32_t table, const char* file)
    {
        EXPECT_EQ(exportQuiet({table}), 1);
        return fileRecords(file);
    }
    // Expects a result of 1 even though messages are shown: a refused record or a cut field does
    // not make the export fail. The files written remain for the caller to read with fileRecords.
    std::vector<std::string> shownFor(std::initializer_list<int32_t> tables)
    {
        std::vector<std::string> shown;
        EXPECT_EQ(exportShowing(tables, shown), 1);
        return shown;
    }
    // Returns its argument so that a controller can be created and labelled in one expression. The
    // label is copied without a length check and must fit the name field; the longest used here
    // has 16 characters.
    static tagCONTROLLER* labelled(tagCONTROLLER* c, const char* label)
    {
        std::strcpy(c->szName, label);
        return c;
    }
    // The director's internal controller, of the segments given, linked
    // behind its CUP socket as the program builds it; no string yet.
    tagCONTROLLER* internalController(tagDIR* dir, int segments)
    {
        tagDIRSOC* cup = dirSoc_create(0xFE, dir);
        cup->wFlags |= DIRSOC_CUP;
        // The socket's plug gives way to a link. The pointer is cleared straight after the plug is
        // destroyed, so nothing later can follow it to the freed plug.
        dirPlug_destroy(cup->lpDirPL);
        cup->lpDirPL = nullptr;
        tagDIRLINK* link = dirLink_createInDirSoc(cup);
        tagCONTROLLER* internal = labelled(controller(subsystem(), segments), "DIRCU");
        tagCUINT* linked = cuInt(segment(internal, 0));
        // The interface and the link have to know each other. This sets the upward pointer, and
        // the append below puts the interface in the link's list, which may not exist yet and is
        // then created first.
        linked->lpSuper = &link->hdr;
        if (link->vlaSubs == nullptr)
            link->vlaSubs = vla_saveNew(1);
        vla_append(link->vlaSubs, reinterpret_cast<intptr_t>(linked));
        return internal;
    }
    // A CU whose shared CHPID of the processor reaches the partitions
    // named (a "*" one with image number 15), each an image of its devices.
    tagHCU* cuReaching(tagHPROC* proc, uint32_t number, const std::vector<std::string>& partitions)
    {
        tagHCU* hcu = host.cu(number);
        // The CHPID number comes from the CU number, 0x100 giving 0x10 and 0x200 giving 0x20, so
        // control units made by separate calls do not share a CHPID and reach only the partitions
        // named for them.
        tagHCHPID* chpid = host.chpid(proc, number >> 4, 0, 17, 3);
        host.cuChpid(hcu, chpid);
        for (const std::string& name : partitions)
            host.chpidPart(chpid, host.part(proc, name.c_str(), 0, name[0] == '*' ? 15 : 1), 2);
        return hcu;
    }
    static tagHCU* placed(tagHCU* hcu, tagSEGMENT* segment)
    {
        // Returns the control unit, so that a test can create it, place it and set a field in one
        // statement.
        HCu_joinToSegment(hcu, segment);
        return hcu;
    }
};

TEST_F(StorageSideExport, ControllersAreGroupedWithTheirSubsystemsFirstAndCutWhereTheyDoNotFit)
{
    tagSUBSYSTEM* shared = subsystem();
    labelled(controller(shared), "FIRST");
    tagCONTROLLER* second = labelled(controller(shared), "SECOND");
    // The serial has 16 characters and the field takes 10, so the record holds "0123456789" and
    // the one expected warning comes from here.
    std::strcpy(second->szSerial, "0123456789ABCDEF");
    labelled(controller(subsystem()), "ALONE");
    std::vector<std::string> shown = shownFor({IETABLE_CONTROLLER});
    const std::vector<std::string> lines = fileRecords("CONTRLLR.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(",\"FIRST\","), std::string::npos) << "grouped with itself: " << lines[0];
    EXPECT_EQ(lines[1].rfind("CONTRLLR,\"SECOND\",\"0123456789\",", 0), 0u) << lines[1];
    // Members of a shared subsystem name its first controller as their group, and the first one
    // names itself.
    EXPECT_NE(lines[1].find(",\"FIRST\","), std::string::npos) << lines[1];
    // The search starts at offset 12, past the opening of the record's own name, which begins at
    // offset 8 after CONTRLLR. Without the offset it would find that name and not a group field.
    EXPECT_EQ(lines[2].find(",\"ALONE\",", 12), std::string::npos) << "alone in its subsystem: " << lines[2];
    EXPECT_EQ(shown, (std::vector<std::string>{"QAV0262EWA Serial number longer than 10 characters was encountered. "
                                               "The field was truncated at 10 characters."}));
}

TEST_F(StorageSideExport, ACouplingFacilityContainerGivesNoControllerOrInterfaceRecords)
{
    tagCONTROLLER* container = labelled(controller(subsystem()), "CF");
    // The controller itself carries no mark of being a coupling facility container. It counts as
    // one through the control unit placed in it, whose eCFFlag is 'Y'.
    placed(host.cu(0xFFF0), segment(container, 0))->eCFFlag = 'Y';
    labelled(controller(subsystem()), "PLAIN");
    EXPECT_EQ(exportQuiet({IETABLE_CONTROLLER, IETABLE_CUINT, IETABLE_CDI, IETABLE_CU}), 1) << "and no message";
    const std::vector<std::string> controllers = fileRecords("CONTRLLR.txt");
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0].rfind("CONTRLLR,\"PLAIN\",", 0), 0u);
    // The one interface record in each of these files belongs to PLAIN, so leaving out the
    // container does not disturb the other controllers.
    EXPECT_EQ(fileRecords("CCI.txt").size(), 1u);
    EXPECT_EQ(fileRecords("CDI.txt").size(), 1u);
    placed(host.cu(0x500, "SCTC"), segment(labelled(controller(subsystem()), "CTCS"), 0));
    EXPECT_EQ(exportQuiet({IETABLE_CU}), 1);
    EXPECT_EQ(fileRecords("CU.txt"), (std::vector<std::string>{
                                         "CU,FFF0,\"\",\"\",\"\",\"3990\",\"0000\"",
                                         "CU,500,\"\",\"\",\"\",\"SCTC\",\"0000\"",
                                     }))
        << "neither the coupling facility's CU nor a CTC CU has a container";
}

// Covers the four outcomes for a control unit: a container that is named, one left empty because
// of the coupling facility flag, one left empty because it is too long, and a record refused
// because the unit was never placed.
TEST_F(StorageSideExport, ControlUnitsNameTheirControllerAndSegment)
{
    tagCONTROLLER* two = labelled(controller(subsystem(), 2), "CTRL");
    std::strcpy(segment(two, 1)->szName, "SEG2");
    tagHCU* segmented = placed(host.cu(0x100), segment(two, 1));
    // The SSID is written as four hex digits, so 0x12 becomes "0012"; -1 means there is none and
    // gives an empty field. Zero is a real value and gives "0000".
    segmented->lSSID = 0x12;
    tagHCU* cf = placed(host.cu(0x101), segment(two, 0));
    cf->eCFFlag = 'Y';
    cf->lSSID = -1;
    tagCONTROLLER* wide = labelled(controller(subsystem(), 2), "CCCCCCCCCCCCCCCC");
    // Two names of 16 characters and the dot between them make 33, one over the limit of 32. Just
    // the container field is emptied, with a warning, and the record is still written.
    std::strcpy(segment(wide, 0)->szName, "SSSSSSSSSSSSSSSS");
    placed(host.cu(0x102), segment(wide, 0))->lSSID = -1;
    host.cu(0x103); // never placed
    std::vector<std::string> shown = shownFor({IETABLE_CU});
    EXPECT_EQ(fileRecords("CU.txt"), (std::vector<std::string>{
                                         "CU,100,\"CTRL.SEG2\",\"\",\"\",\"3990\",\"0012\"",
                                         "CU,101,\"\",\"\",\"\",\"3990\",\"\"",
                                         "CU,102,\"\",\"\",\"\",\"3990\",\"\"",
                                     }));
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0262EWField Container in CU '0102' was exported empty because its value is longer "
                         "than 32 characters.",
                         "QAV0261EECU '0103' is not placed in the configuration, so it has not been exported.",
                     }));
    // The helper gives the same text as the record does for a set and for a missing SSID.
    EXPECT_STREQ(getCUSSID(segmented), "0012");
    EXPECT_STREQ(getCUSSID(cf), "");
}

TEST_F(StorageSideExport, AnUnplacedControlUnitIsAnInternalFailureInHouse)
{
    // In this style the child process runs the test again from its start rather than continuing
    // from a fork. The child leaves through _exit, which skips destructors, so it removes its
    // directory itself, and its exit code is 0 only if the export ended in an assertion.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    host.cu(0x103);
    // In a child: the failure leaves the export's state behind.
    EXPECT_EXIT(
        {
            kwbtest::InHouseStandaloneScope inHouse;
            const auto end = kwbtest::fatalEndOf([&] { exportQuiet({IETABLE_CU}); });
            std::filesystem::remove_all(root());
            _exit(end == FATALEND_ASSERT ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StorageSideExport, TwilLinksGiveTheirAddressesOrNothing)
{
    tagCONTROLLER* source = labelled(controller(subsystem()), "SRC");
    tagCONTROLLER* target = labelled(controller(subsystem()), "TGT");
    placed(host.cu(0x200), segment(source, 0));
    tagHCU* far = placed(host.cu(0x300), segment(target, 0));
    tagCUINTCU* link = cuIntCu_create(cuInt(segment(source, 0)), far->lpCtrlunit);
    // The source segment holds CU 200 as well as CU 201. The record must take the source from the
    // link, 201, and not the first control unit of the segment.
    link->lpCtrlunitSrc = placed(host.cu(0x201), segment(source, 0))->lpCtrlunit;
    cuIntCu_setDLA(link, 0x1C);
    // A logical address of -1 stands for none and is written as an empty field, unlike the link
    // address 0x1C, which is written as "1C".
    cuIntCu_setCUADD(link, -1);
    const std::vector<std::string> lines = records(IETABLE_TWILLINK, "TWILLINK.txt");
    ASSERT_EQ(lines.size(), 1u);
    const std::string cci = *iegen_objectKey(IETABLE_CUINT, link->lpCuInt);
    EXPECT_EQ(lines[0].rfind("TWILLINK,\"" + cci + "\",201,300,\"1C\",\"\",", 0), 0u) << lines[0];
}

TEST_F(StorageSideExport, LinesAtTheirLongestStayInTheRoomTheyReserveAndAreWrittenWhole)
{
    // Every user field of every string full of quotes, each written
    // doubled: lines of some ten thousand bytes, lengths varied so that
    // they end at many places of the file's room.
    constexpr int kStrings = 40;
    std::vector<std::string> tails;
    for (int s = 0; s < kStrings; ++s) {
        // The strings have no devices and carry the labels S00 to S39, so each one is tagged by
        // its label and its line can be matched with its expected tail by position.
        tagHOS* hos = string({});
        std::strcpy(hos->szName, formatString("S%02d", s).c_str());
        std::string tail = "\"S" + formatString("%02d", s) + "\",Yes";
        for (int32_t f = 0; f < 20; ++f) {
            // String 0 has all fields at 254 quotes, and the others vary from 205 to 254. Doubling
            // turns 254 into 508 and the quotes and comma around them add 3, so the user fields of
            // string 0 alone take 20 times 511, or 10,220 bytes.
            const std::string quotes(static_cast<size_t>(254 - (s == 0 ? 0 : (7 * s + f) % 50)), '"');
            setUserField(hos->lpUserFields, f, quotes);
            tail += ",\"" + quotes + quotes + "\"";
        }
        tails.push_back(tail);
    }
    const std::vector<std::string> lines = records(IETABLE_STRING, "STRING.txt");
    ASSERT_EQ(lines.size(), static_cast<size_t>(kStrings));
    // The file must span more than four blocks. Otherwise too few lines would run across the end
    // of a block, which is where a line could be lost or torn.
    ASSERT_GT(bytes("STRING.txt").size(), 4 * EXPORT_BLOCK_SIZE);
    for (int s = 0; s < kStrings; ++s) {
        const std::string& line = lines[static_cast<size_t>(s)];
        const std::string& tail = tails[static_cast<size_t>(s)];
        EXPECT_TRUE(line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            << "string " << s;
        // The room reserved for a line has to cover its end as well, hence the 2 added to the
        // text's length.
        EXPECT_LE(line.size() + 2, export_lineRoom(IETABLE_STRING)) << "string " << s;
    }
}

// A string's tag is chosen in steps: its own label, else the key of its device, else "String #n".
// The unit, interface and device records build on that tag, as in "LBL.0" and "LBL.H", so a change
// of tag shows up in all of them.
TEST_F(StorageSideExport, StringsAreTaggedByLabelDeviceKeyOrMadeUpNameAndTheirDevicesByTheTag)
{
    tagHOS* labelled = string({host.dev(0x01000000)});
    std::strcpy(labelled->szName, "LBL");
    tagHDEV* second = host.dev(0x02000000);
    string({second});
    tagHCU* hcu = host.cu(0x2000);
    // The control unit is entered in the device's own list and nowhere else, which is enough for
    // the DEVCU record expected at the end.
    vla_append(second->vlaHCus, reinterpret_cast<intptr_t>(hcu));
    string({});
    EXPECT_EQ(exportQuiet({IETABLE_STRING, IETABLE_UNIT, IETABLE_SI, IETABLE_DEVICE, IETABLE_DEVCU}), 1);
    const std::vector<std::string> strings = fileRecords("STRING.txt");
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[0].rfind("STRING,\"LBL\",\"3390\",", 0), 0u) << strings[0];
    EXPECT_EQ(strings[1].rfind("STRING,\"0200-0000\",\"3390\",", 0), 0u) << strings[1];
    // A string with no device and no label still gets a record, with an empty device type and a
    // made-up tag that its unit and interface use too.
    EXPECT_EQ(strings[2].rfind("STRING,\"String #1\",\"\",", 0), 0u) << strings[2];
    const std::vector<std::string> units = fileRecords("UNIT.txt");
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[2].rfind("UNIT,\"String #1.0\",", 0), 0u) << units[2];
    EXPECT_EQ(fileRecords("SI.txt"), (std::vector<std::string>{
                                         "SI,\"LBL.H\",\"SI:LBL.H\"",
                                         "SI,\"0200-0000.H\",\"SI:0200-0000.H\"",
                                         "SI,\"String #1.H\",\"SI:String #1.H\"",
                                     }));
    EXPECT_EQ(fileRecords("DEVICE.txt"), (std::vector<std::string>{
                                             "DEVICE,\"0100-0000\",\"LBL.0\",\"\",\"\",\"\",\"3390\",\"\"",
                                             "DEVICE,\"0200-0000\",\"0200-0000.0\",\"\",\"\",\"\",\"3390\",\"\"",
                                         }));
    EXPECT_EQ(fileRecords("DEVCU.txt"), std::vector<std::string>{"DEVCU,\"0200-0000\",2000"});
}

TEST_F(StorageSideExport, ADeviceOfAMadeUpStringAndWithoutOsConfigurationKeepsItsPlainKeyInEveryTable)
{
    // The label takes the device's own key, so the device's string is given a made-up tag.
    std::strcpy(string({})->szName, "0100-0000");
    // The device's key is "0100-0000", the label just given to an empty string. That label keeps
    // the tag, so this device's string becomes "String #1" and its unit "String #1.0". The device
    // itself goes on being called "0100-0000" in DEVICE, DEVCU and DEVIMAGE, since the clash is
    // between strings and not between devices.
    tagHDEV* device = host.dev(0x01000000);
    string({device});
    tagHPROC* proc = host.proc("P1");
    proc->ulConfigMode = 2;
    tagHPART* part = host.part(proc, "X", 0, 1);
    tagHCU* hcu = host.cu(0x100);
    ASSERT_EQ(HObjs_link(hcu, device), 0);
    tagHCHPID* chpid = host.chpid(proc, 0x10, 0, 17, 3);
    host.cuChpid(hcu, chpid);
    host.chpidPart(chpid, part, 2);
    EXPECT_EQ(exportQuiet({IETABLE_STRING, IETABLE_DEVICE, IETABLE_DEVCU, IETABLE_DEVIMAGE}), 1);
    const std::vector<std::string> strings = fileRecords("STRING.txt");
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[1].rfind("STRING,\"String #1\",", 0), 0u) << strings[1];
    const std::vector<std::string> devices = fileRecords("DEVICE.txt");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].rfind("DEVICE,\"0100-0000\",\"String #1.0\",", 0), 0u) << devices[0];
    EXPECT_EQ(fileRecords("DEVCU.txt"), std::vector<std::string>{"DEVCU,\"0100-0000\",100"});
    const std::vector<std::string> images = fileRecords("DEVIMAGE.txt");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rfind("DEVIMAGE,\"0100-0000\",\"P1.X\",", 0), 0u) << images[0];
}

// Image records may be made while the device tables are walked for something else. Their messages
// must still come after those of DEVICE, and the file must be the same as when DEVIMAGE is
// exported alone.
TEST_F(StorageSideExport, ImageRecordsMadeWithTheOtherDeviceTablesAreWrittenAndToldAsAtTheirOwnTurn)
{
    // Devices that reach an image whose key (a reserved partition of a
    // processor of several channel subsystems, with its image number) is
    // too long for DEVIMAGE's Image ID, and one that fits; one of them is
    // not placed, which DEVICE refuses.
    tagHPROC* proc = host.proc("PROCNAME");
    proc->ulConfigMode = 2;
    tagHCU* hcu = cuReaching(proc, 0x100, {"X", "*RESERVE"});
    // Taken for one of several channel subsystems only now: its objects
    // link to the processor itself.
    proc->eMultiCSS = 'Y';
    tagHDEV* first = host.dev(0x01000000);
    tagHDEV* unplaced = host.dev(0x02000000);
    tagHDEV* last = host.dev(0x03000000);
    for (tagHDEV* device : {first, unplaced, last})
        ASSERT_EQ(HObjs_link(hcu, device), 0);
    // The device 0200-0000 is left out of the string. DEVICE refuses it for that reason, while
    // DEVIMAGE still writes its image, as an image record does not depend on placement.
    string({first, last});

    const std::vector<std::string> imagesAlone = shownFor({IETABLE_DEVIMAGE});
    const std::vector<std::string> imageRecords = fileRecords("DEVIMAGE.txt");
    const std::vector<std::string> devicesAlone = shownFor({IETABLE_DEVICE});
    // Each of the three devices reaches both partitions: X gives a record and the reserved one an
    // error, so there are three of each.
    ASSERT_EQ(imageRecords.size(), 3u);
    ASSERT_EQ(imagesAlone.size(), 3u);
    EXPECT_NE(imagesAlone[0].find("DEVIMAGE '0100-0000' cannot be exported because its Image ID"), std::string::npos)
        << imagesAlone[0];
    EXPECT_EQ(devicesAlone, std::vector<std::string>{"QAV0261EEDEVICE '0200-0000' is not placed in the configuration, "
                                                     "so it has not been exported."});

    // The expected order is every DEVICE message and then every DEVIMAGE message, although both
    // concern the same devices and could come up device by device.
    std::vector<std::string> inTurn = devicesAlone;
    inTurn.insert(inTurn.end(), imagesAlone.begin(), imagesAlone.end());
    // Run both with DEVCU in front and without it, since either table may be the one that walks
    // the devices first.
    for (const std::initializer_list<int32_t> tables :
         {std::initializer_list<int32_t>{IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE},
          std::initializer_list<int32_t>{IETABLE_DEVICE, IETABLE_DEVIMAGE}}) {
        EXPECT_EQ(shownFor(tables), inTurn) << tables.size() << " tables";
        EXPECT_EQ(fileRecords("DEVIMAGE.txt"), imageRecords) << tables.size() << " tables";
    }
}

TEST_F(StorageSideExport, AKeptImageTableWhoseWriteFailsTellsOnlyWhatCameBeforeTheFailingLine)
{
    // Sixty devices of 40 images each, some 80,000 bytes of DEVIMAGE
    // records, then a device whose image key is too long for them.
    tagHPROC* proc = host.proc("PROCNAME");
    proc->ulConfigMode = 2;
    std::vector<std::string> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back(formatString("P%02d", i));
    tagHCU* many = cuReaching(proc, 0x100, forty);
    tagHCU* last = cuReaching(proc, 0x200, {"*RESERVE"});
    proc->eMultiCSS = 'Y';
    std::vector<tagHDEV*> devices;
    for (uint32_t d = 0; d < 60; ++d) {
        // The device numbers run from 0x0100 to 0x013B in the upper half, so the keys go from
        // 0100-0000 to 013B-0000 and stay below the last device, 0200-0000.
        devices.push_back(host.dev((0x0100 + d) << 16));
        ASSERT_EQ(HObjs_link(many, devices.back()), 0);
    }
    devices.push_back(host.dev(0x02000000));
    ASSERT_EQ(HObjs_link(last, devices.back()), 0);
    tagUNIT* unit = first<tagUNIT>(string({})->vlaUnits);
    // The devices go into one unit of a string created empty. Each is placed, so DEVICE has
    // nothing to refuse and adds no message of its own later.
    for (tagHDEV* device : devices)
        HDev_bindToDevice(device, device_createInUnit(unit));
    // The export by itself shows that the message about 0200-0000 does exist. The failing run
    // further down is then known to have held it back.
    const std::vector<std::string> told = shownFor({IETABLE_DEVIMAGE});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("DEVIMAGE '0200-0000' cannot be exported"), std::string::npos) << told[0];
    // The file must be larger than one block, so that a write takes place before the last device
    // is reached.
    ASSERT_GT(bytes("DEVIMAGE.txt").size(), EXPORT_BLOCK_SIZE);

    // DEVCU and DEVICE are written whole at their close; DEVIMAGE's first
    // block is the third write.
    struct FailingWrite {
        // The failure is set when the object is made and taken back when it goes out of scope, so
        // it cannot leak into a later test, even if this one ends early.
        FailingWrite() { plat_failFileCall(PlatFileCall::Write, 3, ERROR_DISK_FULL); }
        ~FailingWrite() { plat_failFileCall(PlatFileCall::Write, 0, 0); }
    } failing;
    std::vector<std::string> shown;
    // A failed write makes the whole export return 0, unlike refused records. Only the disk error
    // is shown: the refusal of 0200-0000 belongs to a later line, which in table order was not
    // reached. The file ends up empty instead of holding a partial table.
    EXPECT_EQ(exportShowing({IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE}, shown), 0);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "QAV0260ESError writing to file D:\\out\\DEVIMAGE.txt\nThe disk is probably full."});
    EXPECT_EQ(bytes("DEVIMAGE.txt"), "");
}

// Type and container are settled for each device separately. A result carried over from the
// previous device would give 0103-0000 the type or the empty container of the SCTC device before
// it.
TEST_F(StorageSideExport, EachDeviceGivesItsOwnTypeAndAChannelToChannelDeviceNoContainer)
{
    // Types that change from one device to the next of a unit, by model
    // alone and to a channel-to-channel type and back.
    tagHDEV* plain = host.dev(0x01000000);
    tagHDEV* modelled = host.dev(0x01010000);
    std::strcpy(modelled->szDevModel, "A");
    tagHDEV* ctc = host.dev(0x01020000, "SCTC");
    tagHDEV* again = host.dev(0x01030000);
    string({plain, modelled, ctc, again});
    EXPECT_EQ(records(IETABLE_DEVICE, "DEVICE.txt"),
              (std::vector<std::string>{
                  "DEVICE,\"0100-0000\",\"0100-0000.0\",\"\",\"\",\"\",\"3390\",\"\"",
                  "DEVICE,\"0101-0000\",\"0100-0000.0\",\"\",\"\",\"\",\"3390-A\",\"\"",
                  "DEVICE,\"0102-0000\",\"\",\"\",\"\",\"\",\"SCTC\",\"\"",
                  "DEVICE,\"0103-0000\",\"0100-0000.0\",\"\",\"\",\"\",\"3390\",\"\"",
              }));
}

// A string's device type is that of its first device in unit order, of
// devices whose types differ.
TEST_F(StorageSideExport, AStringTakesTheTypeOfItsFirstDevice)
{
    tagHDEV* first = host.dev(0x01000000);
    // Both devices are 3390s and only the first has a model, so "3390-A" in the record shows which
    // of them was used.
    std::strcpy(first->szDevModel, "A");
    string({first, host.dev(0x01010000)});
    const std::vector<std::string> strings = records(IETABLE_STRING, "STRING.txt");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].rfind("STRING,\"0100-0000\",\"3390-A\",", 0), 0u) << strings[0];
}

TEST_F(StorageSideExport, AStringIsTaggedByTheFirstOfItsLowestDevicesThatNamesItAlone)
{
    // The string's two devices of its lowest number: the first one's key,
    // defined to OS1, names the other string too.
    tagHOPSYS* os1 = host.opsys("OS1");
    tagHOPSYS* os2 = host.opsys("OS2");
    tagHDEV* shared = host.dev(0x01000000, "3390");
    tagHDEV* alone = host.dev(0x01000000, "3390");
    tagHDEV* other = host.dev(0x01000000, "3390");
    // The OS configuration becomes part of the device key: "0100-0000(OS1)" for shared and other,
    // "0100-0000(OS2)" for alone.
    host.devOS(shared, os1, kwbtest::HostModel::attrs("3390", "", {}));
    host.devOS(alone, os2, kwbtest::HostModel::attrs("3390", "", {}));
    host.devOS(other, os1, kwbtest::HostModel::attrs("3390", "", {}));
    string({host.dev(0x01010000, "3380"), shared, alone});
    string({other});
    const std::vector<std::string> lines = records(IETABLE_STRING, "STRING.txt");
    ASSERT_EQ(lines.size(), 2u);
    // Tag and type come from different devices. The tag is the key of the third, since the key of
    // the second is not unique, while the type 3380 is that of the first in unit order, whose
    // higher number keeps it out of the choice of tag.
    EXPECT_EQ(lines[0].rfind("STRING,\"0100-0000(OS2)\",\"3380\",", 0), 0u) << lines[0];
    // The only device here has the key that clashes with the other string, so no device can name
    // this string and it gets a made-up tag.
    EXPECT_EQ(lines[1].rfind("STRING,\"String #1\",\"3390\",", 0), 0u) << lines[1];
}

// A label that two strings carry names neither alone; as a device key it
// names the string of that device.
TEST_F(StorageSideExport, ALabelOfTwoStringsNamesTheStringOfTheDeviceWhoseKeyItIs)
{
    // This string holds 0100-0000 and 0200-0000. By lowest device it would be tagged 0100-0000,
    // but its label matches the key of its second device, and that settles the tie with the other
    // string of this label in its favour.
    tagHOS* byLabel = string({host.dev(0x01000000), host.dev(0x02000000)});
    std::strcpy(byLabel->szName, "0200-0000");
    std::strcpy(string({})->szName, "0200-0000");
    string({host.dev(0x03000000)});
    std::strcpy(string({})->szName, "0300-0000");
    std::strcpy(string({})->szName, "0300-0000");
    const std::vector<std::string> lines = records(IETABLE_STRING, "STRING.txt");
    // Made-up numbers go to the strings left without a tag, in their order. The string of device
    // 0300-0000 has no label and takes the key, so both strings labelled with that key become
    // "String #2" and "String #3".
    const char* const tags[] = {"0200-0000", "String #1", "0300-0000", "String #2", "String #3"};
    ASSERT_EQ(lines.size(), std::size(tags));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("STRING,\"" + std::string(tags[i]) + "\",", 0), 0u) << lines[i];
}

TEST_F(StorageSideExport, AFieldLeftOutIsWrittenEmptyWithTheDelimiterOfItsExport)
{
    // A channel-to-channel device has no container: the field is left out.
    string({host.dev(0x01020000, "SCTC")});
    EXPECT_EQ(records(IETABLE_DEVICE, "DEVICE.txt"),
              std::vector<std::string>{"DEVICE,\"0102-0000\",\"\",\"\",\"\",\"\",\"SCTC\",\"\""});
    // The change applies to exports that start afterwards. The empty container field must follow
    // it too, since a comma left there would shift every later field for a reader that splits on
    // tabs.
    ASSERT_TRUE(ieSetDelimiter('\t'));
    EXPECT_EQ(records(IETABLE_DEVICE, "DEVICE.txt"),
              std::vector<std::string>{"DEVICE\t\"0102-0000\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"SCTC\"\t\"\""});
}

// Checks that the description is written by the usual text rules: quotes are doubled, and a
// carriage return and a line feed become one space each, so "one\r\ntwo" has two spaces in the
// middle. The last case has 32 characters and 33 once its quote is doubled, and it is not cut, so
// the width is measured before doubling.
TEST_F(StorageSideExport, ADevicesTextsAreQuotedAsTheRecordsTexts)
{
    struct Case {
        const char* description;
        const char* written;
    };
    // The last as wide as the field.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a \"b\"", "\"a \"\"b\"\"\""},
        {"one\r\ntwo", "\"one  two\""},
        {"", "\"\""},
        {"abcdefghijklmnopqrstuvwxyz\"12345", "\"abcdefghijklmnopqrstuvwxyz\"\"12345\""},
    };
    // One device serves all the cases. Each pass overwrites its description and exports again, so
    // the records differ in that field alone.
    tagHDEV* device = host.dev(0x01000000);
    string({device});
    for (const Case& c : cases) {
        std::strcpy(device->szLocation, c.description);
        // Quietly: no text is cut or refused.
        EXPECT_EQ(records(IETABLE_DEVICE, "DEVICE.txt"),
                  std::vector<std::string>{std::string("DEVICE,\"0100-0000\",\"0100-0000.0\",\"\",") + c.written +
                                           ",\"\",\"3390\",\"\""})
            << c.description;
    }
}

// A serial that fills its whole slot, without an end (as a file may hold
// it), is one character longer than its field: cut, and said so.
TEST_F(StorageSideExport, ADevicesSerialLongerThanItsFieldIsCutWithAWarning)
{
    tagHDEV* device = host.dev(0x01000000);
    // Copied with memcpy because the text fills the slot completely: strcpy would put its
    // terminating zero past the end. The export therefore has to stop at the size of the slot and
    // not look for a terminator, and it keeps the first 10 of the 11 characters.
    std::memcpy(device->szSerial, "0123456789A", sizeof device->szSerial);
    string({device});
    const std::vector<std::string> shown = shownFor({IETABLE_DEVICE});
    EXPECT_EQ(fileRecords("DEVICE.txt"),
              std::vector<std::string>{"DEVICE,\"0100-0000\",\"0100-0000.0\",\"0123456789\",\"\",\"\",\"3390\",\"\""});
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0262EWA Serial number longer than 10 characters was encountered. "
                                              "The field was truncated at 10 characters."});
}

// The device outside every string costs only its own record. The placed device is still written,
// and the export still returns 1.
TEST_F(StorageSideExport, AnUnplacedDeviceIsLeftOutWithItsError)
{
    string({host.dev(0x01000000)});
    host.dev(0x03000000);
    std::vector<std::string> shown = shownFor({IETABLE_DEVICE});
    EXPECT_EQ(fileRecords("DEVICE.txt").size(), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EEDEVICE '0300-0000' is not placed in the configuration, so "
                                              "it has not been exported."});
}

TEST_F(StorageSideExport, DevicesOfOneNumberWithoutOsConfigurationAreWithheldFromEveryDeviceTable)
{
    tagHCU* hcu = host.cu(0x100);
    tagHDEV* first = host.dev(0x01000000);
    // Neither this device nor the one before it has an OS configuration, so both keys are plain
    // "0100-0000". Both are withheld, not just the later one, because neither could be told from
    // the other in the tables.
    tagHDEV* second = host.dev(0x01000000);
    // The same number with an OS configuration names it in its key.
    tagHDEV* defined = host.dev(0x01000000);
    host.devOS(defined, host.opsys("OS1"), kwbtest::HostModel::attrs("3390", "A", {}));
    tagHDEV* alone = host.dev(0x02000000);
    // All four are linked to the same control unit, so every one of them would give a DEVCU record
    // if its key were unique.
    for (tagHDEV* device : {first, second, defined, alone})
        ASSERT_EQ(HObjs_link(hcu, device), 0);
    string({first, second, defined, alone});
    std::vector<std::string> shown = shownFor({IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE});
    EXPECT_EQ(fileRecords("DEVCU.txt"),
              (std::vector<std::string>{"DEVCU,\"0100-0000(OS1)\",100", "DEVCU,\"0200-0000\",100"}));
    const std::vector<std::string> devices = fileRecords("DEVICE.txt");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].rfind("DEVICE,\"0100-0000(OS1)\",", 0), 0u) << devices[0];
    EXPECT_EQ(devices[1].rfind("DEVICE,\"0200-0000\",", 0), 0u) << devices[1];
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EEDEVICE '0100-0000' is not unique, so it has not been "
                                              "exported."})
        << "told once for both devices and every table";
}

// Equal keys must be found even when the devices are not next to each other and the numbers are
// not in ascending order. In the first pair, 0000-0005 comes before and after 0000-0003; the other
// pairs do the same with 0801 around 0C01 and 0200 around 0100.
TEST_F(StorageSideExport, DevicesOfOneNumberApartInPoolOrderAreWithheldToo)
{
    // Each pair shares a number that differs from the device between them
    // in another part of its bits: the low, the middle and the high ones.
    tagHCU* hcu = host.cu(0x100);
    tagHDEV* low = host.dev(0x00000005);
    tagHDEV* belowLow = host.dev(0x00000003);
    tagHDEV* middle = host.dev(0x00000801);
    tagHDEV* aboveMiddle = host.dev(0x00000C01);
    tagHDEV* high = host.dev(0x02000000);
    tagHDEV* belowHigh = host.dev(0x01000000);
    const std::initializer_list<tagHDEV*> devices = {low,
                                                     belowLow,
                                                     middle,
                                                     aboveMiddle,
                                                     high,
                                                     belowHigh,
                                                     host.dev(0x00000005),
                                                     host.dev(0x00000801),
                                                     host.dev(0x02000000)};
    for (tagHDEV* device : devices)
        ASSERT_EQ(HObjs_link(hcu, device), 0);
    string(devices);
    std::vector<std::string> shown = shownFor({IETABLE_DEVCU});
    EXPECT_EQ(fileRecords("DEVCU.txt"), (std::vector<std::string>{"DEVCU,\"0000-0003\",100", "DEVCU,\"0000-0C01\",100",
                                                                  "DEVCU,\"0100-0000\",100"}));
    // Each duplicated number is reported once, in the order in which its first device stands in
    // the pool.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"QAV0261EEDEVICE '0000-0005' is not unique, so it has not been exported.",
                                        "QAV0261EEDEVICE '0000-0801' is not unique, so it has not been exported.",
                                        "QAV0261EEDEVICE '0200-0000' is not unique, so it has not been exported."}));
}

TEST_F(StorageSideExport, TwoEqualInterfaceKeysGiveOneErrorAndNoRecordThatNeedsThem)
{
    tagCONTROLLER* source = labelled(controller(subsystem()), "SRC");
    // A second controller with the same label and the same default structure gives its interface
    // the same key as the first. It takes no part in the link.
    labelled(controller(subsystem()), "SRC");
    tagHCU* far = placed(host.cu(0x300), segment(labelled(controller(subsystem()), "TGT"), 0));
    tagCUINTCU* link = cuIntCu_create(cuInt(segment(source, 0)), far->lpCtrlunit);
    link->lpCtrlunitSrc = placed(host.cu(0x201), segment(source, 0))->lpCtrlunit;
    // A key can still be built for an interface when another one shares it. Uniqueness is judged
    // by the export, which then refuses the records.
    const std::string key = *iegen_objectKey(IETABLE_CUINT, link->lpCuInt);
    std::vector<std::string> shown = shownFor({IETABLE_CUINT, IETABLE_TWILLINK});
    // The link itself is sound, but its record would have to name the ambiguous source interface,
    // so it is left out. It adds no message, as the CCI error already explains it.
    EXPECT_EQ(fileRecords("TWILLINK.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("CCI.txt").size(), 1u) << "only the target's interface";
    EXPECT_EQ(shown,
              std::vector<std::string>{"QAV0261EECCI '" + key + "' is not unique, so it has not been exported."});
}

TEST_F(StorageSideExport, KeysOfTheModelsWidestNamesRefuseTheirRecords)
{
    const char* const wide = "WWWWWWWWWWWWWWWW";
    // The local variable hides the helper of the same name even inside its own initialiser, hence
    // the qualified call. With two segments the segment's name is part of the interface key, and
    // the second segment keeps its short default names so that one valid record remains.
    tagCONTROLLER* controller = labelled(PhysModelTest::controller(subsystem(), 2), wide);
    std::strcpy(segment(controller, 0)->szName, wide);
    std::strcpy(cuInt(segment(controller, 0))->szName, wide);
    std::strcpy(reinterpret_cast<tagCA*>(vla_get(segment(controller, 0)->vlaCAs, 0))->szName, wide);
    const std::string cci = *iegen_objectKey(IETABLE_CUINT, cuInt(segment(controller, 0)));
    tagHDEV* device = host.dev(0x01000000);
    host.devOS(device, host.opsys("OSCONFIG"), kwbtest::HostModel::attrs("3390", "A", {}));
    tagHOS* hos = string({device});
    // The tag "0100-0000(OSCONFIG)" has 19 characters. With a dot and the 16 of this name the
    // interface key comes to 36, over the limit of 32, although the tag alone would fit.
    std::strcpy(reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0))->szName, wide);
    // The list shows words over 25 characters by their ends.
    std::vector<std::string> shown = shownFor({IETABLE_CUINT, IETABLE_SI});
    // Four names of 16 characters joined by three dots: controller, segment, adapter and
    // interface.
    EXPECT_EQ(cci.size(), 67u) << cci;
    EXPECT_EQ(fileRecords("CCI.txt").size(), 1u) << "only the second segment's interface";
    EXPECT_EQ(fileRecords("SI.txt"), std::vector<std::string>{});
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0261EECCI 'WWWWWWWWWW...WWWWWWWWWW' cannot be exported because its Interface name is "
                         "longer than 32 characters.",
                         "QAV0261EESI '0100-0000(...WWWWWWWWWW' cannot be exported because its Interface name is "
                         "longer than 32 characters.",
                     }));
}

// The numbers are written without leading zeros and zero itself as a single 0. The two arrays are
// paired by index so that short CU numbers meet long link addresses and the other way round.
TEST_F(StorageSideExport, HexNumbersTakeTheDigitsTheyNeed)
{
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* chpid = host.chpid(p, 0x20, 0);
    path(chpid);
    // CU numbers and link addresses of one to four digits, odd and even.
    const uint32_t numbers[] = {0x0, 0xF, 0x10, 0xABC, 0x10A0, 0xFFFF};
    const uint32_t addresses[] = {0xFFFF, 0x100, 0x1F, 0x9, 0x0, 0xE0E};
    for (size_t i = 0; i < std::size(numbers); ++i)
        host.cuChpid(host.cu(numbers[i]), chpid)->ulDLA = addresses[i];
    EXPECT_EQ(records(IETABLE_CUCHPID, "CUCHPID.txt"),
              (std::vector<std::string>{"CUCHPID,0,\"P1.20\",FFFF,No", "CUCHPID,F,\"P1.20\",100,No",
                                        "CUCHPID,10,\"P1.20\",1F,No", "CUCHPID,ABC,\"P1.20\",9,No",
                                        "CUCHPID,10A0,\"P1.20\",0,No", "CUCHPID,FFFF,\"P1.20\",E0E,No"}));
}

// Two control units use the same CHPID, so its key is written on two lines. Both must show
// P""1.20: the second line may not fall back to the undoubled text.
TEST_F(StorageSideExport, AChpidKeyHoldingAQuoteIsWrittenWithItDoubledOnEveryLineThatNamesIt)
{
    tagHPROC* p = host.proc("P\"1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* chpid = host.chpid(p, 0x20, 0);
    path(chpid);
    for (uint32_t number : {0x100u, 0x200u})
        host.cuChpid(host.cu(number), chpid)->ulDLA = 1;
    EXPECT_EQ(records(IETABLE_CUCHPID, "CUCHPID.txt"),
              (std::vector<std::string>{"CUCHPID,100,\"P\"\"1.20\",1,No", "CUCHPID,200,\"P\"\"1.20\",1,No"}));
}

// The internal controller is reported through its director. DIR names the controller and its
// string, and no CONTRLLR, CCI or CU record is written for it. Its CHPID link is kept in CUCHPID,
// so CU 4100 appears there without a record in CU.
TEST_F(StorageSideExport, ADirectorsInternalControllerNamesTheDirectorAndKeepsOnlyItsChpidLinks)
{
    tagDIR* dir = director(0x41, {0x10, 0x11});
    tagCONTROLLER* internal = internalController(dir, 1);
    // The string hangs on the internal controller's device interface and has no label. It is then
    // tagged after the director, "SWCH_41", both in DIR and in STRING, instead of getting a
    // "String #n" tag.
    string({}, devInt(segment(internal, 0)));
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* chpid = host.chpid(p, 0x20, 0);
    path(chpid);
    host.cuChpid(placed(host.cu(0x4100), segment(internal, 0)), chpid);
    socketOf(dir, 0x10)->lpHPort->eInstalled = 'Y';
    socketOf(dir, 0x11)->lpHPort->eInstalled = 'Y';
    socketOf(dir, 0x11)->wFlags |= 0x8; // a laser interface
    // This port must be marked as not installed to be the one missing from PORT; the two marked
    // 'Y' are the ones written.
    host.port(dir->lpHSwitch, 0x12)->eInstalled = 'N';
    EXPECT_EQ(exportQuiet({IETABLE_CONTROLLER, IETABLE_CUINT, IETABLE_CU, IETABLE_CUCHPID, IETABLE_SWITCH, IETABLE_PORT,
                           IETABLE_STRING}),
              1);
    EXPECT_EQ(fileRecords("CONTRLLR.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("CCI.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("CU.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("CUCHPID.txt"), std::vector<std::string>{"CUCHPID,4100,\"P1.20\",0,No"});
    const std::vector<std::string> dirs = fileRecords("DIR.txt");
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].rfind("DIR,41,\"\",\"\",\"9032\",\"DIRCU\",\"SWCH_41\",", 0), 0u) << dirs[0];
    EXPECT_EQ(fileRecords("PORT.txt"), (std::vector<std::string>{
                                           "PORT,\"41.10\",\"PORT:41.10\",\"LED\",\"\"",
                                           "PORT,\"41.11\",\"PORT:41.11\",\"LASER\",\"\"",
                                       }))
        << "the port not installed left out";
    EXPECT_EQ(fileRecords("STRING.txt")[0].rfind("STRING,\"SWCH_41\",", 0), 0u);
}

// A file may hold the internal controller without its string or with two:
// the export goes on, naming no string or the first.
TEST_F(StorageSideExport, ADirectorsInternalControllerWithoutItsOneStringIsExported)
{
    // The bare director has a controller with no string at all. The other one has a controller of
    // two segments, each with its own string, so that there is a first string to prefer.
    tagDIR* bare = director(0x41, {});
    internalController(bare, 1);
    tagDIR* doubled = director(0x42, {});
    tagCONTROLLER* internal = internalController(doubled, 2);
    tagHDEV* first = host.dev(0x01000000);
    tagHOS* firstString = string({first}, devInt(segment(internal, 0)));
    std::strcpy(firstString->szName, "FIRST");
    std::strcpy(string({host.dev(0x02000000)}, devInt(segment(internal, 1)))->szName, "SECOND");
    // No string is an ordinary answer here, given as null, and callers have to be ready for it.
    EXPECT_EQ(dir_findInternalHos(bare), nullptr);
    EXPECT_EQ(dir_findInternalHos(doubled), firstString);
    OCL devices = ocl_new(2);
    // The set stays empty when there is no string. For the doubled director it takes the devices
    // of the first string alone, so 0200-0000 does not appear.
    dir_internalHDevSet(bare, &devices);
    EXPECT_EQ(ocl_size(devices), 0);
    dir_internalHDevSet(doubled, &devices);
    // Fatal, because the next line reads element 0, which exists only if the set has a member.
    ASSERT_EQ(ocl_size(devices), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(ocl_at(devices, 0)), first);
    ocl_del(devices);
    EXPECT_EQ(exportQuiet({IETABLE_SWITCH}), 1);
    const std::vector<std::string> dirs = fileRecords("DIR.txt");
    ASSERT_EQ(dirs.size(), 2u);
    // The controller's name is written even where the string field after it is empty, since the
    // two are looked up independently.
    EXPECT_EQ(dirs[0].rfind("DIR,41,\"\",\"\",\"9032\",\"DIRCU\",\"\",", 0), 0u) << dirs[0];
    EXPECT_EQ(dirs[1].rfind("DIR,42,\"\",\"\",\"9032\",\"DIRCU\",\"FIRST\",", 0), 0u) << dirs[1];
}

} // namespace exportctrltest
