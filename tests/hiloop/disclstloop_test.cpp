// The import's discrepancy lists resolved on the host over loopback: an
// import's records against host objects that the stand-in's UPKO holds
// too, the lists built inside the import's frame, the choices sent and
// committed into the saved store; a host failure shown, the resolved count
// kept and the same rows sent again; the port links in their three passes;
// the VOLSERs copied into the physical devices before the host update.
#include "diloop_fixture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/disclst.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "di/importh.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/resync.h"
#include "discrepancylist.h"
#include "hi/hcuport.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "import_record.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/host_model.h"
#include "support/scripted_user.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace disclstloop {

// "Port 0A.05".
std::string formatPort(uint32_t port)
{
    char text[16];
    std::snprintf(text, sizeof text, "Port 0A.%02X", port);
    return text;
}

class DiscrepancyListsOverLoopback : public DiLoopback {
protected:
    void SetUp() override
    {
        DiLoopback::SetUp();
        lh_initCaches();
        const std::string selection = std::string("D:\\data\\TABLES.txt") + '\0' + '\0';
        IECaptureFileNames(selection.c_str());
        ImportInit();
    }
    void TearDown() override
    {
        statusLine.reset();
        for (DiscrepancyList* list : lists_)
            disclst_delete(list);
        ImportTerm();
        ieResetFileNames();
        EXPECT_EQ(user.pending(), 0u);
        endUpdate();
        DiLoopback::TearDown();
    }
    // Logged on with the stand-in's settings, the UPKO open for update and
    // a unit of work of the test's own.
    void start(const std::string& settings = "") { startUpdate(settings); }
    static void add(int32_t table, const char* key, const ImportFields& fields)
    {
        static int32_t line = 2;
        ASSERT_TRUE(addImportRecord(table, key, line++, fields)) << key;
    }
    static void filed()
    {
        tmgrEndLoading();
        ieHashTbl_populateAll();
    }
    // The list, deleted at the end of the test.
    DiscrepancyList* keep(DiscrepancyList* list)
    {
        lists_.push_back(list);
        return list;
    }
    static void choose(DiscrepancyList* list, int32_t from, int32_t to, int32_t column)
    {
        for (int32_t row = from; row < to; ++row)
            disclst_setAcceptedColumn(list, &row, 1, column);
    }
    size_t updates(uint32_t object) { return requests(HRB_UPDATE, object); }
    // The stand-in's request log from the n-th request on.
    std::vector<std::string> requestsFrom(size_t n)
    {
        const std::vector<std::string> all = host().homRequests();
        return n < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(n), all.end())
                              : std::vector<std::string>{};
    }
    // Of those the updates and connections alone.
    std::vector<std::string> updatesFrom(size_t n)
    {
        std::vector<std::string> sent;
        for (const std::string& r : requestsFrom(n))
            for (uint32_t function : {HRB_UPDATE, HRB_CONNECT, HRB_DISCONNECT})
                if (r.rfind("function " + std::to_string(function) + " ", 0) == 0)
                    sent.push_back(r);
        return sent;
    }
    static std::string request(uint32_t function, uint32_t object)
    {
        return "function " + std::to_string(function) + " object " + std::to_string(object);
    }
    // The user interface backs its unit out after a failed resolve and
    // starts the next one.
    static void backout()
    {
        ASSERT_EQ(hiUOWBackout(), 0u);
        undo_redoInProgressPrivate();
        undo_chainSearchClear();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // The user interface ends its unit after a resolve that succeeded.
    static void endUnit()
    {
        ASSERT_EQ(hiUOWEnd(), 0u);
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    void commit()
    {
        ASSERT_EQ(hiUOWEnd(), 0u);
        ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
        logoff();
    }
    static std::vector<std::string> statusTexts()
    {
        std::vector<std::string> texts;
        for (const std::string& entry : calllog_entries())
            if (entry.rfind("status ", 0) == 0)
                texts.push_back(entry.substr(7));
        return texts;
    }

    ScriptedUser user;
    HostModel model;
    std::unique_ptr<StatusLineInCallLog> statusLine;

private:
    std::vector<DiscrepancyList*> lists_;
};

// A processor and two devices whose imported serials differ from the host's.
class SerialsOverLoopback : public DiscrepancyListsOverLoopback {
protected:
    void SetUp() override
    {
        DiscrepancyListsOverLoopback::SetUp();
        UpkoBuilder(store(), UPKO).processor("P1").devices(0x0A00, 2);
        model.proc("P1");
        for (uint32_t number : {0x0A00u, 0x0A01u})
            model.dev(number << 16);
        add(IETABLE_PROCESSOR, "P1", {{"Serial number", "NEWP01"}});
        add(IETABLE_DEVICE, "0A00-0000", {{"Serial number", "NEWD00"}});
        add(IETABLE_DEVICE, "0A01-0000", {{"Serial number", "NEWD01"}});
        filed();
    }
    DiscrepancyList* serials()
    {
        DiscrepancyList* list = keep(import_newSerialDiscLst());
        EXPECT_EQ(disclst_countObjects(list), 3);
        return list;
    }
};

TEST_F(SerialsOverLoopback, RowsAllKeptAsTheHostHasThemSendNothingAndAreResolved)
{
    start();
    DiscrepancyList* list = serials();
    choose(list, 0, 3, 1);
    const size_t before = host().homRequests().size();
    EXPECT_TRUE(disclst_resolveDiscrepancies(list, window));
    EXPECT_EQ(list->getResolvedCount(), 3u);
    EXPECT_EQ(requestsFrom(before), std::vector<std::string>{}) << "empty lists: nothing to send";
}

TEST_F(SerialsOverLoopback, AFailedUpdateIsShownKeepsTheCountAndTheSameRowsGoAgainAndAreCommitted)
{
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanUses=1\ncanReturnCode=12\n");
    DiscrepancyList* list = serials();
    choose(list, 0, 3, 0);
    user.answerBox(IDOK);
    EXPECT_FALSE(disclst_resolveDiscrepancies(list, window));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << host().homLog();
    EXPECT_EQ(list->getResolvedCount(), 0u);
    const size_t before = host().homRequests().size();
    backout();
    ASSERT_TRUE(disclst_resolveDiscrepancies(list, window)) << host().homLog();
    EXPECT_EQ(list->getResolvedCount(), 3u);
    EXPECT_EQ(updatesFrom(before),
              (std::vector<std::string>{request(HRB_UPDATE, HRB_PROC), request(HRB_UPDATE, HRB_DEV)}))
        << "the processor alone, the devices in one request";
    commit();
    EXPECT_TRUE(savedHolds("PRI ", "NEWP01"));
    EXPECT_TRUE(savedHolds("DVI ", "NEWD00"));
    EXPECT_TRUE(savedHolds("DVI ", "NEWD01"));
}

// A long list shown and resolved in three portions; the host refuses the
// second once, and the second call sends the same rows again.
TEST_F(DiscrepancyListsOverLoopback, ALongSerialListIsResolvedInPortionsPastAFailure)
{
    constexpr uint32_t kDevices = 5000;
    UpkoBuilder(store(), UPKO).devices(0x1000, kDevices);
    for (uint32_t n = 0; n < kDevices; ++n) {
        model.dev((0x1000 + n) << 16);
        char key[16];
        std::snprintf(key, sizeof key, "%04X-0000", 0x1000 + n);
        add(IETABLE_DEVICE, key, {{"Serial number", ("S" + std::to_string(n)).c_str()}});
    }
    filed();
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanObject=" + std::to_string(HRB_DEV) +
          "\ncanSkip=1\ncanUses=1\ncanReturnCode=12\n");
    DiscrepancyList* list = keep(import_newSerialDiscLst());
    ASSERT_EQ(disclst_countObjects(list), static_cast<int32_t>(kDevices));
    const int32_t portions[] = {1700, 3400, static_cast<int32_t>(kDevices)};
    int32_t from = 0;
    for (int32_t to : portions) {
        choose(list, from, to, 0);
        if (from == 1700) {
            user.answerBox(IDOK);
            EXPECT_FALSE(disclst_resolveDiscrepancies(list, window));
            EXPECT_EQ(list->getResolvedCount(), 1700u) << "the failed portion stays to be resolved";
            backout();
        }
        ASSERT_TRUE(disclst_resolveDiscrepancies(list, window)) << to;
        EXPECT_EQ(list->getResolvedCount(), static_cast<uint32_t>(to));
        endUnit();
        from = to;
    }
    EXPECT_EQ(updates(HRB_DEV), 4u) << "one request a portion, the second twice";
    commit();
    for (const char* serial : {"S0", "S1700", "S4999"})
        EXPECT_TRUE(savedHolds("DVI ", serial)) << serial;
}

// Every kind of object whose description the import may change, and a
// port name, sent and committed: the stand-in keeps what each family's
// update carried.
TEST_F(DiscrepancyListsOverLoopback, DescriptionsAndPortNamesOfEveryKindAreCommitted)
{
    UpkoBuilder(store(), UPKO)
        .processor("P1")
        .css("P1", 0)
        .partition("P1", 0, "LP01", 1)
        .chpid("P1", 0, 0x10)
        .switchUnit(0x0A)
        .port(0x0A, 0x05)
        .controlUnit(0x100)
        .devices(0x0A00, 1);
    tagHPROC* proc = model.proc("P1");
    model.part(proc, "LP01", 0, 1);
    model.chpid(proc, 0x10, 0);
    tagHSWITCH* sw = model.hswitch(0x0A);
    model.port(sw, 0x05)->eInstalled = 'Y';
    model.cu(0x100);
    model.dev(0x0A00u << 16);
    const std::vector<std::pair<int32_t, const char*>> records = {
        {IETABLE_PROCESSOR, "P1"}, {IETABLE_PARTITION, "P1.LP01"}, {IETABLE_CHPID, "P1.10"},
        {IETABLE_SWITCH, "0A"},    {IETABLE_CU, "0100"},           {IETABLE_DEVICE, "0A00-0000"}};
    for (const auto& [table, key] : records)
        add(table, key, {{"Description", (std::string("NEW ") + key).c_str()}});
    add(IETABLE_PORT, "0A.05", {{"Name", "NEWNAME"}});
    filed();
    start();
    DiscrepancyList* descriptions = keep(import_newDescriptionDiscLst());
    ASSERT_EQ(disclst_countObjects(descriptions), 6);
    choose(descriptions, 0, 6, 0);
    ASSERT_TRUE(disclst_resolveDiscrepancies(descriptions, window)) << host().homLog();
    endUnit();
    DiscrepancyList* names = keep(import_newHPortLabelDiscLst());
    ASSERT_EQ(disclst_countObjects(names), 1);
    choose(names, 0, 1, 0);
    ASSERT_TRUE(disclst_resolveDiscrepancies(names, window)) << host().homLog();
    commit();
    for (const char* type : {"PRI ", "PAI ", "CPI ", "SWI ", "CUI ", "DVI "})
        EXPECT_TRUE(savedHolds(type, "NEW ")) << type;
    EXPECT_TRUE(savedHolds("POI ", "NEWNAME"));
}

// Switch 0A's twenty ports: 0A.01 to 0A.0E each linked to a control unit of
// its own that a managed CHPID reaches (desired: that unit alone), 0A.0F to
// 0A.14 chained to 0B.01 to 0B.06 (desired: the partner port). On the host
// 0A.01 is connected to CU 0200, which it is not to be.
class PortLinksOverLoopback : public DiscrepancyListsOverLoopback {
protected:
    static constexpr uint32_t kCuPorts = 14;
    static constexpr uint32_t kChainedPorts = 6;

    void SetUp() override
    {
        DiscrepancyListsOverLoopback::SetUp();
        UpkoBuilder upko(store(), UPKO);
        upko.processor("P1").switchUnit(0x0A).switchUnit(0x0B).controlUnit(0x200);
        tagHPROC* proc = model.proc("P1");
        tagDIR* dirA = director(0x0A, kCuPorts + kChainedPorts);
        tagDIR* dirB = director(0x0B, kChainedPorts);
        for (uint32_t p = 1; p <= kCuPorts + kChainedPorts; ++p)
            upko.port(0x0A, p);
        for (uint32_t p = 1; p <= kChainedPorts; ++p)
            upko.port(0x0B, p);
        for (uint32_t i = 0; i < kCuPorts; ++i) {
            upko.controlUnit(0x100 + i);
            tagHCU* cu = model.cu(0x100 + i);
            model.cuProc(cu, proc, 0)->ulMngdChpidCount = 1;
            tagCONTROLLER* controller = resync_createControllerForHCu(cu);
            auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            auto* ca = reinterpret_cast<tagCA*>(vla_get(segment->vlaCAs, 0));
            auto* cuInt = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
            tagDIRSOC* socket = dir_findDirSoc(dirA, static_cast<int32_t>(i + 1));
            dirSoc_setGender(socket, TYPE_DIRLINK);
            hangCableEnd(socket->lpDirPL, cuInt);
        }
        for (uint32_t i = 0; i < kChainedPorts; ++i)
            chain(dirA, kCuPorts + 1 + i, dirB, 1 + i);
        cu200 = model.cu(0x200);
        for (uint32_t p = 1; p <= kCuPorts + kChainedPorts; ++p)
            ports.push_back(dir_findDirSoc(dirA, static_cast<int32_t>(p))->lpHPort);
        for (auto it = ports.rbegin(); it != ports.rend(); ++it)
            import_addPortLinkCandidate(*it);
    }
    // A director bound to the host switch, its ports 1 to n installed.
    tagDIR* director(uint32_t number, uint32_t count)
    {
        tagHSWITCH* sw = model.hswitch(number);
        tagDIR* dir = dir_saveNew();
        HSwitch_joinToDir(sw, dir);
        for (uint32_t p = 1; p <= count; ++p) {
            tagHPORT* hport = model.port(sw, p);
            hport->eInstalled = 'Y';
            HPort_bindToDir(hport, dir);
        }
        return dir;
    }
    // Two ports chained through a patchport, as the connect engine leaves
    // them.
    static void chain(tagDIR* upperDir, uint32_t upperPort, tagDIR* lowerDir, uint32_t lowerPort)
    {
        tagDIRSOC* a = dir_findDirSoc(upperDir, static_cast<int32_t>(upperPort));
        tagDIRSOC* b = dir_findDirSoc(lowerDir, static_cast<int32_t>(lowerPort));
        dirSoc_setGender(a, TYPE_DIRPORT);
        dirSoc_setGender(b, TYPE_DIRPORT);
        auto* upper = reinterpret_cast<tagDIRPORT*>(a->lpDirPL);
        auto* lower = reinterpret_cast<tagDIRPORT*>(b->lpDirPL);
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        patchport->lpUpper = reinterpret_cast<tagHEADER*>(upper);
        patchport->lpLower = reinterpret_cast<tagHEADER*>(lower);
        upper->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
        lower->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
        lower->cm.lpTamboLink = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
    }

    std::vector<tagHPORT*> ports;
    tagHCU* cu200 = nullptr;
};

TEST_F(PortLinksOverLoopback, DisconnectsGoFirstThenUnitsThenPortsAndAFailureEndsOnlyItsPass)
{
    skipEndCheck(); // the managed attachments stand without the CHPIDs that would manage them
    // The host's connection of 0A.01 to CU 0200 is the request before the
    // seven unit connections; the seventh of those is refused.
    start("canFunction=" + std::to_string(HRB_CONNECT) + "\ncanObject=" + std::to_string(HRB_PCU) +
          "\ncanSkip=7\ncanUses=1\ncanReturnCode=12\n");
    ASSERT_EQ(HCu_connectHPort(cu200, ports[0]), 0) << host().homLog();
    endUnit();
    DiscrepancyList* list = keep(import_newHPortLinkDiscLst());
    ASSERT_EQ(disclst_countObjects(list), static_cast<int32_t>(ports.size()));
    EXPECT_STREQ(disclst_getObjectText(list, 0), "0A.01");
    EXPECT_STREQ(disclst_getColumnText(list, 0, 0), "CU 0100");
    EXPECT_STREQ(disclst_getColumnText(list, 0, 1), "CU 0200");
    EXPECT_STREQ(disclst_getColumnText(list, 19, 0), "Port 0B.06");
    EXPECT_STREQ(disclst_getColumnText(list, 19, 1), "");
    choose(list, 0, disclst_countObjects(list), 0);

    const size_t before = host().homRequests().size();
    calllog_clear();
    statusLine = std::make_unique<StatusLineInCallLog>();
    user.answerBox(IDOK);
    EXPECT_FALSE(disclst_resolveDiscrepancies(list, window));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the refused connection, once";
    EXPECT_EQ(list->getResolvedCount(), 0u);

    std::vector<std::string> expected = {request(HRB_DISCONNECT, HRB_PCU)};
    expected.insert(expected.end(), 7, request(HRB_CONNECT, HRB_PCU));
    expected.insert(expected.end(), kChainedPorts, request(HRB_CONNECT, HRB_PORT));
    EXPECT_EQ(updatesFrom(before), expected) << host().homLog();

    // Each port's step under its text, popped after it: every port in the
    // disconnect pass, the units up to the refused one, then every chain.
    std::vector<std::string> steps;
    for (const std::string& text : statusTexts())
        if (!text.empty())
            steps.push_back(text);
    std::vector<std::string> texts;
    const auto port = [](uint32_t p) { return formatPort(p); };
    for (uint32_t p = 1; p <= ports.size(); ++p)
        texts.push_back("Disconnecting " + port(p) + "...");
    for (uint32_t p = 1; p <= 7; ++p)
        texts.push_back("Connecting " + port(p) + "...");
    for (uint32_t p = kCuPorts + 1; p <= ports.size(); ++p)
        texts.push_back("Connecting " + port(p) + "...");
    EXPECT_EQ(steps, texts);
    EXPECT_EQ(msgstack_top(), nullptr) << "every text popped";

    EXPECT_EQ(ports[0]->lpHPortPartner, nullptr);
    EXPECT_EQ(vla_size(ports[0]->vlaHCus), 1);
    EXPECT_EQ(vla_size(ports[7]->vlaHCus), 0) << "after the refusal the pass ended";
    EXPECT_NE(ports[kCuPorts]->lpHPortPartner, nullptr) << "the last pass ran all the same";
}

// A VOLSER list resolved with copying: the row that keeps the host's
// VOLSER changes the physical device at once, before the host refuses the
// other row's update; the unit's backout brings the device back.
TEST_F(DiscrepancyListsOverLoopback, ACopiedVOLSERChangesTheDeviceAtOnceAndTheBackoutRestoresIt)
{
    UpkoBuilder(store(), UPKO).devices(0x0A00, 2);
    std::vector<tagHDEV*> devices;
    for (uint32_t number : {0x0A00u, 0x0A01u}) {
        tagHDEV* hdev = model.dev(number << 16);
        std::snprintf(hdev->szVOLSER, sizeof hdev->szVOLSER, "V%05X", number);
        resync_createStringForHDev(hdev);
        ASSERT_NE(hdev->lpDevice, nullptr);
        std::strcpy(hdev->lpDevice->szVOLSER, "OLD001");
        devices.push_back(hdev);
    }
    add(IETABLE_DEVICE, "0A00-0000", {{"VOLSER", "FILE00"}});
    add(IETABLE_DEVICE, "0A01-0000", {{"VOLSER", "FILE01"}});
    filed();
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanReturnCode=12\n");
    ASSERT_NE(hiHostEnhancedForVOLSERs(), 0);
    DiscrepancyList* list = keep(import_newHDevVOLSERDiscLst());
    ASSERT_EQ(disclst_countObjects(list), 2);
    EXPECT_STREQ(disclst_getColumnText(list, 1, 1), "V00A01");
    choose(list, 0, 1, 0);
    choose(list, 1, 2, 1);
    StoreNote* note = comp_noteStore();
    std::strcpy(devices[1]->lpDevice->szVOLSER, "OLD001");
    user.answerBox(IDOK);
    EXPECT_FALSE(import_resolveVOLSERs(window, list, true));
    EXPECT_EQ(updates(HRB_DEV), 1u) << host().homLog();
    EXPECT_STREQ(devices[1]->lpDevice->szVOLSER, "V00A01") << "copied before the host update";
    EXPECT_STREQ(devices[0]->lpDevice->szVOLSER, "OLD001");
    EXPECT_EQ(list->getResolvedCount(), 0u);
    ASSERT_EQ(hiUOWBackout(), 0u);
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    EXPECT_STREQ(devices[1]->lpDevice->szVOLSER, "OLD001");
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

} // namespace disclstloop
} // namespace kwbtest
