// The package transmit dialogs over the HOM server stand-in, logged on as
// PLAN1: the descriptors proposed from the package's target name, the
// transmit record's bytes as the host reads them (attended and with the
// import job), the attended target refused beyond its field, the required
// fields, the field a refusal names selected in the dialog that owns it,
// the job control lines in the profile (route line, empty lines, no
// password), a hypervisor host, and a long run of refusals.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/ini.h>

#include "di/distart.h"
#include "di/listrows.h"
#include "hi/rhali.h"
#include "hostdlg_fixture.h"
#include "main/host/packagexmit.h"
#include "main/jcledit.h"
#include "objs/profile.h"

namespace {

using maintest::HostDialogTest;

// The text form of the 24 that run() hands the dialog as its last argument; the two must change
// together.
constexpr char kSize[] = "24";

// What a case varies in the package record. make() copies these texts with no length check, so
// each must fit its record field.
struct Package {
    std::string name = "PKG05";
    std::string target = "SYS1.UPKO05";
    std::string user = "ABC";
    std::string node = "NODEB";
    char attended = 'Y';
    std::string volume;
};

class PackageTransmitTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the window and the logon used below belong to it.
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        logOnAs("PLAN1");
        JCLTransmitEditView::registerClass();
    }
    void TearDown() override
    {
        // Undone in the opposite order: the window is taken from di before the base fixture ends.
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The package, kept by the host too, as the list hands it over.
    tagDPIRECORD make(const Package& p)
    {
        // Starts all zero, so a text shorter than its field ends in a zero byte without one being
        // copied.
        tagDPIRECORD r{};
        std::memcpy(r.eyeCatcher, "DPI ", 4);
        r.ulLength = RH_DPI_SIZE;
        std::memcpy(r.szName, p.name.data(), p.name.size());
        std::memcpy(r.szDescription, "ROAD PACKAGE", 12);
        std::memcpy(r.szUser, p.user.data(), p.user.size());
        std::memcpy(r.szNode, p.node.data(), p.node.size());
        // Unlike the other texts the target is padded with blanks, so the reader finds blanks and
        // not zeros behind it.
        std::memset(r.szUpkoName, ' ', sizeof r.szUpkoName);
        std::memcpy(r.szUpkoName, p.target.data(), p.target.size());
        std::memcpy(r.szVolume, p.volume.data(), p.volume.size());
        r.chAttended = p.attended;
        // A copy of the record's bytes as they are now; a later change to r does not reach the
        // host's record.
        HomRecord kept(reinterpret_cast<uint8_t*>(&r), reinterpret_cast<uint8_t*>(&r) + sizeof r);
        // The host's key is the four character eye catcher and the name padded to eight, twelve in
        // all: "DPI PKG05   ".
        std::string key = "DPI " + p.name;
        key.resize(12, ' ');
        // Assigning through the key replaces an earlier record of the same name, so a loop can
        // call make() for each case. The UPKO must be in the store already.
        host().server().store().find(kUpko)->families["DPI "][key] = kept;
        return r;
    }
    // Runs the transmit dialog on the record and lets `act` play the user. The result is true when
    // a transmit went through and false after Cancel. The dialog gets a pointer to the caller's
    // record, which must live until this returns.
    bool run(tagDPIRECORD& record, std::function<void(kwbtest::Dialog&)> act)
    {
        TransmitPackageDialog dialog(PACKAGETRANSMIT_CARD, "//TRANSMIT JOB\n", reinterpret_cast<uint8_t*>(&record), 24);
        // Queued before doModal, which does not return until the dialog has ended; `act` runs
        // inside that call.
        user.answerDialog(PACKAGETRANSMIT_DIALOG, std::move(act));
        return dialog.doModal(window(), PACKAGETRANSMIT_DIALOG);
    }
    // The transmit records the host accepted since its log was cleared.
    std::vector<std::string> accepted()
    {
        // Copies the bytes out, so the result outlives a later clearLog(). The test for exactly
        // one record also guards the access to records[0].
        std::vector<std::string> out;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_XMIT && r.returnCode == HOM_OK && r.records.size() == 1)
                out.emplace_back(r.records[0].begin(), r.records[0].end());
        return out;
    }
    // The last transmit record that reached the host, accepted or not.
    std::string lastSent()
    {
        // Each match overwrites the one before, so the last request remains. An empty string means
        // that no transmit reached the host.
        std::string out;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_XMIT && r.records.size() == 1)
                out.assign(r.records[0].begin(), r.records[0].end());
        return out;
    }
    // Cuts one field out of the record. substr throws if the offset lies beyond the end, and a
    // record that ends too early gives a short text that fails its comparison.
    static std::string at(const std::string& pxi, size_t offset, size_t width) { return pxi.substr(offset, width); }
    static std::string padded(const std::string& text, size_t width)
    {
        // Also cuts a text longer than the width, so the expected values passed here must fit
        // their field.
        std::string out = text;
        out.resize(width, ' ');
        return out;
    }
    static JCLTransmitEditView* view(kwbtest::Dialog& d)
    {
        // The cast gives null when the control holds a view of another class.
        return dynamic_cast<JCLTransmitEditView*>(JCLEditView::fromDlgItem(d.hwnd(), JCL_EDIT_ID));
    }
    static std::string profileLine(const char* card, int line)
    {
        // Reads one kept job line; the key has the form "card - line", counted from 0. The default
        // "(none)" tells a line that was not written from one kept empty.
        char value[200] = {};
        GetPrivateProfileString(JCL_PROFILE_SECTION, (std::string(card) + " - " + std::to_string(line)).c_str(),
                                "(none)", value, sizeof value, getProfileName());
        return value;
    }
    // Answers the import dialog with `act`.
    void onImport(std::function<void(kwbtest::Dialog&)> act)
    {
        // To be called before the OK that opens the import dialog, since that click runs the
        // dialog to its end.
        user.answerDialog(PACKAGETRANSMIT_EXPORT_DIALOG, std::move(act));
    }
};

TEST_F(PackageTransmitTest, TheFieldsAndDescriptorsComeFromThePackage)
{
    // Two qualifiers fill both descriptors and a third is dropped. PROD.CONFIG stays whole in the
    // first and leaves the second empty. The form with blanks takes the package's user, ABC, and
    // then its first word.
    const struct {
        const char* target;
        char attended;
        const char* descriptor1;
        const char* descriptor2;
    } cases[] = {
        {"SYS1.UPKO05", 'Y', "SYS1", "UPKO05"},
        {"SYS1.UPKO05.WORK", 'N', "SYS1", "UPKO05"},
        {"PROD.CONFIG", 'Y', "PROD.CONFIG", ""},
        {"MYCFG   UPKO01  A", 'Y', "ABC", "MYCFG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Package p;
        p.target = c.target;
        p.attended = c.attended;
        tagDPIRECORD record = make(p);
        EXPECT_FALSE(run(record, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_NAME), "PKG05");
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_DESCRIPTION), "ROAD PACKAGE");
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_QUALIFIER), "PLAN1");
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_SPACE), kSize);
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_DESCRIPTOR1), c.descriptor1);
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_DESCRIPTOR2), c.descriptor2);
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_USER), "ABC");
            EXPECT_EQ(d.text(PACKAGETRANSMIT_IDC_NODE), "NODEB");
            // Compares two truth values, so the box has to be clear for 'N' as well as checked for
            // 'Y'.
            EXPECT_EQ(IsDlgButtonChecked(d.hwnd(), PACKAGETRANSMIT_IDC_ATTENDED) == BST_CHECKED, c.attended == 'Y');
            EXPECT_TRUE(IsWindowVisible(d.item(JCL_EDIT_ID)));
            d.cancel();
        }));
    }
    // The log is not cleared in the loop, so this covers all the cases.
    EXPECT_EQ(lastSent(), "") << "Cancel sends nothing";
}

TEST_F(PackageTransmitTest, AnAttendedTransmitNamesTheTargetForTheTargetUser)
{
    tagDPIRECORD record = make(Package{});
    ASSERT_TRUE(run(record, [](kwbtest::Dialog& d) { d.ok(); }));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(accepted().size(), 1u);
    const std::string pxi = accepted()[0];
    // The offsets below count on the full length, so it is checked first.
    ASSERT_EQ(pxi.size(), RH_PXI_SIZE);
    EXPECT_EQ(at(pxi, 0, 4), "PXI ");
    EXPECT_EQ(at(pxi, 8, 24), std::string(24, ' '));
    EXPECT_EQ(at(pxi, 32, 8), "PKG05   ");
    EXPECT_EQ(at(pxi, 40, 32), padded("ROAD PACKAGE", 32));
    EXPECT_EQ(at(pxi, 72, 8), "PLAN1   ");
    EXPECT_EQ(at(pxi, 80, 6), "      ");
    EXPECT_EQ(at(pxi, 86, 8), "TXWJXMIT");
    EXPECT_EQ(at(pxi, 94, 6), "24    ");
    EXPECT_EQ(at(pxi, 100, 8), "SYS1    ");
    EXPECT_EQ(at(pxi, 108, 8), "UPKO05  ");
    // Nine job lines of 72 bytes start here: 116 + 9 * 72 = 764, where the target user follows.
    EXPECT_EQ(at(pxi, 116, 72), padded("//TRANSMIT JOB", 72));
    // The card text given to the dialog has one line; the next one goes out as an empty comment
    // line.
    EXPECT_EQ(at(pxi, 188, 72), padded("//*", 72));
    EXPECT_EQ(at(pxi, 764, 8), "ABC     ");
    EXPECT_EQ(at(pxi, 772, 8), "NODEB   ");
    // '1' marks the attended transmit; the one with an import job has '2' here.
    EXPECT_EQ(pxi[780], '1');
    // The first qualifier, SYS1, gives way to the target user ABC. The field of 44 includes the
    // apostrophes.
    EXPECT_EQ(at(pxi, 781, 44), padded("'ABC.UPKO05'", 44));
    // 655 bytes up to the record's end: 6 for the volume, 1 for the replace flag and 9 * 72 = 648
    // for the import job.
    EXPECT_EQ(at(pxi, 825, 1480 - 825), std::string(1480 - 825, ' ')) << "volume, replace flag and import job";

    // A hypervisor target goes with single blanks; a name without a period
    // keeps its qualifier.
    const struct {
        const char* target;
        const char* sent;
    } names[] = {{"MYCFG   UPKO01  A", "MYCFG UPKO01 A"}, {"CONFIG01", "'CONFIG01'"}, {"ABC.UPKO05", "'ABC.UPKO05'"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.target);
        Package p;
        p.target = n.target;
        tagDPIRECORD other = make(p);
        // Without this the transmits of earlier rounds would count in accepted() too.
        host().server().clearLog();
        ASSERT_TRUE(run(other, [](kwbtest::Dialog& d) {
            // The second descriptor is required, and a target need not propose one, so the test
            // types it for each case.
            d.setText(PACKAGETRANSMIT_IDC_DESCRIPTOR2, "D2");
            d.ok();
        }));
        ASSERT_EQ(accepted().size(), 1u);
        EXPECT_EQ(at(accepted()[0], 781, 44), padded(n.sent, 44));
    }
}

TEST_F(PackageTransmitTest, AnAttendedTargetLongerThanItsFieldIsRefusedNeverCut)
{
    // 37 characters whose first qualifier is one character: a target user of
    // six makes 42, with the apostrophes 44.
    Package p;
    p.target = "A.BBBBBBBB.CCCCCCCC.DDDDDDDD.EEEEEEEE";
    tagDPIRECORD record = make(p);
    const struct {
        // USER6X just fits. USER7XX makes 43 characters, 45 with the apostrophes, one more than
        // the field holds.
        const char* user;
        bool sent;
    } cases[] = {{"USER6X", true}, {"USER7XX", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        host().server().clearLog();
        const bool ok = run(record, [&](kwbtest::Dialog& d) {
            d.setText(PACKAGETRANSMIT_IDC_USER, c.user);
            d.setText(PACKAGETRANSMIT_IDC_DESCRIPTOR2, "D2");
            // The box is announced only where it is due, and before the OK that raises it.
            if (!c.sent)
                user.answerBox(IDOK,
                               box("Dataset name including qualifier may be no more than 44 characters in length."));
            d.ok();
            if (!c.sent) {
                // The refusal leaves the dialog open on the target user, the part that made the
                // name too long. Cancel is then needed to end doModal.
                EXPECT_EQ(focused(d), PACKAGETRANSMIT_IDC_USER);
                d.cancel();
            }
        });
        EXPECT_EQ(ok, c.sent);
        // The refusal comes from the dialog itself, so the host has no transmit to accept.
        EXPECT_EQ(accepted().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(at(accepted()[0], 781, 44), "'USER6X.BBBBBBBB.CCCCCCCC.DDDDDDDD.EEEEEEEE'");
        }
    }
}

TEST_F(PackageTransmitTest, RequiredFieldsAndTheFieldTheHostNamesAreSelected)
{
    tagDPIRECORD record = make(Package{});
    // Listed in the order in which the dialog asks for them; the loops below depend on it.
    const int required[] = {PACKAGETRANSMIT_IDC_QUALIFIER,   PACKAGETRANSMIT_IDC_SPACE, PACKAGETRANSMIT_IDC_DESCRIPTOR1,
                            PACKAGETRANSMIT_IDC_DESCRIPTOR2, PACKAGETRANSMIT_IDC_USER,  PACKAGETRANSMIT_IDC_NODE};
    EXPECT_FALSE(run(record, [&](kwbtest::Dialog& d) {
        // Emptied all at once, they are asked for in their order.
        for (int id : required)
            d.setText(id, "  ");
        // Each round fills just the field that was asked for, so the next OK stops at the one
        // after it. Blanks count as empty.
        for (int id : required) {
            SCOPED_TRACE(id);
            user.answerBox(IDOK, box("Input required"));
            d.ok();
            EXPECT_EQ(focused(d), id);
            d.setText(id, "X");
        }
        // All six fields hold a value by now, and another OK would send; the dialog is cancelled
        // instead.
        d.cancel();
    }));
    EXPECT_EQ(lastSent(), "");

    // Maps the field name in the host's refusal to the control to be selected. PXIPXID has no
    // control of its own here and PXIOTHER is an unknown name; both lead to the qualifier.
    const struct {
        const char* field;
        int id;
    } cases[] = {
        {"PXITHLQ", PACKAGETRANSMIT_IDC_QUALIFIER},   {"PXIPXID", PACKAGETRANSMIT_IDC_QUALIFIER},
        {"PXIVOLS", PACKAGETRANSMIT_IDC_VOLUME},      {"PXISPACE", PACKAGETRANSMIT_IDC_SPACE},
        {"PXIDSC1", PACKAGETRANSMIT_IDC_DESCRIPTOR1}, {"PXIDSC2", PACKAGETRANSMIT_IDC_DESCRIPTOR2},
        {"PXITUSER", PACKAGETRANSMIT_IDC_USER},       {"PXITNODE", PACKAGETRANSMIT_IDC_NODE},
        {"PXIOTHER", PACKAGETRANSMIT_IDC_QUALIFIER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        refuseNaming(HRB_XMIT, c.field);
        EXPECT_FALSE(run(record, [&](kwbtest::Dialog& d) {
            // Puts the focus on some other field first, so that the check below cannot pass
            // because the focus was there already.
            SetFocus(d.item(PACKAGETRANSMIT_IDC_NODE == c.id ? PACKAGETRANSMIT_IDC_USER : PACKAGETRANSMIT_IDC_NODE));
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), c.id);
            d.cancel();
        }));
    }
    // The stand-in names the field itself.
    Package unknown;
    unknown.name = "PKGNONE";
    tagDPIRECORD stranger = make(unknown);
    // The key needs its trailing blank to reach twelve characters. make() has just stored the
    // record; erasing it leaves a package that the dialog has and the host does not.
    host().server().store().find(kUpko)->families["DPI "].erase("DPI PKGNONE ");
    EXPECT_FALSE(run(stranger, [&](kwbtest::Dialog& d) {
        answerHostMessage();
        d.ok();
        EXPECT_EQ(focused(d), PACKAGETRANSMIT_IDC_QUALIFIER);
        d.cancel();
    }));
    // The name comes from the host's own answer here, not from refuseNaming().
    EXPECT_EQ(hiGetErrFieldStr(), std::string("PXIPXID"));
}

TEST_F(PackageTransmitTest, AnUnattendedTransmitSendsTheImportJobRoutedToTheTargetNode)
{
    // A line kept from a transmit to another node.
    WritePrivateProfileString(JCL_PROFILE_SECTION, "TXWJXMIT-EXPORT - 5", "/*route XEQ OLDNODE", getProfileName());
    Package p;
    p.attended = 'N';
    // Starts with the logged on user and not with the target user ABC, so the import dialog shows
    // whose qualifier is kept.
    p.target = "PLAN1.UPKO07";
    p.volume = "VOL001";
    tagDPIRECORD record = make(p);
    std::vector<std::string> shown;
    ASSERT_TRUE(run(record, [&](kwbtest::Dialog& d) {
        // Runs inside d.ok() below: the import dialog opens on top of the transmit dialog and the
        // transmit goes out from there.
        onImport([&](kwbtest::Dialog& i) {
            EXPECT_EQ(i.text(PACKAGETRANSMIT_IDC_NAME), "PKG05");
            EXPECT_EQ(i.text(PACKAGETRANSMIT_IDC_EXPORT_USER), "ABC");
            EXPECT_EQ(i.text(PACKAGETRANSMIT_IDC_EXPORT_NODE), "NODEB");
            EXPECT_EQ(i.text(PACKAGETRANSMIT_IDC_TARGET), "'PLAN1.UPKO07'");
            EXPECT_EQ(i.text(PACKAGETRANSMIT_IDC_VOLUME), "VOL001");
            EXPECT_EQ(IsDlgButtonChecked(i.hwnd(), PACKAGETRANSMIT_IDC_REPLACE_NO), BST_CHECKED);
            // The lines are read before the test changes any, so `shown` holds what the dialog
            // proposed.
            for (int line = 0; line < JCL_TRANSMIT_LINES; ++line) {
                char text[80] = {};
                view(i)->getLine(line, text, sizeof text);
                shown.emplace_back(text);
            }
            // An empty line takes two ways: to the host it goes as 72 blanks, in the profile it is
            // kept as a comment line. Both are checked below.
            view(i)->setLine(1, "");
            // Typed with neither qualifier nor apostrophes; the logged on user is put in front,
            // which gives 'PLAN1.UPKO08'.
            i.setText(PACKAGETRANSMIT_IDC_TARGET, "UPKO08");
            i.click(PACKAGETRANSMIT_IDC_REPLACE_YES);
            i.ok();
        });
        d.ok();
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"//JOBNAME  JOB (ACCOUNT),'NAME',CLASS=CLASS,REGION=0M,",
                                               "//             MSGCLASS=MSGCLASS,MSGLEVEL=(1,1),NOTIFY=USER,",
                                               "//             USER=USERNAME", "/*ROUTE    XEQ NODEB", "//*",
                                               "/*ROUTE    XEQ NODEB", "//*", "//*", "//*"}));
    ASSERT_EQ(accepted().size(), 1u);
    const std::string pxi = accepted()[0];
    EXPECT_EQ(pxi[780], '2');
    EXPECT_EQ(at(pxi, 781, 44), padded("'PLAN1.UPKO08'", 44)) << "completed when OK checked it";
    EXPECT_EQ(at(pxi, 825, 6), "VOL001");
    EXPECT_EQ(pxi[831], 'Y');
    // The import job starts at 832 and takes nine lines of 72, to the record's end at 1480.
    EXPECT_EQ(at(pxi, 832, 72), padded("//JOBNAME  JOB (ACCOUNT),'NAME',CLASS=CLASS,REGION=0M,", 72));
    EXPECT_EQ(at(pxi, 832 + 72, 72), std::string(72, ' '));
    EXPECT_EQ(at(pxi, 832 + 3 * 72, 72), padded("/*ROUTE    XEQ NODEB", 72));
    EXPECT_EQ(profileLine(PACKAGETRANSMIT_EXPORT_CARD, 1), "//*") << "an empty line is kept as a comment";
    EXPECT_EQ(profileLine(PACKAGETRANSMIT_EXPORT_CARD, 5), "/*ROUTE    XEQ NODEB");
    // The transmit dialog's own lines are kept too, all nine of them, though its card text has
    // one.
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line)
        EXPECT_NE(profileLine(PACKAGETRANSMIT_CARD, line), "(none)") << line;

    // Cancel in the import dialog returns to the transmit dialog, sending
    // nothing; the hypervisor form goes with single blanks.
    host().server().clearLog();
    // Two tries in one run of the transmit dialog: the first OK ends in a cancelled import dialog,
    // and the second opens a new one that sends.
    ASSERT_TRUE(run(record, [&](kwbtest::Dialog& d) {
        onImport([](kwbtest::Dialog& i) { i.cancel(); });
        d.ok();
        EXPECT_EQ(lastSent(), "");
        onImport([](kwbtest::Dialog& i) {
            i.setText(PACKAGETRANSMIT_IDC_TARGET, "MYCFG   UPKO01  A");
            i.ok();
        });
        d.ok();
    }));
    ASSERT_EQ(accepted().size(), 1u);
    EXPECT_EQ(at(accepted()[0], 781, 44), padded("MYCFG UPKO01 A", 44));
}

TEST_F(PackageTransmitTest, AnImportRefusalSelectsTheFieldInTheDialogThatOwnsIt)
{
    Package p;
    p.attended = 'N';
    tagDPIRECORD record = make(p);
    const struct {
        const char* field;
        int importField; // 0: the import dialog ends
        int transmitField;
    } cases[] = {
        {"PXITVOL", PACKAGETRANSMIT_IDC_VOLUME, 0},
        {"PXITUPKO", PACKAGETRANSMIT_IDC_TARGET, 0},
        {"PXISPAC", 0, PACKAGETRANSMIT_IDC_SPACE},
        {"PXITNODE", 0, PACKAGETRANSMIT_IDC_NODE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        host().server().clearLog();
        EXPECT_FALSE(run(record, [&](kwbtest::Dialog& d) {
            onImport([&](kwbtest::Dialog& i) {
                // Set up inside the import dialog, because its OK is what sends the transmit.
                refuseNaming(HRB_XMIT, c.field);
                answerHostMessage();
                i.ok();
                // With a field of its own the import dialog stays open and must be cancelled. With
                // 0 it has ended by itself, and there is nothing left to cancel.
                if (c.importField != 0) {
                    EXPECT_EQ(focused(i), c.importField);
                    i.cancel();
                }
            });
            d.ok();
            if (c.transmitField != 0) {
                EXPECT_EQ(focused(d), c.transmitField);
            }
            // The transmit dialog is open in either case, whichever dialog the refused field
            // belongs to.
            d.cancel();
        }));
        // Together these say that the transmit did reach the host and was refused there.
        EXPECT_EQ(accepted().size(), 0u);
        EXPECT_NE(lastSent(), "");
    }
}

TEST_F(PackageTransmitTest, AHypervisorHostHidesTheTransmitJobAndStillSendsItsLines)
{
    // Written before the dialog opens, which takes its lines from the profile; each has its own
    // number, so a mixed order would show.
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line)
        WritePrivateProfileString(JCL_PROFILE_SECTION, (std::string("TXWJXMIT - ") + std::to_string(line)).c_str(),
                                  ("//KEPT" + std::to_string(line)).c_str(), getProfileName());
    hypervisorHost();
    tagDPIRECORD record = make(Package{});
    ASSERT_TRUE(run(record, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(IsWindowVisible(d.item(JCL_EDIT_ID)));
        EXPECT_FALSE(IsWindowVisible(d.item(PACKAGETRANSMIT_IDC_JOB_LABEL)));
        d.ok();
    }));
    ASSERT_EQ(accepted().size(), 1u);
    // Hiding the view takes nothing from the record: the lines stand at their usual places, 72
    // bytes apart from 116.
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line)
        EXPECT_EQ(at(accepted()[0], 116 + 72 * line, 72), padded("//KEPT" + std::to_string(line), 72));
}

TEST_F(PackageTransmitTest, APasswordIsSentButNeverKept)
{
    Package p;
    p.attended = 'N';
    tagDPIRECORD record = make(p);
    ASSERT_TRUE(run(record, [&](kwbtest::Dialog& d) {
        // The view takes capitals only.
        view(d)->setLine(1, "//  USER=PLAN1,password=Zq7!pw,NOTIFY=PLAN1");
        onImport([](kwbtest::Dialog& i) {
            view(i)->setLine(2, "//             USER=USERNAME,PASSWORD=Zq7!pw");
            // Two passwords in parentheses, with text behind them that must stay.
            view(i)->setLine(4, "//  PASSWORD=(Zq7!pw,NEWpw2) X");
            i.ok();
        });
        d.ok();
    }));
    ASSERT_EQ(accepted().size(), 1u);
    const std::string pxi = accepted()[0];
    // The host gets the password in full, in the capitals the view made of it.
    EXPECT_EQ(at(pxi, 116 + 72, 72), padded("//  USER=PLAN1,PASSWORD=ZQ7!PW,NOTIFY=PLAN1", 72));
    EXPECT_EQ(at(pxi, 832 + 2 * 72, 72), padded("//             USER=USERNAME,PASSWORD=ZQ7!PW", 72));
    // The value goes and its keyword stays. A plain value ends at the comma, so NOTIFY is kept.
    EXPECT_EQ(profileLine(PACKAGETRANSMIT_CARD, 1), "//  USER=PLAN1,PASSWORD=,NOTIFY=PLAN1");
    EXPECT_EQ(profileLine(PACKAGETRANSMIT_EXPORT_CARD, 2), "//             USER=USERNAME,PASSWORD=");
    // The value in parentheses goes as a whole, comma included, up to the blank before X.
    EXPECT_EQ(profileLine(PACKAGETRANSMIT_EXPORT_CARD, 4), "//  PASSWORD= X");
    // Looks through every file under the test's folder and not just the profile, so a password
    // left in any other file is found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both spellings are searched, as typed and as the view turns it into capitals.
        for (const char* secret : {"Zq7!pw", "ZQ7!PW", "NEWpw2", "NEWPW2"})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path() << " holds " << secret;
    }
}

TEST_F(PackageTransmitTest, FiftyRefusalsThenASuccessSendOneTransmitAndKeepOnlyTheJobLines)
{
    tagDPIRECORD record = make(Package{});
    const std::string profile = getProfileName();
    // The profile as it stands, less the section the dialog keeps.
    const auto withoutJcl = [&profile] {
        std::ifstream in(profile, std::ios::binary);
        std::string out, line;
        bool inJcl = false;
        // The file is read as binary, so a carriage return stays at the end of each line; the
        // header is therefore compared by its beginning alone.
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[')
                inJcl = line.rfind("[JCL]", 0) == 0;
            if (!inJcl)
                out += line + "\n";
        }
        // The profile's writer may end it with an empty line.
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    };
    // Taken before the dialog runs, to be compared with the same reading afterwards.
    const std::string before = withoutJcl();
    const char* fields[] = {"PXISPAC", "PXIDSC1"};
    int rounds = 0;
    ASSERT_TRUE(run(record, [&](kwbtest::Dialog& d) {
        // All fifty refusals fall in one run of the dialog, so anything left over from one attempt
        // meets the next. Even rounds name the space, odd ones the first descriptor.
        for (int k = 0; k < 50; ++k) {
            refuseNaming(HRB_XMIT, fields[k % 2]);
            // In capitals, because the view changes small letters and the comparison with the
            // profile is exact.
            const std::string line = "//* ROUND " + std::to_string(k);
            view(d)->setLine(0, line.c_str());
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), k % 2 ? PACKAGETRANSMIT_IDC_DESCRIPTOR1 : PACKAGETRANSMIT_IDC_SPACE);
            // The job lines are kept even though the host refused the transmit.
            EXPECT_EQ(profileLine(PACKAGETRANSMIT_CARD, 0), line);
            ++rounds;
        }
        // A refusal set up by refuseNaming() is used up by one request, so this one passes.
        d.ok();
    }));
    EXPECT_EQ(rounds, 50);
    EXPECT_EQ(accepted().size(), 1u);
    // Fifty refused and one accepted, with no repeats in between.
    EXPECT_EQ(sent(HRB_XMIT), 51u);
    EXPECT_EQ(host().server().store().find(kUpko)->families["PXI "].size(), 1u) << "the host keeps the last transmit";
    EXPECT_EQ(withoutJcl(), before);
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line)
        EXPECT_NE(profileLine(PACKAGETRANSMIT_CARD, line), "(none)");
}

} // namespace
