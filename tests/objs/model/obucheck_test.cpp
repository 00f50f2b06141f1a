/*
 * Tests the checks that compare links between model records with the lists that ought to hold
 * them, and the repair of those lists. A CUINTCU link must stand exactly once in the list of its
 * interface, of its control unit and, if it has one, of its source control unit; a device and its
 * HDEVOS links must agree in both directions. A fixture builds the records, a test spoils some of
 * them, runs a check and compares the returned code or count and the lines written to the check
 * file. The checks over all records count whatever records a test has made, so an extra one
 * changes the expected numbers.
 */
#include "objs/obucheck.h"

#include <gtest/gtest.h>

#include "objs/profile.h"
#include "support/objs_start.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "objs/obuname.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"
#include "unreadable.h"

namespace {

// The template argument and the type must be given as a pair: the cast accepts a mismatch without
// a word.
template <typename T> T* make(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

// Builds a list whose elements are the pointers themselves. With no elements it is a valid but
// empty list, which the checks tell apart from a null one: -6 against -4 for the interface.
tagVLA* arrayOf(std::initializer_list<const void*> elements)
{
    auto* vla = make<tagVLA>(TYPE_VLA);
    vla->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
    for (const void* e : elements)
        psc_append(&vla->lpPsc, &e);
    return vla;
}

// Compares addresses, not contents: a list made by arrayOf({l, l}) gives 2 for l.
uint32_t occurrences(const tagVLA* vla, const void* record)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < psc_count(vla->lpPsc); ++i) {
        void* e = nullptr;
        psc_get(vla->lpPsc, i, &e);
        n += e == record;
    }
    return n;
}

std::string hex(const void* p)
{
    char text[32];
    // Pads to at least eight digits as the checks do, so 0x1234 becomes 00001234; a longer address
    // is printed in full.
    snprintf(text, sizeof text, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(p));
    return text;
}

// Checks that print into a check file of the test's folder.
class Checks : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        file_ = tempDir() + "/check.txt";
        ASSERT_EQ(obuCheckOpenOutputFile(file_.c_str()), 0);
    }

    void TearDown() override
    {
        obuCheckCloseOutputFile();
        PoolsTest::TearDown();
    }

    // The lines printed so far.
    std::vector<std::string> printed()
    {
        // Closed first so that all output has reached the file before it is read.
        obuCheckCloseOutputFile();
        std::string text = readFile(file_);
        std::vector<std::string> lines;
        // A line counts when its "\r\n" is found: "a\r\n\r\n" gives "a" and an empty line, and
        // text after the last line end is dropped.
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        // Printing goes on into another file, which also leaves one open for TearDown to close.
        obuCheckOpenOutputFile((tempDir() + "/more.txt").c_str());
        file_ = tempDir() + "/more.txt";
        return lines;
    }

    // A CUINTCU link entered in the lists of its interface, control unit and
    // source control unit.
    static tagCUINTCU* goodLink()
    {
        // The two control units are separate records and use different lists, vlaCuCuIntLinks for
        // the one and vlaCuCuIntLinksSrc for the source. A test can thus spoil one side and leave
        // the other whole.
        auto* link = make<tagCUINTCU>(TYPE_CUINTCU);
        link->lpCuInt = make<tagCUINT>(TYPE_CUINT);
        link->lpCuInt->vlaCuIntCuLinks = arrayOf({link});
        link->lpCtrlunit = make<tagCTRLUNIT>(TYPE_CTRLUNIT);
        link->lpCtrlunit->vlaCuCuIntLinks = arrayOf({link});
        link->lpCtrlunitSrc = make<tagCTRLUNIT>(TYPE_CTRLUNIT);
        link->lpCtrlunitSrc->vlaCuCuIntLinksSrc = arrayOf({link});
        strcpy(link->szDescription, "PPRC to site B");
        return link;
    }

    std::string file_;
};

TEST_F(Checks, CheckLinesGoToTheFileOneLineEach)
{
    // A missing line end is added and a present one is not doubled. An empty text still makes a
    // line of its own.
    obuCheckPrintf("a %d", 1);
    obuCheckPrintf("b\n");
    obuCheckPrintf("%s", "");
    EXPECT_EQ(printed(), (std::vector<std::string>{"a 1", "b", ""}));
}

TEST_F(Checks, ACheckFileThatCannotBeMadeIsReported)
{
    EXPECT_EQ(obuCheckOpenOutputFile((tempDir() + "/no such folder/check.txt").c_str()), -1);
    char text[64];
    // The flag chooses the message: false for a failed open, true for a failed close.
    EXPECT_STREQ(obuCheckFileErrorText(text, sizeof text, false, "x.txt"), "can't open file x.txt");
    EXPECT_STREQ(obuCheckFileErrorText(text, sizeof text, true, "x.txt"), "can't close file x.txt");
}

TEST_F(Checks, EveryBrokenPartOfACuIntCuLinkHasItsCode)
{
    struct Case {
        const char* what;
        std::function<void(tagCUINTCU*)> spoil;
        int32_t rc;
    };
    // A readable record of another type, so it is the type check that must refuse it and not a
    // failed read.
    auto notAList = [] { return reinterpret_cast<tagVLA*>(make<tagCABLE>(TYPE_CABLE)); };
    auto twice = [](tagCUINTCU* l) { return arrayOf({l, l}); };
    // The codes follow the order of the parts: -2 to -7 for the interface, -8 to -13 for the
    // control unit, -14 to -18 for the source. The source has one code fewer because a link
    // without a source is good. A list of long values in place of pointers is refused as not
    // valid, with -16.
    const Case cases[] = {
        {"good", [](tagCUINTCU*) {}, 0},
        {"good without source", [](tagCUINTCU* l) { l->lpCtrlunitSrc = nullptr; }, 0},
        {"no interface", [](tagCUINTCU* l) { l->lpCuInt = nullptr; }, -2},
        {"interface not valid", [](tagCUINTCU* l) { l->lpCuInt = reinterpret_cast<tagCUINT*>(l->lpCtrlunit); }, -3},
        {"interface without list", [](tagCUINTCU* l) { l->lpCuInt->vlaCuIntCuLinks = nullptr; }, -4},
        {"interface list not valid", [&](tagCUINTCU* l) { l->lpCuInt->vlaCuIntCuLinks = notAList(); }, -5},
        {"not in the interface list", [](tagCUINTCU* l) { l->lpCuInt->vlaCuIntCuLinks = arrayOf({}); }, -6},
        {"twice in the interface list", [&](tagCUINTCU* l) { l->lpCuInt->vlaCuIntCuLinks = twice(l); }, -7},
        {"no control unit", [](tagCUINTCU* l) { l->lpCtrlunit = nullptr; }, -8},
        {"control unit not valid",
         [](tagCUINTCU* l) { l->lpCtrlunit = static_cast<tagCTRLUNIT*>(kwbtest::unreadablePage()); }, -9},
        {"control unit without list", [](tagCUINTCU* l) { l->lpCtrlunit->vlaCuCuIntLinks = nullptr; }, -10},
        {"control unit list not valid", [&](tagCUINTCU* l) { l->lpCtrlunit->vlaCuCuIntLinks = notAList(); }, -11},
        {"not in the control unit list", [](tagCUINTCU* l) { l->lpCtrlunit->vlaCuCuIntLinks = arrayOf({}); }, -12},
        {"twice in the control unit list", [&](tagCUINTCU* l) { l->lpCtrlunit->vlaCuCuIntLinks = twice(l); }, -13},
        {"source not valid", [](tagCUINTCU* l) { l->lpCtrlunitSrc = reinterpret_cast<tagCTRLUNIT*>(l->lpCuInt); }, -14},
        {"source without list", [](tagCUINTCU* l) { l->lpCtrlunitSrc->vlaCuCuIntLinksSrc = nullptr; }, -15},
        {"source list of values",
         [](tagCUINTCU* l) { l->lpCtrlunitSrc->vlaCuCuIntLinksSrc->lpPsc = psc_new(&pscElemKinds[PSC_KIND_LONG], 4); },
         -16},
        {"not in the source list", [](tagCUINTCU* l) { l->lpCtrlunitSrc->vlaCuCuIntLinksSrc = arrayOf({}); }, -17},
        {"twice in the source list", [&](tagCUINTCU* l) { l->lpCtrlunitSrc->vlaCuCuIntLinksSrc = twice(l); }, -18},
        {"the source's own list of links does not count",
         [](tagCUINTCU* l) { l->lpCtrlunitSrc->vlaCuCuIntLinks = l->lpCtrlunitSrc->vlaCuCuIntLinksSrc; }, 0},
    };
    for (const Case& c : cases) {
        // A new link for each case, so that the damage of one case does not decide the code of the
        // next.
        tagCUINTCU* link = goodLink();
        c.spoil(link);
        EXPECT_EQ(obuCheckCUINTCU(link), c.rc) << c.what;
    }
    // Code -1 is for the link itself: here a record of another type, below an address that cannot
    // be read.
    EXPECT_EQ(obuCheckCUINTCU(reinterpret_cast<tagCUINTCU*>(goodLink()->lpCuInt)), -1);
    EXPECT_EQ(obuCheckCUINTCU(static_cast<tagCUINTCU*>(kwbtest::unreadablePage())), -1);
}

TEST_F(Checks, CheckingAllLinksCountsTheBrokenOnes)
{
    goodLink();
    tagCUINTCU* broken = goodLink();
    // The list is there but empty, hence rc=-12 in the printed line and not -10.
    broken->lpCtrlunit->vlaCuCuIntLinks = arrayOf({});
    goodLink();
    EXPECT_EQ(obuCheckCUINTCUs(), 1);
    std::vector<std::string> lines = printed();
    const char* fn = "obuCheckCUINTCUs";
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[4], std::string(fn) + ": checking CUINTCU at lpCuIntCu=" + hex(broken));
    EXPECT_EQ(lines[5], std::string(fn) + ": CUINTCU at lpCuIntCu=" + hex(broken) + ": rc=-12");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], std::string(fn) + ": CUINTCUs found good  : 2");
    EXPECT_EQ(lines[11], std::string(fn) + ": CUINTCUs found broken: 1");
}

TEST_F(Checks, RepairMendsTheListsAndLeavesWhatItCannotFix)
{
    tagCUINTCU* noList = goodLink();
    noList->lpCuInt->vlaCuIntCuLinks = nullptr;
    tagCUINTCU* missing = goodLink();
    missing->lpCtrlunit->vlaCuCuIntLinks = arrayOf({});
    tagCUINTCU* thrice = goodLink();
    thrice->lpCtrlunitSrc->vlaCuCuIntLinksSrc = arrayOf({thrice, thrice, thrice});
    tagCUINTCU* lost = goodLink();
    // The interface record is no control unit, and nothing tells which one was meant, so this link
    // must stay broken with -9.
    lost->lpCtrlunit = reinterpret_cast<tagCTRLUNIT*>(lost->lpCuInt);

    // Only when the developer switch asks for it.
    ASSERT_EQ(kwbtest::startObjs(), 1);
    // Without the switch the repair does nothing: it returns 0, and the link below keeps its
    // fault.
    EXPECT_EQ(obuRepairCUINTCUs(), 0);
    EXPECT_EQ(obuCheckCUINTCU(missing), -12);

    writeFile(getProfileName(), "[qavtrace]\r\ncheckCUINTCU=yes\r\n");
    // The switch is taken up from the profile without another start. Three links are mended and
    // lost is not, so the result is -1 and not 0.
    EXPECT_EQ(obuRepairCUINTCUs(), -1);
    EXPECT_EQ(obuCheckCUINTCU(noList), 0);
    EXPECT_EQ(occurrences(noList->lpCuInt->vlaCuIntCuLinks, noList), 1u);
    EXPECT_EQ(obuCheckCUINTCU(missing), 0);
    EXPECT_EQ(obuCheckCUINTCU(thrice), 0);
    // Of the three entries one must remain; removing them all would turn -18 into -17.
    EXPECT_EQ(occurrences(thrice->lpCtrlunitSrc->vlaCuCuIntLinksSrc, thrice), 1u);
    EXPECT_EQ(obuCheckCUINTCU(lost), -9);

    std::vector<std::string> lines = printed();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const std::string fn = "obuRepairCUINTCUs: ";
    // A missing list is mended in two steps: it is created empty, and then the link is inserted
    // like into any list that lacks it. This is why noList accounts for this line and the next.
    EXPECT_TRUE(has(fn + "created lpCuIntCu->lpCuInt->vlaCuIntCuLinks (was NULL)"));
    EXPECT_TRUE(has(fn + "lpCuIntCu was not in VLA lpCuIntCu->lpCuInt->vlaCuIntCuLinks: inserted"));
    EXPECT_TRUE(has(fn + "lpCuIntCu was not in VLA lpCuIntCu->lpCtrlunit->vlaCuCuIntLinks: inserted"));
    EXPECT_TRUE(has(fn + "3 occurrences in lpCuIntCu->lpCtrlunitSrc->vlaCuCuIntLinksSrc, removed all but one"));
    EXPECT_TRUE(has(fn + "lpCuIntCu->lpCtrlunit is not a valid CTRLUNIT, can't fix."));
    EXPECT_TRUE(has(fn + "CUINTCU at lpCuIntCu=" + hex(lost) + ": \"PPRC to site B\""));
    EXPECT_TRUE(has(fn + "CUINTCUs repaired    : 3"));
    EXPECT_TRUE(has(fn + "CUINTCUs still broken: 1"));
}

// Four devices and four links with one good pair, devA and osA. Seen from the devices, devB has no
// list, devC lists a link that belongs to devA, and devD lists a cable. Seen from the links, osX
// is missing from the list of devA, osY has a device without a list, and osZ points to a cable.
// Both directions therefore find one good record and three broken ones.
class DeviceChecks : public Checks {
protected:
    void SetUp() override
    {
        Checks::SetUp();
        devA = device(0x01000000);
        devB = device(0x02000000);
        devC = device(0x03000000);
        devD = device(0x04000000);
        osA = link(devA);
        osX = link(devA);
        osY = link(devB);
        osZ = link(devA);
        osZ->lpHDev = reinterpret_cast<tagHDEV*>(make<tagCABLE>(TYPE_CABLE));
        devA->vlaDevOpsysLinks = arrayOf({osA});
        devC->vlaDevOpsysLinks = arrayOf({osX}); // a link of devA
        devD->vlaDevOpsysLinks = arrayOf({make<tagCABLE>(TYPE_CABLE)});
    }

    static tagHDEV* device(uint32_t id)
    {
        auto* dev = make<tagHDEV>(TYPE_HDEV);
        dev->ulDevId = id;
        return dev;
    }

    // Sets just the link's own end. The caller has to enter it in a device's list, and leaving
    // that out is how the broken cases are made.
    static tagHDEVOS* link(tagHDEV* dev)
    {
        auto* os = make<tagHDEVOS>(TYPE_HDEVOS);
        os->lpHDev = dev;
        os->lpHOpsys = make<tagHOPSYS>(TYPE_HOPSYS);
        strcpy(os->lpHOpsys->szId, "MVS1");
        return os;
    }

    tagHDEV* devA = nullptr;
    tagHDEV* devB = nullptr;
    tagHDEV* devC = nullptr;
    tagHDEV* devD = nullptr;
    tagHDEVOS* osA = nullptr;
    tagHDEVOS* osX = nullptr;
    tagHDEVOS* osY = nullptr;
    tagHDEVOS* osZ = nullptr;
};

TEST_F(DeviceChecks, EachDevicesListMustHoldItsOwnLinks)
{
    EXPECT_EQ(obuCheckHDEV_HDEVOS(), 3);
    std::vector<std::string> lines = printed();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const std::string fn = "obuCheckHDEV_HDEVOS: ";
    EXPECT_TRUE(has(fn + "HDEV:02000000: lpHDev->vlaDevOpsysLinks is not a valid VLA"));
    // The link is named by the device it points to and its system's name, so osX appears as
    // 01000000 under device 03000000.
    EXPECT_TRUE(has(fn + "HDEV:03000000: bad device-OS link found: HDEVOS:01000000-MVS1"));
    EXPECT_TRUE(has(fn + "HDEV:04000000: lpHDev->vlaDevOpsysLinks[0] is not a valid HDEVOS"));
    EXPECT_TRUE(has(fn + "HDEVs found good  : 1"));
    EXPECT_TRUE(has(fn + "HDEVs found broken: 3"));
}

TEST_F(DeviceChecks, EachLinkMustBeInItsDevicesList)
{
    EXPECT_EQ(obuCheckHDEVOS_HDEV(), 3);
    std::vector<std::string> lines = printed();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const std::string fn = "obuCheckHDEVOS_HDEV: ";
    // This line is for osX: its device devA has a valid list, but that list holds osA alone.
    EXPECT_TRUE(has(fn + "HDEVOS:01000000-MVS1: lpHDevOS not in lpHDevOS->lpHDev->vlaDevOpsysLinks"));
    EXPECT_TRUE(has(fn + "lpHDevOS->lpHDev->vlaDevOpsysLinks: HDEV:02000000"));
    // With no valid device behind osZ there is no number to print, so question marks take its
    // place.
    EXPECT_TRUE(has(fn + "lpHDevOS->lpHDev: HDEVOS:?? - lpHDevOS->lpHDev is not a valid HDEV"));
    EXPECT_TRUE(has(fn + "HDEVOSs found good  : 1"));
    EXPECT_TRUE(has(fn + "HDEVOSs found broken: 3"));
}

} // namespace
