/*
 * Checks the columns that describe a running system image, in the system list and in the rows of
 * the processor or partition it runs on. Tests describe an image as ImageFacts, register it and
 * read the resulting OSystem. An image without an application name shows its names and mode, but
 * no status or node descriptor.
 */
#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"

namespace {

using ImageFactsT = kwbtest::ImageFacts;

class SystemColumns : public kwbtest::ColumnsTest {
protected:
    static ImageFactsT facts(const char* appl, uint32_t statusBits = 0)
    {
        ImageFactsT f;
        f.appl = appl;
        f.system = "SYSA";
        f.processor = "P1";
        f.statusBits = statusBits;
        f.tokenMatch = false;
        return f;
    }
    // The one image of those facts, registered; `primary` makes it the
    // system that answered.
    const OSystem& image(const ImageFactsT& f, bool primary = false)
    {
        // Registering has to replace the images of an earlier call, since front() is taken to be
        // the one just described. A reference from an earlier call should not be used after this.
        registerImages({f}, primary ? "SYSA" : "");
        return *OSystem::getAll().front();
    }
    const OSystem& image(const char* appl, uint32_t statusBits = 0) { return image(facts(appl, statusBits)); }
    static std::string system(const char* column, const OSystem& s) { return text("System", column, &s); }
};

TEST_F(SystemColumns, AnImageWithoutApplicationNameShowsOnlyItsNames)
{
    // The status bits are set on purpose: the status columns must stay empty because the
    // application name is missing, not because there is nothing to show.
    const OSystem& s = image("", 0x70);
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
    // Bit 0x40 means reset off, 0x20 an established session and 0x10 a backout in progress.
    // Whether the system is the answering one changes only the wording of the session text:
    // "established" becomes "communication initialized".
    const Case cases[] = {
        {0x40, false, "Reset OFF", "Sarnet session not established", "No backout in progress"},
        {0x00, false, "Reset ON", "Sarnet session not established", "No backout in progress"},
        {0x20, false, "Reset ON", "Sarnet session established", "No backout in progress"},
        {0x20, true, "Reset ON", "Sarnet communication initialized", "No backout in progress"},
        {0x10, true, "Reset ON", "Sarnet communication not initialized", "Backout in progress"},
    };
    for (const Case& c : cases) {
        const OSystem& s = image(facts("APPL1", c.bits), c.answering);
        EXPECT_EQ(system("Reset status", s), c.reset);
        EXPECT_EQ(system("Session status", s), c.session);
        EXPECT_EQ(system("Backout status", s), c.backout);
    }
    // The 32 bits are printed in groups of eight, highest first, with a blank after each group.
    // 0x70 ends up as 01110000 in the last one.
    EXPECT_EQ(system("Status bits", image("APPL1", 0x70)), "00000000 00000000 00000000 01110000 ");
}

TEST_F(SystemColumns, ActivationStatusTexts)
{
    // Only codes 1 to 3 have a text of their own. Both 0 and 7 lead to the text for an invalid
    // value, so codes below and above the range are covered.
    const struct {
        uint32_t code;
        const char* text;
    } cases[] = {{1, "In sync with hardware"},
                 {2, "Out of sync with hardware"},
                 {3, "No valid hardware token exists"},
                 {0, "Invalid value returned from the host"},
                 {7, "Invalid value returned from the host"}};
    for (const auto& c : cases) {
        ImageFactsT f = facts("APPL1");
        f.activationStatus = c.code;
        const OSystem& s = image(f);
        EXPECT_EQ(system("Activation status", s), c.text);
    }
}

TEST_F(SystemColumns, TheSystemDescriptorIsReadEvenWhenNotSensed)
{
    // This is a pointer and not a reference because it moves on to a second image further down.
    const OSystem* s = &image("APPL1");
    // A descriptor that was never filled in is still evaluated: its zero bytes count as valid and
    // are printed as they are.
    EXPECT_EQ(system("NED Validity", *s), "Valid (node descriptor)");
    EXPECT_EQ(system("NED start", *s), "00000000 00000000 00000000 00000000 ");
    EXPECT_FALSE(truth("System", "Token Match Status", s));
    ImageFactsT f = facts("APPL1");
    // The descriptor has to be filled before the image is registered, since the image is made from
    // these facts.
    sense(f.descriptor.data(), 0x10, 4, "002964");
    f.tokenMatch = true;
    s = &image(f);
    EXPECT_EQ(system("NED Class", *s), "Coupling facility");
    EXPECT_EQ(system("NED Node", *s), "CPC type");
    EXPECT_EQ(system("NED WWID", *s), "002964");
    EXPECT_TRUE(truth("System", "Token Match Status", s));
}

TEST_F(SystemColumns, ProcessorAndPartitionRowsShowTheImageThatRunsThere)
{
    tagHPROC* p = boundProc("P1");
    tagHPART* lp = host.part(p, "LP1", 0, 0);
    // No image is registered yet, so the processor has nothing to show and the columns are empty
    // instead of failing.
    EXPECT_EQ(text("Processor", "Clowder", p), "");
    EXPECT_EQ(text("Processor", "Session status", p), "");
    // This image names a partition and therefore belongs to the partition row, while the one
    // without a partition belongs to the processor row. Having no application name, it shows its
    // system name "SYSB" but no reset status.
    ImageFactsT onPartition = facts("", 0x40);
    onPartition.partition = "LP1";
    onPartition.system = "SYSB";
    registerImages({facts("APPL1", 0x40), onPartition});
    EXPECT_EQ(text("Processor", "System", p), "SYSA");
    EXPECT_EQ(text("Processor", "Reset status", p), "Reset OFF");
    EXPECT_EQ(text("Partition", "System", lp), "SYSB");
    EXPECT_EQ(text("Partition", "Reset status", lp), "") << "no application name";
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Processor", "No such column", p));
}

} // namespace
