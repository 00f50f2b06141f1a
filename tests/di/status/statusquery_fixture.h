// The CHPID and port status queries against either host: the fake host of
// the call seam, scripted with the reply records, or the HOM server
// stand-in through the real call layer, answering from its status table.
// The model: processor P1 in LPAR mode with partitions LP1 to LP3 and
// CHPID 40 (LP1 on its access list, LP2 a candidate, LP3 neither),
// processor P2 in basic mode with CHPID 50, and switch 1A whose CUP device
// 0E00 only P1 sees, with port 05. The registry is built from the images a
// test names; the status bar's field 4 holds the diagram's time stamp.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/osystem.h"
#include "di_fixture.h"
#include "hi/hihostcalls.h"
#include "hi/hobj.h"
#include "hi/rhhrb.h"
#include "homstatus.h"
#include "objs/lebytes.h"
#include "objs/objs.h"
#include "objs/status.h"
#include "plat/windows.h"
#include "standin_host.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/scripted_user.h"
#include "support/status_query_records.h"
#include "support/system_images.h"

namespace kwbtest {

enum class StatusBackend { Seam, StandIn };

inline std::string backendName(const ::testing::TestParamInfo<StatusBackend>& info)
{
    return info.param == StatusBackend::Seam ? "Seam" : "StandIn";
}

// One request as the host received it.
struct AskedRequest {
    uint32_t function = 0;
    uint32_t object = 0;
    std::vector<uint8_t> hrb; // local form
    HomQueryLists lists;
    std::vector<HomRecord> records;
    uint32_t hrb32(uint32_t offset) const { return le_get32(hrb.data() + offset); }
    // The objects of that kind, for a query whose objects are not of its
    // own object code.
    std::vector<uint32_t> objectsOf(uint32_t kind) const { return homQueryLists(kind, records).objects; }
};

class StatusQueryTest : public DiTest {
protected:
    static constexpr uint32_t kSwitch = 0x1A;
    static constexpr uint32_t kCupDevice = 0x0E000000;

    void start(StatusBackend backend)
    {
        if (backend == StatusBackend::StandIn)
            standIn_ = std::make_unique<StandInHost>();
        DiTest::SetUp();
        if (standIn_)
            rh_installHostCalls(&hi_hostCalls());
        else
            session.start(2, 7, 0x801);
        status_ = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", mainWindow(), 33);
        objs_setHwndStatus(status_);
        // The bar gets its five fields.
        status_resize();
        buildModel();
        host.onCall = [this](const std::string&) { recordStackTop(); };
        if (standIn_) {
            // The stand-in answers in-process: the status line as it asks.
            HomServer& server = standIn_->server();
            server.route({HRB_SCOPED_QUERY, HRB_CHPID, {}, {}, {}, [this](HomServer& s, const HomRequest& r) {
                              recordStackTop();
                              return homChpidQuery(s, r);
                          }});
            server.route({HRB_SCOPED_QUERY, HRB_PORT, {}, {}, {}, [this](HomServer& s, const HomRequest& r) {
                              recordStackTop();
                              return homPortQuery(s, r);
                          }});
        }
    }
    void recordStackTop() { stackTops.push_back(msgstack_top() ? msgstack_top() : ""); }
    void TearDown() override
    {
        EXPECT_EQ(msgstack_top(), nullptr) << "every status text popped";
        EXPECT_EQ(user.pending(), 0u);
        images_.reset();
        loadSwitchTypes({});
        objs_setHwndStatus(nullptr);
        standIn_.reset();
        HostSession::end();
        rh_installHostCalls(&host);
        DiTest::TearDown();
    }

    void buildModel()
    {
        p1 = model.proc("P1");
        p1->ulConfigMode = 2;
        lp1 = model.part(p1, "LP1", 0, 1);
        lp2 = model.part(p1, "LP2", 0, 2);
        lp3 = model.part(p1, "LP3", 0, 3);
        chpid40 = model.chpid(p1, 0x40, 0, 17, 3);
        model.chpidPart(chpid40, lp1, 2);
        model.chpidPart(chpid40, lp2, 1);
        p2 = model.proc("P2");
        p2->ulConfigMode = 1;
        chpid50 = model.chpid(p2, 0x50, 0);
        sw = model.hswitch(kSwitch);
        std::strcpy(sw->ulSwitchUnit, "9032");
        tagHPORT* cupPort = model.port(sw, 0xFE);
        port05 = model.port(sw, 0x05);
        tagHCU* cup = model.cu(0xF00, "9032");
        cupDevice = model.dev(kCupDevice, "9032");
        EXPECT_EQ(HObjs_link(cupPort, cup), 0);
        EXPECT_EQ(HObjs_link(cup, cupDevice), 0);
        model.devProc(cupDevice, p1, 0);
        EXPECT_EQ(loadSwitchTypes({{"9032", "", 0xFE}}), 0);
    }

    // A switch whose internal port's control unit `cuNumber` holds devices
    // attached to processors; its director's internal string takes them.
    tagHSWITCH* cupSwitch(uint32_t number, uint32_t cuNumber, std::vector<std::pair<uint32_t, tagHPROC*>> devices,
                          tagHCHPID* chpid = nullptr)
    {
        return kwbtest::cupSwitch(model, number, cuNumber, devices, chpid);
    }
    // An image of that system and application name on the processor and
    // partition ("" for none); the registry is built again with it.
    void image(const std::string& system, const std::string& appl, const std::string& processor,
               const std::string& partition = "", const std::string& clowder = "PLEX1")
    {
        ImageFacts facts;
        facts.system = system;
        facts.appl = appl;
        facts.processor = processor;
        facts.partition = partition;
        facts.clowder = clowder;
        facts_.push_back(facts);
        images_.reset();
        images_ = std::make_unique<SystemImages>(facts_);
    }

    // The host's table; the seam's replies are the test's.
    void table(const std::string& lines)
    {
        ASSERT_TRUE(standIn_);
        const std::string file = tempDir() + "/kwbhom_status.txt";
        writeFile(file, lines);
        standIn_->server().settings().statusFile = file;
    }
    void reply(std::vector<std::vector<uint8_t>> records, int32_t code = 0)
    {
        host.homReplies.push_back({std::move(records), code});
    }

    std::vector<AskedRequest> asked() const
    {
        std::vector<AskedRequest> requests;
        if (standIn_) {
            for (const HomLoggedRequest& r : standIn_->server().requests())
                requests.push_back({r.function, r.object, r.hrb, homQueryLists(r.object, r.records), r.records});
            return requests;
        }
        for (const std::vector<uint8_t>& buffer : host.homRequests) {
            AskedRequest r;
            r.hrb.assign(buffer.begin() + IOBUF_HRB_OFFSET, buffer.begin() + IOBUF_RECORDS_OFFSET);
            r.function = r.hrb32(HRB_FUNCTION);
            r.object = r.hrb32(HRB_OBJ_CODE);
            std::vector<HomRecord> records;
            for (size_t at = IOBUF_RECORDS_OFFSET; at + 8 <= buffer.size();) {
                const uint32_t length = le_get32(buffer.data() + at + 4);
                if (length < 8 || at + length > buffer.size())
                    break;
                records.emplace_back(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                                     buffer.begin() + static_cast<std::ptrdiff_t>(at + length));
                at += length;
            }
            r.lists = homQueryLists(r.object, records);
            r.records = std::move(records);
            requests.push_back(std::move(r));
        }
        return requests;
    }

    std::vector<uint32_t> shownCodes() const
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code & 0xFFFF);
        return codes;
    }
    void expectWarning(const std::string& text) { user.answerBox(IDOK, {text, {}, MB_OK | MB_ICONWARNING}); }
    // The host error display's box; its text is the host interface's,
    // which each backend words its own way: tests check the codes shown.
    void expectHostError() { user.answerBox(IDOK); }

    std::string timeStamp() const { return ScriptedUser::statusText(status_, 4); }
    void setTimeStamp(const std::string& text) { status_setFieldText(4, text.c_str()); }

    bool standIn() const { return standIn_ != nullptr; }
    StandInHost& stand() { return *standIn_; }

    HostSession session;
    HostModel model;
    ScriptedUser user;
    std::vector<std::string> stackTops;
    tagHPROC* p1 = nullptr;
    tagHPROC* p2 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
    tagHPART* lp3 = nullptr;
    tagHCHPID* chpid40 = nullptr;
    tagHCHPID* chpid50 = nullptr;
    tagHSWITCH* sw = nullptr;
    tagHPORT* port05 = nullptr;
    tagHDEV* cupDevice = nullptr;

private:
    std::unique_ptr<StandInHost> standIn_;
    HWND status_ = nullptr;
    std::vector<ImageFacts> facts_;
    std::unique_ptr<SystemImages> images_;
};

// The fixture run once against each host.
class StatusQueryContract : public StatusQueryTest, public ::testing::WithParamInterface<StatusBackend> {
protected:
    void SetUp() override { start(GetParam()); }
};

// The fixture against the seam alone, for replies the stand-in never sends.
class StatusQuerySeam : public StatusQueryTest {
protected:
    void SetUp() override { start(StatusBackend::Seam); }
};

} // namespace kwbtest
