// Devices whose type changed outside a refresh: their device-OS links read
// again from the HOM server stand-in, one read per OS configuration and
// template, and given the templates the host's definitions match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hi/hdevhost.h"
#include "hi/histate.h"
#include "hi/sta.h"
#include "objs/calllog.h"
#include "objs/status.h"
#include "opsys_standin.h"
#include "support/status_line.h"

namespace {

using namespace opsystest;

// These tests fill the global list GstaHiDevTypeChanges with devices and run
// hiProcessHDevTypeChanges, which reads definitions from the host for the links of those devices
// and moves the links to matching templates. The fixture must create the list before a test adds
// to it and frees it afterwards. Results are checked in three places: the templates in the model,
// the link reads in the server's request log, and the progress texts in the call log.
class TypeChanges : public OpsysStandIn {
protected:
    // The pending list as the host interface's start-up makes it.
    void SetUp() override
    {
        OpsysStandIn::SetUp();
        hi_newDevTypeChanges();
    }
    void TearDown() override
    {
        // The result is stored back so that the global does not keep the address of the freed
        // list.
        GstaHiDevTypeChanges = sta_del(GstaHiDevTypeChanges);
        OpsysStandIn::TearDown();
    }
    void pending(std::initializer_list<tagHDEV*> devices)
    {
        // The list is reached through the pointer that sta_add returns, so the global is set again
        // after each device.
        for (tagHDEV* d : devices)
            GstaHiDevTypeChanges = sta_add(GstaHiDevTypeChanges, d);
    }
    std::vector<HomLoggedRequest> reads()
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_GETLINK)
                out.push_back(r);
        return out;
    }
    static std::vector<std::string> statusTexts()
    {
        std::vector<std::string> out;
        // "status " has seven characters, so substr(7) leaves the text from "Adjusting" on.
        for (const std::string& line : calllog_entries())
            if (line.rfind("status Adjusting", 0) == 0)
                out.push_back(line.substr(7));
        return out;
    }
};

TEST_F(TypeChanges, OneReadPerConfigurationAndTemplateAndEveryLinkOfItGetsTheHostsTemplate)
{
    tagHDEVOS* a = defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    tagHDEVOS* b = defined(devs[1], os1, {{"OFFLINE", "Yes"}});
    tagHDEVOS* c = defined(devs[0], os2, {{"OFFLINE", "Yes"}});
    // The single read for OS1 depends on this: with different templates the two links would fall
    // into separate groups.
    ASSERT_EQ(a->lpHDevOSTemp, b->lpHDevOSTemp);
    pending({devs[0], devs[1]});
    // The host's definitions, as its store holds them.
    host().put(odi(devs[0]->ulDevId, "OS1", "3390", {{"OFFLINE", "No"}}));
    host().put(odi(devs[0]->ulDevId, "OS2", "3390", {{"DYNAMIC", "Yes"}}));
    kwbtest::StatusLineInCallLog status;
    // Only texts logged by the run below are to be searched.
    calllog_clear();
    EXPECT_EQ(hiProcessHDevTypeChanges(), 0);
    // Three links make two groups: a and b share OS1 and the template, c has the same template
    // under OS2.
    EXPECT_EQ(reads().size(), 2u) << "(OS1, one template) and (OS2, the same template)";
    // The host's definition was changed for the first device only. The second link follows it
    // because one read stands for its whole group.
    EXPECT_EQ(a->lpHDevOSTemp, b->lpHDevOSTemp);
    HDevOSAttrs got{};
    HDevOS_attrsFromTemplate(a, &got);
    EXPECT_STREQ(got.aEntries[0].szParmValue, "No") << "the host's definition";
    HDevOS_attrsFromTemplate(c, &got);
    EXPECT_STREQ(got.aEntries[0].szParmName, "DYNAMIC");
    EXPECT_EQ(sta_size(GstaHiDevTypeChanges), 0u);
    const std::vector<std::string> texts = statusTexts();
    // The share is that of reads already done: 0 of 2 gives 0.0, and 1 of 2 gives 50.0.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Adjusting device<=>opsys parameters (  0.0% done)..."),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Adjusting device<=>opsys parameters ( 50.0% done)..."),
              texts.end());
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(TypeChanges, AFailingReadStopsTheReadsAndThePendingChangesAreEmptiedAllTheSame)
{
    defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    // The second configuration makes a second read due, so a count of one below shows that the
    // failure ended the loop.
    defined(devs[0], os2, {{"OFFLINE", "Yes"}});
    pending({devs[0]});
    answer(HRB_GETLINK, std::nullopt, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(hiProcessHDevTypeChanges()));
    EXPECT_EQ(reads().size(), 1u);
    // The list is emptied after a failure too, so the next call does not try the same devices
    // again.
    EXPECT_EQ(sta_size(GstaHiDevTypeChanges), 0u);
    EXPECT_EQ(msgstack_top(), nullptr);

    server().clearLog();
    EXPECT_EQ(hiProcessHDevTypeChanges(), 0) << "nothing pending: nothing read";
    EXPECT_TRUE(reads().empty());
}

} // namespace
