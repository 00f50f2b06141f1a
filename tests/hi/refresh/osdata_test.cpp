// The OS side of a refresh over the stand-in's UPKO: configurations with
// their EDTs and esoterics, the device-to-OS definitions with their device
// lists and shared templates, their reload as an upgrade, and the read for
// a production file's cache alone.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "hi/hedt.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/hitable.h"
#include "hi/hopsys.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/rhhrb.h"
#include "objs/calllog.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "refresh_fixture.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kOSUpko[] = "USER1.UPKO01.WORK";
constexpr uint32_t kDefinitions = 86;

uint32_t devId(uint32_t number)
{
    return number << 16;
}

HomRecord edt(const char* opsys, const char* id)
{
    HomRecord r = UpkoBuilder::record("EDI ", 100);
    UpkoBuilder::text(r, 8, 2, id);
    UpkoBuilder::text(r, 12, 8, opsys);
    return r;
}

HomRecord esoteric(const char* opsys, const char* edtId, const char* name)
{
    HomRecord r = UpkoBuilder::record("EGI ", 44);
    UpkoBuilder::text(r, 8, 8, name);
    UpkoBuilder::text(r, 16, 8, opsys);
    UpkoBuilder::text(r, 24, 2, edtId);
    return r;
}

HomRecord definition(const char* opsys, uint32_t number, const char* unit = "3390")
{
    HomRecord r = UpkoBuilder::record("ODI ", 240);
    UpkoBuilder::number(r, 8, devId(number));
    UpkoBuilder::text(r, 12, 8, opsys);
    UpkoBuilder::text(r, 32, 8, unit);
    return r;
}

// A device list record, local form, of devices.
HomRecord deviceList(const std::vector<uint32_t>& numbers)
{
    HomRecord r = UpkoBuilder::record("CII ", 16 + 12 * static_cast<uint32_t>(std::max<size_t>(numbers.size(), 4)));
    UpkoBuilder::number(r, 8, HRB_DEV);
    UpkoBuilder::number(r, 12, static_cast<uint32_t>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i)
        UpkoBuilder::number(r, 16 + 12 * static_cast<uint32_t>(i) + 8, devId(numbers[i]));
    return r;
}

bool logged(const std::string& line)
{
    const auto& entries = calllog_entries();
    return std::find(entries.begin(), entries.end(), line) != entries.end();
}

class RefreshOSData : public hitest::RefreshTest {
protected:
    void SetUp() override
    {
        RefreshTest::SetUp();
        host().openForUpdate(kOSUpko);
        UpkoBuilder(server().store(), kOSUpko).devices(0x100, 6).opsys("MVS1").opsys("MVS2");
        for (const HomRecord& r :
             {edt("MVS1", "01"), esoteric("MVS1", "01", "TAPE"), esoteric("MVS1", "01", "DASD"), edt("MVS2", "02"),
              definition("MVS1", 0x100), definition("MVS1", 0x101), definition("MVS2", 0x100)})
            host().put(r);
        calllog_clear();
    }
    // Every host object's type, status and partners, in pool order.
    static std::vector<std::string> model()
    {
        std::vector<std::string> out;
        for (OBJTYPEID type : {TYPE_HOPSYS, TYPE_HEDT, TYPE_HESOTERIC, TYPE_HDEVOS, TYPE_HDEVOSTEMP, TYPE_HDEV})
            for (tagHEADER* r : op_recordsOf(type))
                out.push_back(std::to_string(type) + ":" + std::to_string(HObj_check(r)->wStatus));
        for (tagHEADER* r : op_recordsOf(TYPE_HDEVOS)) {
            const auto* link = reinterpret_cast<const tagHDEVOS*>(r);
            out.push_back(std::string(link->lpHOpsys->szId) + "/" + std::to_string(link->lpHDev->ulDevId));
        }
        return out;
    }
    static std::vector<tagHDEVOS*> links()
    {
        std::vector<tagHDEVOS*> out;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEVOS))
            out.push_back(reinterpret_cast<tagHDEVOS*>(r));
        return out;
    }
    size_t requestsFor(uint32_t object, uint32_t qualifier)
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object == object && r.hrb.size() > HRB_QUAL + HRB_QUAL_CODE + 4 &&
                le_get32(r.hrb.data() + HRB_QUAL + HRB_QUAL_CODE) == qualifier)
                ++n;
        return n;
    }
};

TEST_F(RefreshOSData, ARefreshMakesTheConfigurationsWithEDTsEsotericsAndDeviceLinksAllAdded)
{
    const kwbtest::StatusLineInCallLog status;
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0) << kwbtest::imtText();
    EXPECT_TRUE(logged("status UPKO read: operating systems..."));
    EXPECT_TRUE(logged("status UPKO read: op. sys. 'MVS1' <=> device parameters..."));
    EXPECT_TRUE(logged("status UPKO read: op. sys. 'MVS2' <=> device parameters..."));
    tagHOPSYS* mvs1 = hiHOpsys_find("MVS1");
    ASSERT_NE(mvs1, nullptr);
    const uint16_t added = HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    EXPECT_EQ(mvs1->wStatus, added);
    ASSERT_EQ(vla_size(mvs1->vlaHEDTs), 1);
    auto* edt01 = reinterpret_cast<tagHEDT*>(vla_get(mvs1->vlaHEDTs, 0));
    EXPECT_EQ(edt01->lpHOpsys, mvs1);
    EXPECT_EQ(edt01->wStatus, added);
    ASSERT_EQ(vla_size(edt01->vlaHEsoterics), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(reinterpret_cast<tagHESOTERIC*>(vla_get(edt01->vlaHEsoterics, i))->lpHEDT, edt01);
    const auto made = links();
    ASSERT_EQ(made.size(), 3u);
    for (const tagHDEVOS* link : made) {
        EXPECT_NE(link->lpHDev, nullptr);
        EXPECT_NE(link->lpHOpsys, nullptr);
        EXPECT_EQ(link->lpHDevOSTemp, made[0]->lpHDevOSTemp) << "equal attributes share one template";
        EXPECT_EQ(link->wStatus, added);
    }
    EXPECT_EQ(op_recordsOf(TYPE_HDEVOSTEMP).size(), 1u);
    EXPECT_EQ(ll_countUsed(&lhOSICache), 2);
    EXPECT_EQ(ll_countUsed(&lhEDICache), 2);
    EXPECT_EQ(ll_countUsed(&lhEGICache), 2);
    EXPECT_EQ(ll_countUsed(&lhODICache), 3);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);

    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0) << "read again whole";
    EXPECT_EQ(links().size(), 3u);
    EXPECT_EQ(op_recordsOf(TYPE_HOPSYS).size(), 2u);
}

TEST_F(RefreshOSData, ADefinitionsDeviceListGivesEachDeviceALinkSharingTheFirstsTemplate)
{
    HomCanned canned;
    canned.match.function = HRB_GET;
    canned.match.object = HRB_DEV;
    canned.match.qualifiers = {kDefinitions};
    canned.records = {definition("MVS1", 0x102), deviceList({0x103, 0x104, 0x105})};
    canned.uses = 1;
    server().can(std::move(canned));
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
    tagHOPSYS* mvs1 = hiHOpsys_find("MVS1");
    std::vector<tagHDEVOS*> group;
    for (tagHDEVOS* link : links())
        if (link->lpHOpsys == mvs1)
            group.push_back(link);
    ASSERT_EQ(group.size(), 4u);
    std::vector<uint32_t> devices;
    int marked = 0;
    for (const tagHDEVOS* link : group) {
        devices.push_back(link->lpHDev->ulDevId);
        EXPECT_EQ(link->lpHDevOSTemp, group[0]->lpHDevOSTemp);
        marked += (link->wStatus & HOBJS_ADDED) != 0;
    }
    std::sort(devices.begin(), devices.end());
    const std::vector<uint32_t> expected = {devId(0x102), devId(0x103), devId(0x104), devId(0x105)};
    EXPECT_EQ(devices, expected);
    EXPECT_EQ(marked, 1) << "only the definition's own link is new to the data interface";
}

// Host data the model cannot take fails the read, the refresh is abandoned
// and its unit backed out.
TEST_F(RefreshOSData, ADefinitionTheModelCannotTakeAbandonsTheRefresh)
{
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
    };
    const Case cases[] = {
        {"a device the model lacks", {definition("MVS1", 0x900)}},
        {"another configuration's", {definition("MVS2", 0x100)}},
        {"the same device twice", {definition("MVS1", 0x100), definition("MVS1", 0x100)}},
        {"a listed device the model lacks", {definition("MVS1", 0x100), deviceList({0x901})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomCanned canned;
        canned.match.function = HRB_GET;
        canned.match.object = HRB_DEV;
        canned.match.qualifiers = {kDefinitions};
        canned.records = c.records;
        canned.uses = 1;
        server().can(std::move(canned));
        EXPECT_EQ(static_cast<uint32_t>(refreshInUnit()), HI_RC_UNEXPECTED_OBJECT_ID);
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
        EXPECT_TRUE(op_recordsOf(TYPE_HOPSYS).empty()) << "backed out";
    }
}

TEST_F(RefreshOSData, TheUpgradeReloadsEveryDeviceLinkWithItsOwnTexts)
{
    refresh();
    const kwbtest::StatusLineInCallLog status;
    msgstack_pushMessage("the caller's");
    calllog_clear();
    EXPECT_EQ(hiUpgradeReloadHDevOSs(), 0);
    EXPECT_TRUE(logged("status Upgrading dev<=>OS data... "));
    EXPECT_TRUE(logged("status Building lookup table for upgrading of dev<=>OS data"));
    EXPECT_TRUE(logged("status Upgrading dev<=>OS data: 'MVS1'... "));
    EXPECT_TRUE(logged("status Upgrading dev<=>OS data: 'MVS2'... "));
    EXPECT_FALSE(logged("status UPKO read: op. sys. 'MVS1' <=> device parameters..."));
    const auto reloaded = links();
    ASSERT_EQ(reloaded.size(), 3u);
    for (const tagHDEVOS* link : reloaded) {
        EXPECT_EQ(link->wStatus, HOBJS_INIT) << "no refresh: nothing for the data interface to take";
        EXPECT_NE(link->lpHDevOSTemp, nullptr);
    }
    EXPECT_FALSE(hitable_isOn());
    EXPECT_STREQ(msgstack_top(), "the caller's");

    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_INTERNAL_FAILURE(hiUpgradeReloadHDevOSs()) << "a unit of work in progress";
}

TEST_F(RefreshOSData, AFailingDefinitionReadEndsTheRefreshWithItsCodeAndTheBackoutRestoresTheModel)
{
    // Five configurations; the third one's definitions are refused.
    UpkoBuilder(server().store(), kOSUpko).opsys("MVS3").opsys("MVS4").opsys("MVS5");
    refresh();
    const std::vector<std::string> before = model();
    for (uint32_t rc : {HOM_OK, HOM_OK, 12u}) {
        HomCanned canned;
        canned.match.function = HRB_GET;
        canned.match.object = HRB_DEV;
        canned.match.qualifiers = {kDefinitions};
        canned.returnCode = rc;
        canned.uses = 1;
        server().can(std::move(canned));
    }
    server().clearLog();
    const int32_t code = refreshInUnit();
    EXPECT_TRUE(rh_failed(code));
    EXPECT_EQ(requestsFor(HRB_DEV, kDefinitions), 3u) << "nothing asked behind the failure";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(model(), before);
}

TEST_F(RefreshOSData, TheCacheOnlyReadTakesTheRecordsAndMakesNothing)
{
    refresh();
    lh_termCaches();
    lh_initCaches();
    const size_t links = op_recordsOf(TYPE_HDEVOS).size();
    const kwbtest::StatusLineInCallLog status;
    server().clearLog();
    ASSERT_EQ(hiRefresh_readOSConfigs(true, "Prod:"), 0);
    EXPECT_TRUE(logged("status Prod: fetching 2 operating systems, 2 EDTs, and 2 esoteric groups..."));
    EXPECT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(ll_countUsed(&lhOSICache), 2);
    EXPECT_EQ(ll_countUsed(&lhEDICache), 2);
    EXPECT_EQ(ll_countUsed(&lhEGICache), 2);
    EXPECT_EQ(op_recordsOf(TYPE_HOPSYS).size(), 2u);
    EXPECT_EQ(op_recordsOf(TYPE_HDEVOS).size(), links);
    for (tagHEADER* r : op_recordsOf(TYPE_HOPSYS))
        EXPECT_EQ(HObj_check(r)->wStatus, HOBJS_INIT);
    hiRefresh_setStatusMessage(nullptr);

    host().put(esoteric("MVS2", "02", "EXTRA"));
    EXPECT_EQ(static_cast<uint32_t>(hiRefresh_readOSConfigs(true, "")), HI_RC_UNEXPECTED_NUMOF_OBJECTS)
        << "the host holds an esoteric the configuration lacks";
    hiRefresh_setStatusMessage(nullptr);
}

TEST_F(RefreshOSData, TheCacheOnlyReadOfAConfigurationWithoutOSDataSendsNothing)
{
    server().clearLog();
    EXPECT_EQ(hiRefresh_readOSConfigs(true, ""), 0);
    EXPECT_TRUE(server().requests().empty());
}

} // namespace
