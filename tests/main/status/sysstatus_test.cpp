// The System Status of a processor or partition over the HOM server
// stand-in: what its image's own host reports, the image name by mode, the
// activation texts, and no dialog without an image or without the entity
// hosts' data.
#include <string>
#include <vector>

#include "di/machine.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "main/command.h"
#include "main/status/iostatus.h"
#include "main/status/sysstatus.h"
#include "objs/oglobals.h"
#include "skelda_fixture.h"

namespace {

// Works like the status sheet tests: an answer is queued, a command runs on the selected record,
// and the lambda reads the open dialog. The helper `partition` finds partitions of PROCA by name.
class SystemStatus : public maintest::SkeldaHostTest {
protected:
    // The context command on the record, as the diagram's menu runs it.
    void statusOf(UINT command, tagHEADER* record)
    {
        setCurSelection(record);
        main_command(command);
        setCurSelection(nullptr);
    }
    static tagHEADER* partition(const char* name)
    {
        tagHPART* hpart = hiHPart_find("PROCA", 0, name, 0);
        EXPECT_NE(hpart, nullptr) << name;
        // EXPECT does not stop the test, and ASSERT cannot be used in a function that returns a
        // value, so a failed lookup is returned as null rather than dereferenced.
        return hpart ? &hpart->lpLpar->hdr : nullptr;
    }
};

// TESTA is the partition of SYS2, so the dialog must show that image's data, with the image named
// as processor and partition joined by a dot.
TEST_F(SystemStatus, APartitionsImageShowsWhatItsHostReports)
{
    // Each text is kept with its control id, so a failed comparison tells which field was wrong.
    std::vector<std::pair<int, std::string>> shown;
    std::vector<std::string> states;
    user.answerDialog(kwbtest::DialogMatch::withCaption("System Status"), [&](kwbtest::Dialog& d) {
        for (int id : {SYSSTATUS_IDC_SYSTEM, SYSSTATUS_IDC_CLOWDER, SYSSTATUS_IDC_SARNET_NAME, SYSSTATUS_IDC_RELEASE,
                       SYSSTATUS_IDC_IMAGE, SYSSTATUS_IDC_ACTIVATION})
            shown.emplace_back(id, d.text(id));
        states = kwbtest::ScriptedUser::items(d.item(SYSSTATUS_IDC_SKELDA_STATUS));
        d.ok();
    });
    statusOf(IDM_POPUP_PART_STATUS, partition("TESTA"));
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{SYSSTATUS_IDC_SYSTEM, "SYS2"},
                                                               {SYSSTATUS_IDC_CLOWDER, "PLEX1"},
                                                               {SYSSTATUS_IDC_SARNET_NAME, "APPL2"},
                                                               {SYSSTATUS_IDC_RELEASE, "R3"},
                                                               {SYSSTATUS_IDC_IMAGE, "PROCA.TESTA"},
                                                               {SYSSTATUS_IDC_ACTIVATION, "In sync with hardware"}}));
    EXPECT_FALSE(states.empty()) << "the Skelda status texts";
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 0u) << "the entity hosts were asked first";
}

TEST_F(SystemStatus, AnImageNotInLparModeShowsItsProcessorAlone)
{
    // The dash stands where other image lines name a partition, so the image reads "PROCA" and not
    // "PROCA.something".
    serve("image SYSB PLEX1 APPLB PROCA - 1 Y R3 0x20\nprimary SYSB\n");
    std::string image;
    user.answerDialog(kwbtest::DialogMatch::withCaption("System Status"), [&](kwbtest::Dialog& d) {
        image = d.text(SYSSTATUS_IDC_IMAGE);
        d.cancel();
    });
    // The command is run on the processor's machine record, which HProc_machine gives for the host
    // processor.
    statusOf(IDM_POPUP_PROC_STATUS, &HProc_machine(hiHProc_find("PROCA"))->hdr);
    EXPECT_EQ(image, "PROCA");
}

TEST_F(SystemStatus, WithoutAnImageOrTheEntityHostsDataNoDialogOpens)
{
    // DEVA runs no image of this table.
    serve("image SYS1 PLEX1 APPL1 PROCA PRODA 2 Y R3 0x20\nprimary SYS1\n");
    // Only this box is queued; a status dialog for DEVA would find no answer waiting.
    user.answerBox(IDOK, box("Status is not available for this object."));
    statusOf(IDM_POPUP_PART_STATUS, partition("DEVA"));

    // The entity hosts cannot be asked: false, the host's message shown.
    OSystem::setStatusFlags(false, false, false);
    failNext(HRB_ACT_STATUS);
    answerHostMessage();
    // PRODA does have an image in the table served above, so the false result comes from the
    // failed host request and not from the lookup.
    EXPECT_FALSE(iostatus_showSystemStatus(window(), hiHPart_find("PROCA", 0, "PRODA", 0)));
}

// Codes 1 to 3 have texts of their own. The values on either side, 0 and 4, must both give the
// invalid-value text.
TEST_F(SystemStatus, EachActivationCodeHasItsText)
{
    const char* texts[] = {"Invalid value returned from the host", "In sync with hardware", "Out of sync with hardware",
                           "No valid hardware token exists", "Invalid value returned from the host"};
    for (uint32_t code = 0; code < 5; ++code) {
        OSystemStatusInfo info;
        info.activationStatus = code;
        // The array index is the code itself, so the texts have to stay in code order.
        EXPECT_STREQ(SystemStatusDialog::activationText(info), texts[code]) << code;
    }
}

} // namespace
