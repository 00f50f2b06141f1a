// The connect engine's fixture for connections and disconnections: a
// started library inside a real unit of work (every change is logged), a
// cabinet of six patchports, and builders of the interfaces the engine
// joins.
#pragma once

#include <cstdio>
#include <string>

#include "chain_fixture.h"
#include "di/cabinet.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/panel.h"
#include "di/stringtp.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "support/test_window.h"

namespace kwbtest {

// The program stand-alone in in-house mode for the scope. Lists made
// before it are not in the in-house list log: the scope must not make them
// grow.
class InHouseStandaloneScope {
public:
    InHouseStandaloneScope() : mode_(getKWBMode())
    {
        setKWBMode(KWBMODE_STANDALONE);
        setInHouse(1);
    }
    ~InHouseStandaloneScope()
    {
        setInHouse(0);
        setKWBMode(mode_);
    }
    InHouseStandaloneScope(const InHouseStandaloneScope&) = delete;
    InHouseStandaloneScope& operator=(const InHouseStandaloneScope&) = delete;

private:
    int32_t mode_;
};

class ConnectFixture : public ChainOn<PhysModelTest> {
protected:
    void SetUp() override
    {
        window_ = makeTestWindow("Main");
        startObjs(window_);
        ChainOn::SetUp();
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        cab = cabinet_create("CAB", "", "", "", 1);
        cabinet_addPanel(cab, "P", 1, 6, CABINET_BUILTIN_FORMATS[0], "", true);
        // As every configuration has it once its description files are read:
        // the string type new strings of host devices fall back on.
        stringtp_createDefault();
    }
    void TearDown() override
    {
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        ChainOn::TearDown();
        DestroyWindow(window_);
    }

    static tagPHYSOBJ* phys(const void* record) { return static_cast<tagPHYSOBJ*>(const_cast<void*>(record)); }
    static ConnectionInterface ci(const void* record) { return ConnectionInterface(phys(record)); }
    tagCONNECTOR* pp(int index) const
    {
        return panel_getPatchportByIndex(reinterpret_cast<tagPANEL*>(vla_get(cab->vlaPanels, 0)), index);
    }
    ConnectionInterface front(int index) const { return {phys(pp(index)), 0}; }
    ConnectionInterface back(int index) const { return {phys(pp(index)), 1}; }

    static std::string fmt(int32_t id, const std::string& a = "", const std::string& b = "")
    {
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(id), a.c_str(), b.c_str());
        return text;
    }

    // A CU interface of the type in a controller of its own.
    tagCUINT* cuIntOfType(int32_t type)
    {
        tagCUINT* cu = cuIntOf(twoSegments(false), 0);
        cu->cm.lInterfaceType = type;
        return cu;
    }
    tagDIR* director(uint32_t number)
    {
        tagDIR* dir = dir_saveNew();
        auto* sw = record<tagHSWITCH>(TYPE_HSWITCH);
        sw->ulSwitchNum = number;
        std::snprintf(sw->ulSwitchUnit, sizeof sw->ulSwitchUnit, "%s", "9032");
        dir->lpHSwitch = sw;
        return dir;
    }
    static tagDIRSOC* socket(tagDIR* dir, int32_t address)
    {
        tagDIRSOC* s = dirSoc_create(address, dir);
        s->lPortNum = address;
        reinterpret_cast<tagCMINT*>(s->lpDirPL)->lInterfaceType = INTTYPE_SERIAL;
        return s;
    }
    // The connection object a socket plugs.
    static tagHEADER* plug(const tagDIRSOC* socket) { return socket->lpDirPL; }

    // Connects as the user interface does; the engine must accept.
    static void connect(const ConnectionInterface& lower, const ConnectionInterface& upper, int32_t position = -1)
    {
        ASSERT_TRUE(doConnectPhysically(lower, upper, position, false, nullptr, nullptr));
    }
    static std::string refusal(const ConnectionInterface& lower, const ConnectionInterface& upper)
    {
        char text[RINGSTRING_SIZE] = "";
        EXPECT_FALSE(doConnectPhysically(lower, upper, -1, false, nullptr, text));
        return text;
    }

    using ChainOn::path;
    // A path bound to a new CHPID of the processor "P1" (made with its
    // machine on first use), in the current view.
    tagPATH* chpidPath(uint32_t number, uint32_t type, uint32_t dynamicSwitch = 0)
    {
        return PhysModelTest::path(host.chpid(proc(), number, 0, type, 1, 0, false, dynamicSwitch));
    }
    tagHPROC* proc()
    {
        if (proc_ == nullptr) {
            proc_ = host.proc("P1");
            machine(MACHINE_STYLE_CORVELL, {proc_});
        }
        return proc_;
    }

    HWND window() const { return window_; }

    tagCABINET* cab = nullptr;
    HWND window_ = nullptr;
    tagHPROC* proc_ = nullptr;
};

} // namespace kwbtest
