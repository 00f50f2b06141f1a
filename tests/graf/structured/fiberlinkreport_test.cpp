// The fibre link report on the sample's plant: its four sections, a link
// patched through two patchports read from both ends, a director link's
// link, the losses and cable texts, and the limiter's scopes.
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/cable.h"
#include "di/dirsoc.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "elements_fixture.h"
#include "fiberlink_fixture.h"
#include "graf/select.h"
#include "graf/tamboreportgenerator.h"
#include "graf/tamboreportlimiter.h"
#include "report_tree.h"
#include "support/host_model.h"

namespace kwbtest {
namespace {

// The order counts, as the first test compares it with the order of the sections below the root.
constexpr const char* kSections[] = {"chpid-section", "switch-section", "controller-section", "converter-section"};

// Expected texts take object names from here instead of spelling them out, so they follow the
// sample's own names.
std::string barName(const void* object)
{
    char text[256] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// An end without a cable gives an empty text, while the report writes "jumper" for it, so this
// suits only ends whose cable has a label.
std::string cableLabel(const void* cableEnd)
{
    const tagCABLE* cable = static_cast<const tagCMINT*>(cableEnd)->lpCable;
    return cable != nullptr ? cable->szName : "";
}

// The links of a section as "name=value" of their children.
std::vector<std::string> linkTexts(const ReportNode& root, const char* section)
{
    // A link with the children transmit-loss " 1.500" and cable "T1" becomes "transmit-loss=
    // 1.500|cable=T1". Attributes and deeper elements are not part of the text, so a difference
    // there goes unnoticed by these tests.
    std::vector<std::string> links;
    for (const ReportNode* link : childNamed(root, section)->children) {
        std::string text;
        for (const ReportNode* child : link->children)
            text += (text.empty() ? "" : "|") + child->name + "=" + child->value;
        links.push_back(text);
    }
    return links;
}

class FiberLinkReportTest : public StructuredReportTest {
protected:
    void SetUp() override
    {
        StructuredReportTest::SetUp();
        // This comes after the base set-up because destroying links changes the plant, and the
        // base set-up has by then opened the unit of work for such changes.
        dropSerialLinks();
    }
    // Every call runs the report again and frees the previous result, so a root reference from an
    // earlier call must not be used after it.
    const ReportNode& report() { return runReport<TamboReportLimiter, TamboReportGenerator>(); }

    void patchLink(float transmit, float receive)
    {
        link_ = kwbtest::patchSerialLink(plant_.machines, transmit, receive);
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_NE(link_.path, nullptr);
    }
    // A cable stands before the end that holds it: T1 belongs to the upper patchport, T2 to the
    // lower one, and the last cable to the interface itself. Losses are not included, so callers
    // put them in front.
    std::string downwards() const
    {
        return "fiber-interface=" + barName(link_.path) + "|cable=T1|fiber-interface=" + barName(link_.upper) +
               "|cable=T2|fiber-interface=" + barName(link_.lower) + "|cable=" + cableLabel(link_.interface) +
               "|fiber-interface=" + barName(link_.interface);
    }
    // The same three cables in reverse. Going up, the cable an end holds follows that end instead
    // of preceding it.
    std::string upwards() const
    {
        return "fiber-interface=" + barName(link_.interface) + "|cable=" + cableLabel(link_.interface) +
               "|fiber-interface=" + barName(link_.lower) + "|cable=T2|fiber-interface=" + barName(link_.upper) +
               "|cable=T1|fiber-interface=" + barName(link_.path);
    }
    // Links in the CHPID and the controller section together.
    size_t patchedLinks()
    {
        // One report serves both counts. A patched link that passes the limiter gives 2, one from
        // each section, and an excluded link gives 0.
        const ReportNode& root = report();
        return childNamed(root, "chpid-section")->children.size() +
               childNamed(root, "controller-section")->children.size();
    }

    kwbtest::PatchedLink link_;
};

TEST_F(FiberLinkReportTest, WithoutSerialLinksTheFourSectionsStandEmptyAndNothingIsCounted)
{
    const ReportNode& root = report();
    EXPECT_EQ(root.name, "fiber-link-report");
    EXPECT_EQ(result_->reportName, std::string("fiber-link"));
    std::vector<std::string> sections;
    // Root children whose names lack "-section" are passed over, so header elements do not disturb
    // the comparison.
    for (const ReportNode* child : root.children)
        if (child->name.find("-section") != std::string::npos) {
            sections.push_back(child->name);
            EXPECT_TRUE(child->children.empty()) << child->name;
        }
    EXPECT_EQ(sections, std::vector<std::string>(std::begin(kSections), std::end(kSections)));
    EXPECT_EQ(count(), 0);
}

TEST_F(FiberLinkReportTest, APatchedLinkIsWrittenDownFromItsPathAndUpFromItsInterfaceBothCounted)
{
    // The two values show both widths: 2.25 is padded to " 2.250", while 12.5 fills its six
    // characters as "12.500".
    patchLink(2.25f, 12.5f);
    const ReportNode& root = report();
    EXPECT_EQ(linkTexts(root, "chpid-section"),
              std::vector<std::string>{"transmit-loss= 2.250|receive-loss=12.500|" + downwards()});
    EXPECT_EQ(linkTexts(root, "controller-section"),
              std::vector<std::string>{"transmit-loss= 2.250|receive-loss=12.500|" + upwards()});
    EXPECT_TRUE(childNamed(root, "switch-section")->children.empty());
    // There is one link record, but it is counted once for each section it is written in.
    EXPECT_EQ(count(), 2);
}

TEST_F(FiberLinkReportTest, ALossOfZeroIsLeftOutAndOthersTakeSixCharacters)
{
    patchLink(0, 0);
    const struct {
        float transmit, receive;
        const char* written;
    } cases[] = {
        {0, 0, ""},
        {0, 1.5f, "receive-loss= 1.500|"},
        {12.5f, 0, "transmit-loss=12.500|"},
        {0.125f, 2.25f, "transmit-loss= 0.125|receive-loss= 2.250|"},
    };
    // The link is patched once and its record changed in place, so the rows differ in nothing but
    // the losses. With 0 and 1.5 the text starts at "receive-loss= 1.500|", with no transmit
    // element before it.
    for (const auto& c : cases) {
        link_.interface->cm.lpTamboLink->fXmitLoss = c.transmit;
        link_.interface->cm.lpTamboLink->fRecvLoss = c.receive;
        EXPECT_EQ(linkTexts(report(), "chpid-section"), std::vector<std::string>{c.written + downwards()})
            << c.transmit << " " << c.receive;
    }
}

TEST_F(FiberLinkReportTest, AnUnlabelledCableIsATrunkOrAJumperByItsTypeAndAMissingOneAJumper)
{
    tagPATH* path = straightSerialPath(plant_.machines);
    ASSERT_NE(path, nullptr);
    auto* interface = reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(path, 0));
    holdSerialLink(interface, 0, 0);
    tagCABLE* own = interface->cm.lpCable;
    ASSERT_NE(own, nullptr);
    // A label wins over the type once its outer blanks are removed, so "  C7 " on a trunk gives
    // "C7". In the last row the cable is detached, so its label C8 is out of reach and the text
    // falls back to "jumper".
    const struct {
        const char* label;
        int16_t type;
        bool cabled;
        const char* written;
    } cases[] = {
        {"", CABLE_MM_TRUNK, true, "trunk"},      {"", 12, true, "trunk"},
        {"", CABLE_MM_JUMPER, true, "jumper"},    {"  C7 ", CABLE_MM_TRUNK, true, "C7"},
        {"C8", CABLE_MM_JUMPER, false, "jumper"},
    };
    for (const auto& c : cases) {
        // All rows reuse the interface's one cable record. The label and type are set even in the
        // row that then detaches it.
        std::snprintf(own->szName, sizeof own->szName, "%s", c.label);
        own->sCableType = c.type;
        interface->cm.lpCable = c.cabled ? own : nullptr;
        const std::string expected =
            "fiber-interface=" + barName(path) + "|cable=" + c.written + "|fiber-interface=" + barName(interface);
        EXPECT_EQ(linkTexts(report(), "chpid-section"), std::vector<std::string>{expected}) << c.label;
    }
    // The last row left the interface without its cable, so it is put back before the plant is
    // taken down.
    interface->cm.lpCable = own;
}

TEST_F(FiberLinkReportTest, ADirectorLinksLinkStandsInTheSwitchAndTheControllerSection)
{
    // This link starts at a director port instead of a CHPID, which is why its downward text is
    // expected in the switch section.
    auto* link = reinterpret_cast<tagDIRLINK*>(dir_findDirSoc(plant_.directors[0], 0x18)->lpDirPL);
    auto* interface = reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(link, 0));
    ASSERT_EQ(interface->cm.hdr.type, TYPE_CUINT);
    holdSerialLink(interface, 1.5f, 0);
    const ReportNode& root = report();
    const std::string cable = cableLabel(interface);
    // The receive loss is 0 and so has no element, and the transmit loss of 1.5 is written as "
    // 1.500". Both ends are cabled straight, so a single cable stands between them.
    EXPECT_EQ(linkTexts(root, "switch-section"),
              std::vector<std::string>{"transmit-loss= 1.500|fiber-interface=" + barName(link) + "|cable=" + cable +
                                       "|fiber-interface=" + barName(interface)});
    EXPECT_EQ(linkTexts(root, "controller-section"),
              std::vector<std::string>{"transmit-loss= 1.500|fiber-interface=" + barName(interface) +
                                       "|cable=" + cable + "|fiber-interface=" + barName(link)});
    EXPECT_EQ(count(), 2);
    // Its socket left out, the link is in neither.
    link->lpDirSoc->wFlags |= 0x04;
    // This second run frees the first report, so the root reference above is no longer valid from
    // here on.
    const ReportNode& without = report();
    EXPECT_TRUE(childNamed(without, "switch-section")->children.empty());
    EXPECT_TRUE(childNamed(without, "controller-section")->children.empty());
    // The complement is computed as an int, so the cast brings it back to the 16 bits of the flag
    // word before the bit is cleared.
    link->lpDirSoc->wFlags &= static_cast<uint16_t>(~0x04);
}

TEST_F(FiberLinkReportTest, ALinkagePairIsWrittenOnceFromThePathThatDoesNotOwnTheLinkageCable)
{
    // A CNC and a CTC CHPID of one machine cabled to each other through
    // the default linkage controller.
    subsystp_createDefault();
    HostModel model;
    tagHPROC* processor = machine_firstCurrentHProc(plant_.machines[0]);
    tagHCHPID* cnc = model.chpid(processor, 0x70, 0, 3, 1);
    tagHCHPID* ctc = model.chpid(processor, 0x71, 0, 4, 1);
    // Both CHPIDs are bound to the machine before their paths are connected to each other.
    for (tagHCHPID* side : {cnc, ctc})
        HChpid_bindToMachine(side, plant_.machines[0], false);
    ASSERT_TRUE(path_connectSCTCPath(cnc->lpPath, ctc->lpPath));
    // Either path may turn out to own the linkage cable, so the test asks for the owner and
    // derives the other side from the answer.
    tagPATH* owner = path_getLinkageCableOwningPath(cnc->lpPath);
    ASSERT_NE(owner, nullptr);
    tagPATH* other = owner == cnc->lpPath ? ctc->lpPath : cnc->lpPath;
    tagHEADER* end = cmInt_logSub(logcableSrc_getSubCmInt(owner, 0));
    ASSERT_EQ(end->type, TYPE_CUINT);
    holdSerialLink(end, 0, 0);
    const std::vector<std::string> links = linkTexts(report(), "chpid-section");
    // Both paths belong to the pair, so a report that wrote the link from each of them would give
    // 2 here.
    ASSERT_EQ(links.size(), 1u);
    // A search from the end limited to position 0 succeeds only if the text begins with the
    // pattern. The start and the end of the chain are checked, and what lies between is left open.
    EXPECT_EQ(links[0].rfind("fiber-interface=" + barName(other) + "|cable=", 0), 0u) << links[0];
    const std::string last = "|fiber-interface=" + barName(owner);
    EXPECT_EQ(links[0].substr(links[0].size() - last.size()), last) << links[0];
}

TEST_F(FiberLinkReportTest, SelectedTakesALinkWithAnySelectedObjectVisibleOneWithNoneHidden)
{
    patchLink(1, 1);
    options().scope = REPORT_SCOPE_SELECTED;
    EXPECT_EQ(patchedLinks(), 0u) << "nothing selected";
    // The lower patchport is neither end of the link, which shows that an object in the middle of
    // the chain is enough.
    sel_selectObj(&link_.lower->cm.hdr);
    EXPECT_EQ(patchedLinks(), 2u) << "one patchport selected";
    sel_clearSelections();

    options().scope = REPORT_SCOPE_VISIBLE;
    std::vector<DIAGPLACE*> places = {&link_.path->place, &link_.upper->cm.place, &link_.lower->cm.place,
                                      &link_.interface->cm.place};
    // Every object of the chain gets a rectangle with an area, which counts as shown. The empty
    // rectangle given to one patchport below counts as hidden and drops the whole link from both
    // sections.
    for (DIAGPLACE* place : places)
        place->rc = RECT{10, 10, 20, 20};
    EXPECT_EQ(patchedLinks(), 2u) << "all shown";
    link_.lower->cm.place.rc = RECT{};
    EXPECT_EQ(patchedLinks(), 0u) << "one patchport hidden";
}

TEST_F(FiberLinkReportTest, LimitedMatchesTheLinksProcessorAndNeverExcludesByCrossbarSwitches)
{
    patchLink(1, 1);
    // If crossbar switches were matched like the other kinds, an empty list would let nothing
    // through and the count would be 0.
    limitTo(LIMIT_CROSSBARS, {});
    EXPECT_EQ(patchedLinks(), 2u) << "an empty crossbar switch list";
    tagHPROC* own = machine_firstCurrentHProc(link_.path->lpMachine);
    ASSERT_NE(own, nullptr);
    // The crossbar limit set above stays in force, because limiting one kind does not lift
    // another.
    limitTo(LIMIT_PROCESSORS, {&own->hdr});
    EXPECT_EQ(patchedLinks(), 2u) << "its processor listed";
    // Each call replaces the processor list instead of adding to it, so after the loop it holds
    // the last processor that is not the link's own.
    for (tagMACHINE* machine : plant_.machines)
        if (machine != link_.path->lpMachine)
            limitTo(LIMIT_PROCESSORS, {&machine_firstCurrentHProc(machine)->hdr});
    EXPECT_EQ(patchedLinks(), 0u) << "only the other processor listed";
}

} // namespace
} // namespace kwbtest
