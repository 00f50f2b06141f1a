// The fault line of a Create's save: the host's reply cut off at each
// request of the save that the Finish page's showing runs, in turn. Every run
// ends with the configuration and the host's UPKO as they were: a failed
// validation that Finish ignores, or one the fault did not touch that
// Cancel backs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "main/iosub/subsystempages.h"
#include "stringsfixture.h"

namespace maintest {
namespace {

class SubsystemFaultTest : public SubsystemSaveFixture {
protected:
    // A Create of 4 strings on 2 control units to the CU-to-string page;
    // `beforeFinish` runs before the Next that shows the Finish page; the
    // boxes from then on are noted in boxes_. A validated run is cancelled, a failed one
    // finished; the validation is given back.
    bool createRun(const std::function<void()>& beforeFinish, size_t* requests = nullptr)
    {
        bool validated = false;
        boxes_.clear();
        runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toDiSi(sheet, 4, "One segment", 2, "4000");
            sheet.click(ID_WIZNEXT);
            user.pump();
            beforeFinish();
            user.answerStrayBoxes(&boxes_);
            sheet.click(ID_WIZNEXT);
            user.pump();
            if (requests != nullptr)
                *requests = host().server().requests().size();
            validated = page<SubsystemWizardPage8>(wizard_->getPageCount() - 1)->isValidated();
            sheet.click(validated ? IDCANCEL : ID_WIZFINISH);
        });
        user.answerStrayBoxes(nullptr);
        return validated;
    }
    bool shown(const std::string& box) const { return std::find(boxes_.begin(), boxes_.end(), box) != boxes_.end(); }

    std::vector<std::string> boxes_;
};

constexpr char kFailed[] = "Verification failed: NLT validation FAILED. Pressing <FINISH> will ignore Subsystem "
                           "definitions.";

TEST_F(SubsystemFaultTest, AReplyCutOffAtEachRequestOfTheSaveEndsWithTheConfigurationAndTheHostAsTheyWere)
{
    // The save's requests, counted on a run without a fault. (The backout's
    // own reply cut off ends the program: the model and the host can no
    // longer be kept in step.)
    size_t requests = 0;
    ASSERT_TRUE(createRun([&] { host().server().clearLog(); }, &requests));
    ASSERT_GT(requests, 8u);
    const HomUpko* upko = host().server().store().find(kUpko);
    ASSERT_NE(upko, nullptr);
    for (size_t k = 0; k < requests; ++k) {
        SCOPED_TRACE("the reply of request " + std::to_string(k + 1) + " of " + std::to_string(requests) + " cut off");
        const HomUpko before = *upko;
        bool validated = false;
        expectStoreUnchanged([&] {
            validated = createRun([&] {
                HomFaults cut;
                cut.count = 1;
                cut.skip = static_cast<int>(k);
                cut.dropAfter = 0;
                host().server().setFaults(cut);
            });
        });
        EXPECT_TRUE(*upko == before) << "the host's change backed out";
        EXPECT_EQ(shown(kFailed), !validated) << ::testing::PrintToString(boxes_);
        // The first, the UPKO's information view, only tells whether
        // another user shares it; every later one fails the save.
        EXPECT_EQ(validated, k == 0) << ::testing::PrintToString(boxes_);
        host().server().setFaults({});
        dropUnits();
    }
}

} // namespace
} // namespace maintest
