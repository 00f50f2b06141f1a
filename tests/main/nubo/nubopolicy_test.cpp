// The policy dialog on the bundled sample's library start, through the
// scripted user: online against the HOM server stand-in holding a few
// profile keywords (one of another key group), two LP groups and an OS
// group; standalone with the nine sample keywords. The rows and their ids,
// what leaving the profile options writes, the question before a discard
// and what it writes back, a refused write, the default taken again, and
// the host's bad profile data.
#include "main/nubo/nubopolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>

#include "di/distart.h"
#include "hi/rhcalls.h"
#include "hostdlg_fixture.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nubopolicytab.h"
#include "nuboprofile_fixture.h"
#include "objs/undo.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

constexpr char kDiscard[] = "Discard policy changes and leave dialog?";

// The controls of a row, handed out from 3030 on in the order keyword,
// help, value (a Yes/No row: Yes and No), description, explanation.
struct Row {
    int keyword, help, value, no, description, explanation;
};
std::vector<Row> rowsOf(const std::string& kinds)
{
    std::vector<Row> rows;
    int id = NUBO_POLICY_FIRST_ROW_ID;
    for (char kind : kinds) {
        Row r{};
        r.keyword = id++;
        r.help = id++;
        r.value = id++;
        r.no = kind == 'Y' ? id++ : 0;
        r.description = id++;
        r.explanation = id++;
        rows.push_back(r);
    }
    return rows;
}

void showTab(kwbtest::Dialog& sheet, int index)
{
    SendMessage(sheet.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool onProfileOptions(kwbtest::Dialog& sheet)
{
    return plat_dialogItem(sheet.hwnd(), NUBO_POLICY_IDC_KEYWORD) != nullptr;
}

// The host's keywords: a Yes/No one and a listed one at their defaults,
// listed and free ones with own values, the LP group keyword, the OS group
// keyword without value or default, a listed keyword of kind "N" that keeps
// its list, and one of another key group; in the host's order.
const std::vector<PrfiFields>& hostKeywords()
{
    static const std::vector<PrfiFields> keywords = {
        {"AUTO_MATCH_CU_DEVNUM", 'Y', "YES", "", "- tyn", {}},
        {"AUTO_SS_DEVNUM_SCHEME", 'E', "PAIRING", "PAIRING", "scheme", {"CONSECUTIVE", "DENSE", "PAIRING"}},
        {"AUTO_SUG_CU_RANGE", 'H', "0001-FFFE", "0000-FFFE", "sug_cu_range", {}},
        {"AUTO_SUG_DYN_CHPIDS", 'E', "6", "", "sug_dyn_chpids", {"0", "1", "2", "7"}},
        {"AUTO_SUG_LPGROUP", 'N', "", "SCLGROUP", "sug_lpgroup", {}},
        {"AUTO_SUG_OSGROUP", 'N', "", "", "sug_osgroup", {}},
        {"AUTO_SUG_OTHER", 'N', "", "B", "other", {"A", "B"}},
        {"OTHER_GROUP_KEY", 'H', "", "X", "", {}, 3},
    };
    return keywords;
}
constexpr char kHostKinds[] = "YEHENNN";
enum HostRow { MATCH, SCHEME, CU_RANGE, DYN_CHPIDS, LPGROUP, OSGROUP, OTHER };

class NuboPolicyTest : public HostDialogTest {
protected:
    explicit NuboPolicyTest(DialogConfig config = DialogConfig::online) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The host's refusals are shown above the sheet.
        di_Init(plat_moduleHandle(nullptr), window());
        if (standalone())
            return;
        for (const PrfiFields& k : hostKeywords())
            host().put(prfiRecord(k));
        for (const auto& [name, kind] : {std::pair{"SCLGROUP", HRB_LPGROUP}, std::pair{"GROUPB", HRB_LPGROUP},
                                         std::pair{"OSGROUP", HRB_OSGROUP}}) {
            HomRecord dagi = kwbtest::homRecord("DAGI", RH_DAGI_SIZE);
            prfiText(dagi, 8, 8, name);
            prfiText(dagi, 16, 32, "");
            le_put32(dagi.data() + 48, kind);
            host().put(dagi);
        }
        host().server().clearLog();
        rows = rowsOf(kHostKinds);
    }
    void TearDown() override
    {
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    virtual bool standalone() const { return false; }

    // The dialog run over the program's window; `act` answers its sheet.
    int32_t run(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(NUBO_POLICYTAB_POLICY, std::move(act));
        return editNuboPolicies(window());
    }
    // The keyword's value and description as the host holds them.
    HomRecord held(const char* keyword)
    {
        for (const auto& [key, prfi] : host().server().openUpko()->families["PRFI"])
            if (homwire::trimmedText(prfi.data() + 8, 24) == keyword)
                return prfi;
        ADD_FAILURE() << keyword << " is not on the host";
        return HomRecord(344, 0);
    }
    std::string heldValue(const char* keyword)
    {
        const HomRecord r = held(keyword);
        return std::string(reinterpret_cast<const char*>(r.data() + 136), r[134]);
    }
    std::string heldDescription(const char* keyword) { return homwire::trimmedText(held(keyword).data() + 264, 32); }
    size_t keywordUpdates() { return sent(HRB_UPDATE, HRB_NLTPROF); }
    // The host refuses the next profile request of the function.
    void refuseProfile(uint32_t function)
    {
        HomCanned fail;
        fail.match.function = function;
        fail.match.object = HRB_NLTPROF;
        fail.returnCode = HOM_FAILED;
        fail.messages = {"the profile is locked"};
        fail.uses = 1;
        host().server().can(fail);
    }

    std::vector<Row> rows;
};

TEST_F(NuboPolicyTest, TheHostsKeywordsOfTheGroupGetRowsFromTheFirstIdWithTheValuesTheHostHolds)
{
    const int32_t result = run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Autoconfiguration Policies");
        EXPECT_EQ(d.text(NUBO_POLICY_IDC_PROFILE), "'SYS1.NLT.PROFILE'");
        Texts names;
        for (const Row& r : rows) {
            names.push_back(d.text(r.keyword));
            EXPECT_EQ(d.text(r.help), "?");
        }
        EXPECT_EQ(names, (Texts{"AUTO_MATCH_CU_DEVNUM", "AUTO_SS_DEVNUM_SCHEME", "AUTO_SUG_CU_RANGE",
                                "AUTO_SUG_DYN_CHPIDS", "AUTO_SUG_LPGROUP", "AUTO_SUG_OSGROUP", "AUTO_SUG_OTHER"}));
        // The keyword of key group 3 has no row.
        EXPECT_EQ(plat_dialogItem(d.hwnd(), rows.back().explanation + 1), nullptr);
        for (int t = NUBO_POLICY_IDC_KEYWORD; t <= NUBO_POLICY_IDC_RADIO; ++t)
            EXPECT_FALSE(d.visible(t)) << t;
        // Yes by its default, with no value of its own.
        EXPECT_TRUE(d.checked(rows[MATCH].value));
        EXPECT_FALSE(d.checked(rows[MATCH].no));
        EXPECT_EQ(d.text(rows[MATCH].no), "&No");
        EXPECT_EQ(d.items(rows[SCHEME].value), (Texts{"CONSECUTIVE", "DENSE", "PAIRING"}));
        EXPECT_EQ(d.text(rows[SCHEME].value), "PAIRING");
        EXPECT_EQ(d.text(rows[SCHEME].description), "scheme");
        EXPECT_EQ(d.text(rows[SCHEME].explanation), "an explanation");
        EXPECT_EQ(d.text(rows[CU_RANGE].value), "0000-FFFE");
        EXPECT_EQ(d.text(rows[DYN_CHPIDS].value), "6");
        EXPECT_EQ(d.items(rows[LPGROUP].value), (Texts{"GROUPB", "SCLGROUP"}));
        EXPECT_EQ(d.text(rows[LPGROUP].value), "SCLGROUP");
        EXPECT_EQ(d.items(rows[OTHER].value), (Texts{"A", "B"}));
        EXPECT_EQ(d.items(rows[OSGROUP].value), Texts{"OSGROUP"});
        EXPECT_EQ(d.text(rows[OSGROUP].value), "");
        d.click(IDHELP);
        d.cancel();
    });
    EXPECT_EQ(helpTopics(), Texts{"6068"});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(keywordUpdates(), 0u);
    EXPECT_TRUE(undo_menuIsEmpty());
}

TEST_F(NuboPolicyTest, LeavingTheTabWritesOnlyWhatChangedAndOkEndsTheUnit)
{
    const int32_t result = run([&](kwbtest::Dialog& d) {
        // A description in other letters is written; a value in other
        // letters, a default left as shown and Yes left chosen are not.
        d.setText(rows[SCHEME].description, "Scheme");
        SetWindowText(d.item(rows[CU_RANGE].value), "0000-fffe");
        d.click(rows[MATCH].value);
        showTab(d, 1);
        EXPECT_FALSE(onProfileOptions(d));
        EXPECT_EQ(keywordUpdates(), 1u);
        EXPECT_EQ(heldDescription("AUTO_SS_DEVNUM_SCHEME"), "Scheme");
        EXPECT_EQ(heldValue("AUTO_SS_DEVNUM_SCHEME"), "PAIRING");
        showTab(d, 0);
        // No of a keyword at its default, and a defaulted value changed,
        // become values of their own when OK leaves the tab.
        d.click(rows[MATCH].no);
        EXPECT_FALSE(d.checked(rows[MATCH].value));
        EXPECT_EQ(keywordUpdates(), 1u);
        d.select(rows[DYN_CHPIDS].value, "2");
        d.ok();
    });
    EXPECT_GT(result, 0);
    EXPECT_EQ(keywordUpdates(), 3u);
    EXPECT_EQ(heldValue("AUTO_MATCH_CU_DEVNUM"), "No");
    EXPECT_EQ(heldValue("AUTO_SUG_DYN_CHPIDS"), "2");
    EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "0000-FFFE");
    EXPECT_FALSE(undo_menuIsEmpty());
}

TEST_F(NuboPolicyTest, CancelAfterAWriteAsksAndYesWritesTheKeywordsBackAsTheyWereRead)
{
    const int32_t result = run([&](kwbtest::Dialog& d) {
        d.setText(rows[CU_RANGE].value, "1000-2000");
        d.setText(rows[CU_RANGE].description, "changed");
        d.select(rows[DYN_CHPIDS].value, "7");
        showTab(d, 2);
        ASSERT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "1000-2000");
        ASSERT_EQ(heldValue("AUTO_SUG_DYN_CHPIDS"), "7");
        user.answerBox(IDNO, box(kDiscard));
        d.cancel();
        EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "1000-2000");
        user.answerBox(IDYES, box(kDiscard));
        d.cancel();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "0000-FFFE");
    EXPECT_EQ(heldDescription("AUTO_SUG_CU_RANGE"), "sug_cu_range");
    // Without a value of its own before, it has none again.
    EXPECT_EQ(heldValue("AUTO_SUG_DYN_CHPIDS"), "");
    EXPECT_TRUE(undo_menuIsEmpty());
}

TEST_F(NuboPolicyTest, CancelWithAChangeNotYetWrittenAsksAndWritesNothing)
{
    const int32_t result = run([&](kwbtest::Dialog& d) {
        d.setText(rows[CU_RANGE].value, "1000-2000");
        user.answerBox(IDYES, box(kDiscard));
        d.cancel();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(keywordUpdates(), 0u);
    EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "0000-FFFE");
}

TEST_F(NuboPolicyTest, ARefusedWriteKeepsTheTabWithTheFocusOnItsValueAndStopsTheWrites)
{
    const int32_t result = run([&](kwbtest::Dialog& d) {
        d.select(rows[SCHEME].value, "DENSE");
        d.setText(rows[CU_RANGE].value, "1000-2000");
        refuseProfile(HRB_UPDATE);
        answerHostMessage();
        showTab(d, 1);
        user.pump();
        EXPECT_TRUE(onProfileOptions(d));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), rows[SCHEME].value);
        EXPECT_EQ(keywordUpdates(), 1u);
        EXPECT_EQ(heldValue("AUTO_SS_DEVNUM_SCHEME"), "PAIRING");
        EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "0000-FFFE");
        // OK does not end the dialog either while the host refuses.
        refuseProfile(HRB_UPDATE);
        answerHostMessage();
        d.ok();
        EXPECT_TRUE(onProfileOptions(d));
        d.ok();
    });
    EXPECT_GT(result, 0);
    EXPECT_EQ(heldValue("AUTO_SS_DEVNUM_SCHEME"), "DENSE");
    EXPECT_EQ(heldValue("AUTO_SUG_CU_RANGE"), "1000-2000");
}

// A host with more keywords than the tab holds rows: the rows past its foot
// wait hidden below the bar, which brings them up into the rows' places; a
// refused write brings its row into view for the focus.
TEST_F(NuboPolicyTest, RowsPastTheTabsFootScrollIntoViewByTheBar)
{
    constexpr int extra = 8;
    for (int i = 0; i < extra; ++i)
        host().put(prfiRecord({"AUTO_ZZ_" + std::to_string(i), 'H', "", "", "more", {}}));
    const std::vector<Row> all = rowsOf(std::string(kHostKinds) + std::string(extra, 'H'));
    const int total = static_cast<int>(all.size());
    run([&](kwbtest::Dialog& d) {
        const auto top = [&](int id) {
            RECT r{};
            GetWindowRect(d.item(id), &r);
            MapWindowPoints(nullptr, GetParent(d.item(id)), reinterpret_cast<POINT*>(&r), 2);
            return static_cast<int>(r.top);
        };
        const int firstTop = top(all[0].help);
        const int step = top(all[1].help) - firstTop;
        const auto inView = [&](int first) {
            std::string out;
            for (int i = 0; i < total; ++i) {
                const bool seen = d.visible(all[static_cast<size_t>(i)].value);
                out += seen ? "1" : "0";
                if (seen) {
                    EXPECT_EQ(top(all[static_cast<size_t>(i)].help), firstTop + (i - first) * step) << "row " << i;
                }
            }
            return out;
        };
        EXPECT_TRUE(d.visible(NUBO_POLICY_IDC_SCROLL));
        // The rows the tab holds from its headings to its foot: nine.
        constexpr int shown = 9;
        const auto rowsFrom = [&](int first) {
            std::string out(static_cast<size_t>(total), '0');
            out.replace(static_cast<size_t>(first), shown, std::string(shown, '1'));
            return out;
        };
        EXPECT_EQ(inView(0), rowsFrom(0));
        const auto scroll = [&](WPARAM request) {
            SendMessage(GetParent(d.item(all[0].keyword)), WM_VSCROLL, request,
                        reinterpret_cast<LPARAM>(d.item(NUBO_POLICY_IDC_SCROLL)));
        };
        scroll(SB_LINEDOWN);
        EXPECT_EQ(inView(1), rowsFrom(1));
        scroll(SB_BOTTOM);
        EXPECT_EQ(inView(total - shown), rowsFrom(total - shown));
        EXPECT_EQ(d.text(all.back().keyword), "AUTO_ZZ_7");
        d.setText(all.back().value, "CHANGED");
        scroll(SB_TOP);
        EXPECT_EQ(inView(0), rowsFrom(0));
        refuseProfile(HRB_UPDATE);
        answerHostMessage();
        showTab(d, 1);
        user.pump();
        EXPECT_TRUE(d.visible(all.back().value));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), all.back().value);
        user.answerBox(IDYES, box(kDiscard));
        d.cancel();
    });
}

TEST_F(NuboPolicyTest, AValueEmptiedTakesItsDefaultAgainAsTheFocusMovesOn)
{
    run([&](kwbtest::Dialog& d) {
        for (const int id : {rows[CU_RANGE].value, rows[LPGROUP].value}) {
            SetWindowText(d.item(id), "");
            const bool combo = id == rows[LPGROUP].value;
            SendMessage(GetParent(d.item(id)), WM_COMMAND, MAKEWPARAM(id, combo ? CBN_KILLFOCUS : EN_KILLFOCUS),
                        reinterpret_cast<LPARAM>(d.item(id)));
        }
        EXPECT_EQ(d.text(rows[CU_RANGE].value), "0001-FFFE");
        // Without a default it stays empty.
        EXPECT_EQ(d.text(rows[LPGROUP].value), "");
        user.answerBox(IDYES, box(kDiscard));
        d.cancel();
    });
    EXPECT_EQ(keywordUpdates(), 0u);
}

TEST_F(NuboPolicyTest, BadProfileDataFromTheHostIsRefusedAndTheTabHasNoRows)
{
    HomCanned bad;
    bad.match.function = HRB_QUERY;
    bad.match.object = HRB_NLTPROF;
    bad.wire = prfiRecord(hostKeywords()[SCHEME]);
    bad.dataNr = 2;
    bad.uses = 1;
    host().server().can(bad);
    user.answerBox(IDOK);
    const int32_t result = run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(plat_dialogItem(d.hwnd(), NUBO_POLICY_FIRST_ROW_ID), nullptr);
        showTab(d, 1);
        d.ok();
    });
    EXPECT_GT(result, 0);
    ASSERT_FALSE(diDisplayHIErrorLog().empty());
    EXPECT_EQ(diDisplayHIErrorLog().back().code, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(keywordUpdates(), 0u);
}

TEST_F(NuboPolicyTest, ARowsHelpButtonShowsNltsHelpOfTheKeywordsMessage)
{
    host().server().settings().help["TXWH304"] = {"The control unit numbers the proposals take."};
    run([&](kwbtest::Dialog& d) {
        user.answerDialog("KEYWORD_DETAILS", [](kwbtest::Dialog& help) {
            EXPECT_EQ(help.caption(), "Keyword Help");
            help.ok();
        });
        d.click(rows[CU_RANGE].help);
        d.cancel();
    });
    EXPECT_EQ(sent(HRB_HELP), 1u);
}

// The discovery context reads the same keywords its own way: those with a
// value, and those with a default (the group keywords "ALL" without one).
TEST_F(NuboPolicyTest, TheDiscoveryContextListsTheKeywordsWithValuesAndThoseWithDefaults)
{
    NuboContext context;
    ASSERT_EQ(context.loadPolicies(), 0);
    const auto listed = [](const std::vector<s_NuboPrfPolicy*>& policies) {
        Texts out;
        for (const s_NuboPrfPolicy* p : policies)
            out.push_back(std::string(p->keyword) + "=" + p->value + "/" + p->defaultValue);
        return out;
    };
    EXPECT_EQ(listed(context.explicitPolicies()),
              (Texts{"AUTO_SS_DEVNUM_SCHEME=PAIRING/PAIRING", "AUTO_SUG_CU_RANGE=0000-FFFE/0001-FFFE",
                     "AUTO_SUG_LPGROUP=SCLGROUP/ALL", "AUTO_SUG_OTHER=B/"}));
    EXPECT_EQ(listed(context.defaultPolicies()),
              (Texts{"AUTO_MATCH_CU_DEVNUM=/YES", "AUTO_SUG_DYN_CHPIDS=/6", "AUTO_SUG_OSGROUP=/ALL"}));
}

class NuboPolicyStandalone : public NuboPolicyTest {
protected:
    NuboPolicyStandalone() : NuboPolicyTest(DialogConfig::standalone) {}
    bool standalone() const override { return true; }
};

TEST_F(NuboPolicyStandalone, TheNineSampleKeywordsGetRowsAndTheProfileHasNoName)
{
    const std::vector<Row> samples = rowsOf("YEEHHENNE");
    run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(NUBO_POLICY_IDC_PROFILE), "");
        EXPECT_EQ(d.text(samples[0].keyword), "AUTO_MATCH_CU_DEVNUM");
        EXPECT_TRUE(d.checked(samples[0].value));
        EXPECT_EQ(d.text(samples[1].value), "2");
        EXPECT_EQ(d.items(samples[1].value), (Texts{"0", "1", "2"}));
        EXPECT_EQ(d.text(samples[4].value), "7777-8888");
        EXPECT_EQ(d.text(samples[4].description), "sug_dev_range - 9 - thxr");
        // Without a host the group keyword keeps its value and lists none.
        EXPECT_EQ(d.text(samples[6].value), "SCLGROUP");
        EXPECT_EQ(d.items(samples[6].value), Texts{});
        EXPECT_EQ(d.text(samples[8].explanation), "Number of static CHPIDs to be assigned");
        EXPECT_EQ(plat_dialogItem(d.hwnd(), samples[8].explanation + 1), nullptr);
        d.cancel();
    });
}

TEST_F(NuboPolicyStandalone, AChangeWithoutAHostIsRefusedAndTheTabKeptUntilCancel)
{
    const std::vector<Row> samples = rowsOf("YEEHHENNE");
    run([&](kwbtest::Dialog& d) {
        d.setText(samples[3].value, "1000-2000");
        user.answerBox(IDOK);
        showTab(d, 1);
        EXPECT_TRUE(onProfileOptions(d));
        // Nothing reached a host, so nothing is written back.
        user.answerBox(IDYES, box(kDiscard));
        d.cancel();
    });
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(RH_RC_STANDALONE));
}

} // namespace
} // namespace maintest
