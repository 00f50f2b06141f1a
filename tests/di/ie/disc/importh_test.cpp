// The import's discrepancy lists built over an imported fixture: the
// records of the import's stores against the host objects of the model,
// the rows and texts each builder makes, the progress on the status line,
// and the VOLSERs copied into the physical devices for a host without
// VOLSER support.
#include "di/importh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/disclst.h"
#include "di/import.h"
#include "discrepancylist.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "import_fixture.h"
#include "importdisc.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "objs/status.h"
#include "support/host_session.h"
#include "support/status_line.h"

namespace importhtest {

struct Row {
    const void* object;
    std::string text;
    std::string imported;
    std::string host;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.object << " \"" << r.text << "\" \"" << r.imported << "\" \"" << r.host << "\"}";
}

using Rows = std::vector<Row>;

class ImportDiscrepancies : public kwbtest::ImportTablesTest {
protected:
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
        calllog_clear();
    }
    void TearDown() override
    {
        statusLine.reset();
        session.end();
        setKWBMode(KWBMODE_STANDALONE);
        msgstack_clearMessages();
        ImportTablesTest::TearDown();
    }
    // The stores loaded and every table filed in the key index.
    static void filed()
    {
        tmgrEndLoading();
        ieHashTbl_populateAll();
    }
    // The rows of a list, which is deleted.
    static Rows rowsOf(DiscrepancyList* list)
    {
        Rows rows;
        for (int32_t i = 0; i < disclst_countObjects(list); ++i) {
            auto text = [&](LPCSTR t) { return std::string(t != nullptr ? t : "<none>"); };
            rows.push_back({disclst_getObject(list, i), text(disclst_getObjectText(list, i)),
                            text(disclst_getColumnText(list, i, 0)), text(disclst_getColumnText(list, i, 1))});
            EXPECT_EQ(disclst_getAcceptedColumn(list, i), -1);
        }
        disclst_delete(list);
        return rows;
    }
    // The texts the status line showed.
    static std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const std::string& entry : calllog_entries())
            if (entry.rfind("status ", 0) == 0)
                texts.push_back(entry.substr(7));
        return texts;
    }
    // The status line from its start, empty, to the end of the progress,
    // when it is empty again.
    static std::vector<std::string> progress(const std::string& text, std::initializer_list<int> percents)
    {
        std::vector<std::string> texts = {"", text + "..."};
        for (int p : percents)
            texts.push_back(text + " (" + std::to_string(p) + "% complete)");
        texts.push_back("");
        return texts;
    }

    tagHPORT* installedPort(tagHSWITCH* sw, uint32_t number)
    {
        tagHPORT* hport = host.port(sw, number);
        hport->eInstalled = 'Y';
        return hport;
    }

    kwbtest::HostSession session;
    std::unique_ptr<kwbtest::StatusLineInCallLog> statusLine;
};

TEST_F(ImportDiscrepancies, SerialRowsForDirectorsAndDevicesButNotForALowerCaseProcessorSerial)
{
    tagHPROC* proc = host.proc("P1");
    std::strcpy(proc->szSerial, "HOSTP1");
    tagHPROC* upper = host.proc("P2");
    std::strcpy(upper->szSerial, "HOSTP2");
    tagHSWITCH* sw = host.hswitch(0x0A);
    std::strcpy(sw->ulSwitchSerial, "SW01");
    tagHDEV* dev = host.dev(0x0A000000);
    std::strcpy(dev->szSerial, "DEV01");
    add(IETABLE_PROCESSOR, "P1", 2, {{"Serial number", "lower1"}});
    add(IETABLE_PROCESSOR, "P2", 3, {{"Serial number", "UPPER2"}});
    add(IETABLE_SWITCH, "0A", 2, {{"Serial number", "sw02"}});
    add(IETABLE_DEVICE, "0A00-0000", 2, {{"Serial number", "dev02"}});
    filed();
    EXPECT_EQ(rowsOf(import_newSerialDiscLst()), (Rows{{upper, "PROC P2", "UPPER2", "HOSTP2"},
                                                       {sw, "DIR 0A", "sw02", "SW01"},
                                                       {dev, "DEVICE 0A00-0000", "dev02", "DEV01"}}));
}

// The first record that names an object decides, also when it does not
// give the field; an empty value given is a value.
TEST_F(ImportDiscrepancies, TheFirstRecordOfAnObjectDecidesAndAnEmptyGivenValueIsCompared)
{
    tagHDEV* first = host.dev(0x0A000000);
    std::strcpy(first->szLocation, "Host text");
    tagHDEV* second = host.dev(0x0A000001);
    std::strcpy(second->szLocation, "Same");
    tagHDEV* third = host.dev(0x0A000002);
    std::strcpy(third->szLocation, "Host text");
    tagHCU* cu = host.cu(0x100);
    std::strcpy(cu->szLocation, "Dasd unit");
    add(IETABLE_DEVICE, "0A00-0000", 2, {{"Description", ""}});
    add(IETABLE_DEVICE, "0A00-0000", 3, {{"Description", "Ignored"}});
    add(IETABLE_DEVICE, "0A00-0001", 4);
    add(IETABLE_DEVICE, "0A00-0001", 5, {{"Description", "Ignored too"}});
    add(IETABLE_DEVICE, "0A00-0002", 6, {{"Description", "Host text"}});
    add(IETABLE_DEVICE, "0B00-0000", 7, {{"Description", "No such device"}});
    add(IETABLE_CU, "0100", 2, {{"Description", "DASD UNIT"}});
    filed();
    EXPECT_EQ(rowsOf(import_newDescriptionDiscLst()),
              (Rows{{cu, "CU 0100", "DASD UNIT", "Dasd unit"}, {first, "DEVICE 0A00-0000", "", "Host text"}}));
}

TEST_F(ImportDiscrepancies, DescriptionsOfEverySixTablesInTheirOrder)
{
    tagHPROC* proc = host.proc("P1");
    tagHPART* part = host.part(proc, "LP01", 0, 1);
    tagHCHPID* chpid = host.chpid(proc, 0x10, 0);
    tagHSWITCH* sw = host.hswitch(0x0A);
    tagHCU* cu = host.cu(0x100);
    tagHDEV* dev = host.dev(0x0A000000);
    // Filed in the opposite order: the rows follow the tables' order.
    add(IETABLE_DEVICE, "0A00-0000", 2, {{"Description", "D"}});
    add(IETABLE_CU, "0100", 2, {{"Description", "C"}});
    add(IETABLE_SWITCH, "0A", 2, {{"Description", "S"}});
    add(IETABLE_CHPID, "P1.10", 2, {{"Description", "H"}});
    add(IETABLE_PARTITION, "P1.LP01", 2, {{"Description", "L"}});
    add(IETABLE_PROCESSOR, "P1", 2, {{"Description", "P"}});
    filed();
    statusLine = std::make_unique<kwbtest::StatusLineInCallLog>();
    EXPECT_EQ(rowsOf(import_newDescriptionDiscLst()), (Rows{{proc, "PROC P1", "P", ""},
                                                            {part, "PART P1.LP01", "L", ""},
                                                            {chpid, "CHPID P1.10", "H", ""},
                                                            {sw, "DIR 0A", "S", ""},
                                                            {cu, "CU 0100", "C", ""},
                                                            {dev, "DEVICE 0A00-0000", "D", ""}}));
    EXPECT_EQ(shown(), progress("Searching for description fields which may change", {16, 33, 50, 66, 83, 100}));
}

// The serial list's candidates: control units of the import whose
// controller carries another serial; the progress counts processors,
// directors, candidates and devices.
TEST_F(ImportDiscrepancies, ControlUnitCandidatesCompareTheirControllersSerial)
{
    tagCONTROLLER* controller = PhysModelTest::controller(subsystem(), 1);
    std::strcpy(controller->szSerial, "CTRL01");
    tagHCU* differs = host.cu(0x100);
    std::strcpy(differs->szCuSerial, "OLD01");
    tagHCU* same = host.cu(0x101);
    std::strcpy(same->szCuSerial, "CTRL01");
    for (tagHCU* hcu : {differs, same}) {
        HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment(controller, 0)));
        import_addSerialCandidate(hcu);
    }
    host.proc("P1");
    add(IETABLE_PROCESSOR, "P1", 2);
    filed();
    statusLine = std::make_unique<kwbtest::StatusLineInCallLog>();
    EXPECT_EQ(rowsOf(import_newSerialDiscLst()), (Rows{{differs, "CU 0100", "CTRL01", "OLD01"}}));
    EXPECT_EQ(shown(), progress("Searching for serial numbers which may change", {33, 66, 100}));

    // A candidate without its controller is a fault of the import.
    tagHCU* loose = host.cu(0x102);
    import_addSerialCandidate(loose);
    EXPECT_INTERNAL_FAILURE(import_newSerialDiscLst());
    ieProgress_end();
}

TEST_F(ImportDiscrepancies, VOLSERRowsNameTheDeviceItsTypeAndSerialInColumns)
{
    tagHDEV* modelled = host.dev(0x0A000000);
    std::strcpy(modelled->szDevModel, "3");
    std::strcpy(modelled->szSerial, "SER01");
    std::strcpy(modelled->szVOLSER, "HOST01");
    tagHDEV* plain = host.dev(0x0A000001, "3380");
    tagHDEV* lower = host.dev(0x0A000002);
    add(IETABLE_DEVICE, "0A00-0000", 2, {{"VOLSER", "FILE01"}});
    add(IETABLE_DEVICE, "0A00-0001", 3, {{"VOLSER", "FILE02"}});
    add(IETABLE_DEVICE, "0A00-0002", 4, {{"VOLSER", "vol03"}});
    filed();
    statusLine = std::make_unique<kwbtest::StatusLineInCallLog>();
    EXPECT_EQ(rowsOf(import_newHDevVOLSERDiscLst()), (Rows{{modelled, "0A00-0000\t3390-3\tSER01", "FILE01", "HOST01"},
                                                           {plain, "0A00-0001\t3380\t", "FILE02", ""}}));
    EXPECT_EQ(shown(), progress("Searching for VOLSERs which may change", {33, 66, 100}));
    (void)lower;

    // Connected to a host without VOLSER support the list is not built.
    setKWBMode(KWBMODE_NORMAL);
    session.start(1, 0, 0);
    ASSERT_EQ(hiHostEnhancedForVOLSERs(), 0);
    EXPECT_INTERNAL_FAILURE(import_newHDevVOLSERDiscLst());
    ieProgress_end();
}

TEST_F(ImportDiscrepancies, PortNamesOfInstalledPortsOnly)
{
    tagHSWITCH* sw = host.hswitch(0x0A);
    tagHPORT* installed = installedPort(sw, 0x05);
    std::strcpy(installed->szName, "HOSTNAME");
    tagHPORT* free = host.port(sw, 0x06);
    free->eInstalled = 'N';
    add(IETABLE_PORT, "0A.05", 2, {{"Name", "FILENAME"}});
    add(IETABLE_PORT, "0A.06", 3, {{"Name", "FILENAME"}});
    filed();
    statusLine = std::make_unique<kwbtest::StatusLineInCallLog>();
    EXPECT_EQ(rowsOf(import_newHPortLabelDiscLst()), (Rows{{installed, "0A.05", "FILENAME", "HOSTNAME"}}));
    EXPECT_EQ(shown(), progress("Searching for port labels which may change", {50, 100}));
}

// Desired partners against current ones, sorted by switch and port: the
// texts joined by ", ", an empty set as the empty text, a port not
// installed left out.
TEST_F(ImportDiscrepancies, PortLinkRowsAreSortedAndListThePartnersTexts)
{
    tagDIR* dirB = director(0x0B, {0x20, 0x21});
    tagDIR* dirA = director(0x0A, {0x05, 0x06, 0x07});
    for (const auto& [dir, port] :
         std::vector<std::pair<tagDIR*, int32_t>>{{dirA, 0x05}, {dirA, 0x06}, {dirA, 0x07}, {dirB, 0x20}, {dirB, 0x21}})
        socketOf(dir, port)->lpHPort->eInstalled = 'Y';
    tagHPORT* a05 = socketOf(dirA, 0x05)->lpHPort;
    tagHPORT* a06 = socketOf(dirA, 0x06)->lpHPort;
    tagHPORT* a07 = socketOf(dirA, 0x07)->lpHPort;
    tagHPORT* b20 = socketOf(dirB, 0x20)->lpHPort;
    tagHPORT* b21 = socketOf(dirB, 0x21)->lpHPort;
    chain(dirPort(dirA, 0x05), dirPort(dirB, 0x20));
    dirPort(dirA, 0x06);
    dirPort(dirA, 0x07);
    dirPort(dirB, 0x21);
    tagHCU* cu = host.cu(0x100);
    tagHCU* other = host.cu(0x101);
    ASSERT_EQ(HObjs_link(a06, cu), 0);
    ASSERT_EQ(HObjs_link(a06, other), 0);
    ASSERT_EQ(HObjs_link(a07, cu), 0);
    a07->eInstalled = 'N';
    // In line with its desired partner: no row.
    ASSERT_EQ(HObjs_link(b21, cu), 0);
    ASSERT_EQ(HObjs_link(b21, host.cu(0x300, "SCTC")), 0);
    HObjs_unlink(b21, cu);
    for (tagHPORT* hport : {b21, a07, b20, a06, a05})
        import_addPortLinkCandidate(hport);
    filed();
    statusLine = std::make_unique<kwbtest::StatusLineInCallLog>();
    EXPECT_EQ(rowsOf(import_newHPortLinkDiscLst()), (Rows{{a05, "0A.05", "Port 0B.20", ""},
                                                          {a06, "0A.06", "", "CU 0100, CU 0101"},
                                                          {b20, "0B.20", "Port 0A.05", ""}}));
    EXPECT_EQ(shown(), progress("Searching for port links which may change", {20, 40, 60, 80, 100}));
    EXPECT_LT(import_comparePorts(a07, b20), 0);
    EXPECT_GT(import_comparePorts(a06, a05), 0);
    EXPECT_EQ(import_comparePorts(a06, a06), 0);
    EXPECT_TRUE(import_portHasNonCuPartner(a05));
    EXPECT_FALSE(import_portHasNonCuPartner(a06)) << "no desired partner at all";
}

// Without VOLSER support on the host the imported VOLSERs go into the
// physical devices: equal ones too, each device logged, the file's
// enhanced-VOLSER mark cleared.
TEST_F(ImportDiscrepancies, VOLSERsAreCopiedIntoThePhysicalDevicesForAHostWithoutSupport)
{
    savehdr_initNew();
    savehdr_setVOLSERSafe(TRUE);
    tagHDEV* changed = host.dev(0x0A000000);
    tagHDEV* equal = host.dev(0x0A000001);
    tagHDEV* lower = host.dev(0x0A000002);
    tagHOS* hos = string({changed, equal, lower});
    (void)hos;
    std::strcpy(equal->lpDevice->szVOLSER, "SAME01");
    std::strcpy(lower->lpDevice->szVOLSER, "KEEP01");
    add(IETABLE_DEVICE, "0A00-0000", 2, {{"VOLSER", "NEW001"}});
    add(IETABLE_DEVICE, "0A00-0000", 3, {{"VOLSER", "LATER1"}});
    add(IETABLE_DEVICE, "0A00-0001", 4, {{"VOLSER", "SAME01"}});
    add(IETABLE_DEVICE, "0A00-0002", 5, {{"VOLSER", "low01"}});
    filed();
    for (tagHDEV* hdev : {changed, equal}) {
        SCOPED_TRACE(hdev->lpDevice->szVOLSER);
        EXPECT_TRUE(logs(hdev->lpDevice, offsetof(tagDEVICE, szVOLSER), [] { import_updatePhysicalVOLSERs(); }));
    }
    savehdr_setVOLSERSafe(TRUE);
    EXPECT_EQ(import_updatePhysicalVOLSERs(), 4);
    EXPECT_STREQ(changed->lpDevice->szVOLSER, "NEW001") << "the first record decides";
    EXPECT_STREQ(equal->lpDevice->szVOLSER, "SAME01");
    EXPECT_STREQ(lower->lpDevice->szVOLSER, "KEEP01");
    EXPECT_EQ(objs_getVOLSERSafe(), 0);
    EXPECT_EQ(savehdr_get()[SAVEHDR_OFF_FLAGS] & SAVEHDR_VOLSER_SAFE, 0);

    setKWBMode(KWBMODE_NORMAL);
    session.start(99, 99, 0xFFFFFFFFu);
    ASSERT_NE(hiHostEnhancedForVOLSERs(), 0);
    EXPECT_INTERNAL_FAILURE(import_updatePhysicalVOLSERs());
    session.end();
    savehdr_term();
}

// A host device the plant does not hold has no physical VOLSER: its
// imported VOLSER is passed over, and with nothing copied the file's
// mark stands.
TEST_F(ImportDiscrepancies, AVOLSERForAHostDeviceWithoutAPhysicalDeviceIsPassedOver)
{
    savehdr_initNew();
    savehdr_setVOLSERSafe(TRUE);
    tagHDEV* unplaced = host.dev(0x0A000003);
    ASSERT_EQ(unplaced->lpDevice, nullptr);
    add(IETABLE_DEVICE, "0A00-0003", 2, {{"VOLSER", "NEW003"}});
    filed();
    EXPECT_EQ(import_updatePhysicalVOLSERs(), 1);
    EXPECT_EQ(unplaced->lpDevice, nullptr);
    EXPECT_NE(savehdr_get()[SAVEHDR_OFF_FLAGS] & SAVEHDR_VOLSER_SAFE, 0);
    savehdr_term();
}

// Every kind of list is deleted whole through the base, its rows and
// texts with it (the address sanitizer watches the frees).
TEST_F(ImportDiscrepancies, EveryKindOfListIsDeletedWhole)
{
    // An import that names nothing gives empty lists, which its caller
    // deletes unshown.
    filed();
    for (auto build : {import_newSerialDiscLst, import_newDescriptionDiscLst, import_newHDevVOLSERDiscLst,
                       import_newHPortLabelDiscLst, import_newHPortLinkDiscLst}) {
        DiscrepancyList* empty = build();
        EXPECT_EQ(disclst_countObjects(empty), 0);
        disclst_delete(empty);
    }
    std::vector<DiscrepancyList*> lists = {new SerialNumberDiscrepancyList, new DescriptionDiscrepancyList,
                                           new VOLSERDiscrepancyList, new HPortLabelDiscrepancyList,
                                           new HPortLinkDiscrepancyList};
    int object = 0;
    for (DiscrepancyList* list : lists) {
        for (int i = 0; i < 400; ++i)
            import_addRow(list, &object, "OBJECT", std::string(50, 'I').c_str(), "HOST");
        disclst_delete(list);
    }
}

// The VOLSER list's rows that keep the host's value: copied into the
// physical device only when copying is asked, logged and cut to six
// characters; with nothing to send the host update goes out empty.
TEST_F(ImportDiscrepancies, AKeptVOLSERIsCopiedOnlyWithCopyingAndCutToSixCharacters)
{
    tagHDEV* hdev = host.dev(0x0A000000);
    string({hdev});
    std::strcpy(hdev->lpDevice->szVOLSER, "OLD001");
    for (bool copying : {false, true}) {
        SCOPED_TRACE(copying);
        auto* list = new VOLSERDiscrepancyList;
        import_addRow(list, hdev, "0A00-0000\t3390\t", "FILE01", "HOSTVOL99");
        const int32_t row = 0;
        disclst_setAcceptedColumn(list, &row, 1, 1);
        bool resolved = false;
        const bool logged = logs(hdev->lpDevice, offsetof(tagDEVICE, szVOLSER), [&] {
            resolved =
                copying ? import_resolveVOLSERs(nullptr, list, true) : disclst_resolveDiscrepancies(list, nullptr);
        });
        EXPECT_TRUE(resolved);
        EXPECT_EQ(list->getResolvedCount(), 1u);
        EXPECT_EQ(logged, copying);
        disclst_delete(list);
    }
    auto* kept = new VOLSERDiscrepancyList;
    import_addRow(kept, hdev, "0A00-0000\t3390\t", "FILE01", "HOSTVOL99");
    const int32_t first = 0;
    disclst_setAcceptedColumn(kept, &first, 1, 1);
    EXPECT_TRUE(import_resolveVOLSERs(nullptr, kept, true));
    EXPECT_STREQ(hdev->lpDevice->szVOLSER, "HOSTVO");
    disclst_delete(kept);
    // Kept for a host device the plant does not hold: nothing to copy into.
    tagHDEV* unplaced = host.dev(0x0A000003);
    auto* bare = new VOLSERDiscrepancyList;
    import_addRow(bare, unplaced, "0A00-0003\t3390\t", "FILE03", "HOSTVOL3");
    disclst_setAcceptedColumn(bare, &first, 1, 1);
    EXPECT_TRUE(import_resolveVOLSERs(nullptr, bare, true));
    EXPECT_EQ(unplaced->lpDevice, nullptr);
    disclst_delete(bare);
    // A row of another kind of object is a fault of the list's builder.
    tagHPORT* hport = host.port(host.hswitch(0x0A), 0x05);
    auto* list = new VOLSERDiscrepancyList;
    import_addRow(list, hport, "0A.05", "X", "Y");
    const int32_t row = 0;
    disclst_setAcceptedColumn(list, &row, 1, 0);
    EXPECT_INTERNAL_FAILURE(import_resolveVOLSERs(nullptr, list, false));
    disclst_delete(list);
}

} // namespace importhtest
