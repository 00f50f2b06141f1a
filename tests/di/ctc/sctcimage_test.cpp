/*
 * Checks the values worked out for the control units of a CTC connection: a serial, unit address
 * counts, link addresses, and whether existing links need another address format. Most tests make
 * a connection with SCTCCPInfo_new, and several then alter the model and ask again, because the
 * answers follow the model's present state. A connection made here is released with
 * SCTCCPInfo_destroy at the end of its test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/phystext.h"
#include "di/sctcimage.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "sctc_fixture.h"
#include "support/assert_hook.h"

namespace {

using SctcImage = kwbtest::SctcFixture;

TEST_F(SctcImage, NewImageUnitsTakeASerialOfTheSidesOrOneMadeFromBothChpids)
{
    tagHCHPID* ctc = host.chpid(proc(), 0x05, 0, 4);
    tagHCHPID* cnc = host.chpid(proc(), 0x1A, 0, 3);
    PhysModelTest::path(ctc);
    PhysModelTest::path(cnc);
    tagSCTCCPINFO* connection = SCTCCPInfo_new(ctc, cnc);
    char serial[SCTC_CU_SERIAL_SIZE];
    SCTCCPInfo_makeCuSerial(connection, serial);
    const std::string made = serial;
    const std::string abbrev = machine_szAbbrev(HChpid_machine(ctc));
    // CHPIDs 05 and 1A give the abbreviation with 05, an underscore, and the abbreviation with 1a,
    // cut to leave room for the terminating null.
    EXPECT_EQ(made, (abbrev + "05_" + abbrev + "1a").substr(0, SCTC_CU_SERIAL_SIZE - 1)) << "lower-case hex digits";

    // A unit outside the connection is enough to block the made serial. The numbered fallback
    // starts at 0001 and moves on to 0002 once that is in use too.
    std::strcpy(host.cu(0x7000, "3990")->szCuSerial, made.c_str());
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_STREQ(serial, "SCTC_0001") << "the made serial is taken";
    std::strcpy(host.cu(0x7001, "3990")->szCuSerial, "SCTC_0001");
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_STREQ(serial, "SCTC_0002");

    std::strcpy(ctcCu(cnc)->lpHCu->szCuSerial, "KEPT");
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_STREQ(serial, "KEPT") << "a unit on the CNC side names it";

    // One side with a dynamic switch is enough to blank the serial, even though the unit called
    // KEPT is still there.
    ctc->eDynamicSwIdPresent = 'Y';
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_STREQ(serial, "") << "switched";
    SCTCCPInfo_destroy(connection);
}

TEST_F(SctcImage, ThePointToPointSerialNamesBothMachinesAndChpids)
{
    tagHPROC* second = host.proc("P2");
    // CHPID 30 serves only as a way to reach the first machine. Setting both abbreviations by hand
    // allows an exact expected serial.
    tagMACHINE* machines[] = {HChpid_machine(host.chpid(proc(), 0x30, 0, 4)),
                              PhysModelTest::machine(MACHINE_STYLE_CORVELL, {second})};
    std::strcpy(machines[0]->szAbbrev, "P1");
    std::strcpy(machines[1]->szAbbrev, "P2");
    tagHCHPID* ctc = host.chpid(proc(), 0x05, 0, 4);
    tagHCHPID* cnc = host.chpid(second, 0x1A, 0, 3);
    tagSCTCCPINFO* connection = SCTCCPInfo_new(ctc, cnc);
    char serial[SCTC_CU_SERIAL_SIZE];
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_STREQ(serial, "P105_P21a");
    SCTCCPInfo_destroy(connection);
}

TEST_F(SctcImage, UnitAddressCountsComeFromTheDevicesOrTheExistingUnit)
{
    tagHCHPID* chpid = host.chpid(proc(), 0x05, 0, 4);
    host.cu(0x4000, "SCTC");
    tagHCU* ranged = host.cu(0x4001, "SCTC");
    // The range holds one less than the count, so 7 gives 8 addresses.
    host.cuProc(ranged, chpid->lpChpidProc, 0)->ulUnitAddrRange[0] = 7;
    tagSCTCIMAGEHCU specs[3];
    specs[0].ulCuNumber = 0x4000;
    specs[1].ulCuNumber = 0x4001;
    specs[2].ulCuNumber = 0x4100;
    specs[2].lDevCount = 3;
    SCTC_resolveUnitAddrCounts(specs, 3);
    EXPECT_EQ(specs[0].lUnitAddrCount, 4) << "no processor definition";
    EXPECT_EQ(specs[1].lUnitAddrCount, 8);
    EXPECT_EQ(specs[2].lUnitAddrCount, 3);

    kwbtest::ThrowingFatalEnd throwing;
    // Unit 4200 does not exist and no device count was set for this entry, so there is nothing to
    // take a count from.
    specs[0].ulCuNumber = 0x4200;
    EXPECT_INTERNAL_FAILURE(SCTC_resolveUnitAddrCounts(specs, 1)) << "no unit to join";
    EXPECT_INTERNAL_FAILURE(SCTC_resolveUnitAddrCounts(specs, SCTC_MAX_IMAGE_HCU_SPECS + 1));
}

TEST_F(SctcImage, SwitchedSidesAddressThePartnersEntryPort)
{
    tagHSWITCH* sw = host.hswitch(0x30);
    tagHCHPID* ctc = host.chpid(proc(), 0x20, 0, 4, 1, 0, false, 0x30);
    tagHCHPID* cnc = host.chpid(proc(), 0x21, 0, 3, 1, 0, false, 0x30);
    ASSERT_EQ(HObjs_link(host.port(sw, 0x0A), cnc), 0);
    ASSERT_EQ(HObjs_link(host.port(sw, 0x0B), ctc), 0);
    tagSCTCCPINFO* connection = SCTCCPInfo_new(ctc, cnc);
    // Starts as true so that the check for false proves that the call wrote it.
    bool twoByte = true;
    EXPECT_EQ(SCTCCPInfo_getLinkAddress(connection, ctc, &twoByte), 0x0A);
    EXPECT_FALSE(twoByte);
    EXPECT_EQ(SCTCCPInfo_getLinkAddress(connection, cnc, &twoByte), 0x0B);
    // Once the sides name different dynamic switches, the partner's port no longer serves as the
    // address, and the stored lDLAToCNC, 44, is returned for the CTC side.
    ctc->ulDynamicSwId = 0x31;
    connection->lDLAToCNC = 0x44;
    EXPECT_EQ(SCTCCPInfo_getLinkAddress(connection, ctc, &twoByte), 0x44) << "another dynamic switch: the side's own";
    EXPECT_FALSE(SCTCCPInfo_imageCuRequiresLAFormatChange(connection, ctc)) << "one byte";
    SCTCCPInfo_destroy(connection);
}

TEST_F(SctcImage, ALurkeSideThroughAnotherSwitchTakesTwoBytesAndOneByteLinksNeedAFormatChange)
{
    tagDIR* entered = PhysModelTest::director(0x40, {1}, "6512");
    tagDIR* far = PhysModelTest::director(0x41, {5}, "6512");
    far->lpHSwitch->eSwitchAddrPresent = 'Y';
    far->lpHSwitch->ulSwitchAddr = 0x61;
    tagHCHPID* lurke = host.chpid(proc(), 0x50, 0, CHPID_TYPE_LURKE, 1, 0, false, 0x40);
    PhysModelTest::path(lurke);
    PhysModelTest::hang(lurke->lpPath, dirPort(entered, 1));
    tagHCHPID* partner = host.chpid(proc(), 0x51, 0, CHPID_TYPE_LURKE, 1, 0, false, 0x41);
    ASSERT_EQ(HObjs_link(socketOf(far, 5)->lpHPort, partner), 0);
    tagSCTCCPINFO* connection = SCTCCPInfo_new(lurke, partner);
    bool twoByte = false;
    // The far switch's address 61 forms the high byte and the partner's port 05 the low byte,
    // which gives 6105.
    EXPECT_EQ(SCTCCPInfo_getLinkAddress(connection, lurke, &twoByte), 0x6105);
    EXPECT_TRUE(twoByte);
    EXPECT_FALSE(SCTCCPInfo_imageCuRequiresLAFormatChange(connection, lurke)) << "no CU links yet";
    tagHCUCHPID* link = host.cuChpid(host.cu(0x7100), lurke);
    link->eDLAFlg = 'Y';
    // A one-byte link on this CHPID calls for the change. Below, 6107 in two-byte form does not,
    // although it differs from 6105: the format decides, not the value.
    link->ulDLA = 0x05;
    link->eDLA2ByteFlg = 'N';
    EXPECT_TRUE(SCTCCPInfo_imageCuRequiresLAFormatChange(connection, lurke));
    link->eDLA2ByteFlg = 'Y';
    link->ulDLA = 0x6107;
    EXPECT_FALSE(SCTCCPInfo_imageCuRequiresLAFormatChange(connection, lurke)) << "already two bytes";
    SCTCCPInfo_destroy(connection);
}

TEST_F(SctcImage, PointToPointSidesHaveNoLinkAddress)
{
    auto [ctc, cnc] = linkedPair(0x10, 4, 3);
    tagSCTCCPINFO* connection = SCTCCPInfo_new(ctc, cnc);
    bool twoByte = true;
    // No switch lies between the sides, so the result is -1 for no address, and twoByte is still
    // set to false.
    EXPECT_EQ(SCTCCPInfo_getLinkAddress(connection, cnc, &twoByte), -1);
    EXPECT_FALSE(twoByte);
    EXPECT_FALSE(SCTCCPInfo_imageCuRequiresLAFormatChange(connection, cnc));
    SCTCCPInfo_destroy(connection);
}

} // namespace
