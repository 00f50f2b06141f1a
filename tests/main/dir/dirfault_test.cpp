// The switch dialogs' changes against a host that cuts its reply off or
// answers only after the watchdog gave up waiting, the HOM server stand-in
// in-process. A cut-off reply is a failed change: the error shown, the
// unit backed out, the dialog still open for another try. A late answer is
// the host's answer all the same: the watchdog's note, then the change made
// once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dirdlg_fixture.h"
#include "hi/rhwatchdog.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/objsres.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "rh_session_fixture.h"

namespace maintest {
namespace {

enum class Change { create, edit, ports, attributes };
enum class Fault { cutOff, late };

struct FaultCase {
    const char* name;
    Change change;
    Fault fault;
    // The requests before the one that changes the host: the UPKO's view and
    // the change opened, for all but Edit Switch, which reads the switch
    // first.
    int before;
};

class SwitchFaultTest : public SwitchDialogTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        SwitchDialogTest::SetUp();
        dir1A_ = director(kDir1A);
    }
    void TearDown() override
    {
        host().transport().setRemoteFunction([this](const std::string& input, std::string& output) {
            return kwbtest::serveRequest(host().server(), input, output);
        });
        util_setPrivateProfileInt("TIMEOUTSECS", 180);
        SwitchDialogTest::TearDown();
    }

    // The fault of the case on the next request that reaches the host.
    void armFault()
    {
        if (GetParam().fault == Fault::cutOff) {
            HomFaults cut;
            cut.count = 1;
            cut.skip = GetParam().before;
            cut.dropAfter = 0;
            host().server().setFaults(cut);
            // The lost reply, as the dialog shows the host's error.
            user.answerBox(IDOK);
            return;
        }
        user.answerDialog("BLURB", [this](kwbtest::Dialog& blurb) {
            note_ = blurb.text(OBJSRES_TEXT);
            blurb.ok();
        });
        // The watchdog gives up after a second; the host answers its first
        // request after two, the timers dispatched while it waits.
        util_setPrivateProfileInt("TIMEOUTSECS", 1);
        host().transport().setRemoteFunction([this](const std::string& input, std::string& output) {
            if (late_) {
                late_ = false;
                for (int step = 0; step < 20; ++step)
                    user.advanceClock(100);
            }
            return kwbtest::serveRequest(host().server(), input, output);
        });
        late_ = true;
    }

    // The dialog of the case opened, its change made with the fault armed
    // and `afterOk` told whether the dialog was still open; then closed.
    int32_t runChange(const std::function<void(bool stillOpen)>& afterOk)
    {
        const auto okWithFault = [&](kwbtest::Dialog& d, int button) {
            armFault();
            d.click(button);
            const bool open = IsWindow(d.hwnd()) != FALSE && IsWindowVisible(d.hwnd()) != FALSE;
            afterOk(open);
            if (open)
                d.cancel();
        };
        tagDIRSOC* port06 = socket(dir1A_, 0x06);
        switch (GetParam().change) {
        case Change::create:
            user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
                put(d, DIRCRED_IDC_SWITCH_ID, "2B");
                put(d, DIRCRED_IDC_TYPE_MODEL, "SW02");
                put(d, DIRCRED_IDC_FIRST_PORT, "00");
                put(d, DIRCRED_IDC_LAST_PORT, "0F");
                okWithFault(d, IDOK);
            });
            return dircred_runCreateDirector(window(), nullptr);
        case Change::edit:
            user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
                put(d, DIRCRED_IDC_DESCRIPTION, "Planned director");
                okWithFault(d, IDOK);
            });
            return dircred_runEditDirector(window(), dir1A_);
        case Change::ports:
            user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
                SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 3);
                okWithFault(d, DIRCRED_IDC_REMOVE);
            });
            return dircred_runSwitchPorts(window(), dir1A_);
        case Change::attributes:
            user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
                d.setText(DIRCRED_IDC_PORT_NAME, "TO CEC1");
                okWithFault(d, IDOK);
            });
            return dircred_runPortAttributes(window(), port06);
        }
        return -1;
    }

    // The change of the case, as it shows once made.
    bool changed() const
    {
        switch (GetParam().change) {
        case Change::create:
            for (tagHEADER* record : op_recordsOf(TYPE_HSWITCH))
                if (reinterpret_cast<tagHSWITCH*>(record)->ulSwitchNum == 0x2B)
                    return true;
            return false;
        case Change::edit:
            return std::string(dir1A_->lpHSwitch->ulSwitchLocation) == "Planned director";
        case Change::ports:
            return socket(dir1A_, 0x07)->lpHPort->eInstalled == 'N';
        case Change::attributes:
            return std::string(socket(dir1A_, 0x06)->lpHPort->szName) == "TO CEC1";
        }
        return false;
    }

    tagDIR* dir1A_ = nullptr;
    bool late_ = false;
    // The watchdog's note on the late answer.
    std::string note_;
};

TEST_P(SwitchFaultTest, ACutOffReplyBacksTheChangeOutAndALateOneMakesIt)
{
    const FaultCase& c = GetParam();
    bool stillOpen = false;
    if (c.fault == Fault::cutOff) {
        expectStoreUnchanged([&] { EXPECT_EQ(runChange([&](bool open) { stillOpen = open; }), 0); });
        EXPECT_TRUE(stillOpen) << "the dialog stays for another try";
        EXPECT_FALSE(changed());
        EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace") << "no unit of the change";
        return;
    }
    EXPECT_EQ(runChange([&](bool open) { stillOpen = open; }), 1);
    EXPECT_EQ(note_, std::string(RingString(5149))) << "the watchdog's note on the late answer";
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
    EXPECT_TRUE(changed());
    EXPECT_EQ(c.change == Change::ports, stillOpen) << "only Switch Ports stays open after its change";
}

const FaultCase kFaultCases[] = {
    {"CreateCutOff", Change::create, Fault::cutOff, 2},
    {"CreateLate", Change::create, Fault::late, 0},
    {"EditCutOff", Change::edit, Fault::cutOff, 0},
    {"EditLate", Change::edit, Fault::late, 0},
    {"PortsCutOff", Change::ports, Fault::cutOff, 2},
    {"PortsLate", Change::ports, Fault::late, 0},
    {"AttributesCutOff", Change::attributes, Fault::cutOff, 2},
    {"AttributesLate", Change::attributes, Fault::late, 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, SwitchFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
} // namespace maintest
