// The aggregation wizard's fault line against the HOM server stand-in: the
// eligibility query of an Add, the trial of a grey CHPID and the
// aggregation itself, each refused by the host or answered with a reply cut
// off, end as a refusal does: the lists and the store as they were, the
// error shown, the wizard on the source page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/prsht.h>

#include "chpaggr_fixture.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"

namespace maintest {
namespace {

enum class Step { addQuery, trial, aggregation };

struct FaultCase {
    const char* name;
    Step step;
    bool dropped; // the reply cut off, else the host's refusal
};

class AggregationFaultTest : public AggregationWizardTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // The host's refusal of the CHPID request, or the reply of the request
    // after `skip` others cut off; the box a cut-off reply gives is read.
    void fault(uint32_t function, int skip)
    {
        if (!GetParam().dropped) {
            refuseChpid(function);
            return;
        }
        HomFaults cut;
        cut.count = 1;
        cut.skip = skip;
        cut.dropAfter = 0;
        host().server().setFaults(cut);
        user.answerBox(IDOK);
    }
};

TEST_P(AggregationFaultTest, EndsAsARefusalWithTheStoreAsItWas)
{
    const FaultCase& c = GetParam();
    ready();
    eligible(c.step == Step::trial ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x21});
    StoreNote* note = nullptr;
    size_t chosen = 0;
    bool onSources = false;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        if (c.step == Step::aggregation) {
            sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 0);
            note = comp_noteStore();
            diClearHIErrorLog();
            // The host's change is opened first (two requests).
            fault(HRB_SET, 2);
            sheet.click(ID_WIZNEXT);
            user.pump();
        } else {
            note = comp_noteStore();
            diClearHIErrorLog();
            fault(c.step == Step::addQuery ? HRB_QUERY : HRB_SET, c.step == Step::addQuery ? 0 : 2);
            sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 0);
        }
        onSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        chosen = onSources ? listed(sheet, GETSCHPS_IDC_CHOSEN).size() : 0;
        sheet.cancel();
    });
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_FALSE(diDisplayHIErrorLog().empty()) << "the failure was told";
    EXPECT_TRUE(onSources);
    EXPECT_EQ(chosen, c.step == Step::aggregation ? 2u : 1u) << "nothing added";
}

INSTANTIATE_TEST_SUITE_P(Faults, AggregationFaultTest,
                         ::testing::Values(FaultCase{"TheAddsQueryRefused", Step::addQuery, false},
                                           FaultCase{"TheAddsQueryCutOff", Step::addQuery, true},
                                           FaultCase{"TheTrialRefused", Step::trial, false},
                                           FaultCase{"TheTrialCutOff", Step::trial, true},
                                           FaultCase{"TheAggregationRefused", Step::aggregation, false},
                                           FaultCase{"TheAggregationCutOff", Step::aggregation, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace maintest
