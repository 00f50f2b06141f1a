// The discovery wizard's summary page and its report on the bundled sample:
// the report's blocks for the options and the controllers, a controller's
// section by its state, its control units, ranges and ports, a report past
// 64 KB, Accept and Reject in attended and unattended mode, and the report
// saved as shown.
#include "main/nubo/nubowizardpagesummary.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/find.h"
#include "di/nubo.h"
#include "hi/hiuow.h"
#include "main/nubo/nubosummaryreport.h"
#include "nubowiz_fixture.h"
#include "objs/ocl.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

// Builds the records of a run by hand and reads the report made from them. controller() comes
// first, then cu(), range() and port() hang their records on it, and report() or the page turns
// the whole into text. The records are made with new and handed to those lists, and the tests do
// not delete them. The default is standalone, where no host is asked.
class NuboSummaryTest : public NuboWizardFixture {
protected:
    explicit NuboSummaryTest(DialogConfig config = DialogConfig::standalone) : NuboWizardFixture(config) {}

    void SetUp() override
    {
        NuboWizardFixture::SetUp();
        // The base TearDown removes this switch again, so this class needs none of its own.
        setSwitch("EnableNubo", true);
    }

    // A controller of the run, included, in the list's order.
    s_NuboController* controller(const char* serial, const char* state)
    {
        s_NuboController* c = addController(serial, state);
        std::strcpy(c->selected, "Y");
        std::strcpy(c->type, "6617");
        std::strcpy(c->model, "9A2");
        std::strcpy(c->manufacturer, "XXX");
        std::strcpy(c->plant, "13");
        std::strcpy(c->isNew, "Y");
        // The wizard keeps the order of its list apart from the controllers themselves, and
        // addController fills only the latter. Without this step the controller would belong to
        // the run but be missing from the list's order.
        std::vector<s_NuboController*> order = wizard_->listOrder();
        order.push_back(c);
        wizard_->setListOrder(order);
        return c;
    }
    static s_NuboCu* cu(s_NuboController* c, unsigned int number, const char* selected = "Y")
    {
        auto* u = new s_NuboCu;
        u->number = number;
        std::strcpy(u->selected, selected);
        std::strcpy(u->cuadd, "00");
        std::strcpy(u->type, "6617");
        std::strcpy(u->serial, c->serial);
        std::strcpy(u->deviceCount, "64");
        std::strcpy(u->lparAccess, "XXXGROUP");
        std::strcpy(u->description, "desc");
        // The link is set in both directions, here to the controller and below in the controller's
        // own list. A change to one needs the other.
        u->controller = c;
        c->cus.push_back(u);
        return u;
    }
    static s_NuboDevice* range(s_NuboController* c, unsigned int number, unsigned int count, unsigned int cuNumber,
                               const char* selected = "Y")
    {
        auto* d = new s_NuboDevice;
        d->number = number;
        // A key has the device number in its upper 16 bits, as ulDevId has: 0xF200 becomes
        // 0xF2000000. A test that means a record of the store overwrites the key with the record's
        // full id.
        d->key = number << 16;
        d->count = count;
        // A range belongs to its control unit by number alone, with no pointer. The number must
        // match one given to cu(), or the report has no control unit to show it under.
        d->cuNumber = cuNumber;
        std::strcpy(d->selected, selected);
        std::strcpy(d->type, "6639B");
        std::strcpy(d->subchannelSet, "0");
        std::strcpy(d->osAccess, "XXGROUP");
        c->devices.push_back(d);
        return d;
    }
    static void port(s_NuboController* c, int switchAddress, int number)
    {
        auto* p = new s_NuboPort;
        p->switchAddress = switchAddress;
        p->port = number;
        c->ports.push_back(p);
    }
    // Attended, the report is about the wizard's current controller, so setCurrentController has
    // to come first for a section to appear. Unattended, it goes through the controllers of the
    // list instead.
    std::string report(bool attended = true) { return nubosummary_report(*wizard_, attended); }
    NuboWizardPageSummary* page() const
    {
        // The cast holds because the page asked for is the summary page. The pointer is the
        // wizard's and is valid only as long as wizard_ is.
        return static_cast<NuboWizardPageSummary*>(wizard_->page(NUBOWIZ_SUMMARY_PAGE));
    }

    // The summary page of a run, reached through the pages before it once
    // the discovery ran; prepare sets the run up before it.
    void onSummary(const std::function<void()>& prepare, const std::function<void(kwbtest::Dialog&)>& act)
    {
        // The wizard exists only once run() has made it, so the records cannot be set up before
        // the call and prepare is passed in. It runs after Next has done the discovery and before
        // the summary is shown, so the page builds its text from what prepare added.
        run([&](kwbtest::Dialog& sheet) {
            toOptions(sheet);
            sheet.click(ID_WIZNEXT);
            prepare();
            // Straight to the summary: the pages between configure a run of
            // their own.
            SendMessage(sheet.hwnd(), PSM_SETCURSEL, NUBOWIZ_PAGES - 1, 0);
            user.pump();
            // A failed ASSERT returns from this lambda only. act is skipped, and run() still
            // cancels the sheet, so the test ends and does not hang.
            ASSERT_EQ(sheet.caption(), "Autoconfiguration - Summary");
            act(sheet);
            // Cancel is refused there: the run leaves it by Accept.
            if (sheet.caption() == "Autoconfiguration - Summary") {
                // Applies only when act left the summary open. In unattended mode Accept just
                // updates the flags, so leaving this way ends no unit of work and adds no commit
                // to the test's results.
                wizard_->setProposeMode(NUBOWIZ_UNATTENDED);
                sheet.click(ID_WIZNEXT);
            }
        });
    }
};

TEST_F(NuboSummaryTest, TheOptionsBlockNamesEachSettingAndUnknownForOthers)
{
    // The third row mixes a valid scope with values unknown to the other two settings, so one bad
    // setting must not spoil the lines of the rest. The scope line for "3" also has to carry the
    // CU number.
    struct Case {
        const char *discover, *fullMode, *propose;
        Lines lines;
    } cases[] = {
        {"1",
         "1",
         "1",
         {"scope of discovery:      new controllers", "full mode discovery:     no",
          "autoconfiguration mode:  show proposed definitions (attended mode)"}},
        {"2",
         "2",
         "2",
         {"scope of discovery:      all controllers", "full mode discovery:     yes",
          "autoconfiguration mode:  automatically configure control units and devices (unattended mode)"}},
        {"3",
         "7",
         "0",
         {"scope of discovery:      controller containing cu 4A10", "full mode discovery:     unknown",
          "autoconfiguration mode:  unknown"}},
        {"5", "1", "1", {"scope of discovery:      unknown"}},
    };
    // One wizard serves all cases although the settings change after it is made: the options block
    // is read from the settings each time a report is built.
    wizard_ = std::make_unique<NuboWizard>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discover);
        setSetting(NUBOWIZ_KEY_DISCOVER, c.discover);
        setSetting(NUBOWIZ_KEY_DISCOVER_CU, "4A10");
        setSetting(NUBOWIZ_KEY_FULLMODE, c.fullMode);
        setSetting(NUBOWIZ_KEY_PROPOSE, c.propose);
        const std::string text = report();
        // Position 0 means that the report begins with this text, so nothing may be put before the
        // heading.
        EXPECT_EQ(text.find("Summary of Controller: <none>\r\n-----------------------------\r\n\r\n"
                            "The following options are defined:\r\n----------------------------------\r\n\r\n"),
                  0u);
        // The line end is part of what is searched for, so a longer value that merely starts with
        // the expected one does not pass.
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line;
        EXPECT_EQ(text.find("was selected for autoconfiguration"), std::string::npos) << "no controller in progress";
    }
}

TEST_F(NuboSummaryTest, AStandaloneRunShowsTheSamplePoliciesAndEveryControllerOfTheList)
{
    wizard_ = std::make_unique<NuboWizard>();
    controller("28824", "N");
    s_NuboController* excluded = controller("43560", "F");
    // Excluded after it was put on the list: it must still stand in the table of discovered
    // controllers, but get no section of its own.
    std::strcpy(excluded->selected, "N");
    const std::string text = report(false);
    EXPECT_EQ(text.find("Summary of Autoconfiguration:\r\n-----------------------------\r\n\r\n"), 0u);
    EXPECT_NE(text.find("    AUTO_SUG_LPGROUP:      SCLGROUP        \r\n"), std::string::npos);
    EXPECT_NE(text.find("    SCLGROUP1: G30.0.SCLM1, G30.0.SCLM3    \r\n"), std::string::npos);
    // The columns are padded to their headings, the last one too: the state is one character
    // followed by eight blanks, for the nine of "Processed".
    EXPECT_NE(text.find("\r\n\r\n\r\nThe following controllers were discovered:\r\n"
                        "------------------------------------------\r\n\r\n"
                        "Type    Model  Manufacturer  Plant  Serial Number  New  Processed\r\n"
                        "6617    9A2    XXX           13     28824          Y    N        \r\n"
                        "6617    9A2    XXX           13     43560          Y    F        \r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Autoconfiguration for controller 28824 was not attempted.\r\n"), std::string::npos);
    EXPECT_EQ(text.find("43560 was selected"), std::string::npos) << "an excluded controller has no section";
}

TEST_F(NuboSummaryTest, AFailedControllerShowsItsLineAndTheFailureAlone)
{
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* c = controller("43560", "F");
    // The control unit and the port are there to be left out. Without them the test could not tell
    // a short section from one that had nothing to show.
    cu(c, 0x4010);
    port(c, 0x17, 0x11);
    wizard_->setCurrentController(c);
    const std::string text = report();
    // The heading is 52 characters long with this serial number, and the line under it has to
    // match.
    const std::string section = "\r\n\r\nController 43560 was selected for autoconfiguration:\r\n" +
                                std::string(52, '=') +
                                "\r\nType    Model  Manufacturer  Plant  Serial Number  New  Processed\r\n"
                                "6617    9A2    XXX           13     43560          Y    F        \r\n\r\n\r\n"
                                "Autoconfiguration for controller 43560 failed.\r\n";
    // Guards the subtraction below: with a shorter report the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GE(text.size(), section.size());
    // The end of the report is compared, and not searched, so that anything printed after the
    // failure line is noticed.
    EXPECT_EQ(text.substr(text.size() - section.size()), section);
}

TEST_F(NuboSummaryTest, AConfiguredControllerShowsItsPortsEightToALineAndEachControlUnit)
{
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* c = controller("28824", "Y");
    // Nine ports, 17.10 to 17.18, are one more than a line holds, so the last must stand on a
    // second line.
    for (int p = 0; p < 9; ++p)
        port(c, 0x17, 0x10 + p);
    s_NuboCu* kept = cu(c, 0xF010);
    // If the description were ever passed on as a format string, %s and %n would use arguments
    // that are not there.
    std::strcpy(kept->description, "100% of %s and %n");
    cu(c, 0xF020, "N");
    // Three ranges for three outcomes: one is connected, one is excluded under a control unit that
    // is kept, and one belongs to the excluded control unit and must not appear at all.
    range(c, 0xF200, 64, 0xF010);
    range(c, 0xF240, 16, 0xF010, "N");
    range(c, 0xF300, 16, 0xF020);
    wizard_->setCurrentController(c);
    const std::string text = report();
    EXPECT_NE(text.find("The following switch ports are connected to controller 28824:\r\n" + std::string(61, '-') +
                        "\r\n17.10  17.11  17.12  17.13  17.14  17.15  17.16  17.17  \r\n17.18  \r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("CUADD  CU Number  Type           Serial Number  # Devices  LPAR Access  New  Description"
                        "                     \r\n"
                        "00     F010       6617           28824          64         XXXGROUP     Y    100% of %s and %n"
                        "               \r\n"),
              std::string::npos)
        << "a percent sign is shown as it stands";
    EXPECT_NE(text.find("      Connected device ranges:\r\n      Device Number  Type      SCHS  CU Number  UA Range  "
                        "OS Access  New  LPARs                 Description"),
              std::string::npos);
    // The UA range follows from the count: 64 devices run from 00 to 3F.
    EXPECT_NE(text.find("      F200,64        6639B     0     F010       00-3F     XXGROUP    Y    "),
              std::string::npos);
    EXPECT_NE(
        text.find("      device ranges proposed, but excluded:\r\n      Device Number  Type      SCHS  CU Number  "
                  "UA Range  OS Access  New  Description"),
        std::string::npos);
    // The range starts at 00 although the device number ends in 40, so the addresses are not taken
    // from the number's last digits. 16 devices end at 0F.
    EXPECT_NE(text.find("      F240,16        6639B     0     F010       00-0F     XXGROUP    Y    "),
              std::string::npos);
    const std::string rejected = "\r\n\r\nCUADD  CU Number  Type           Serial Number  # Devices  LPAR Access  "
                                 "New  Description                     \r\n"
                                 "00     F020       6617           28824          64         XXXGROUP     Y    desc"
                                 "                            \r\nControl unit F020 was excluded.\r\n\r\n\r\n";
    ASSERT_GE(text.size(), rejected.size());
    // An excluded control unit ends with the line saying so. As the tail is compared exactly, a
    // range heading after it would fail the test even with no range below it.
    EXPECT_EQ(text.substr(text.size() - rejected.size()), rejected) << "nothing of a rejected control unit's ranges";
    EXPECT_EQ(text.find("F300,16"), std::string::npos);
}

// A host control unit of the sample with CHPIDs and devices, one device
// given two of the sample's partitions: the CHPIDs and the device's
// partitions stand in the report.
TEST_F(NuboSummaryTest, AControlUnitTheWorkstationHoldsListsItsChpidsAndARangesPartitions)
{
    tagHCU* chosen = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_HCU)) {
        auto* hcu = reinterpret_cast<tagHCU*>(record);
        // Both lists must have an entry, since the test reads element 0 of each.
        if (vla_size(hcu->vlaHCuChpids) > 0 && vla_size(hcu->vlaHDevs) > 0) {
            chosen = hcu;
            break;
        }
    }
    const auto parts = op_recordsOf(TYPE_HPART);
    ASSERT_NE(chosen, nullptr) << "the sample holds such a control unit";
    ASSERT_GE(parts.size(), 2u);
    auto* device = reinterpret_cast<tagHDEV*>(vla_get(chosen->vlaHDevs, 0));
    // The sample's own record is changed, so the change is made as a unit of work. undo_save has
    // to come before the first write, as it keeps the record as it was.
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&device->hdr);
    // A device without partitions has no list at all, so one must be made before anything is
    // added.
    if (device->vlaHParts == nullptr)
        device->vlaHParts = vla_saveNew(4);
    for (size_t k = 0; k < 2; ++k)
        vla_append(device->vlaHParts, reinterpret_cast<intptr_t>(parts[k]));
    uow_end("");
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* c = controller("28824", "Y");
    cu(c, chosen->ulCuNumber);
    s_NuboDevice* r = range(c, device->ulDevId >> 16, 1, chosen->ulCuNumber);
    // range() left the lower 16 bits of the key at zero. The record's full id replaces it, so that
    // the range stands for exactly this device and its partitions can be shown.
    r->key = device->ulDevId;
    // The next device number, added only to have a range after the one that takes several lines.
    range(c, (device->ulDevId >> 16) + 1, 1, chosen->ulCuNumber);
    wizard_->setCurrentController(c);
    const std::string text = report();
    EXPECT_NE(text.find("\r\n      Connected CHPIDs:\r\n      CHPID           Link Address\r\n"), std::string::npos);
    const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chosen->vlaHCuChpids, 0));
    char chpid[64];
    // A CHPID is written as processor, channel subsystem and two hexadecimal digits, the first two
    // without padding.
    std::snprintf(chpid, sizeof chpid, "      %s.%X.%02X", link->lpHChpid->lpChpidProc->szProcId,
                  link->lpHChpid->ulCssId, link->lpHChpid->ulChpid);
    EXPECT_NE(text.find(chpid), std::string::npos) << chpid;
    std::vector<std::string> partitions;
    for (intptr_t p : vla_records(device->vlaHParts)) {
        const auto* part = reinterpret_cast<const tagHPART*>(p);
        char name[40];
        std::snprintf(name, sizeof name, "%s.%X.%s", part->lpHProc->szProcId, part->ulCssId, part->szName);
        partitions.push_back(name);
    }
    // The widths of the seven columns before LPARs, from Device Number with 13 to New with 3, each
    // with its two separating blanks: 68 in all. A further partition is indented by these, so that
    // it stands under the first. A change to a column's width has to be made here too.
    const std::string blankColumns(13 + 2 + 8 + 2 + 4 + 2 + 9 + 2 + 8 + 2 + 9 + 2 + 3 + 2, ' ');
    const size_t first = text.find(partitions[0]);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("\r\n      " + blankColumns + partitions[1]), std::string::npos) << "a line of its own";
    char second[16];
    std::snprintf(second, sizeof second, "%04X,1", (device->ulDevId >> 16) + 1);
    // The search starts at the first partition, so a match can only lie after the range that lists
    // it.
    EXPECT_NE(text.find(std::string("\r\n\r\n      ") + second, first), std::string::npos)
        << "the range after one of several lines follows an empty line";
}

TEST_F(NuboSummaryTest, TheMovedControlUnitsAreNamedWithBothControllers)
{
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* c = controller("28824", "Y");
    tagHCU* hcu = reinterpret_cast<tagHCU*>(op_recordsOf(TYPE_HCU).front());
    auto* move = new NuboMove{};
    move->lpHCu = hcu;
    std::strcpy(move->szOldController, "DASD01");
    std::strcpy(move->szNewController, "DASD02");
    // The list returned by ocl_add is the one to keep. The controller refers to it until the test
    // takes it away again below.
    c->moves = ocl_add(ocl_new(4), reinterpret_cast<intptr_t>(move));
    wizard_->setCurrentController(c);
    char line[120];
    std::snprintf(line, sizeof line,
                  "CU %04X was moved from controller \"DASD01\" to controller \"DASD02\"\r\n\r\n\r\n", hcu->ulCuNumber);
    const std::string text = report();
    EXPECT_NE(text.find("\r\nThe following control units were moved to a different KWB controller:\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(line), std::string::npos);
    // The entries are deleted before the list, because the list holds the only pointers to them.
    // The result of ocl_del is stored back so that the controller, which lives on until TearDown,
    // does not keep the pointer to a deleted list.
    Nubo_RecordDeleteEntries(c->moves);
    c->moves = ocl_del(c->moves);
}

TEST_F(NuboSummaryTest, ThePageShowsTheWholeReportWithAcceptAndRejectAndSavesItAsShown)
{
    const std::string file = tempDir() + "/summary.txt";
    // The file dialog leaves the folder it chose current.
    char kept[MAX_PATH] = {};
    GetCurrentDirectory(sizeof kept, kept);
    std::string shown;
    onSummary(
        [&] {
            // A controller's line in the table takes 67 characters with its line end, so 1200 of
            // them come to 80,400, well above the 65,535 checked below. The serial numbers 10000
            // to 11199 all have five digits and keep the lines equally long.
            for (int k = 0; k < 1200; ++k)
                controller(std::to_string(10000 + k).c_str(), "N");
        },
        [&](kwbtest::Dialog& sheet) {
            // Copied while the sheet is open, since the control is gone once the run is over. The
            // page's own report can still be read afterwards, as the wizard remains.
            shown = sheet.text(NUBOSUM_IDC_TEXT);
            EXPECT_FALSE(sheet.visible(ID_WIZBACK));
            EXPECT_TRUE(sheet.visible(ID_WIZNEXT));
            EXPECT_EQ(sheet.text(ID_WIZNEXT), "&Accept");
            EXPECT_EQ(sheet.text(IDCANCEL), "&Reject");
            EXPECT_TRUE(sheet.enabled(IDCANCEL));
            user.answerFileDialog(kwbtest::FileAnswer::path(file));
            sheet.click(NUBOSUM_IDC_SAVE);
        });
    SetCurrentDirectory(kept);
    EXPECT_GT(shown.size(), 65535u);
    // Three texts have to agree in full: the one the page built, the one its control showed and
    // the one saved. A limit at 64 KB in any of the steps would cut one of them short.
    EXPECT_EQ(shown, page()->report());
    EXPECT_EQ(readFile(file), shown);
}

TEST_F(NuboSummaryTest, AcceptEndsTheControllersUnitOfWorkAndKeepsItIncludedOnlyWhenItFailed)
{
    // A controller whose unit ended keeps "Y" and is taken off the selection, so that the next
    // pass does not configure it again. One whose end was refused becomes "F" and stays selected
    // for another try.
    struct Case {
        const char* name;
        bool endRefused;
        const char* state;
        const char* selected;
    } cases[] = {{"ended", false, "Y", "N"}, {"refused", true, "F", "Y"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        s_NuboController* c = nullptr;
        onSummary(
            [&] {
                c = controller("28824", "Y");
                wizard_->setCurrentController(c);
                wizard_->startWork();
                undo_saveNew(TYPE_CABLE);
            },
            [&](kwbtest::Dialog& sheet) {
                // Cleared after the page was reached, so that the last call checked below can only
                // come from Accept.
                hiuow_clear();
                if (k.endRefused) {
                    // Read-only is set only now, when the unit is open and holds a cable, so that
                    // it is the end that fails. Two boxes follow, and the answers are queued in
                    // their order: first the refusal itself, then the wizard's own error.
                    setTreatPWSAsReadOnly(1);
                    user.answerBox(IDOK);
                    user.answerBox(IDOK, box("error (uow_end) on controller autoconfiguration"));
                }
                sheet.click(ID_WIZNEXT);
                EXPECT_EQ(sheet.caption(), "Autoconfiguration - Discovered Controller List");
                EXPECT_EQ(sheet.text(ID_WIZNEXT), "&Next >");
                // Put back before the rest of the run, which would otherwise go on with a
                // read-only file, as would the next case.
                setTreatPWSAsReadOnly(0);
                EXPECT_STREQ(c->state, k.state);
                EXPECT_STREQ(c->selected, k.selected);
                EXPECT_FALSE(wizard_->workOpen());
                // The test for an empty list must come first, since back() on an empty vector is
                // undefined. Only the last call counts, so the commit has to be the final thing
                // Accept sends.
                const bool committed = !hiuow_calls().empty() && hiuow_calls().back() == "hiUOWCommitMenuUOW(1)";
                EXPECT_EQ(committed, !k.endRefused) << "a configured controller cannot be undone";
            });
    }
}

TEST_F(NuboSummaryTest, RejectBacksTheControllerOutAndRestoresItsState)
{
    s_NuboController* c = nullptr;
    tagCABLE* made = nullptr;
    onSummary(
        [&] {
            c = controller("28824", "Y");
            // The state before the configuration, kept as one character while state is a string.
            // Reject has to turn it back into "N", and to set selected to "Y" again, so both start
            // out different from what is expected.
            c->savedState = 'N';
            std::strcpy(c->selected, "N");
            wizard_->setCurrentController(c);
            wizard_->startWork();
            // Kept only to compare its address later. Once the unit is backed out the record must
            // not be read through this pointer.
            made = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
        },
        [&](kwbtest::Dialog& sheet) {
            // No is answered first, and must leave the page, the unit and the flags alone, or the
            // second Reject would have nothing to back out.
            user.answerBox(IDNO, box("Reject and return to controller list?"));
            sheet.click(IDCANCEL);
            user.pump();
            EXPECT_EQ(sheet.caption(), "Autoconfiguration - Summary") << "No keeps the page";
            user.answerBox(IDYES, box("Reject and return to controller list?"));
            sheet.click(IDCANCEL);
            user.pump();
            EXPECT_EQ(sheet.caption(), "Autoconfiguration - Discovered Controller List");
            EXPECT_STREQ(c->state, "N");
            EXPECT_STREQ(c->selected, "Y");
            EXPECT_FALSE(wizard_->workOpen());
            const auto cables = op_recordsOf(TYPE_CABLE);
            // The record's header is looked for by address among the cables left in the store.
            // Taking that address does not read the record.
            EXPECT_EQ(std::find(cables.begin(), cables.end(), &made->hdr), cables.end()) << "backed out";
        });
}

TEST_F(NuboSummaryTest, InUnattendedModeRejectIsDisabledAndAcceptOnlyUpdatesTheFlags)
{
    std::vector<s_NuboController*> run;
    onSummary(
        [&] {
            // The mode is set before the page is shown, as the page decides then whether Reject is
            // enabled and which form of report it builds.
            wizard_->setProposeMode(NUBOWIZ_UNATTENDED);
            run = {controller("28824", "Y"), controller("43560", "F"), controller("28251", "N")};
            std::strcpy(run[2]->selected, "N");
        },
        [&](kwbtest::Dialog& sheet) {
            EXPECT_FALSE(sheet.enabled(IDCANCEL));
            EXPECT_NE(page()->report().find("Summary of Autoconfiguration:"), std::string::npos);
            hiuow_clear();
            sheet.click(ID_WIZNEXT);
            EXPECT_EQ(sheet.caption(), "Autoconfiguration - Discovered Controller List");
            EXPECT_EQ(hiuow_calls(), Lines{}) << "the controller list ended their units";
        });
    // Read after the run, which is possible because the wizard still holds its controllers. The
    // configured one is taken off the selection, the failed one stays on it, and the one excluded
    // beforehand stays excluded.
    EXPECT_STREQ(run[0]->selected, "N");
    EXPECT_STREQ(run[1]->selected, "Y");
    EXPECT_STREQ(run[2]->selected, "N");
}

// A group of the kind with its members, as the host lists it.
std::unique_ptr<s_NuboGroup> group(int kind, const char* name, const char* description,
                                   const std::vector<std::string>& members)
{
    // The member count is kept apart from the list and has to agree with it, so it is set last
    // from the same vector. Names, descriptions and members longer than their fields are cut by
    // snprintf.
    auto g = std::make_unique<s_NuboGroup>();
    g->kind = kind;
    std::snprintf(g->name, sizeof g->name, "%s", name);
    std::snprintf(g->description, sizeof g->description, "%s", description);
    for (const std::string& m : members) {
        auto* member = new s_NuboGroupMember;
        std::snprintf(member->text, sizeof member->text, "%s", m.c_str());
        g->members.push_back(member);
    }
    g->memberCount = static_cast<int>(members.size());
    return g;
}

TEST(NuboSummaryGroups, TheTableFormShowsAMemberALineAndSetsOffAGroupOfSeveral)
{
    // The name takes 10 columns, and the member column 20 for LP groups but 10 for OS groups. A
    // group without members leaves that column blank. With several, only the first line has the
    // name and description, and an empty line follows the group.
    struct Case {
        int kind;
        std::vector<std::string> members;
        std::string text;
    } cases[] = {
        {NUBO_GROUP_LP, {}, "LPG1                          first                           \r\n"},
        {NUBO_GROUP_LP,
         {"PROCA.0.LP1", "PROCB.1.LP3"},
         "LPG1      PROCA.0.LP1         first                           \r\n"
         "          PROCB.1.LP3       \r\n\r\n"},
        {NUBO_GROUP_OS, {"OS1"}, "LPG1      OS1       first                           \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.size());
        EXPECT_EQ(nubosummary_groupText(*group(c.kind, "LPG1", "first", c.members), false), c.text);
    }
}

TEST(NuboSummaryGroups, TheCompactFormWrapsItsMembersAtEightyCharacters)
{
    std::vector<std::string> members;
    // Each member has 17 characters. Four of them make 68, and three separators of two bring that
    // to 74, while a fifth with its separator would make 93. The comma is dropped where the line
    // breaks.
    for (int k = 1; k <= 6; ++k)
        members.push_back("PROC0001.0.LPAR0" + std::to_string(k));
    const std::string m = "PROC0001.0.LPAR0";
    // Four members and three separators count 74; a fifth would pass 80.
    // The continuation's 10 blanks count, the name and colon do not.
    EXPECT_EQ(nubosummary_groupText(*group(NUBO_GROUP_LP, "SCLGROUP", "", members), true),
              "SCLGROUP: " + m + "1, " + m + "2, " + m + "3, " + m + "4\r\n          " + m + "5, " + m + "6\r\n");
    // The name is padded to eight characters before its colon, so the members of different groups
    // begin at the same column.
    EXPECT_EQ(nubosummary_groupText(*group(NUBO_GROUP_OS, "OSG", "", {}), true), "OSG     : \r\n")
        << "a group without members: its name line alone";
    // A member longer than the limit is never split. It gets a line of its own even when it comes
    // first, which leaves the name's line without a member.
    const std::string wide(85, 'W');
    EXPECT_EQ(nubosummary_groupText(*group(NUBO_GROUP_OS, "OSG", "", {wide, "OS2"}), true),
              "OSG     : \r\n          " + wide + "\r\n          OS2\r\n");
}

class NuboSummaryOnlineTest : public NuboSummaryTest {
protected:
    NuboSummaryOnlineTest() : NuboSummaryTest(DialogConfig::online) {}
};

TEST_F(NuboSummaryOnlineTest, OnlineTheReportNamesThePoliciesInEffectAndTheGroupsUsed)
{
    wizard_ = std::make_unique<NuboWizard>();
    // One policy for each outcome: a value puts it in the explicit block, an empty value with a
    // default puts it in the block of defaults, and with neither it is not listed.
    const struct {
        const char* keyword;
        const char* value;
        const char* defaultValue;
    } keywords[] = {
        {"AUTO_SUG_DYN_CHPIDS", "6", ""}, {"AUTO_SUG_LPGROUP", "", "ALL"}, {"AUTO_MATCH_CU_DEVNUM", "", ""}};
    for (const auto& k : keywords) {
        auto* p = new s_NuboPrfPolicy;
        std::strcpy(p->keyword, k.keyword);
        std::strcpy(p->value, k.value);
        std::strcpy(p->defaultValue, k.defaultValue);
        wizard_->context().policies().push_back(p);
    }
    s_NuboController* c = controller("28824", "Y");
    cu(c, 0x4010);
    wizard_->setCurrentController(c);
    const std::string text = report();
    const std::string profile = wizard_->profileName();
    // The heading names the profile only if there is one, and the line under it follows the
    // heading's length, so both are worked out here and not written as fixed text.
    const std::string heading =
        "The following policies are explicitly defined" + (profile.empty() ? ":" : " in '" + profile + "':");
    // Written as one piece to fix the order as well: explicit policies, then defaults, then the
    // groups. Keywords and values are each padded to 24 characters.
    EXPECT_NE(text.find("\r\n\r\n" + heading + "\r\n" + std::string(heading.size(), '-') +
                        "\r\n\r\nAUTO_SUG_DYN_CHPIDS     : 6                       \r\n\r\n\r\n"
                        "The following policies are in effect by default: \r\n"
                        "------------------------------------------------ \r\n\r\n"
                        "AUTO_SUG_LPGROUP        : ALL                     \r\n\r\n\r\n"
                        "The following LP groups were used: \r\n---------------------------------- \r\n\r\n"
                        "Group     Member              Description                     \r\n"),
              std::string::npos)
        << text.substr(0, 1200);
    EXPECT_EQ(text.find("AUTO_MATCH_CU_DEVNUM"), std::string::npos) << "neither a value nor a default";
    // The heading and the column titles stand even though this run gave the report no OS group.
    EXPECT_NE(text.find("The following OS groups were used: \r\n---------------------------------- \r\n\r\n"
                        "Group     Member    Description                     \r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("SCLGROUP"), std::string::npos) << "no sample text online";
}

} // namespace
} // namespace maintest
