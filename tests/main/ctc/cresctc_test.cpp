/*
 * Drives the dialog that creates control units and devices for images on one side of a CTC
 * connection, from its layout to the request that reaches the host. A test prepares the model,
 * queues the answers to the dialogs and message boxes, and then calls run, which opens the dialog
 * for the first n images. The outcome is read from the requests recorded by the fake host, the
 * port recorded in the connection, and the undo state. The switched tests add the choice of a
 * director port and of the link address. Those that add a chain between directors clear the port
 * cache before and after the run, so that no result for other chains is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "hi/chpidtype.h"
#include "hi/portconfig.h"
#include "main/connect/linkaddress.h"
#include "objs/msgcat.h"
#include "objs/undo.h"
#include "serialctc_fixture.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"

namespace {

using maintest::SerialCtcTest;

// The message number shared by the refusals for an empty or malformed number, a missing count and
// devices that run past the last number; the focus tells these cases apart.
constexpr int32_t kInvalidValue = 2012;

// Gives a screen coordinate, so it means something only when compared with another control of the
// same open dialog.
int top(kwbtest::Dialog& d, int id)
{
    RECT r{};
    GetWindowRect(d.item(id), &r);
    return r.top;
}
int left(kwbtest::Dialog& d, int id)
{
    RECT r{};
    GetWindowRect(d.item(id), &r);
    return r.left;
}

// The fixture's connection has its CTC side at model.ctc and the partner at model.cnc. Tests fill
// the rows by image index, from 0 to n - 1, in the order of the CTC side's images.
class CreateCusTest : public SerialCtcTest {
protected:
    using SerialCtcTest::SerialCtcTest;

    // The first n images of the CTC side.
    OCL firstImages(size_t n)
    {
        // The list is a member, so it lives as long as the test and not just for this call. Each
        // call empties it first; a list obtained earlier should not be used after the next call.
        chosen_.reset(8);
        for (size_t i = 0; i < n; ++i)
            chosen_.add(images(model.ctc).at(i));
        return chosen_.getOcl();
    }
    // True means that the units were created and the dialog closed; cancelling gives false, also
    // after a refused OK.
    bool run(size_t n) { return cresctc_runCreateCus(connection, model.ctc, firstImages(n), window()); }
    static void fill(kwbtest::Dialog& d, int row, const std::string& cu, const std::string& count,
                     const std::string& start = "")
    {
        // An empty text clears the field instead of leaving it alone. This matters for the count,
        // which the dialog presets to 4: the case without a number of devices depends on it.
        for (auto [field, text] : {std::pair{CRESCTC_FIELD_CU, cu}, std::pair{CRESCTC_FIELD_COUNT, count},
                                   std::pair{CRESCTC_FIELD_START, start}}) {
            const int id = cresctc_rowField(row, field);
            if (text.empty())
                SetWindowText(d.item(id), "");
            else
                d.setText(id, text);
        }
    }

private:
    OclTemplate<tagHEADER> chosen_{8};
};

class CreateCusLayoutTest : public CreateCusTest {
protected:
    // Fifteen images, to match the largest number the layout test asks for.
    CreateCusLayoutTest() : CreateCusTest(false, 15) {}
};

TEST_F(CreateCusLayoutTest, OneOrTwoImagesKeepTheTemplateSizeAndFifteenGrowItAndMoveTheNoteByThirteenRows)
{
    ready();
    // The measurements are kept outside the callback because the windows are gone once run
    // returns, and sizes of different runs are compared.
    std::map<size_t, int> heights;
    std::map<size_t, int> notes;
    int spacing = 0;
    for (size_t n : {1u, 2u, 15u}) {
        SCOPED_TRACE(n);
        user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
            RECT frame{};
            GetWindowRect(d.hwnd(), &frame);
            heights[n] = frame.bottom - frame.top;
            notes[n] = top(d, CRESCTC_IDC_NOTE);
            // The distance from one row to the next, taken from two controls of the template
            // itself and not from a fixed number of pixels, so it holds for any font or scaling.
            spacing = top(d, CRESCTC_IDC_SPACING) - top(d, CRESCTC_IDC_CU_TEMPLATE);
            // Indexed by field number below, so the order must follow the field numbers: unit,
            // count, start, destination, partition.
            const int templates[] = {CRESCTC_IDC_CU_TEMPLATE, CRESCTC_IDC_COUNT_TEMPLATE, CRESCTC_IDC_START_TEMPLATE,
                                     CRESCTC_IDC_DESTINATION_TEMPLATE, CRESCTC_IDC_PART_TEMPLATE};
            // Row i sits i spacings below the templates, so row 0 covers them exactly and row 2 is
            // two spacings down. The columns do not move.
            for (int i = 0; i < static_cast<int>(n); ++i)
                for (int field = 0; field < CRESCTC_ROW_STEP; ++field) {
                    const int id = cresctc_rowField(i, field);
                    EXPECT_TRUE(d.visible(id)) << id;
                    EXPECT_EQ(top(d, id), top(d, templates[field]) + i * spacing) << id;
                    EXPECT_EQ(left(d, id), left(d, templates[field])) << id;
                }
            // The templates only give positions and must stay hidden, as row 0 lies in the same
            // place.
            for (int id : templates)
                EXPECT_FALSE(d.visible(id));
            EXPECT_EQ(GetFocus(), d.item(cresctc_rowField(0, CRESCTC_FIELD_CU)));
            EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_COUNT)), "4");
            EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_START)), "");
            d.cancel();
        });
        EXPECT_FALSE(run(n));
    }
    EXPECT_GT(spacing, 0);
    EXPECT_EQ(heights[2], heights[1]);
    // The template has room for two rows, so fifteen images need 15 - 2 = 13 more. The dialog
    // grows by that many spacings and the note moves down by the same amount, which keeps it below
    // the last row.
    EXPECT_EQ(heights[15] - heights[1], 13 * spacing);
    EXPECT_EQ(notes[2], notes[1]);
    EXPECT_EQ(notes[15] - notes[1], 13 * spacing);
}

TEST_F(CreateCusTest, TheTitleNamesTheSideAndThePartnersProcessorAndEachRowItsImage)
{
    ready();
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create CTC Control Units/Devices");
        EXPECT_EQ(d.text(CRESCTC_IDC_TITLE), "Create CTC Control Unit(s) to be connected to " +
                                                 barText(model.ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        EXPECT_EQ(d.text(CRESCTC_IDC_PARTNER), "on " + barText(model.p2, OBJBAR_QUALIFIED));
        for (int i = 0; i < 2; ++i) {
            // The rows show the partner's images as seen through its CHPID, not the images of the
            // side that gets the units.
            EXPECT_EQ(d.text(cresctc_rowField(i, CRESCTC_FIELD_DESTINATION)), imageText(model.p2Parts[i], model.cnc));
            EXPECT_EQ(d.text(cresctc_rowField(i, CRESCTC_FIELD_PART)), i == 0 ? "01" : "02")
                << "CSS 0, image " << i + 1;
        }
        d.cancel();
    });
    EXPECT_FALSE(run(2));
}

// Each row's entries in turn; a refusal keeps the dialog with the focus on
// the field and nothing sent.
TEST_F(CreateCusTest, OkRefusesEachRowsEntriesInOrderWithFocusOnTheFieldAndChangesNothing)
{
    // Put into the model before ready(), so the number 4000 is already taken when the dialog
    // checks the first case.
    model.host.cu(0x4000, "SCTC");
    ready();
    const std::string lp1 = imageText(model.p2Parts[0], model.cnc);
    // A row lists the unit number, the count and, if given, the starting device; the second
    // argument of cresctc_rowField is 0, 1 or 2 for these. In the last case four devices from FFFE
    // would end at FFFE + 3 = 10001, past FFFF, and the focus goes to the count, not to the start.
    const struct {
        const char* name;
        std::vector<std::string> row0;
        std::vector<std::string> row1;
        std::string box;
        int focus;
        bool beep = false;
    } cases[] = {
        {"an empty number", {"", "4"}, {"4101", "4"}, RingString(kInvalidValue), cresctc_rowField(0, 0)},
        {"an invalid number", {"X1", "4"}, {"4101", "4"}, RingString(kInvalidValue), cresctc_rowField(0, 0)},
        {"a host unit's number",
         {"4000", "4"},
         {"4101", "4"},
         "Control unit number 4000 is already used.  Please enter another.",
         cresctc_rowField(0, 0)},
        {"an earlier row's number",
         {"4100", "4"},
         {"4100", "4"},
         "Control unit number 4100 is being used to represent image " + lp1 + ".  Please enter another.",
         cresctc_rowField(1, 0),
         true},
        {"no number of devices", {"4100", ""}, {"4101", "4"}, RingString(kInvalidValue), cresctc_rowField(0, 1)},
        {"0 devices",
         {"4100", "0"},
         {"4101", "4"},
         "The number of devices must be a positive number no greater than 256",
         cresctc_rowField(0, 1)},
        {"257 devices",
         {"4100", "4"},
         {"4101", "257"},
         "The number of devices must be a positive number no greater than 256",
         cresctc_rowField(1, 1)},
        {"an invalid starting device",
         {"4100", "4", "G"},
         {"4101", "4"},
         RingString(kInvalidValue),
         cresctc_rowField(0, 2)},
        {"devices past FFFF", {"4100", "4", "FFFE"}, {"4101", "4"}, RingString(kInvalidValue), cresctc_rowField(0, 1)},
    };
    // Holds one entry for each of the two cases about a used number: true for a number used by an
    // earlier row, false for one used by a host unit.
    std::map<bool, size_t> beeps;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
            fill(d, 0, c.row0[0], c.row0[1], c.row0.size() > 2 ? c.row0[2] : "");
            fill(d, 1, c.row1[0], c.row1[1]);
            const size_t before = user.log(PlatLogKind::Beep).size();
            d.ok();
            EXPECT_EQ(GetFocus(), d.item(c.focus));
            // Only the two messages about used numbers begin this way, so other refusals do not
            // overwrite the counts.
            if (c.box.rfind("Control unit number", 0) == 0)
                beeps[c.beep] = user.log(PlatLogKind::Beep).size() - before;
            // A refused OK leaves the dialog open, so the test has to close it for run to return.
            d.cancel();
        });
        // Queued after the dialog's answer but before run, which is early enough, as the box
        // appears only during OK.
        user.answerBox(IDOK, kwbtest::BoxMatch{c.box, std::nullopt, std::nullopt});
        expectStoreUnchanged([&] { EXPECT_FALSE(run(2)); });
        EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
    }
    // Compares the two cases instead of expecting a fixed count, so sounds that come with both
    // boxes cancel out.
    EXPECT_EQ(beeps[true], beeps[false] + 1) << "a beep before the box of an earlier row's number";
}

TEST_F(CreateCusTest, PointToPointTheUnitsAreCreatedInOneUnitFromTheirNumbersWhenNoStartIsGiven)
{
    ready();
    // Set beforehand so that the check for 0 after the run shows that creating units clears it.
    bSetDummyFlag(connection, 1);
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        // 256 is the largest count accepted. Without a start the devices take the unit's number,
        // so they run from 4100 to 41FF; the second row gives its own start and gets 0A00 and
        // 0A01.
        fill(d, 0, "4100", "256");
        fill(d, 1, "4200", "2", "0A00");
        d.ok();
    });
    ASSERT_TRUE(run(2));
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u) << "both rows in one request";
    const kwbtest::FakeHost::ImageHCuRequest& sent = fake.imageHCuRequests[0];
    EXPECT_EQ(sent.chpid, model.ctc);
    EXPECT_EQ(sent.linkAddress, -1) << "point to point";
    ASSERT_EQ(sent.images.size(), 2u);
    EXPECT_EQ(sent.images[0].lpImage, images(model.ctc)[0]);
    EXPECT_EQ(sent.images[0].ulCuNumber, 0x4100u);
    // Device numbers are held in the upper 16 bits, so 4100 is sent as 41000000 hex.
    EXPECT_EQ(sent.images[0].ulFirstDevNumber, 0x4100u << 16) << "the unit's number";
    EXPECT_EQ(sent.images[0].lDevCount, 256);
    EXPECT_EQ(sent.images[1].ulFirstDevNumber, 0x0A00u << 16);
    EXPECT_STREQ(sent.images[1].szDevType, "SCTC");
    EXPECT_EQ(bGetDummyFlag(connection), 0);
    EXPECT_EQ(bGetFirstInstanceFlag(connection), 1) << "neither CHPID is spanned";
    EXPECT_EQ(undoText(), undoItem(CRESCTC_CREATE_UNDO));
    EXPECT_NE(HCu_find(0x4200), nullptr);
    // Looks the unit up through the connection, not just in the host's objects: the record must
    // already know the new unit when run returns.
    EXPECT_EQ(SCTCCPInfo_getImageHCu(connection, model.ctc, images(model.ctc)[1]), HCu_find(0x4200))
        << "the record is recomputed";
}

TEST_F(CreateCusTest, AHostRefusalBacksTheUnitOutAndKeepsTheDialogWithItsValues)
{
    ready();
    // Counted from the calls made so far, so the next request is the one refused, whatever the
    // setup has already sent.
    fake.script("hiSCTC_addImageHCus", fake.calls("hiSCTC_addImageHCus") + 1, kHostSaysNo);
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        d.ok();
        // The entries must survive the refusal, so that the user can correct them and press OK
        // again.
        EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_CU)), "4100");
        EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_COUNT)), "4");
        d.cancel();
    });
    user.answerBox(IDOK);
    expectStoreUnchanged([&] { EXPECT_FALSE(run(1)); });
    // The request did reach the host once and was not repeated. The missing unit below therefore
    // comes from backing out, not from a check that stopped the dialog earlier.
    EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 1);
    EXPECT_EQ(HCu_find(0x4100), nullptr);
}

// Here the two CHPIDs meet through directors, so OK also has to settle which port leads to the
// partner and which link address the units get.
class SwitchedCreateCusTest : public CreateCusTest {
protected:
    SwitchedCreateCusTest() : CreateCusTest(true) {}
    // The CNC CHPID moved to port 05 of director 2B, which two chains reach
    // from director 1A: 1A's port 3F to 2B's 04, and 3E to 2B's 06.
    void partnerBehindTwoChains()
    {
        // Both ends of the old cable are undone: the path's list of cables first, then the port's
        // pointer back to it. If one were left, the partner would still seem to be plugged into
        // director 1A.
        tagDIRPORT* old = kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x06);
        logcableSrc_removeSubCmInt(model.cnc->lpPath, old);
        cmInt_setSuperObj(old, nullptr);
        kwbtest::hangCableEnd(model.cnc->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir2B, 0x05));
        // Adds the second chain only; the one from 3F to 04 is not made here and has to be in the
        // model already.
        kwbtest::chainDirPorts(kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x3E),
                               kwbtest::ConnectionFixture::dirPort(model.dir2B, 0x06));
    }
    // Director 2B shows a port configuration in which nothing is dedicated.
    tagPORTCONFIGSET* portConfigOf2B()
    {
        tagHSWITCHCONFIG* config = model.host.switchConfig(model.dir2B->lpHSwitch, "BASE");
        // A partner of -1 marks a port as not dedicated, so a test starts from none and adds just
        // the dedication it needs.
        std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&config->portConfigSet, 'A');
        model.dir2B->lpVisConfig = config;
        model.dir2B->lpVisPortConfigSet = &config->portConfigSet;
        // Points into the configuration that the director shows, so a dedication set through it
        // takes effect for the dialog without being stored again.
        return &config->portConfigSet;
    }
};

TEST_F(SwitchedCreateCusTest, TheOnePortThatReachesThePartnerIsTakenWithoutAskingAndAddressed)
{
    ready();
    // Preconditions: if the connection were point to point, or had a port recorded already, the
    // checks after the run would prove nothing about choosing one.
    ASSERT_FALSE(SCTCCPInfo_isPointToPoint(connection));
    ASSERT_EQ(SCTCCPInfo_getDynPort(connection, model.ctc), nullptr);
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        d.ok();
    });
    ASSERT_TRUE(run(1));
    tagHPORT* toPartner = kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x06);
    EXPECT_EQ(SCTCCPInfo_getDynPort(connection, model.ctc), toPartner);
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    // The address is the partner's port number alone, with no switch address in front, unlike the
    // two-byte case further down.
    EXPECT_EQ(fake.imageHCuRequests[0].linkAddress, 0x06);
}

TEST_F(SwitchedCreateCusTest, OfSeveralPortsTheUserChoosesInTheCtcFormAndCancelKeepsTheDialog)
{
    partnerBehindTwoChains();
    ready();
    // Results cached for other chains would hide the ones just made, so the cache is emptied
    // before the dialog looks for ports, and again after the run for the tests that follow.
    dir_clearPortPortCache();
    std::vector<kwbtest::DrawnRow> offered;
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& choose) {
            // The rows are copied while the list exists and are checked after the run.
            offered = choose.drawnRows(LINKADDR_IDC_PORTS);
            choose.cancel();
        });
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd())) << "the choice cancelled: the dialog stays";
        user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& choose) {
            // The ports are listed in ascending order, 3E and then 3F, so index 1 is 3F, the port
            // expected at the end. Taking the second row also shows that the choice counts and not
            // just the first entry.
            choose.select(LINKADDR_IDC_PORTS, 1);
            choose.ok();
        });
        d.ok();
    });
    ASSERT_TRUE(run(1));
    dir_clearPortPortCache();
    ASSERT_EQ(offered.size(), 2u);
    for (const kwbtest::DrawnRow& row : offered)
        EXPECT_FALSE(row.grey) << row.text;
    // The drawn text starts with a tab, so the first three characters are the tab and the two
    // digits of the port.
    EXPECT_EQ(offered[0].text.substr(0, 3), "\t3E") << offered[0].text;
    EXPECT_EQ(offered[1].text.substr(0, 3), "\t3F") << offered[1].text;
    EXPECT_EQ(SCTCCPInfo_getDynPort(connection, model.ctc), kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x3F));
    // A single request for two OKs: the one whose port choice was cancelled sent nothing.
    EXPECT_EQ(fake.imageHCuRequests.size(), 1u);
}

// Of the two ports that reach the partner, the one whose chain ends where
// the partner's socket is dedicated to is taken without asking; a
// dedication to a socket no chain reaches leaves the choice to the user.
struct DedicatedCase {
    const char* name;
    int32_t dedicatedTo; // the port of 2B that the partner's port 05 is dedicated to
    int32_t taken;       // the port of 1A taken without asking; 0: the user is asked
};

// Combines the switched fixture with a parameter, so each dedication runs as a test of its own on
// a fresh model.
class DedicatedPartnerCreateCusTest : public SwitchedCreateCusTest,
                                      public ::testing::WithParamInterface<DedicatedCase> {};

TEST_P(DedicatedPartnerCreateCusTest, ThePortChainedToThePartnersDedicatedSocketIsTakenWithoutAsking)
{
    partnerBehindTwoChains();
    // Port 05 is where the partner is plugged in. Dedicating it to 06 leaves the chain from 3E as
    // the match, 04 the one from 3F, and 07 matches neither.
    portConfigSet_setPortDedicated(portConfigOf2B(), 0x05, true, GetParam().dedicatedTo);
    ready();
    dir_clearPortPortCache();
    int asked = 0;
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        // The choice is answered only in the case that should ask. In the other cases asked stays
        // 0 and the recorded port has to come from the dedication.
        if (GetParam().taken == 0)
            user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& choose) {
                ++asked;
                choose.select(LINKADDR_IDC_PORTS, 1);
                choose.ok();
            });
        d.ok();
    });
    ASSERT_TRUE(run(1));
    dir_clearPortPortCache();
    EXPECT_EQ(asked, GetParam().taken == 0 ? 1 : 0);
    // When the user is asked, the answer above takes the second row, which is 3F.
    const int32_t port = GetParam().taken != 0 ? GetParam().taken : 0x3F;
    EXPECT_EQ(SCTCCPInfo_getDynPort(connection, model.ctc), kwbtest::ConnectionFixture::hostPort(model.dir1A, port));
    EXPECT_EQ(fake.imageHCuRequests.size(), 1u);
}

// The case names become part of the test names, so they may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Dedications, DedicatedPartnerCreateCusTest,
                         ::testing::Values(DedicatedCase{"ToTheSocketChainedFrom3E", 0x06, 0x3E},
                                           DedicatedCase{"ToTheSocketChainedFrom3F", 0x04, 0x3F},
                                           DedicatedCase{"ToASocketNoChainReaches", 0x07, 0}),
                         [](const ::testing::TestParamInfo<DedicatedCase>& info) { return info.param.name; });

// A fibre-channel side whose units use one-byte link addresses, its
// partner entering director 2B (switch address 22) behind the chain: the
// new units need two-byte link addresses, which the user must allow.
TEST_F(SwitchedCreateCusTest, UnitsThatNeedTwoByteLinkAddressesAskFirstAndNoKeepsTheDialog)
{
    partnerBehindTwoChains();
    model.dir2B->lpHSwitch->eSwitchAddrPresent = 'Y';
    model.dir2B->lpHSwitch->ulSwitchAddr = 0x22;
    // partnerBehindTwoChains moves only the cable. The host's own link from port to CHPID has to
    // follow it, or host and physical view would place the partner on different directors.
    EXPECT_EQ(HObjs_unlink(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x06), model.cnc), 0);
    EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x05), model.cnc), 0);
    model.ctc->ulType = CHPID_TYPE_LURKE;
    // An existing unit on the CHPID with a one-byte address, here 10. It is what makes the new
    // two-byte address a conversion that the user has to confirm.
    tagHCUCHPID* oneByte = model.host.cuChpid(model.cus[0], model.ctc);
    oneByte->eDLAFlg = 'Y';
    oneByte->ulDLA = 0x10;
    oneByte->eDLA2ByteFlg = 'N';
    ready();
    dir_clearPortPortCache();
    const kwbtest::BoxMatch question{"CHPID " + barText(model.ctc, OBJBAR_QUALIFIED) +
                                         " will be converted to use 2-byte link addresses.\r\n\r\nDo you still want "
                                         "to proceed?",
                                     std::nullopt, static_cast<UINT>(MB_YESNO)};
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd())) << "No: the dialog stays";
        EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
        // The question comes before any change is begun, so No has nothing to back out.
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit started";
        EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_CU)), "4100");
        d.ok();
    });
    // The answers are used in this order: No for the first OK and Yes for the second.
    user.answerBox(IDNO, question);
    user.answerBox(IDYES, question);
    ASSERT_TRUE(run(1));
    dir_clearPortPortCache();
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    // The switch address is the high byte and the port the low one: 22 and 05 give 2205.
    EXPECT_EQ(fake.imageHCuRequests[0].linkAddress, 0x2205) << "switch address 22, port 05";
    EXPECT_NE(fake.imageHCuRequests[0].twoByte, 0);
}

TEST_F(SwitchedCreateCusTest, WithoutADynamicSwitchOnEitherChpidNoPortIsRecordedAndTheDialogStays)
{
    // Turns the dynamic switch off for both CHPIDs and leaves the cabling alone, so the connection
    // still goes through a director, as the check below confirms, and the dialog cannot treat it
    // as point to point.
    for (tagHCHPID* chpid : {model.ctc, model.cnc})
        chpid->eDynamicSwIdPresent = 'N';
    ready();
    ASSERT_FALSE(SCTCCPInfo_isPointToPoint(connection));
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, 0, "4100", "4");
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"Both CHPIDs must have the same dynamic switch.", std::nullopt,
                                           static_cast<UINT>(MB_OK | MB_ICONERROR)});
    expectStoreUnchanged([&] { EXPECT_FALSE(run(1)); });
    // The refusal comes before a port is stored, so a later attempt does not start from a leftover
    // choice.
    EXPECT_EQ(SCTCCPInfo_getDynPort(connection, model.ctc), nullptr);
    EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
}

} // namespace
