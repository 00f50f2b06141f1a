// The serial CTC dialogs in the program on a copy of the bundled sample to
// which a test adds a CTC CHPID PROCA.70 and a CNC CHPID PROCB.0.70, both
// with dynamic switch 62 and cabled to director 62's free sockets 12 and
// 13, outside the undo as a refresh would bring them; and CTC control units
// on the CTC CHPID that no cable of the pair reaches.
#pragma once

#include "program_fixture.h"

#include <cstdlib>
#include <string>

#include <plat/controls.h>
#include <plat/screen.h>

#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctcinfo.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "main/cmdids.h"
#include "main/ctc/sctcdlgs.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/host_model.h"

namespace marlocktest {

class SerialCtcProgram : public ProgramTest {
protected:
    // The pair, outside the undo as a refresh would bring it.
    void addPair()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        ctc = model.chpid(hiHProc_find("PROCA"), 0x70, 0, 4, 1, 0, false, 0x62);
        cnc = model.chpid(hiHProc_find("PROCB"), 0x70, 0, 3, 1, 0, false, 0x62);
        tagHSWITCH* sw = hiHSwitch_find(0x62);
        ASSERT_NE(sw, nullptr);
        director = sw->lpDir;
        for (auto [chpid, port] : {std::pair{ctc, 0x12}, std::pair{cnc, 0x13}}) {
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
            tagDIRSOC* socket = kwbtest::ConnectionFixture::socket(director, port);
            ASSERT_NE(socket, nullptr);
            char connected[RINGSTRING_SIZE] = {};
            connectionText(socket->lpDirPL, connected, sizeof connected);
            ASSERT_STREQ(connected, "") << "a free socket";
            ASSERT_NE(socket->lpHPort, nullptr);
            EXPECT_EQ(HObjs_link(socket->lpHPort, chpid), 0);
            kwbtest::hangCableEnd(chpid->lpPath, kwbtest::ConnectionFixture::dirPort(director, port));
        }
        uow_end("");
    }

    // The program started on a copy of the sample, the host making in the
    // model the units an edit asks for; the copy's path.
    std::string startOnTheSample()
    {
        const std::string path = tempDir() + "/plan.kwb";
        writeFile(path, readFile(KWB_SAMPLE_FILE));
        host.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
            return model.defineImageHCus(request, cus, devices);
        };
        startStandalone();
        return path;
    }
    // A CTC control unit on the CTC CHPID with the link address, defined for
    // its processor with the CUADD, in the first controller's first segment,
    // which no cable of the pair reaches; outside the undo.
    tagHCU* unitOnTheCtc(uint32_t number, uint32_t linkAddress, uint32_t cuAddr)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHCU* unit = model.cu(number, "SCTC");
        const auto* controller = reinterpret_cast<const tagCONTROLLER*>(op_recordsOf(TYPE_CONTROLLER).front());
        HCu_bindToCtrlUnit(
            unit, ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0))));
        tagHCUCHPID* link = model.cuChpid(unit, ctc);
        link->eDLAFlg = 'Y';
        link->ulDLA = linkAddress;
        link->eDLA2ByteFlg = 'N';
        model.cuProc(unit, ctc->lpChpidProc, 0)->ulCuAddr = cuAddr;
        uow_end("");
        return unit;
    }

    kwbtest::HostModel model;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagDIR* director = nullptr;
    tagSCTCCPINFO* connection = nullptr;
};

} // namespace marlocktest
