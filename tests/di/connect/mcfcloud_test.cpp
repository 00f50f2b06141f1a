/*
 * Checks the list of connections that the comparison with a file works on: how a member keeps and
 * formats its names, how an index out of range is answered, and how the single current cloud is
 * replaced. The current cloud is static, so it outlives a test unless it is deleted at the end.
 */
#include "di/mcfcloud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "objs/imt.h"
#include "support/imt_text.h"
#include "support/pools_fixture.h"

namespace {

class McfCloud : public kwbtest::PoolsTest {
protected:
    void TearDown() override
    {
        // Ends the current cloud while the pools it was made under still exist.
        McfConnectionCloud::delConnects();
        PoolsTest::TearDown();
    }
    static McfConnectionCloudMbr* member(const char* sourceName = "0.10", const char* targetName = "A0")
    {
        // The tests pass the result to a cloud and do not delete it themselves. The last argument
        // is what GetPermanent returns for it, here 1.
        return new McfConnectionCloudMbr(sourceName, "CHPID", targetName, "CU", nullptr, 1);
    }
    // The last trace line.
    static std::string lastTrace()
    {
        std::string last;
        for (const std::string& line : kwbtest::imtLines())
            if (!line.empty())
                last = line;
        return last;
    }
};

TEST_F(McfCloud, AMemberFormatsAsTypeAndNameOfBothEnds)
{
    McfConnectionCloudMbr m("0.10", "CHPID", "A0", "CU", nullptr, 0);
    char text[600];
    EXPECT_STREQ(m.fmt(text, sizeof text), "CHPID:0.10 --> CU:A0");
    // Eight bytes hold seven characters and the terminator, so "CHPID:0.10" is cut to "CHPID:0"
    // instead of running over.
    char small[8];
    EXPECT_STREQ(m.fmt(small, sizeof small), "CHPID:0");
}

TEST_F(McfCloud, NamesFromTheFileAreKeptWhole)
{
    const std::string longName(400, 'N');
    const std::string longType(100, 'T');
    McfConnectionCloudMbr m(longName.c_str(), longType.c_str(), longName.c_str(), longType.c_str(), nullptr, 0);
    EXPECT_EQ(m.sourceName, longName);
    EXPECT_EQ(m.sourceType, longType);
    EXPECT_EQ(m.targetName, longName);
    EXPECT_EQ(m.targetType, longType);
}

TEST_F(McfCloud, AnIndexAtTheEndAnswersNullAndTracesTheLargestValidIndex)
{
    imt_setlim(IMT_DEFAULT_LIMIT);
    McfConnectionCloud cloud;
    cloud.appendConnection(member());
    cloud.appendConnection(member("0.11", "A1"));
    EXPECT_STREQ(cloud.getTargetName(1), "A1");
    EXPECT_EQ(cloud.GetPermanent(0), 1);
    EXPECT_EQ(cloud.getTargetName(2), nullptr);
    EXPECT_NE(lastTrace().find("McfConnectionCloud::getTargetName: index i=2 out of bounds, max = 1"),
              std::string::npos);
    // 0 is also the answer for a connection that is not permanent; only the trace tells a bad
    // index apart.
    EXPECT_EQ(cloud.GetPermanent(-1), 0);
    EXPECT_NE(lastTrace().find("McfConnectionCloud::GetPermanent: index i=-1 out of bounds, max = 1"),
              std::string::npos);
}

TEST_F(McfCloud, ANewCloudClearsTheCurrentOneWithoutTakingItsPlace)
{
    auto* compared = new McfConnectionCloud;
    McfConnectionCloud::setConnects(compared);
    EXPECT_EQ(McfConnectionCloud::getConnects(), compared);
    // Constructing a cloud resets the current pointer but does not delete the cloud it pointed to,
    // so the test still has to delete it.
    McfConnectionCloud other;
    EXPECT_EQ(McfConnectionCloud::getConnects(), nullptr);
    delete compared;
    // The constructor runs before setConnects, so its reset of the pointer does no harm here.
    McfConnectionCloud::setConnects(new McfConnectionCloud);
    McfConnectionCloud::delConnects();
    EXPECT_EQ(McfConnectionCloud::getConnects(), nullptr);
}

} // namespace
