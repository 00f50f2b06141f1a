// The choice of a link address in the program on the bundled sample, as the
// connect commands open it: PROCA.20 to control unit 1000 via its interface
// below director 61, with director 61's ports 18 and 24 as candidates. The
// choice asks the host nothing.
#include "program_fixture.h"

#include <string>

#include <plat/controls.h>

#include "di/find.h"
#include "hi/rhkey.h"
#include "main/connect/linkaddress.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

using marlocktest::ProgramTest;

// Queues the user's part first and then runs the program, so the idle step, the dialog answer and
// the box answer take effect only inside run. The idle step finds its objects by key in the loaded
// configuration and calls the choice, whose dialog is served by the queued answers. Pointers
// declared outside the callbacks carry the result to the last check. The lookup casts without
// checking the type, so T must match the function that built the key.
template <class T> T* byKey(const RHKey& key)
{
    return reinterpret_cast<T*>(HFind(key));
}

class ChoosePortProgram : public ProgramTest {};

TEST_F(ChoosePortProgram, OnTheSampleDirector61sPort18IsChosenForControlUnit1000AndPort24Refused)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagHPORT* port18 = nullptr;
    tagHPORT* port24 = nullptr;
    tagHPORT* chosen = nullptr;
    user.whenIdle([&] {
        RHKey key;
        RHKey_chpid(key, "PROCA", 0x20, 0);
        auto* chpid = byKey<tagHCHPID>(key);
        RHKey_cu(key, 0x1000);
        auto* cu = byKey<tagHCU>(key);
        RHKey_switch(key, 0x61);
        auto* sw = byKey<tagHSWITCH>(key);
        ASSERT_TRUE(chpid && cu && sw);
        port18 = HPort_find(sw, 0x18);
        port24 = HPort_find(sw, 0x24);
        // The interface is the first entry of the link plugged into port 18, so the sample must
        // keep that port connected.
        const auto* link = reinterpret_cast<const tagDIRLINK*>(port18->lpDirSoc->lpDirPL);
        const void* interfaceA = reinterpret_cast<const void*>(vla_get(link->vlaSubs, 0));
        OclTemplate<tagHPORT> ports(2);
        ports.add(port18);
        ports.add(port24);
        // Drops the calls made while starting and loading, so the log shows the choice's alone.
        host.clearLog();
        EXPECT_TRUE(pcuhcu_selectLinkAddress(state().mainWindow, chpid, interfaceA, cu, ports.getOcl(), &chosen));
        EXPECT_TRUE(host.log().empty()) << "the choice reads nothing from the host";
    });
    user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LINKADDR_IDC_PORTS);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].text.substr(0, 4), "\t18\t");
        EXPECT_FALSE(rows[0].grey);
        EXPECT_EQ(rows[1].text.substr(0, 4), "\t24\t");
        EXPECT_TRUE(rows[1].grey) << "no route from PROCA.20 to 1000 leaves at port 24";
        picture("CHOOSEPORT");
        // Row 1 is port 24: OK there raises the box queued below and leaves the dialog open, so
        // this handler can go on to row 0, port 18, which is accepted.
        d.select(LINKADDR_IDC_PORTS, 1);
        d.ok();
        d.select(LINKADDR_IDC_PORTS, 0);
        d.ok();
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"Link address 24 cannot be used to connect PROCA.20 to 1000.", std::nullopt,
                                           MB_OK | MB_ICONERROR});
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(chosen, port18);
}

} // namespace
