// The create dialog of coupling connections on the small model: its lists
// (order, the receivers of the chosen sender's type, partnered CHPIDs
// grey), the refusals of OK, the CU dialog of one end and of two with its
// proposal, its checks and the timing-only form, a logically connected
// pair, host refusals, and the unit "create CF connection".
#include "main/ctc/cfdlgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "coupling_fixture.h"
#include "di/dierror.h"
#include "di/path.h"
#include "hi/hcu.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/undo.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

constexpr char kSelect[] = "Select an OS or CF CHPID";
constexpr char kUndo[] = "Undo create CF connection\tAlt+Backspace";

HiCFSide proposed(uint32_t cu, uint32_t device, uint32_t count)
{
    return HiCFSide{nullptr, true, cu, device, count, true};
}

// A side for which the host names no control unit.
HiCFSide none()
{
    return HiCFSide{nullptr, false, HI_CF_NO_CU, 0, 0, false};
}

// Types the text; an empty one clears the field.
void typeOrClear(kwbtest::Dialog& d, int id, const std::string& text)
{
    if (text.empty())
        SetWindowText(d.item(id), "");
    else
        d.setText(id, text);
}

class CFCreateTest : public CouplingTest {
protected:
    // A second sender on P2, and one on P1 partnered with a receiver of
    // its own.
    void moreChpids()
    {
        p2Sender = model.host.chpid(model.p2, 0xE0, 0, kwbtest::CHPID_CFS, 1);
        partnered = model.host.chpid(model.p1, 0x30, 0, kwbtest::CHPID_CFS, 1);
        tagHCHPID* other = model.host.chpid(model.p2, 0xE1, 0, kwbtest::CHPID_CFR, 1);
        ASSERT_EQ(HObjs_link(partnered, other), 0);
    }
    static std::vector<std::string> texts(const std::vector<kwbtest::DrawnRow>& rows, bool grey)
    {
        std::vector<std::string> out;
        for (const kwbtest::DrawnRow& r : rows)
            if (r.grey == grey)
                out.push_back(r.text);
        return out;
    }
    static int indexOf(kwbtest::Dialog& d, int id, const tagHCHPID* chpid)
    {
        const auto count = static_cast<int>(SendMessage(d.item(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (d.itemData(id, i) == reinterpret_cast<LPARAM>(chpid))
                return i;
        ADD_FAILURE() << "not listed";
        return -1;
    }
    static void dropDown(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.item(id), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(d.item(id), CB_SHOWDROPDOWN, FALSE, 0);
    }
    // The pair chosen in the create dialog.
    void choosePair(kwbtest::Dialog& d, bool timingOnly = false)
    {
        d.select(CFDLGS_IDC_SENDER, indexOf(d, CFDLGS_IDC_SENDER, model.cfSender));
        dropDown(d, CFDLGS_IDC_RECEIVER);
        d.select(CFDLGS_IDC_RECEIVER, indexOf(d, CFDLGS_IDC_RECEIVER, model.cfReceiver));
        d.check(CFDLGS_IDC_TIMING_ONLY, timingOnly);
    }
    bool run(tagHCHPID** chpid = nullptr) { return cfdlgs_runCreateCFConnection(window(), chpid); }
    bool connected() const
    {
        return model.cfSender->lpHChpidCF == model.cfReceiver &&
               path_otherCFPath(model.cfSender->lpPath) == model.cfReceiver->lpPath;
    }

    tagHCHPID* p2Sender = nullptr;
    tagHCHPID* partnered = nullptr;
};

TEST_F(CFCreateTest, SendersAreSortedReceiversFollowTheSendersTypeAndPartneredChpidsAreGrey)
{
    moreChpids();
    ready();
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Coupling Facility Connection");
        EXPECT_TRUE(d.visible(CFDLGS_IDC_TIMING_ONLY)) << "standalone, every feature is there";
        const std::vector<kwbtest::DrawnRow> senders = d.drawnRows(CFDLGS_IDC_SENDER);
        EXPECT_EQ(texts(senders, false), Lines({"P1.0.F0", "P2.E0"}));
        EXPECT_EQ(texts(senders, true), Lines({"P1.0.30"}));
        ASSERT_EQ(senders.size(), 3u);
        EXPECT_EQ(senders[0].text, "P1.0.30") << "by processor, then number";
        EXPECT_EQ(SendMessage(d.item(CFDLGS_IDC_SENDER), CB_GETITEMHEIGHT, 0, 0), GetSystemMetrics(SM_CYMENUCHECK));
        dropDown(d, CFDLGS_IDC_RECEIVER);
        EXPECT_TRUE(d.drawnRows(CFDLGS_IDC_RECEIVER).empty()) << "no receiver fits type 0";
        d.select(CFDLGS_IDC_SENDER, indexOf(d, CFDLGS_IDC_SENDER, model.cfSender));
        dropDown(d, CFDLGS_IDC_RECEIVER);
        const std::vector<kwbtest::DrawnRow> receivers = d.drawnRows(CFDLGS_IDC_RECEIVER);
        EXPECT_EQ(texts(receivers, false), Lines({"P2.F1"}));
        EXPECT_EQ(texts(receivers, true), Lines({"P2.E1"}));
        d.cancel();
    });
    EXPECT_FALSE(run());
}

TEST_F(CFCreateTest, OKWithoutAPairSaysSoAndFocusesTheEmptyList)
{
    ready();
    expectStoreUnchanged([&] {
        user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            user.answerBox(IDOK, kwbtest::BoxMatch{kSelect, std::nullopt, MB_OK | MB_ICONINFORMATION});
            d.ok();
            EXPECT_EQ(focused(d), CFDLGS_IDC_SENDER);
            d.select(CFDLGS_IDC_SENDER, indexOf(d, CFDLGS_IDC_SENDER, model.cfSender));
            user.answerBox(IDOK, box(kSelect));
            d.ok();
            EXPECT_EQ(focused(d), CFDLGS_IDC_RECEIVER);
            d.cancel();
        });
        EXPECT_FALSE(run());
    });
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(CFCreateTest, TheOneEndDialogShowsTheProposalAndOKConnectsInOneUnit)
{
    ready();
    fake.cfQueryReplies.push_back({proposed(0xFFF0, 0xE00, 2), none()});
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d);
        user.answerDialog(CFDLGS_UNIT_DIALOG, [&](kwbtest::Dialog& u) {
            EXPECT_EQ(u.caption(), "Choose CU and Device Numbers");
            EXPECT_EQ(u.text(CFDLGS_IDC_HEADING), "CHPID P1.0.F0 and CHPID P2.F1");
            EXPECT_EQ(u.text(CFDLGS_IDC_GROUP[0]), "CU and Devices for P1.0.F0");
            EXPECT_EQ(u.text(CFDLGS_IDC_CU[0]), "FFF0");
            EXPECT_EQ(u.text(CFDLGS_IDC_DEVICE[0]), "0E00");
            EXPECT_EQ(u.text(CFDLGS_IDC_COUNT[0]), "2");
            EXPECT_EQ(focused(u), CFDLGS_IDC_CU[0]);
            u.setText(CFDLGS_IDC_CU[0], "FFE0");
            u.setText(CFDLGS_IDC_COUNT[0], "3");
            u.ok();
        });
        d.ok();
    });
    tagHCHPID* result = nullptr;
    EXPECT_TRUE(run(&result));
    EXPECT_EQ(result, model.cfSender);
    EXPECT_EQ(fake.logOf({"HiCFConnectionInfo_issueQuery", "HiCFConnectionInfo_connect"}),
              Lines({"HiCFConnectionInfo_issueQuery(0xF0,0xF1,0x0)",
                     "HiCFConnectionInfo_connect(0xF0,0xF1,0x0,0xFFE0,0xE00,0x3,0xFFFF,0x0,0x0)"}));
    EXPECT_TRUE(connected());
    EXPECT_EQ(undoText(), kUndo);
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

TEST_F(CFCreateTest, TheCUDialogRefusesBadNumbersAndSelectsTheField)
{
    const struct {
        const char* what;
        const char* cu;
        const char* device;
        const char* count;
        std::string message;
        int field;
    } cases[] = {
        {"no CU number", "", "0E00", "2", RingString(MSGID_ENTER_VALID_HEX_NUMBER), CFDLGS_IDC_CU[0]},
        {"CU number not hex", "G1", "0E00", "2", RingString(MSGID_ENTER_VALID_HEX_NUMBER), CFDLGS_IDC_CU[0]},
        {"CU number FFFF", "FFFF", "0E00", "2", "FFFF is not a valid control unit ID. Please respecify this value.",
         CFDLGS_IDC_CU[0]},
        {"device number not hex", "FFF0", "XY", "2", RingString(MSGID_ENTER_VALID_HEX_NUMBER), CFDLGS_IDC_DEVICE[0]},
        {"count not decimal", "FFF0", "0E00", "abc", "The specified number of devices is invalid.",
         CFDLGS_IDC_COUNT[0]},
        {"devices past FFFF", "FFF0", "FFFE", "3", "The specified number of devices is invalid.", CFDLGS_IDC_COUNT[0]},
        {"second end", "FFF0", "0E00", "2", RingString(MSGID_ENTER_VALID_HEX_NUMBER), CFDLGS_IDC_CU[1]},
    };
    ready();
    fake.cfQueryReplies.push_back({proposed(0xFFF0, 0xE00, 2), proposed(0xFFF1, 0xF00, 2)});
    expectStoreUnchanged([&] {
        user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            choosePair(d);
            user.answerDialog(CFDLGS_UNITS_DIALOG, [&](kwbtest::Dialog& u) {
                EXPECT_EQ(u.text(CFDLGS_IDC_HEADING), "Creating a CF connection between P1.0.F0 and P2.F1 ");
                EXPECT_EQ(u.text(CFDLGS_IDC_GROUP[1]), "CU and Devices for P2.F1");
                EXPECT_EQ(u.text(CFDLGS_IDC_CU[1]), "FFF1");
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.what);
                    typeOrClear(u, CFDLGS_IDC_CU[0], c.cu);
                    typeOrClear(u, CFDLGS_IDC_DEVICE[0], c.device);
                    typeOrClear(u, CFDLGS_IDC_COUNT[0], c.count);
                    typeOrClear(u, CFDLGS_IDC_CU[1], c.field == CFDLGS_IDC_CU[1] ? "" : "FFF1");
                    user.answerBox(IDOK, kwbtest::BoxMatch{c.message, std::nullopt, MB_OK | MB_ICONINFORMATION});
                    u.ok();
                    EXPECT_EQ(focused(u), c.field);
                }
                u.cancel();
            });
            d.ok();
            d.cancel();
        });
        EXPECT_FALSE(run()) << "cancelled: the create dialog stays open";
    });
    EXPECT_EQ(fake.calls("HiCFConnectionInfo_connect"), 0);
}

TEST_F(CFCreateTest, ATimingOnlyRequestHidesTheDeviceFieldsOfTwoEndsButNotOfOne)
{
    ready();
    fake.cfQueryReplies.push_back({proposed(0xFFF0, 0, 0), proposed(0xFFF1, 0, 0)});
    fake.cfQueryReplies.push_back({proposed(0xFFF0, 0, 0), none()});
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d, true);
        user.answerDialog(CFDLGS_UNITS_DIALOG, [&](kwbtest::Dialog& u) {
            for (int end : {0, 1}) {
                EXPECT_EQ(u.text(CFDLGS_IDC_DEVICE_LABEL[end]), "Timing-only Link");
                for (int id : {CFDLGS_IDC_DEVICE[end], CFDLGS_IDC_COUNT_LABEL[end], CFDLGS_IDC_COUNT[end]})
                    EXPECT_FALSE(u.visible(id)) << id;
            }
            u.cancel();
        });
        d.ok();
        user.answerDialog(CFDLGS_UNIT_DIALOG, [&](kwbtest::Dialog& u) {
            EXPECT_TRUE(u.visible(CFDLGS_IDC_DEVICE[0]));
            EXPECT_TRUE(u.visible(CFDLGS_IDC_COUNT[0]));
            typeOrClear(u, CFDLGS_IDC_DEVICE[0], "");
            u.setText(CFDLGS_IDC_COUNT[0], "abc");
            u.ok();
        });
        d.ok();
    });
    EXPECT_TRUE(run()) << "only the CU number is needed";
    EXPECT_EQ(fake.logOf({"HiCFConnectionInfo_connect"}),
              Lines({"HiCFConnectionInfo_connect(0xF0,0xF1,0x1,0xFFF0,0x0,0x0,0xFFFF,0x0,0x0)"}));
}

TEST_F(CFCreateTest, ALogicallyConnectedPairGetsItsLinkageOnlyWhenTheKindFits)
{
    ASSERT_EQ(HObjs_link(model.cfSender, model.cfReceiver), 0);
    ready();
    const char* notTimingOnly =
        "The selected CHPIDs are already logically connected, but not via a timing-only link. Before you can "
        "establish a timing-only link between the two CF CHPIDs, you first have to disconnect the existing CF "
        "connection.";
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d, true);
        user.answerBox(IDOK, kwbtest::BoxMatch{notTimingOnly, std::nullopt, MB_OK | MB_ICONINFORMATION});
        d.ok();
        EXPECT_FALSE(connected());
        d.check(CFDLGS_IDC_TIMING_ONLY, false);
        d.ok();
    });
    EXPECT_TRUE(run());
    EXPECT_TRUE(connected());
    EXPECT_TRUE(fake.log().empty()) << "no host request: the logical connection stands";
    EXPECT_EQ(undoText(), kUndo);
}

TEST_F(CFCreateTest, ATimingOnlyConnectionIsNotMadeAgainAsAnotherKind)
{
    ASSERT_EQ(HObjs_link(model.cfSender, model.cfReceiver), 0);
    model.host.cuChpid(model.host.cu(0xFFF0, "ZTK"), model.cfSender);
    ready();
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d);
        user.answerBox(IDOK, box("The selected CHPIDs are already logically connected, but via a timing-only link. "
                                 "Before you can establish a non timing-only link between the two CF CHPIDs, you "
                                 "first have to disconnect the existing CF connection."));
        d.ok();
        d.cancel();
    });
    EXPECT_FALSE(run());
    EXPECT_FALSE(connected());
}

TEST_F(CFCreateTest, HostRefusalsAreShownAndTheDialogStaysOpenWithNothingChanged)
{
    ready();
    fake.cfQueryReplies.push_back({proposed(0xFFF0, 0xE00, 2), none()});
    fake.script("HiCFConnectionInfo_issueQuery", 1, static_cast<int32_t>(kHostSaysNo));
    fake.script("HiCFConnectionInfo_connect", 1, static_cast<int32_t>(kHostSaysNo));
    expectStoreUnchanged([&] {
        user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            choosePair(d);
            user.answerBox(IDOK);
            d.ok();
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the query's refusal";
            user.answerDialog(CFDLGS_UNIT_DIALOG, [](kwbtest::Dialog& u) { u.ok(); });
            user.answerBox(IDOK);
            d.ok();
            EXPECT_EQ(diDisplayHIErrorLog().size(), 2u) << "the connect's refusal";
            d.cancel();
        });
        EXPECT_FALSE(run());
    });
    EXPECT_FALSE(connected());
    EXPECT_TRUE(undoGreyed() || undoText() != kUndo);
}

TEST_F(CFCreateTest, APairConnectedFullyIsRefusedAndTheReceiverStandsForAConnectionOnlyItHasUnitsOf)
{
    ready();
    fake.cfQueryReplies.push_back({none(), proposed(0xFFF1, 0, 0)});
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d);
        user.answerDialog(CFDLGS_UNIT_DIALOG, [&](kwbtest::Dialog& u) {
            EXPECT_EQ(u.text(CFDLGS_IDC_GROUP[0]), "CU and Devices for P2.F1");
            u.ok();
        });
        d.ok();
    });
    tagHCHPID* result = nullptr;
    ASSERT_TRUE(run(&result));
    EXPECT_EQ(result, model.cfReceiver);
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        choosePair(d);
        user.answerBox(IDOK, box(RingString(7321)));
        d.ok();
        d.cancel();
    });
    EXPECT_FALSE(run());
}

} // namespace
} // namespace maintest
