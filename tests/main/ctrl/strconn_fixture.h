// A string interface's connection against the HOM server stand-in
// in-process: two controllers of the test's own type and a string of four
// devices with one interface cabled, its devices defined.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cudlg_fixture.h"
#include "devdlg_fixture.h"
#include "di/hdevupdate.h"
#include "di/hos.h"
#include "di/stringtp.h"
#include "hi/rhcallpath.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace maintest {

// Two controllers of the test's own type: CTLA's one segment with the
// control units 0100 and 0110 behind its device interface, CTLB's with
// 0200 (the segment of the first named SEGA); and the string STR1 of four
// devices from 0A00 on, its interface A cabled to CTLB and its devices
// defined to 0200.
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
        // The type's segments have no names of their own.
        std::strcpy(segmentOf(ctlA, 0)->szName, "SEGA");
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
    static std::vector<std::string> devicesOf(const tagHCU* hcu)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < vla_size(hcu->vlaHDevs); ++i) {
            char text[8] = {};
            std::snprintf(
                text, sizeof text, "%04X",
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
    // The host-message display switches: all, first prompt only, one of a
    // recursive chain.
    static std::vector<int32_t> switches()
    {
        return {getShowAllMsgs(), getShowOneMsgPromptOnly(), rhGetShowOneRecursiveMsgOnly()};
    }
    static void setSwitches(const std::vector<int32_t>& to)
    {
        setShowAllMsgs(to[0]);
        setShowOneMsgPromptOnly(to[1]);
        setShowOneRecursiveMsgOnly(to[2]);
    }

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

} // namespace maintest
