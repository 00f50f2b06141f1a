#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"

namespace {

class SystemColumns : public kwbtest::ColumnsTest {
protected:
    static OSystem image(const char* appl, uint32_t statusBits = 0)
    {
        OSystem s;
        s.sarnetAppl = appl;
        s.clowderName = "PLEX1";
        s.systemName = "SYSA";
        s.processorId = "P1";
        s.mode = 2;
        s.statusBits = statusBits;
        s.activationStatus = 1;
        return s;
    }
    static std::string system(const char* column, const OSystem& s) { return text("System", column, &s); }
};

TEST_F(SystemColumns, AnImageWithoutApplicationNameShowsOnlyItsNames)
{
    const OSystem s = image("", 0x70);
    EXPECT_EQ(system("Clowder", s), "PLEX1");
    EXPECT_EQ(system("System", s), "SYSA");
    EXPECT_EQ(system("Mode", s), "LPAR");
    EXPECT_EQ(system("Description", s), "");
    for (const char* column : {"Reset status", "Session status", "NED start", "Status bits", "NED Class"})
        EXPECT_EQ(system(column, s), "") << column;
}

TEST_F(SystemColumns, StatusTexts)
{
    struct Case {
        uint32_t bits;
        bool answering;
        const char* reset;
        const char* session;
        const char* backout;
    };
    const Case cases[] = {
        {0x40, false, "Reset OFF", "Sarnet session not established", "No backout in progress"},
        {0x00, false, "Reset ON", "Sarnet session not established", "No backout in progress"},
        {0x20, false, "Reset ON", "Sarnet session established", "No backout in progress"},
        {0x20, true, "Reset ON", "Sarnet communication initialized", "No backout in progress"},
        {0x10, true, "Reset ON", "Sarnet communication not initialized", "Backout in progress"},
    };
    for (const Case& c : cases) {
        OSystem s = image("APPL1", c.bits);
        s.answeringHost = c.answering;
        EXPECT_EQ(system("Reset status", s), c.reset);
        EXPECT_EQ(system("Session status", s), c.session);
        EXPECT_EQ(system("Backout status", s), c.backout);
    }
    EXPECT_EQ(system("Status bits", image("APPL1", 0x70)), "00000000 00000000 00000000 01110000 ");
}

TEST_F(SystemColumns, ActivationStatusTexts)
{
    const struct {
        uint32_t code;
        const char* text;
    } cases[] = {{1, "In sync with hardware"},
                 {2, "Out of sync with hardware"},
                 {3, "No valid hardware token exists"},
                 {0, "Invalid value returned from the host"},
                 {7, "Invalid value returned from the host"}};
    for (const auto& c : cases) {
        OSystem s = image("APPL1");
        s.activationStatus = c.code;
        EXPECT_EQ(system("Activation status", s), c.text);
    }
}

TEST_F(SystemColumns, TheSystemDescriptorIsReadEvenWhenNotSensed)
{
    OSystem s = image("APPL1");
    EXPECT_EQ(system("NED Validity", s), "Valid (node descriptor)");
    EXPECT_EQ(system("NED start", s), "00000000 00000000 00000000 00000000 ");
    sense(s.physicalData, 0x10, 4, "002964");
    EXPECT_EQ(system("NED Class", s), "Coupling facility");
    EXPECT_EQ(system("NED Node", s), "CPC type");
    EXPECT_EQ(system("NED WWID", s), "002964");
    EXPECT_FALSE(truth("System", "Token Match Status", &s));
    s.tokenMatch = true;
    EXPECT_TRUE(truth("System", "Token Match Status", &s));
}

TEST_F(SystemColumns, ProcessorAndPartitionRowsShowTheImageThatRunsThere)
{
    tagHPROC* p = boundProc("P1");
    tagHPART* lp = host.part(p, "LP1", 0, 0);
    EXPECT_EQ(text("Processor", "Clowder", p), "");
    EXPECT_EQ(text("Processor", "Session status", p), "");
    OSystem onProcessor = image("APPL1", 0x40);
    OSystem onPartition = image("", 0x40);
    onPartition.partitionId = "LP1";
    onPartition.systemName = "SYSB";
    OSystem::add(onProcessor);
    OSystem::add(onPartition);
    EXPECT_EQ(text("Processor", "System", p), "SYSA");
    EXPECT_EQ(text("Processor", "Reset status", p), "Reset OFF");
    EXPECT_EQ(text("Partition", "System", lp), "SYSB");
    EXPECT_EQ(text("Partition", "Reset status", lp), "") << "no application name";
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Processor", "No such column", p));
}

} // namespace
