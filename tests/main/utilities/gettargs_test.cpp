// The target-port page's rules on the small connection model against the
// HOM server stand-in: the port address as typed, the six target rules in
// order with their texts (the CHPID-type rule from the host's port ranges),
// and the proposals for sources on another director.
#include "main/utilities/gettargs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/chpidtype.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/records_dir.h"
#include "support/connection_fixture.h"

namespace maintest {
namespace {

// Blanks around the address are dropped but one inside it makes it invalid, as does an empty or
// blank text. The text of 300 digits stands for input far too long to be an address, which must be
// turned down and not cut to a number.
TEST(TargetPortAddress, IsTrimmedUpperCasedHexAndALongTextIsNoNumber)
{
    struct Case {
        std::string text;
        bool valid;
        uint32_t port;
    };
    const std::vector<Case> cases = {
        {"c4", true, 0xC4}, {" 0A ", true, 0x0A}, {"FF", true, 0xFF}, {"", false, 0},
        {"  ", false, 0},   {"G1", false, 0},     {"1 2", false, 0},  {std::string(300, '1'), false, 0},
    };
    for (const Case& c : cases) {
        // Shortens the trace to 8 characters so that the long case does not flood the output.
        SCOPED_TRACE(c.text.substr(0, 8));
        uint32_t port = 0;
        EXPECT_EQ(gettargs_parsePortAddress(c.text, &port), c.valid);
        // For a refused text only the answer counts; what is left in the port is not part of the
        // rule.
        if (c.valid) {
            EXPECT_EQ(port, c.port);
        }
    }
}

// Opens a unit around the model and marks ports 04 to 3F of director 1A as installed. A test then
// takes away just the property its rule needs, so a refusal has one cause.
class TargetPortsTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        model.switchedChpids();
        for (int32_t port = 0x04; port <= 0x3F; ++port)
            at(port)->lpHPort->eInstalled = 'Y';
    }
    void TearDown() override
    {
        uow_end("");
        dropUnits();
        HostDialogTest::TearDown();
    }
    tagDIRSOC* at(int32_t port) const { return kwbtest::ConnectionFixture::socket(model.dir1A, port); }

    kwbtest::ConnectionFixture model;
};

TEST_F(TargetPortsTest, TheTargetRulesApplyInOrderWithTheirTexts)
{
    tagDIR* dir = model.dir1A;
    DirSocPairSet pairs;
    pairs.add(at(0x09), nullptr);
    const std::vector<tagDIRSOC*> disconnect{at(0x0A)};
    const std::vector<tagDIRSOC*> displaced{at(0x31)};
    bool moveNames = true;
    // The page is given the addresses of these locals, so they are declared ahead of it and
    // outlive it.
    GetTargetPortsDialog page(GETTARGS_CONVERT_HELP, &dir, &disconnect, &displaced, &pairs, &moveNames);
    // CNC CHPIDs may go to port 0A and ports 30-32 only.
    answerPrompt({"0A001", "30003"});
    // The type map comes from the host's answer, so the answer is queued first. Each entry is a
    // port in two hex digits and a count in three decimal ones: 30003 means 3 ports from 30, which
    // is 30 to 32.
    ASSERT_EQ(page.buildTypeMap(), 0);
    at(0x2F)->lpHPort->eInstalled = 'N';
    // 32 lies within the CNC range, so its refusal can come only from the interface type and not
    // from the CHPID-type rule.
    at(0x32)->wFlags |= DIRSOC_LASER;
    const std::string type = chpidtype_ultoa(model.switched[1]->ulType);
    struct Case {
        int32_t target;
        const char* text; // null: accepted
    };
    const std::vector<Case> cases = {
        {0x2F, "A valid target port must be specified for port 1A.09."},
        {0x09, "A valid target port must be specified for port 1A.09 (source and target must be different)."},
        {0x31, "The target port (31) selected for port 1A.09 is being displaced by this operation.  Please select "
               "another port."},
        {0x08, "The target port (08) selected for port 1A.09 is used."},
        {0x32, "The target port (32) selected for port 1A.09 does not have the correct interface type."},
        {0x33, nullptr},
        {0x30, nullptr},
        {0x0A, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string message;
        const bool accepted = page.validateTarget(at(c.target), at(0x09), &message);
        // Port 33 has no text in the table although it is refused, because its message contains
        // the type name found at run time.
        if (c.text == nullptr) {
            // 33 is free but outside the CNC range; 0A is being disconnected.
            if (c.target == 0x33) {
                EXPECT_FALSE(accepted);
                EXPECT_EQ(message,
                          "The target port (33) selected for port 1A.09 cannot be connected to CHPIDs of type " + type +
                              ".");
            } else {
                EXPECT_TRUE(accepted) << message;
            }
            continue;
        }
        EXPECT_FALSE(accepted);
        EXPECT_EQ(message, c.text);
    }
}

TEST_F(TargetPortsTest, SourcesOnAnotherDirectorAreProposedTheirOwnPortNumberElseTheFirstValidPort)
{
    tagDIR* dir = model.dir2B;
    for (int32_t port = 0x05; port <= 0x0F; ++port)
        kwbtest::ConnectionFixture::socket(dir, port)->lpHPort->eInstalled = 'Y';
    DirSocPairSet pairs;
    pairs.add(at(0x09), nullptr); // 2B.09 is free
    pairs.add(at(0x30), nullptr); // 2B has no port 30
    pairs.add(at(0x08), nullptr); // 2B.08 is free
    bool moveNames = true;
    GetTargetPortsDialog page(5803, &dir, &pairs, &moveNames);
    // 12 ports from 04 reach 0F, so the type rule excludes none of the ports installed above.
    answerPrompt({"04012"});
    ASSERT_EQ(page.buildTypeMap(), 0);
    page.proposeTargets();
    // 09 and 08 keep their own numbers. 30 does not exist on 2B and gets 05, the first port that
    // the loop above installed.
    EXPECT_EQ(page.targetTexts(), (std::vector<std::string>{"09", "05", "08"}));
    // The proposal for the second pair must also be stored in the pair set, not just shown as
    // text.
    EXPECT_EQ(pairs.getToDirSoc(1), kwbtest::ConnectionFixture::socket(dir, 0x05));
}

} // namespace
} // namespace maintest
