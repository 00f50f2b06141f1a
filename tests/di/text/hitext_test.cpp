#include "di/hitext.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/newdel.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class HiTextTest : public PhysModelTest {};

TEST_F(HiTextTest, ChpidTexts)
{
    tagHPROC* p = host.proc("P1");
    const std::pair<uint32_t, const char*> modes[] = {{1, "DED"}, {2, "REC"}, {3, "SHR"}, {4, "SPAN"}};
    for (auto [mode, text] : modes)
        EXPECT_STREQ(HChpid_szAccessMode(host.chpid(p, mode, 0, 17, mode, mode == 4 ? 0x80 : 0)), text);
    tagHCHPID* unknown = host.chpid(p, 9, 0, 999);
    EXPECT_STREQ(HChpid_szType(unknown), "???");
    unknown->ulAccessMode = 5;
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HChpid_szAccessMode(unknown), kwbtest::FatalEnd);
}

TEST_F(HiTextTest, PartitionAndProcessorTexts)
{
    tagHPROC* p = host.proc("P1");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP1A", 0, 0x1A)), "1A");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP00", 0, 0)), "");
    std::strcpy(p->szProcUnit, "2964");
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964");
    std::strcpy(p->szProcModel, "N30");
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964-N30");
}

} // namespace

namespace {

// A sensed descriptor whose identifier is the text (type 6, model 3, maker
// 3, plant 2, sequence 12 characters).
void sense(uint8_t (&bytes)[32], const char* identifier)
{
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes + 4, identifier, std::strlen(identifier));
}

TEST_F(HiTextTest, HostObjectsAreIdentifiedByNumberAndName)
{
    EXPECT_STREQ(HObj_getText(host.dev(0x0A800000)), "0A80");
    EXPECT_STREQ(HObj_getText(host.cu(0x12)), "0012");
    EXPECT_STREQ(HObj_getTextClass(host.cu(0x13)), "CU");
    tagHPROC* p = host.proc("PROC1");
    EXPECT_STREQ(HObj_getText(p), "PROC1");
    EXPECT_STREQ(HObj_getTextClass(p), "Processor");
    std::strcpy(p->szLocation, "BLDG 2");
    EXPECT_STREQ(HObj_getTextDescription(p), "PROC1 \"BLDG 2\"");
    tagHSWITCH* sw = host.hswitch(0x1A);
    tagDIR* dir = dir_saveNew();
    sw->lpDir = dir;
    dir->lpHSwitch = sw;
    EXPECT_STREQ(HObj_getText(sw), "SWCH_1A");
    EXPECT_STREQ(HObj_getTextDescription(sw), "SWCH_1A");
    EXPECT_STREQ(HObj_getTextClass(sw), "Switch");
}

TEST_F(HiTextTest, TypesJoinUnitAndModel)
{
    tagHSWITCH* sw = host.hswitch(0x1A);
    std::strcpy(sw->ulSwitchUnit, "9032");
    EXPECT_STREQ(HObj_getTextType(sw), "9032");
    std::strcpy(sw->ulSwitchModel, "5");
    EXPECT_STREQ(HObj_getTextType(sw), "9032-5");
    tagHCU* cu = host.cu(0x12, "3990");
    EXPECT_STREQ(HObj_getTextType(cu), "3990");
    std::strcpy(cu->szCuModel, "6");
    EXPECT_STREQ(HObj_getTextType(cu), "3990-6");
    EXPECT_STREQ(HObj_getTextDescription(cu), "");
    std::strcpy(cu->szCuSerial, "CU123");
    EXPECT_STREQ(HObj_getTextSerialNumber(cu), "CU123");
}

TEST_F(HiTextTest, SensedSerialNumbersAreCutToTheHostsForm)
{
    tagHDEV* dev = host.dev(0x01000000);
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(dev), "");
    const struct {
        const char* identifier;
        const char* device;
        const char* processor;
    } cases[] = {
        {"002964N30IBM02000000012345", "12345", "0123452964"},
        {"000001N30IBM020000000ABCDE", "ABCDE", "0ABCDE1"},
        {"002964N30IBM0212345", "12345", "2964"},
        {"002964N30IBM021234", "1234", "2964"},
        {"029640N30IBM02000000012345", "12345", "0123452964"},
    };
    tagHPROC* p = host.proc("P1");
    tagHSWITCH* sw = host.hswitch(0x1A);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        sense(dev->abNodeDescriptor, c.identifier);
        sense(sw->abNodeDescriptor, c.identifier);
        sense(p->abNodeDescriptor, c.identifier);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(dev), c.device);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(sw), c.device);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(p), c.processor);
    }
    sense(p->abNodeDescriptor, "");
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(p), "");
    // An unbound control unit has no controller to report a serial.
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(host.cu(0x12)), "");
}

TEST_F(HiTextTest, OnlyTheFourHostKindsHaveTheseTexts)
{
    tagCONTROLLER* controller = controller_saveNew();
    EXPECT_INTERNAL_FAILURE(HObj_getText(controller));
    EXPECT_INTERNAL_FAILURE(HObj_getTextType(host.part(host.proc("P1"), "LP1", 0, 1)));
    EXPECT_INTERNAL_FAILURE(HObj_getTextClass(nullptr));
}

} // namespace
