// The connection of a string interface against the HOM server stand-in
// in-process: the pending connection, the definition step's requests in
// their order and its backout, REACHABLE_CONTROL_UNITS and
// SELECT_DEVICE_INTERFACE, and the new devices of a director's internal
// string given to its control units.
#include "main/devcre4.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "cudlg_fixture.h"
#include "devdlg_fixture.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/stringtp.h"
#include "hi/rhcallpath.h"
#include "main/ctrl/stringcus.h"
#include "main/devcre1.h"
#include "main/devcre5.h"
#include "main/devcre6.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Two controllers of the test's own type: CTLA's one segment with the
// control units 0100 and 0110 behind its device interface, CTLB's with
// 0200; and the string STR1 of four devices from 0A00 on, its interface A
// cabled to CTLB and its devices defined to 0200.
class StrConnTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(folder() / "SPDFA");
        std::ofstream(folder() / "SPDFA" / kDescriptionFile) << kStringDescriptions;
        uow_startNull(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(pdfparse_loadStringPDFsFrom(window(), (folder().string() + "/").c_str()));
        uow_end("");
        cuA = controller(0x0100, "Box 6639", "6639", "CTLA");
        ctlA = controllerOf(cuA);
        cuA2 = addTo(segmentOf(ctlA, 0), 0x0110);
        devA = devIntOf(ctlA);
        cuB = controller(0x0200, "Box 6639", "6639", "CTLB");
        ctlB = controllerOf(cuB);
        devB = devIntOf(ctlB);
        uow_start(__FILE_NAME__, __LINE__);
        hos = hos_create(stringtp_find("Single 3390"), "STR1");
        ASSERT_NE(hos, nullptr);
        ASSERT_TRUE(hos_populate(hos, 0x0A00, 4, "3390", "", "str", "", "", devices.getOclRef(), window()));
        hosIntA = hosIntOf(0);
        hosIntB = hosIntOf(1);
        hosInt_physConnect(hosIntA, devB);
        ASSERT_TRUE(HCu_addHDevs(cuB, devices.getOcl(), window()));
        ASSERT_TRUE(uow_end("setup"));
        ready();
    }

    static tagCONTROLLER* controllerOf(const tagHCU* hcu) { return hcu->lpCtrlunit->lpCtrlunitSegment->lpController; }
    static tagDEVINT* devIntOf(const tagCONTROLLER* controller)
    {
        const auto* da = reinterpret_cast<const tagDA*>(vla_get(segmentOf(controller, 0)->vlaDAs, 0));
        return reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 0));
    }
    tagHOSINT* hosIntOf(int32_t i) const { return reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, i)); }
    // The numbers of the control unit's devices, ascending.
    static Strings devicesOf(const tagHCU* hcu)
    {
        Strings out;
        for (int32_t i = 0; i < vla_size(hcu->vlaHDevs); ++i) {
            char text[8] = {};
            std::snprintf(text, sizeof text, "%04X",
                          static_cast<unsigned>(reinterpret_cast<const tagHDEV*>(vla_get(hcu->vlaHDevs, i))->ulDevId >> 16));
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The requests as (function, object), the opening of the UPKO's change
    // left out.
    std::vector<std::pair<uint32_t, uint32_t>> requests()
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.object != HRB_UPKO)
                out.emplace_back(r.function, r.object);
        return out;
    }
    static bool switchesAsBefore() { return getShowAllMsgs() == 0 && getShowOneMsgPromptOnly() == 0; }

    tagHCU* cuA = nullptr;
    tagHCU* cuA2 = nullptr;
    tagHCU* cuB = nullptr;
    tagCONTROLLER* ctlA = nullptr;
    tagCONTROLLER* ctlB = nullptr;
    tagDEVINT* devA = nullptr;
    tagDEVINT* devB = nullptr;
    tagHOS* hos = nullptr;
    tagHOSINT* hosIntA = nullptr;
    tagHOSINT* hosIntB = nullptr;
    OclTemplate<tagHDEV> devices{8};
};

TEST_F(StrConnTest, APendingConnectionIsOnlyForAnotherTargetAndAMissingInterfaceIsAnInternalFailure)
{
    devcre4_setPendingConnection(hosIntA, devB);
    EXPECT_FALSE(devcre4_isConnectionPending()) << "already cabled there";
    EXPECT_EQ(devcre4_pendingStringInterface(), hosIntA);
    EXPECT_EQ(devcre4_pendingDeviceInterface(), devB);
    devcre4_setPendingConnection(hosIntA, devA);
    EXPECT_TRUE(devcre4_isConnectionPending());
    devcre4_clearConnectionPending();
    EXPECT_FALSE(devcre4_isConnectionPending());
    EXPECT_EQ(devcre4_pendingDeviceInterface(), devA) << "kept";
    devcre4_resetPendingConnection();
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_NE(kwbtest::fatalEndOf([] { devcre4_pendingStringInterface(); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([] { devcre4_pendingDeviceInterface(); }), 0);
}

TEST_F(StrConnTest, TheDefinitionStepRecablesThenRemovesThenAddsAndBacksOutOnAnyFailure)
{
    uow_start(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(HCu_addHDevs(cuA, devices.getOcl(), window()));
    ASSERT_TRUE(uow_end("setup"));
    ready();
    auto define = [&] {
        devcre4_setPendingConnection(hosIntA, devA);
        return devcre4_defineDevicesToCUs(window(), devices, {cuA2}, {cuA}, "connect of A", nullptr);
    };
    const auto before = undoText();
    std::vector<std::pair<uint32_t, uint32_t>> sentInOrder;
    std::vector<uint32_t> functions;
    {
        // A first run to learn the requests, then undone.
        ASSERT_EQ(define(), 1);
        sentInOrder = requests();
        functions = requestedFunctions();
        EXPECT_EQ(hosIntA->lpDevInt, devA);
        EXPECT_EQ(devicesOf(cuB), Strings{}) << "CTLB is no longer reached";
        EXPECT_EQ(devicesOf(cuA), Strings{});
        EXPECT_EQ(devicesOf(cuA2), (Strings{"0A00", "0A01", "0A02", "0A03"}));
        EXPECT_EQ(undoText(), "Undo connect of A\tAlt+Backspace");
        uow_backoutMenuUOW();
        EXPECT_EQ(hosIntA->lpDevInt, devB);
        ready();
    }
    // The disconnection's removal from 0200, the removal from 0100, the
    // add to 0110.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {HRB_DISCONNECT, HRB_DEV}, {HRB_DISCONNECT, HRB_DEV}, {HRB_CONNECT, HRB_DEV}};
    EXPECT_EQ(sentInOrder, expected);
    failEachOf(functions, [&](size_t) {
        answerHostMessage();
        expectStoreUnchanged([&] { EXPECT_EQ(define(), 0); });
        EXPECT_EQ(hosIntA->lpDevInt, devB);
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    });
}

} // namespace
} // namespace maintest
