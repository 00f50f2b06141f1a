// Resynchronising the sample: the whole program against the host on
// loopback (the dispatcher and agent programs with the HOM server
// stand-in), logged on with its UPKO open. A sequence that succeeds runs
// to the refresh's end with no processor to place; one whose start the
// host refuses is backed out to the model before.
#include "resync_program.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ResyncOverLoopback = marlocktest::ResyncProgramTest;

int indexOf(const std::vector<std::string>& log, const std::string& entry)
{
    return marlocktest::indexIn(log, entry);
}

TEST_F(ResyncOverLoopback, TheSequenceRunsStartToFinishWithoutTheMachinesDialog)
{
    // The UPKO is empty: the refresh deletes every host object of the
    // sample, so nothing is added and no machine keeps two processors.
    std::vector<std::string> during;
    EXPECT_TRUE(resyncTheSample(0, &during)) << host_->homLog();
    const int deletions = indexOf(during, "resync_processDeletions: TYPE_HPROC 2");
    const int end = indexOf(during, "hiUOWEnd");
    EXPECT_GE(deletions, 0);
    EXPECT_GT(end, deletions) << "the unit ended after the finish";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& line) { return line.rfind("resync_processAdditions: ", 0) == 0; }),
              0)
        << "no pass of the additions had anything to bind";
    // The machines dialog would wait for a step the script does not have.
    // The start's refresh read the UPKO from the host.
    const std::vector<std::string> sent = host_->homRequests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "function 16 object 5"), sent.end()) << host_->homLog();
}

// A host step that fails, its request refused with rc 8.
class ResyncStepFailing : public ResyncOverLoopback {
protected:
    void refuse(uint32_t function) const
    {
        host_->config("store=" + storeFile() + "\ncanFunction=" + std::to_string(function) + "\ncanReturnCode=8\n");
    }
};

TEST_F(ResyncStepFailing, AtTheStartAbortsAndTheUnitIsBackedOutToTheModelBefore)
{
    refuse(16); // the start's reads
    std::vector<std::string> during;
    int32_t compared = -1;
    EXPECT_FALSE(resyncTheSample(1, &during, &compared)) << host_->homLog();
    EXPECT_EQ(compared, COMP_OK) << "the model is as before";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& line) { return line.rfind("resync_process", 0) == 0; }),
              0)
        << "the sequence ended at its start";
    EXPECT_EQ(indexOf(during, "hiUOWEnd"), -1);
    EXPECT_GE(indexOf(during, "hiUOWBackout"), 0);
}

} // namespace
