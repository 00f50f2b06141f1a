// The compare dialog's test copies over the HOM server stand-in: offered
// only with the debug switch and in in-house mode, after a question whose
// Cancel sends nothing; a processor, an SMP processor into channel
// subsystem 3, an OS configuration and, the EDT declined, an esoteric
// copied on the host and into the model, each with a mapping record of
// counts 0.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "../copywiz/copyproc_fixture.h"
#include "../opsys/moscfg_fixture.h"
#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "main/host/nltrep.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace maintest {
namespace {

constexpr char kSwitch[] = "TestRepeatOps";

// The switch and the mode as a test sets them, both undone after it.
class CopyOffer {
public:
    CopyOffer(bool on, bool inHouse)
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, kSwitch, on ? "1" : "0", getProfileName());
        setInHouse(inHouse ? 1 : 0);
    }
    ~CopyOffer()
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, kSwitch, nullptr, getProfileName());
        setInHouse(0);
    }
};

// The mapping records of the copies the stand-in was asked for.
template <class Requests> std::vector<HomRecord> copyRequests(const Requests& requests)
{
    std::vector<HomRecord> mappings;
    for (const HomLoggedRequest& r : requests)
        if (r.function == HRB_COPY)
            for (const HomRecord& record : r.records)
                if (std::string(record.begin(), record.begin() + 4) == "SMI ")
                    mappings.push_back(record);
    return mappings;
}

// The compare dialog with the old UPKO `old`, the entries chosen in turn
// and then cancelled.
void chooseAndCancel(kwbtest::ScriptedUser& user, const char* old, std::vector<std::pair<int, const char*>> chosen)
{
    user.answerDialog(NLTCOMP_DIALOG, [=](kwbtest::Dialog& d) {
        d.setText(NLTCOMP_IDC_OLD_UPKO, old);
        d.check(NLTCOMP_IDC_PROC_GROUP);
        d.check(NLTCOMP_IDC_OS_GROUP);
        for (const auto& [list, entry] : chosen) {
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(list, CBN_DROPDOWN), reinterpret_cast<LPARAM>(d.item(list)));
            d.select(list, entry);
        }
        d.cancel();
    });
}

// The copies' mapping record names the open configuration's UPKO.
class NltProcessorCopiesTest : public CopyProcFixture {
protected:
    void SetUp() override
    {
        CopyProcFixture::SetUp();
        fMgmt_setUPKOName(kUpko);
    }
    void TearDown() override
    {
        fMgmt_setUPKOName("");
        CopyProcFixture::TearDown();
    }
};

TEST_F(NltProcessorCopiesTest, AProcessorIsCopiedOnlyWithTheSwitchInInHouseModeAndAfterItsQuestion)
{
    const struct {
        const char* name;
        bool on, inHouse;
        int answer; // 0: no question
    } cases[] = {
        {"the switch without in-house mode", true, false, 0},
        {"in-house mode without the switch", false, true, 0},
        {"Cancel", true, true, IDCANCEL},
        {"OK", true, true, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyOffer offer(c.on, c.inHouse);
        chooseAndCancel(user, "USER1.OLD", {{NLTCOMP_IDC_PROCESSOR[0], "P1"}});
        if (c.answer != 0)
            user.answerBox(c.answer, kwbtest::BoxMatch{"OK to copy processor P1 to CC ?", std::nullopt,
                                                       MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2});
        nltcomp_runCompareDialog(window(), kUpko);
        EXPECT_EQ(user.pending(), 0u);
        const std::vector<HomRecord> sent = copyRequests(host().server().requests());
        ASSERT_EQ(sent.size(), c.answer == IDOK ? 1u : 0u);
        EXPECT_EQ(hiHProc_find("CC") != nullptr, c.answer == IDOK);
    }
    const HomRecord smi = copyRequests(host().server().requests()).at(0);
    ASSERT_EQ(smi.size(), 104u);
    EXPECT_EQ(le_get32(smi.data() + 4), 104u);
    EXPECT_EQ(std::string(smi.begin() + 8, smi.begin() + 52), kUpko + std::string(44 - strlen(kUpko), ' '));
    EXPECT_EQ(std::string(smi.begin() + 68, smi.begin() + 70), "NN");
    for (uint32_t count : {92u, 96u, 100u})
        EXPECT_EQ(le_get32(smi.data() + count), 0u) << count;
    EXPECT_EQ(undoText(), "Undo Copy\tAlt+Backspace");
}

TEST_F(NltProcessorCopiesTest, AnSmpProcessorGoesIntoChannelSubsystem3OfTheXmpOneWhenOldIsNew)
{
    const CopyOffer offer(true, true);
    chooseAndCancel(user, kUpko, {{NLTCOMP_IDC_PROCESSOR[0], "X1"}, {NLTCOMP_IDC_PROCESSOR[1], "P1"}});
    // X1 chosen first offers its own copy, which is declined.
    user.answerBox(IDCANCEL, box("OK to copy processor X1 to CC ?"));
    user.answerBox(IDOK, box("OK to copy SMP processor P1 to css X1.3 ?"));
    nltcomp_runCompareDialog(window(), kUpko);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(copyRequests(host().server().requests()).size(), 1u);
    EXPECT_NE(hiHCS_find("X1", 3), nullptr);
}

TEST_F(NltProcessorCopiesTest, AChannelSubsystemBecomesAnSmpProcessorOfTheTestType)
{
    constexpr char kSmpLevel[] = "Basic 6427 support, IQD, FCP, CF Duplex";
    limits("6427", "210", {1, 0, 15}, kSmpLevel);
    const CopyOffer offer(true, true);
    chooseAndCancel(user, "USER1.OLD", {{NLTCOMP_IDC_PROCESSOR[0], "X1"}, {NLTCOMP_IDC_CSS[0], "1"}});
    user.answerBox(IDCANCEL, box("OK to copy processor X1 to CC ?"));
    user.answerBox(IDOK, box("OK to copy channel subsystem X1.1 to SMP processor CC ?"));
    nltcomp_runCompareDialog(window(), kUpko);
    EXPECT_EQ(user.pending(), 0u);
    const tagHPROC* made = hiHProc_find("CC");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::vector<std::string>({made->szProcUnit, made->szProcModel, made->szSupportLevel}),
              (std::vector<std::string>{"6427", "210", kSmpLevel}));
    EXPECT_FALSE(HProc_isXMP(made));
}

TEST_F(NltProcessorCopiesTest, APartitionIsCopiedUnderACcNameWhenOldIsNew)
{
    const CopyOffer offer(true, true);
    chooseAndCancel(user, kUpko,
                    {{NLTCOMP_IDC_PROCESSOR[0], "X1"}, {NLTCOMP_IDC_CSS[0], "1"}, {NLTCOMP_IDC_PARTITION[0], "LX1"}});
    user.answerBox(IDCANCEL, box("OK to copy processor X1 to CC ?"));
    user.answerBox(IDCANCEL, box("OK to copy channel subsystem X1.1 to SMP processor CC ?"));
    user.answerBox(IDOK, box("OK to partition X1.1.LX1 to partition X1.1.CC1 ?"));
    nltcomp_runCompareDialog(window(), kUpko);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(copyRequests(host().server().requests()).size(), 1u);
    EXPECT_NE(hiHPart_find("X1", 1, "CC1", 0), nullptr);
}

using NltOsCopiesTest = MoscfgTest;

TEST_F(NltOsCopiesTest, AnOsConfigurationAndWithTheEdtDeclinedAnEsotericAreCopied)
{
    const CopyOffer offer(true, true);
    chooseAndCancel(user, kUpko, {{NLTCOMP_IDC_OS[0], "OSROAD"}, {NLTCOMP_IDC_OS[1], "OSROAD"}});
    user.answerBox(IDOK, box("OK to copy OS config OSROAD to OS config CCROAD ?"));
    // The first EDT is the one the host listed first, and its first group.
    user.answerBox(IDCANCEL, box("OK to copy EDT OSROAD.01 to EDT OSROAD.07 ?"));
    user.answerBox(IDOK, box("OK to copy esoteric OSROAD.01.SYSALLDA to esoteric OSROAD.01.CCSALLDA ?"));
    nltcomp_runCompareDialog(window(), kUpko);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(copyRequests(host().server().requests()).size(), 2u);
    EXPECT_NE(hiHOpsys_find("CCROAD"), nullptr);
    EXPECT_EQ(hiHEDT_find("OSROAD", "07"), nullptr);
    EXPECT_EQ(hostEsoteric("01", "CCSALLDA").szName, std::string("CCSALLDA"));
}

} // namespace
} // namespace maintest
