// The context menus of a controller's interfaces and of a channel subsystem
// box in the program on a copy of the bundled sample, as a planner meets
// them: every item the menu offers opens its dialog. A CU interface's
// Type... opens the interface attributes of that interface, its Control
// Units... the list of its segment's units and its Fiber Link... the link
// of its cable; a device interface's Control Units... the list of its
// controller's units; a channel subsystem box's Edit... the channel
// subsystem's dialog. Cancel leaves the file as it was.
#include "program_fixture.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "di/conintf.h"
#include "di/relsets.h"
#include "main/cmdids.h"
#include "main/connect/culist.h"
#include "main/connect/tambolink.h"
#include "main/csdlgs.h"
#include "main/pcuhcu.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/records_phys.h"

namespace ctxinterface {
namespace {

using marlocktest::ProgramTest;

tagCONTROLLER* controllerNamed(const char* name)
{
    for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
        if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
            return reinterpret_cast<tagCONTROLLER*>(r);
    return nullptr;
}

class InterfaceMenuProgram : public ProgramTest {
protected:
    // The first of the records the diagram shows; null for none.
    template <class T> static tagHEADER* firstShown(const std::vector<T*>& records)
    {
        for (T* r : records)
            if (diagramPoint(r))
                return reinterpret_cast<tagHEADER*>(r);
        return nullptr;
    }
    // The controller's CU interfaces, only those with a fibre link on their
    // cable when asked.
    static tagHEADER* cuInterfaceOf(const char* controller, bool withFibreLink)
    {
        OclTemplate<tagCUINT> cuInts(8);
        controller_cuIntSet(controllerNamed(controller), cuInts.getOclRef());
        std::vector<tagCUINT*> chosen = cuInts.toVector();
        if (withFibreLink)
            std::erase_if(chosen, [](tagCUINT* c) { return conintf_cuIntTamboLink(c) == nullptr; });
        return firstShown(chosen);
    }
    static tagHEADER* deviceInterfaceOf(const char* controller)
    {
        OclTemplate<tagDEVINT> devInts(8);
        controller_devIntSet(controllerNamed(controller), devInts.getOclRef());
        return firstShown(devInts.toVector());
    }
    static tagHEADER* firstChannelSubsystemBox() { return firstShown(op_recordsOf(TYPE_PCS)); }
};

struct Case {
    const char* what;
    std::function<tagHEADER*()> object;
    UINT command;
    kwbtest::DialogMatch dialog;
    // A text the dialog shows, at the control, when it names its object.
    int control;
    const char* text;
};

TEST_F(InterfaceMenuProgram, EveryItemOfTheInterfaceAndChannelSubsystemMenusOpensItsDialog)
{
    const Case cases[] = {
        {"a CU interface's Type...", [] { return cuInterfaceOf("DASD01", false); }, IDM_POPUP_CUINT_EDIT,
         PCUHCU_INTERFACE_ATTRIBS_DIALOG, 0, nullptr},
        {"a CU interface's Control Units...", [] { return cuInterfaceOf("DASD01", false); }, IDM_POPUP_CUINT_CUS,
         CULIST_DIALOG, CULIST_IDC_HEADING, "List of control units for DASD01.0"},
        {"a CU interface's Fiber Link...", [] { return cuInterfaceOf("DASD07", true); }, IDM_POPUP_CUINT_TAMBOLINK,
         TAMBOLINK_DIALOG, 0, nullptr},
        {"a device interface's Control Units...", [] { return deviceInterfaceOf("DASD01"); }, IDM_POPUP_DEVINT_CUS,
         CULIST_DIALOG, CULIST_IDC_HEADING, "List of control units for DASD01"},
        {"a channel subsystem box's Edit...", firstChannelSubsystemBox, IDM_POPUP_CS_EDIT, CSDLGS_EDIT_DIALOG, 0,
         nullptr},
    };
    const std::string path = tempDir() + "/plan.kwb";
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    writeFile(path, sample);
    startStandalone();
    for (const Case& c : cases) {
        user.whenIdle([&] {
            tagHEADER* object = c.object();
            ASSERT_NE(object, nullptr) << c.what;
            const std::optional<POINT> at = diagramPoint(object);
            ASSERT_TRUE(at.has_value()) << c.what;
            user.mouse(state().display, WM_RBUTTONDOWN, at->x, at->y, MK_RBUTTON);
            user.mouse(state().display, WM_RBUTTONUP, at->x, at->y);
        });
        user.choosePopup(c.command);
        user.answerDialog(c.dialog, [&](kwbtest::Dialog& d) {
            if (c.text != nullptr) {
                EXPECT_EQ(d.text(c.control), c.text) << c.what;
            }
            d.cancel();
        });
    }
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(readFile(path), sample) << "nothing was changed";
}

} // namespace
} // namespace ctxinterface
