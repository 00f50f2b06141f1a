// The switch dialogs against the HOM server stand-in in-process, whose
// switch type table has "SW01-001" (ports 04-3F) and "SW02" (ports 00-0F):
// a new switch of a known type gets its type's ports, uninstalled. The
// tests' switches are made through the host as the Create Switch dialog
// makes them: director 1A of SW01-001 (ports 04-3F, switch address 21).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hswitchupd.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/himsg.h"
#include "hi/rhhrb.h"
#include "hi/swqinfo.h"
#include "homwire.h"
#include "hostdlg_fixture.h"
#include "main/dir/dircred.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "plat/kernel.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace maintest {

class SwitchDialogTest : public HostDialogTest {
protected:
    static constexpr uint32_t kDir1A = 0x1A;

    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        subsystp_createDefault();
        stringtp_createDefault();
        uow_end("");
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .switchType("SW01", "001", 0x04, 0x3F)
            .switchType("SW02", "", 0x00, 0x0F);
        ASSERT_EQ(SWQInfo::refreshAll(), 0);
        ready();
    }
    void TearDown() override
    {
        dropUnits();
        setGotoObject(nullptr);
        kwbtest::loadSwitchTypes({});
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // What the test made is the user's starting point.
    void ready()
    {
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        calllog_clear();
    }

    // A switch made through the host and committed, the ports of the range
    // installed (-1, -1: none).
    tagDIR* director(uint32_t id, const char* unit = "SW01", const char* model = "001", int32_t first = 0x04,
                     int32_t last = 0x3F, bool addressed = true, uint32_t address = 0x21, const char* cu = "",
                     const char* device = "")
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHSWITCH* made = HSwitch_createDirector(id, unit, model, "SER", "Main director", first, last, nullptr,
                                                  nullptr, cu, device, addressed ? TRUE : FALSE, address, window());
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(uow_end("setup"));
        ready();
        return made != nullptr ? made->lpDir : nullptr;
    }
    static tagDIRSOC* socket(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* found = dir_findDirSoc(dir, port);
        EXPECT_NE(found, nullptr) << "no socket " << port;
        return found;
    }
    static int32_t installed(const tagDIR* dir)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
            const auto* s = reinterpret_cast<const tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
            n += s->lpHPort != nullptr && s->lpHPort->eInstalled == 'Y' ? 1 : 0;
        }
        return n;
    }
    // An error or warning box with the text.
    static kwbtest::BoxMatch error(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONERROR};
    }
    static kwbtest::BoxMatch warning(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONWARNING};
    }
};

} // namespace maintest
