// The controller list's own rules apart from its page: the header's texts,
// the hint that says why Next is not offered, NLT's order of the included
// controllers, and the list's saved state made ready before the list reads
// it (new controllers first, Include last).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main_fixture.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

// Each text is cut to its field's size and ends in a zero byte. The caller owns the record.
std::unique_ptr<s_NuboController> controller(const char* isNew, const char* type, const char* serial)
{
    auto c = std::make_unique<s_NuboController>();
    std::snprintf(c->isNew, sizeof c->isNew, "%s", isNew);
    std::snprintf(c->type, sizeof c->type, "%s", type);
    std::snprintf(c->serial, sizeof c->serial, "%s", serial);
    return c;
}

TEST(NuboControllerListTexts, TheHeaderNamesScopeAndFullModeAndAnUnknownValueAsSuch)
{
    // CU "4a1" is expected as "04A1", padded to four digits and in capitals. The values 0 and 4
    // lie outside the three scopes and must give the fallback text.
    const struct {
        int scope;
        const char* cu;
        const char* text;
    } scopes[] = {
        {NUBOWIZ_DISCOVER_NEW, "", "New controllers only"},
        {NUBOWIZ_DISCOVER_ALL, "", "All controllers"},
        {NUBOWIZ_DISCOVER_CU, "4a1", "Controller containing CU 04A1"},
        {0, "", "unknown discovery value"},
        {4, "", "unknown discovery value"},
    };
    for (const auto& s : scopes)
        EXPECT_EQ(nuboctl_scopeText(s.scope, s.cu), s.text) << s.scope;
    EXPECT_STREQ(nuboctl_fullModeText(NUBOWIZ_FULLMODE_ON), "Yes");
    EXPECT_STREQ(nuboctl_fullModeText(NUBOWIZ_FULLMODE_OFF), "No");
    EXPECT_STREQ(nuboctl_fullModeText(0), "unknown fullmode value");
}

TEST(NuboControllerListTexts, TheHintSaysWhyNextIsNotOffered)
{
    // Availability decides first: the missing inclusion is named only when autoconfiguration is
    // available, so the production UPKO case keeps its own reason with nothing included. The value
    // 7 gives an empty hint even then.
    const struct {
        int availability;
        bool included;
        const char* text;
    } cases[] = {
        {NUBO_AVAILABLE, false, "To enable button Next, include at least one controller\n"},
        {NUBO_AVAILABLE, true, ""},
        {NUBO_PRODUCTION_FILE, true, "Autoconfiguration not possible on a production configuration"},
        {NUBO_PRODUCTION_UPKO, false, "Autoconfiguration not possible on a production UPKO"},
        {NUBO_READ_ONLY, true, "Autoconfiguration not possible on a read-only configuration"},
        {NUBO_MULTI_USER, true, "Autoconfiguration not possible with UPKO enabled for multi-user access"},
        {NUBO_VHX_FAILURE, true, "VHX error requires new fabric discovery"},
        {7, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nuboctl_hintText(c.availability, c.included), c.text) << c.availability << " " << c.included;
}

class NuboNltOrderTest : public MainLibTest {
protected:
    // Sorts borrowed pointers: the vector passed in keeps the records and its own order, and the
    // serials come back as copies.
    std::vector<std::string> sorted(std::vector<std::unique_ptr<s_NuboController>>& all)
    {
        std::vector<s_NuboController*> list;
        for (auto& c : all)
            list.push_back(c.get());
        nuboctl_sortNltOrder(list);
        std::vector<std::string> out;
        for (s_NuboController* c : list)
            out.push_back(c->serial);
        return out;
    }
};

TEST_F(NuboNltOrderTest, NewComeFirstThenTypeThenSerialInEbcdicWithAPrefixFirst)
{
    std::vector<std::unique_ptr<s_NuboController>> all;
    // The two new ones lead although 6650 is the highest type here. Of the rest 6604 comes first,
    // then 661 as a prefix of 6617. Within 6617 the serials run A, A1, 11. The type with the
    // trailing blank counts as a longer text, so its serial 00 comes last; were the blank ignored,
    // 00 would stand before 11.
    all.push_back(controller("N", "6617", "11"));
    all.push_back(controller("N", "6617", "A1"));
    all.push_back(controller("N", "6604", "99"));
    all.push_back(controller("Y", "6650", "A"));
    all.push_back(controller("y", "6650", "a"));
    all.push_back(controller("N", "6617", "A"));
    all.push_back(controller("N", "6617 ", "00"));
    all.push_back(controller("N", "661", "50"));
    // New first, the lower-case flag too; letters before digits, lower case
    // before capitals, a blank before both, a prefix before what it starts.
    EXPECT_EQ(sorted(all), (std::vector<std::string>{"a", "A", "99", "50", "A", "A1", "11", "00"}));
}

TEST_F(NuboNltOrderTest, EqualControllersKeepTheirOrderAndTheTraceListsTheOrderTaken)
{
    std::vector<std::unique_ptr<s_NuboController>> all;
    all.push_back(controller("N", "6617", "X1"));
    all.push_back(controller("Y", "6604", "X2"));
    all.push_back(controller("N", "6617", "X1"));
    std::vector<s_NuboController*> list{all[0].get(), all[1].get(), all[2].get()};
    nuboctl_sortNltOrder(list);
    // Two records share type and serial, so pointers are compared: the texts could not show
    // whether all[0] and all[2] had changed places.
    EXPECT_EQ(list, (std::vector<s_NuboController*>{all[1].get(), all[0].get(), all[2].get()}));
    const std::string trace = kwbtest::imtText();
    const size_t head = trace.find("included controllers sorted in NLT-order:");
    ASSERT_NE(head, std::string::npos) << trace;
    const size_t first = trace.find("  0: X2", head);
    const size_t second = trace.find("  1: X1", head);
    const size_t third = trace.find("  2: X1", head);
    // A text not found gives npos, the largest size_t. A missing first or second line fails one of
    // these comparisons, but a missing third would pass them, hence its own check below.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(third, std::string::npos) << trace;
}

// The list's saved state as the page leaves it for the list: the columns
// key "(field,position,direction)" of the shown columns.
class NuboListStateTest : public MainLibTest {
protected:
    static constexpr char FILE[] = "nuboliststate.ini";
    std::string prepared(const char* stored)
    {
        WritePrivateProfileString("KWB", "Autoconfiguration Controller columns", stored, FILE);
        nuboctl_prepareListState("KWB", FILE);
        char text[512] = "";
        GetPrivateProfileString("KWB", "Autoconfiguration Controller columns", "", text, sizeof text, FILE);
        return text;
    }
};

TEST_F(NuboListStateTest, NewLeadsDescendingUnlessItLedAlreadyAndIncludeSortsLast)
{
    // Field 6 is New and field 0 is Include. The entries keep their places in the text and only
    // the numbers change. In "New led ascending" Include moves from position 1 to the last, 2,
    // field 1 closes the gap from 2 to 1, and New keeps both position 0 and its direction. Without
    // New, field 1 moves up to lead; with neither column the state stays as stored.
    const struct {
        const char* what;
        const char* stored;
        const char* after;
    } cases[] = {
        {"the defaults", "", "(0,7,a),(1,1,a),(2,2,a),(3,3,a),(4,4,a),(5,5,a),(6,0,d),(7,6,a)"},
        {"New led ascending", "(0,1,a),(1,2,a),(6,0,a)", "(0,2,a),(1,1,a),(6,0,a)"},
        {"New led descending", "(0,1,d),(1,2,a),(6,0,d)", "(0,2,d),(1,1,a),(6,0,d)"},
        {"no New", "(1,1,a),(0,0,d),(5,2,a)", "(1,0,a),(0,2,d),(5,1,a)"},
        {"neither", "(1,1,d),(5,0,a)", "(1,1,d),(5,0,a)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prepared(c.stored), c.after) << c.what;
}

} // namespace
} // namespace maintest
