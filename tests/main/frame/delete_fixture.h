// Deleting and disconnecting under test: the menu state's library with a
// display window, the confirmation option on, the status line's texts
// recorded, and builders of the objects that the deletions take.
#pragma once

#include "menu_fixture.h"

#include <cstring>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/panel.h"
#include "di/pcu.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "main/command.h"
#include "main/dir/dirdlg.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/globalflags.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/host_model.h"
#include "support/test_window.h"

namespace maintest {

// The status line's texts, in order, while it lives.
class StatusTexts {
public:
    StatusTexts() : previous_(objs_setHwndStatus(kwbtest::makeTestWindow("Status", &record))) { texts().clear(); }
    ~StatusTexts() { DestroyWindow(objs_setHwndStatus(previous_)); }
    StatusTexts(const StatusTexts&) = delete;
    StatusTexts& operator=(const StatusTexts&) = delete;
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> seen;
        return seen;
    }

private:
    static LRESULT CALLBACK record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == SB_SETTEXT && lParam != 0)
            texts().emplace_back(reinterpret_cast<const char*>(lParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    HWND previous_;
};

inline constexpr UINT kQuestion = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;

class DeleteTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        fMgmt_setCFGFileOpenForUpdate(TRUE);
        display_ = kwbtest::makeTestWindow("Display");
        // The setter answers the new window, not the one it replaces.
        previousDisplay_ = main_getHWndDisplay();
        main_setHWndDisplay(display_);
        setGlobalFlag(28, 1);
    }
    void TearDown() override
    {
        setGlobalFlag(28, 1);
        main_setHWndDisplay(previousDisplay_);
        DestroyWindow(display_);
        MenuTest::TearDown();
    }

    static void select(std::initializer_list<tagHEADER*> objects)
    {
        for (tagHEADER* object : objects) {
            addOCLSelected(object);
            if (!getCurSelection())
                setCurSelection(object);
        }
    }
    // A controller with one segment, and in it `adapters` device adapters
    // of one interface each; the first interface cabled when asked.
    static tagCONTROLLER* controllerChain(int adapters, bool cabled)
    {
        tagCONTROLLER* controller = controller_saveNew();
        tagSEGMENT* segment = segment_saveNew();
        segment_joinToController(segment, controller);
        for (int i = 0; i < adapters; ++i) {
            tagDA* da = DA_saveNew();
            DA_joinToSegment(da, segment);
            tagDEVINT* devInt = devInt_saveNew();
            devInt_joinToDA(devInt, da);
            if (cabled && i == 0)
                hosInt_joinToDevInt(hosInt_saveNew(), devInt, nullptr);
        }
        return controller;
    }
    // A controller in a subsystem of its own, with one segment holding one
    // CU interface and one device interface.
    static tagCONTROLLER* controller()
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, "3990");
        std::strcpy(type->szDevType, "3390-A");
        type->wClass = 1;
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        tagSEGMENT* segment = segment_createInController(controller, "SEG");
        cuInt_addToCA(CA_addToSegment(segment, "CA"), "A", 0, 2);
        devInt_addToDA(DA_addToSegment(segment, "DA"), "D");
        return controller;
    }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* controller)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    }
    static tagDEVINT* devIntOf(const tagCONTROLLER* controller)
    {
        auto* da = reinterpret_cast<tagDA*>(vla_get(segmentOf(controller)->vlaDAs, 0));
        return reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 0));
    }
    static tagCUINT* cuIntOf(const tagCONTROLLER* controller)
    {
        auto* ca = reinterpret_cast<tagCA*>(vla_get(segmentOf(controller)->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    }
    // A string of one unit, its string interface cabled to the device
    // interface.
    static tagHOSINT* stringOn(tagDEVINT* devInt)
    {
        tagHOS* hos = string(1);
        tagHOSINT* hosInt = hosInt_addToHos(hos, "H");
        hosInt_joinToDevInt(hosInt, devInt, nullptr);
        return hosInt;
    }
    // A controller marked integrated whose device interface is cabled to a
    // string of its own.
    static tagCONTROLLER* integratedController()
    {
        tagCONTROLLER* integrated = controller();
        integrated->wFlags |= CONTROLLER_INTEGRATED;
        stringOn(devIntOf(integrated));
        return integrated;
    }
    static tagHOS* string(int units)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        for (int i = 0; i < units; ++i)
            unit_addToHos(hos, "U");
        return hos;
    }
    // A cabinet of one panel; its first patchport cabled below a channel
    // path when asked, and so in use.
    static tagCABINET* cabinet(bool inUse)
    {
        static int made = 0;
        const std::string id = "CAB" + std::to_string(++made);
        tagCABINET* cab = cabinet_create(id.c_str(), "", "", "", 1);
        tagPANEL* panel = cabinet_addPanel(cab, "P", 1, 6, CABINET_BUILTIN_FORMATS[0], "", true);
        if (inUse)
            hang(path_saveNew(1, 1), panel_getPatchportByIndex(panel, 0));
        return cab;
    }
    static void hang(void* source, void* head) { kwbtest::hangCableEnd(source, head); }
    static tagCUINT* connectedCuInt()
    {
        tagCUINT* cuInt = cuIntOf(controller());
        hang(path_saveNew(1, 1), cuInt);
        return cuInt;
    }
    // A switch port, logically connected through a cable below a path.
    static tagDIR* director()
    {
        tagDIR* dir = dir_saveNew();
        auto* sw = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        sw->ulSwitchNum = 0x21;
        dir->lpHSwitch = sw;
        return dir;
    }
    static tagDIRPORT* connectedSwitchPort(tagDIR* dir, int32_t address)
    {
        tagDIRSOC* socket = dirSoc_create(address, dir);
        dirSoc_setGender(socket, TYPE_DIRPORT);
        auto* port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
        hang(path_saveNew(address, 1), port);
        return port;
    }
    static bool called(const std::string& prefix)
    {
        for (const std::string& call : calllog_entries())
            if (call.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    // The distinct status-line texts that start so, in order.
    static std::vector<std::string> progress(const std::string& start)
    {
        std::vector<std::string> seen;
        for (const std::string& text : StatusTexts::texts())
            if (text.rfind(start, 0) == 0 && (seen.empty() || seen.back() != text))
                seen.push_back(text);
        return seen;
    }
    static std::string fullText(const tagHEADER* object)
    {
        char text[1536];
        fullObjectBarText(object, text, sizeof text);
        return text;
    }
    // Through the command table, as the menu reaches it.
    static void run(UINT id)
    {
        int32_t validate = 0;
        int32_t mayValidate = 1;
        command_doMenuItem(id, &validate, &mayValidate);
        EXPECT_EQ(mayValidate, 0) << "the command validates by itself";
    }

    HWND display_ = nullptr;

private:
    HWND previousDisplay_ = nullptr;
};

} // namespace maintest
