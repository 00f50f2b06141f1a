// The package create and edit dialog over the HOM server stand-in, logged on
// as PLAN1: the target name completed when the field is left (and not when
// it is left for Cancel), a hypervisor identification in its columns, the
// required fields, the volume of an unattended package only, the record's
// bytes as the host reads them, and the field a refusal names selected.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/driver.h>

#include "di/distart.h"
#include "di/listrows.h"
#include "hi/rhali.h"
#include "hostdlg_fixture.h"
#include "main/host/packageedit.h"
#include "main/uow.h"
#include "objs/op.h"

namespace {

using maintest::HostDialogTest;

// A target may have 35 characters, its quotes not counted: the long name used below has 36 and
// gets this text.
constexpr char kTooLong[] = "Dataset name including qualifier may be no more than 35 characters in length.";

class PackageEditTest : public HostDialogTest {
protected:
    // The base SetUp runs first because window() is passed to di_Init, and the logon follows, so
    // that PLAN1 is the user whose name completes a target.
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        logOnAs("PLAN1");
    }
    void TearDown() override
    {
        // di gets a null window before the base TearDown, in the reverse order of SetUp.
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The dialog in a unit of work as the list runs it; true when the host
    // took the package, which *made then holds.
    bool run(bool edit, tagDPIRECORD& record, std::function<void(kwbtest::Dialog&)> act)
    {
        // The dialog gets the address of this pointer, not of the record, so it can point it at
        // another record. The comparison after the unit depends on that.
        uint8_t* pointer = reinterpret_cast<uint8_t*>(&record);
        AddOrEditPackageDialog dialog(&pointer, edit);
        // The answer is queued before doModal, which returns when the dialog is closed, so act has
        // to close it with ok() or cancel().
        user.answerDialog(PACKAGEDIT_DIALOG, std::move(act));
        uow_start(__FILE_NAME__, __LINE__);
        const bool ok = dialog.doModal(window(), PACKAGEDIT_DIALOG);
        if (ok)
            uow_end("add Configuration Package");
        else
            uow_backout();
        // A changed pointer means the dialog handed over a record of its own. It is copied into
        // the caller's record first and then freed here, so no test has to release it.
        if (pointer != reinterpret_cast<uint8_t*>(&record)) {
            std::memcpy(&record, pointer, sizeof record);
            op_freeMem(pointer);
        }
        return ok;
    }
    // Moving the focus is what makes the dialog complete and check the target; the description is
    // the default because it has no check of its own in these tests.
    static void leave(kwbtest::Dialog& d, int toward = PACKAGEDIT_IDC_DESCRIPTION) { SetFocus(d.item(toward)); }
    // Enough for the host to take a new package: the description, node and volume stay as the
    // dialog set them.
    static void fill(kwbtest::Dialog& d, const char* name, const char* target)
    {
        d.setText(PACKAGEDIT_IDC_NAME, name);
        d.setText(PACKAGEDIT_IDC_USER, "PLAN1");
        d.setText(PACKAGEDIT_IDC_UPKO, target);
    }
    // The package record as the host keeps it.
    HomRecord kept(const char* name)
    {
        // The key is the four-character type and the name padded to eight, so PKG01 is found under
        // "DPI PKG01" and three blanks. The record is returned as a copy, so one fetched before an
        // edit keeps its old bytes.
        std::string key = std::string("DPI ") + name;
        key.resize(12, ' ');
        return host().server().store().find(kUpko)->families["DPI "][key];
    }
    // The log grows through a test, so a caller compares the count before and after a step.
    size_t beeps() const { return user.log(PlatLogKind::Beep).size(); }
};

TEST_F(PackageEditTest, TheTargetNameIsCompletedWhenTheFieldIsLeft)
{
    // Declared ahead of the table, whose last row keeps a pointer into this string.
    const std::string longName = "PLAN1." + std::string(30, 'A'); // 36 characters
    // An unquoted name gets the user as its first qualifier unless it has it already, compared
    // whole and without regard to case: PLAN1X.UPKO01 is prefixed, plan1.upko01 is just quoted. A
    // quoted name stays as it is. Text of several words is taken as a hypervisor identification,
    // and its runs of blanks shrink to one.
    const struct {
        const char* typed;
        std::string shown;
        bool refused;
    } cases[] = {
        {"SYS1.UPKO01", "'PLAN1.SYS1.UPKO01'", false},     {"'SYS1.UPKO01'", "'SYS1.UPKO01'", false},
        {"PLAN1.UPKO01", "'PLAN1.UPKO01'", false},         {"plan1.upko01", "'plan1.upko01'", false},
        {"PLAN1X.UPKO01", "'PLAN1.PLAN1X.UPKO01'", false}, {"  MYCFG   UPKO01  A ", "MYCFG UPKO01 A", false},
        {longName.c_str(), "'" + longName + "'", true},
    };
    tagDPIRECORD none{};
    EXPECT_FALSE(run(false, none, [&](kwbtest::Dialog& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const size_t before = beeps();
            d.setText(PACKAGEDIT_IDC_UPKO, c.typed);
            // Queued before the focus moves, since the box comes up while the field is being left.
            if (c.refused)
                user.answerBox(IDOK, box(kTooLong));
            leave(d);
            // Holds for the refused name too: it is quoted first and stays in the field to be
            // corrected.
            EXPECT_EQ(d.text(PACKAGEDIT_IDC_UPKO), c.shown);
            // A refusal beeps (its box may beep too).
            EXPECT_EQ(beeps() > before, c.refused);
            if (c.refused) {
                EXPECT_EQ(focused(d), PACKAGEDIT_IDC_UPKO) << "selected again";
            }
        }
        // Leaving it for Cancel checks nothing.
        d.setText(PACKAGEDIT_IDC_UPKO, longName.c_str());
        d.cancel();
    }));
    EXPECT_EQ(sent(HRB_ADD, HRB_DPI), 0u);
}

TEST_F(PackageEditTest, TheRecordHoldsEachFieldWhereTheHostReadsIt)
{
    tagDPIRECORD made{};
    ASSERT_TRUE(run(false, made, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Configuration Package");
        EXPECT_TRUE(d.checked(PACKAGEDIT_IDC_ATTENDED));
        EXPECT_FALSE(d.enabled(PACKAGEDIT_IDC_VOLUME));
        d.setText(PACKAGEDIT_IDC_NAME, "PKG01");
        d.setText(PACKAGEDIT_IDC_DESCRIPTION, "Road system");
        d.setText(PACKAGEDIT_IDC_USER, "PLAN1");
        d.setText(PACKAGEDIT_IDC_NODE, "NODEB");
        d.setText(PACKAGEDIT_IDC_UPKO, "MYCFG   UPKO01  A");
        // Unattended has to be chosen before the volume is typed, because the volume field is
        // disabled while the package is attended.
        d.click(PACKAGEDIT_IDC_UNATTENDED);
        d.setText(PACKAGEDIT_IDC_VOLUME, "VOL001");
        d.ok();
    }));
    const HomRecord r = kept("PKG01");
    // An assertion that stops the test, as the checks below index as far as byte 172.
    ASSERT_EQ(r.size(), RH_DPI_SIZE);
    // Offsets count from the start of the record. The fields adjoin from byte 8: name 8 to 15,
    // description 16 to 47, user 48 to 55, node 56 to 63, target 64 to 100, volume 101 to 106.
    const auto at = [&r](size_t offset, size_t width) {
        return std::string(r.begin() + offset, r.begin() + offset + width);
    };
    EXPECT_EQ(at(8, 8), "PKG01   ");
    EXPECT_EQ(at(16, 32), "Road system" + std::string(21, ' '));
    EXPECT_EQ(at(48, 8), "PLAN1   ");
    EXPECT_EQ(at(56, 8), "NODEB   ");
    // The words go into columns of 8, 8 and 1: MYCFG at 0, UPKO01 at 8 and A at 16 make 17
    // characters, and 20 blanks fill the 37.
    EXPECT_EQ(at(64, 37), "MYCFG   UPKO01  A" + std::string(20, ' ')) << "the hypervisor form's columns";
    EXPECT_EQ(at(101, 6), "VOL001");
    EXPECT_EQ(r[172], 'N');
    // Five bytes are compared, so whatever pads the name in the caller's record does not matter.
    EXPECT_EQ(std::string(made.szName, 5), "PKG01") << "the caller has the host's record";

    // Edited: the columns shown again, attended empties and greys the volume.
    host().server().clearLog();
    EXPECT_FALSE(run(true, made, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Configuration Package");
        EXPECT_EQ(d.text(PACKAGEDIT_IDC_NAME_TEXT), "PKG01");
        // An existing package cannot be renamed: its name is plain text, and the entry field is
        // hidden.
        EXPECT_FALSE(d.visible(PACKAGEDIT_IDC_NAME));
        EXPECT_EQ(d.text(PACKAGEDIT_IDC_UPKO), "MYCFG UPKO01 A");
        EXPECT_EQ(d.text(PACKAGEDIT_IDC_VOLUME), "VOL001");
        // The dialog shows the target with single blanks while the record has it in columns; that
        // difference must not count as a change.
        d.ok();
    })) << "nothing changed, nothing sent";
    EXPECT_EQ(sent(HRB_UPDATE, HRB_DPI), 0u);
    EXPECT_TRUE(run(true, made, [](kwbtest::Dialog& d) {
        d.click(PACKAGEDIT_IDC_ATTENDED);
        EXPECT_EQ(d.text(PACKAGEDIT_IDC_VOLUME), "");
        EXPECT_FALSE(d.enabled(PACKAGEDIT_IDC_VOLUME));
        d.ok();
    }));
    const HomRecord attended = kept("PKG01");
    EXPECT_EQ(attended[172], 'Y');
    // The emptied volume reaches the host as six blanks, so the old VOL001 does not survive the
    // change to attended.
    EXPECT_EQ(std::string(attended.begin() + 101, attended.begin() + 107), "      ");
}

TEST_F(PackageEditTest, RequiredFieldsAndTheFieldTheHostNamesAreSelected)
{
    tagDPIRECORD none{};
    EXPECT_FALSE(run(false, none, [&](kwbtest::Dialog& d) {
        // The name is still empty here, and so is the user, yet the name is the field selected.
        d.setText(PACKAGEDIT_IDC_UPKO, "'SYS1.UPKO05'");
        user.answerBox(IDOK, box("Input required"));
        d.ok();
        EXPECT_EQ(focused(d), PACKAGEDIT_IDC_NAME);
        d.setText(PACKAGEDIT_IDC_NAME, "PKG01");
        put(d, PACKAGEDIT_IDC_UPKO, "");
        user.answerBox(IDOK, box("Input required"));
        d.ok();
        EXPECT_EQ(focused(d), PACKAGEDIT_IDC_UPKO);
        d.cancel();
    }));
    // One row for each field name in a refusal, with the control that gets the focus when adding
    // and when editing. In an edit the name cannot take the focus, so DPINAME and DPIDPID select
    // the target instead, as does DPIOTHER in both modes.
    const struct {
        const char* field;
        int add;
        int edit;
    } cases[] = {
        {"DPINAME", PACKAGEDIT_IDC_NAME, PACKAGEDIT_IDC_UPKO},
        {"DPIDPID", PACKAGEDIT_IDC_NAME, PACKAGEDIT_IDC_UPKO},
        {"DPIDESCR", PACKAGEDIT_IDC_DESCRIPTION, PACKAGEDIT_IDC_DESCRIPTION},
        {"DPITUSER", PACKAGEDIT_IDC_USER, PACKAGEDIT_IDC_USER},
        {"DPITNODE", PACKAGEDIT_IDC_NODE, PACKAGEDIT_IDC_NODE},
        {"DPITVOLS", PACKAGEDIT_IDC_VOLUME, PACKAGEDIT_IDC_VOLUME},
        {"DPIOTHER", PACKAGEDIT_IDC_UPKO, PACKAGEDIT_IDC_UPKO},
    };
    tagDPIRECORD made{};
    // The edit rows need a package the host already holds; its record is kept in made.
    ASSERT_TRUE(run(false, made, [](kwbtest::Dialog& d) {
        fill(d, "PKG01", "'SYS1.UPKO05'");
        d.click(PACKAGEDIT_IDC_UNATTENDED);
        d.ok();
    }));
    for (const auto& c : cases) {
        for (bool edit : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + (edit ? " edit" : " add"));
            refuseNaming(edit ? HRB_UPDATE : HRB_ADD, c.field);
            // A fresh copy for each round, so every edit starts from the same record and nothing
            // carries over.
            tagDPIRECORD record = edit ? made : tagDPIRECORD{};
            EXPECT_FALSE(run(edit, record, [&](kwbtest::Dialog& d) {
                // An edit without a change sends nothing, so the prepared refusal would not be
                // reached.
                if (edit)
                    d.setText(PACKAGEDIT_IDC_DESCRIPTION, "changed");
                else
                    fill(d, "PKG02", "'SYS1.UPKO05'");
                // Keeps the volume field enabled; disabled, it could not take the focus for
                // DPITVOLS.
                d.click(PACKAGEDIT_IDC_UNATTENDED);
                answerHostMessage();
                d.ok();
                EXPECT_EQ(focused(d), edit ? c.edit : c.add);
                // A refusal leaves the dialog open, so it is cancelled here and run() backs the
                // unit out.
                d.cancel();
            }));
        }
    }
}

} // namespace
