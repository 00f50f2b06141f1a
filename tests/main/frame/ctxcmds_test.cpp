// The context-menu commands that show or hide a connection or hide an
// object, and the lists of a switch's internal link, through the
// dispatcher on the selection, on the bundled sample's plant.
#include "diagram_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "graf/select.h"
#include "hi/hchpid.h"
#include "main/cabinet/cabview.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/convertr.h"
#include "main/connect/culist.h"
#include "main/ctxcmds.h"
#include "main/devcre1.h"
#include "main/dir/dirdlg.h"
#include "main/macprocprops.h"
#include "main/pcuhcu.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace maintest {
namespace {

// The bit of a path's wFlags that the hide command sets and the show command clears.
constexpr uint16_t PATH_CONNECTION_HIDDEN = 0x100;

// Adds the helpers that look up fitting objects in the sample and run a command on one of them.
// They return null when nothing fits, so the caller has to check before use.
class ContextCommandTest : public DiagramTest {
protected:
    // The command run on the object as the context menu runs it: the
    // object is the selection.
    static void runOn(tagHEADER* object, UINT id)
    {
        // Selecting adds to what is already selected, so without this call an object of an earlier
        // step would still be part of the selection.
        sel_clearSelections();
        sel_selectObj(object);
        main_command(id);
    }
    tagPATH* placedPathOf(tagMACHINE* machine) const
    {
        // A right edge of 0 means the path is not in the diagram. The path also needs at least one
        // connection, or there would be nothing to hide or show.
        for (int32_t i = 0; i < vla_size(machine->vlaPaths); ++i) {
            auto* path = reinterpret_cast<tagPATH*>(vla_get(machine->vlaPaths, i));
            if (path->place.rc.right != 0 && path->lConnCount > 0)
                return path;
        }
        return nullptr;
    }
    // The sample's directors have no internal link: the socket of one of
    // the director's links to a controller that `fits` is made the CUP. The
    // controller it makes internal, or null; *cup is the socket.
    static tagCONTROLLER* makeInternalController(tagDIR* dir, tagDIRSOC** cup,
                                                 const std::function<bool(const tagCONTROLLER*)>& fits)
    {
        tagCONTROLLER* controller = nullptr;
        // Tries the sockets in turn. Each gets the flag first, because the director's internal
        // link can only be looked up once it is set, and loses it again if the result does not
        // serve. On success the flag stays on, and the caller must clear it through *cup. After a
        // null result *cup means nothing.
        for (int32_t i = 0; i < vla_size(dir->vlaDirSocs) && !controller; ++i) {
            *cup = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
            (*cup)->wFlags |= DIRSOC_CUP;
            // The controller is looked up only when the director has an internal link.
            controller = dir_findInternalDirLink(dir) ? dir_findInternalController(dir) : nullptr;
            // The null test comes first, so `fits` may use its controller without checking it.
            if (!controller || !fits(controller)) {
                (*cup)->wFlags &= static_cast<uint16_t>(~DIRSOC_CUP);
                // Without this reset a controller that `fits` turned down would end the loop and
                // be returned.
                controller = nullptr;
            }
        }
        return controller;
    }
    // Finds the first record of the type that has a place in the diagram. T must be the record
    // type that belongs to `type`, since the cast is not checked, and it must begin as a
    // tagPHYSOBJ does, because the rectangle is read through that type.
    template <class T> static T* placed(OBJTYPEID type)
    {
        for (tagHEADER* record : op_recordsOf(type))
            if (reinterpret_cast<tagPHYSOBJ*>(record)->place.rc.right != 0)
                return reinterpret_cast<T*>(record);
        return nullptr;
    }
};

TEST_F(ContextCommandTest, AChannelPathsConnectionIsHiddenAndShownAndACropFollowsIt)
{
    tagPATH* path = placedPathOf(procA());
    ASSERT_NE(path, nullptr);
    // Sets the state up as if the view had been cropped starting from a connection that is still
    // shown. Hiding the connection must then bring connectionShown down to 0.
    CommandCrop& crop = command_crop();
    crop.cropFromConnection = 1;
    crop.connectionShown = 1;
    runOn(&path->hdr, IDM_POPUP_CHPID_HIDE_CONNECTION);
    EXPECT_NE(path->wFlags & PATH_CONNECTION_HIDDEN, 0);
    EXPECT_EQ(crop.connectionShown, 0) << "hidden while the crop began on a connection";
    EXPECT_EQ(getShowHide(), 1);
    runOn(&path->hdr, IDM_POPUP_CHPID_SHOW_CONNECTION);
    EXPECT_EQ(path->wFlags & PATH_CONNECTION_HIDDEN, 0);
}

TEST_F(ContextCommandTest, InterfacesAndConnectorsHideAndShowTheirConnectionUpwards)
{
    auto* cuInt = placed<tagCUINT>(TYPE_CUINT);
    ASSERT_NE(cuInt, nullptr);
    auto* panel = reinterpret_cast<tagPANEL*>(vla_get(plant_.cabinet->vlaPanels, 0));
    auto* connector = reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, 0));
    // Each case carries the address of its own record's hidden flag, so one loop can check two
    // record types that keep the flag in different places.
    struct Case {
        const char* what;
        tagHEADER* object;
        UINT hide, show;
        const int32_t* hidden;
    } cases[] = {
        {"a CU interface", &cuInt->cm.hdr, IDM_POPUP_CUINT_HIDE_CONNECTION, IDM_POPUP_CUINT_SHOW_CONNECTION,
         &cuInt->lConnHidden},
        {"a connector", &connector->cm.hdr, IDM_POPUP_CVTR_HIDE_CONNECTION, IDM_POPUP_CVTR_SHOW_CONNECTION,
         &connector->lConnHidden},
    };
    // Show runs right after hide on the same object, which tests both directions and leaves the
    // connection visible for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runOn(c.object, c.hide);
        EXPECT_EQ(*c.hidden, 1);
        runOn(c.object, c.show);
        EXPECT_EQ(*c.hidden, 0);
    }
}

TEST_F(ContextCommandTest, HidingAnObjectDeselectsItAndBuildsTheDiagramWithoutIt)
{
    auto* lpar = placed<tagLPAR>(TYPE_LPAR);
    tagCONTROLLER* controller = plant_.controllers.at(0);
    // Must come before the table, which takes addresses inside the partition.
    ASSERT_NE(lpar, nullptr);
    struct Case {
        const char* what;
        tagHEADER* selection;
        UINT id;
        tagHEADER* hidden; // selected and placed before, neither after
        DIAGPLACE* place;
    } cases[] = {
        {"a processor", &procB()->hdr, IDM_POPUP_PROC_HIDE, &procB()->hdr, &procB()->place},
        {"a partition", &lpar->hdr, IDM_POPUP_PART_HIDE, &lpar->hdr, &lpar->place},
        {"a controller", &controller->hdr, IDM_POPUP_PCU_HIDE, &controller->hdr, &controller->place},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.selection, nullptr);
        // The object has to be in the diagram beforehand; otherwise the right edge of 0 found
        // after the command would prove nothing.
        ASSERT_NE(c.place->rc.right, 0);
        sel_clearSelections();
        sel_selectObj(c.hidden);
        sel_selectObj(c.selection);
        // Goes through the dispatcher on purpose: the handler alone does not lay out the diagram,
        // and the edge checked next changes with the rebuild that follows it.
        main_command(c.id);
        EXPECT_EQ(c.place->rc.right, 0) << "left out of the new diagram";
        EXPECT_FALSE(selected(c.hidden));
    }
}

// Hiding the internal link acts on the subsystem of the controller behind it: its lInclude goes to
// 0 and its lExclude to 1. The controller also leaves the selection, although the command was
// given on the link.
TEST_F(ContextCommandTest, HidingASwitchsInternalControllerLeavesItsSubsystemOut)
{
    // The layout could not place the internal link made here, so the
    // command runs without the dispatcher's rebuild.
    tagDIR* dir = plant_.directors.at(0);
    tagDIRSOC* cup = nullptr;
    tagCONTROLLER* controller =
        makeInternalController(dir, &cup, [](const tagCONTROLLER* c) { return c->lpSubsystem != nullptr; });
    ASSERT_NE(controller, nullptr);
    // Starts from an explicit inclusion, so the test sees that the command withdraws it as well as
    // setting the exclusion.
    controller->lpSubsystem->lInclude = 1;
    sel_clearSelections();
    // The controller is selected along with the link, so there is something for the command to
    // deselect.
    sel_selectObj(&controller->hdr);
    sel_selectObj(&dir_findInternalDirLink(dir)->hdr);
    // Cleared first, so the 1 found after the command is the command's own request for a rebuild.
    setPositionDirty(0);
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_POPUP_DIRLINK_HIDE, &validate, &mayValidate);
    EXPECT_EQ(controller->lpSubsystem->lInclude, 0);
    EXPECT_EQ(controller->lpSubsystem->lExclude, 1);
    EXPECT_FALSE(selected(controller));
    EXPECT_EQ(getPositionDirty(), 1);
    // The plant is put back by hand: the flag off the socket, the exclusion off the subsystem. The
    // dirty flag follows, so that the next command does not start with a rebuild.
    cup->wFlags &= static_cast<uint16_t>(~DIRSOC_CUP);
    controller->lpSubsystem->lExclude = 0;
    setPositionDirty(0);
}

// An internal link's Control Units... and I/O Devices... list its switch's
// internal controller and string; a file may hold the controller without
// its string, and then there is nothing to list.
TEST_F(ContextCommandTest, AnInternalLinkListsItsSwitchsInternalControllerAndString)
{
    tagDIR* dir = plant_.directors.at(0);
    tagDIRSOC* cup = nullptr;
    // The predicate ignores the controller and asks the director for its internal string. That
    // works because it is called while the socket on trial carries the flag.
    tagCONTROLLER* controller =
        makeInternalController(dir, &cup, [dir](const tagCONTROLLER*) { return dir_findInternalHos(dir) != nullptr; });
    ASSERT_NE(controller, nullptr);
    tagHEADER* link = &dir_findInternalDirLink(dir)->hdr;
    kwbtest::ScriptedUser user;
    // The answer is registered before the command, which does not return until its dialog has
    // closed.
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), std::string("List of control units for ") + controller->szName);
        d.cancel();
    });
    runOn(link, IDM_POPUP_DIRLINK_CUS);
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // The expected name is made by shortNameObjectBarText from the string itself, so the check
        // does not depend on the sample's names.
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(dir_findInternalHos(dir), name, sizeof name);
        EXPECT_NE(d.text(DEVLIST_IDC_TITLE).find(name), std::string::npos) << d.text(DEVLIST_IDC_TITLE);
        d.cancel();
    });
    runOn(link, IDM_POPUP_DIRLINK_DEVS);
    // The strings taken from the internal controller: nothing to list, for
    // the switch and for its link alike.
    OclTemplate<tagDEVINT> devInts(8);
    controller_devIntSet(controller, devInts.getOclRef());
    std::vector<std::pair<tagDEVINT*, tagVLA*>> taken;
    // std::exchange saves each pointer and leaves null in its place. The pairs remember which
    // interface had which list, so that the loop at the end can give them back.
    for (tagDEVINT* devInt : devInts.toVector())
        taken.emplace_back(devInt, std::exchange(devInt->vlaHosInts, nullptr));
    // Confirms that the director no longer finds a string, which is the state the two commands
    // below are to meet.
    ASSERT_EQ(dir_findInternalHos(dir), nullptr);
    kwbtest::ThrowingFatalEnd throwing;
    // No dialog is scripted for these runs. Both commands have to return quietly, whether they are
    // given on the link or on the switch itself.
    for (UINT id : {IDM_POPUP_DIRLINK_DEVS, IDM_POPUP_DIR_DEVS}) {
        SCOPED_TRACE(id);
        runOn(id == IDM_POPUP_DIR_DEVS ? &dir->hdr : link, id);
    }
    for (auto& [devInt, hosInts] : taken)
        devInt->vlaHosInts = hosInts;
    cup->wFlags &= static_cast<uint16_t>(~DIRSOC_CUP);
}

// Edit selected CHPID > CSS n on a spanned CHPID's channel path opens the
// CHPID of channel subsystem n, one dialog for each.
TEST_F(ContextCommandTest, EditSelectedChpidOfAChannelSubsystemOpensThatSubsystemsInstance)
{
    tagHCHPID* spanned = nullptr;
    // Stops at the first path whose CHPID is spanned. A path may have no CHPID, so the pointer is
    // tested before its access mode.
    for (int32_t i = 0; i < vla_size(procB()->vlaPaths) && spanned == nullptr; ++i) {
        tagHCHPID* chpid = path_findHChpid(reinterpret_cast<tagPATH*>(vla_get(procB()->vlaPaths, i)));
        if (chpid && chpid->ulAccessMode == CHPID_ACCESS_SPAN)
            spanned = chpid;
    }
    ASSERT_NE(spanned, nullptr);
    kwbtest::ScriptedUser user;
    int32_t opened = 0;
    // The four commands have consecutive ids, so the subsystem number is simply added to the first
    // one: subsystem 1 is IDM_EDIT_SELECTED_CSS0 + 1, and its dialog must describe a CHPID whose
    // processor name is followed by ".1.".
    for (uint32_t css = 0; css < 4; ++css) {
        const tagHCHPID* instance = HChpid_instanceInCSS(spanned, css);
        // A subsystem in which the CHPID has no instance has no dialog to expect, so its command
        // is not run.
        if (instance == nullptr)
            continue;
        user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
            const std::string wanted = std::string(spanned->lpChpidProc->szProcId) + "." + std::to_string(css) + ".";
            EXPECT_NE(d.text(CHPIDDLG_IDC_DESCRIPTION).find(wanted), std::string::npos)
                << d.text(CHPIDDLG_IDC_DESCRIPTION) << " for CSS " << css;
            ++opened;
            d.cancel();
        });
        // The selection is the same path each time, so only the command's id can decide which
        // instance opens.
        runOn(&spanned->lpPath->hdr, IDM_EDIT_SELECTED_CSS0 + css);
    }
    // Counts the dialogs that really opened. A loop that skipped all four subsystems would
    // otherwise pass.
    EXPECT_EQ(opened, 2) << "PROCB's two channel subsystems";
}

TEST_F(ContextCommandTest, ASelectionOfAnotherTypeIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd throwing;
    // The selection is a processor, while the four commands belong to a channel path, a control
    // unit interface, a partition and a director's link.
    for (UINT id : {IDM_POPUP_CHPID_HIDE_CONNECTION, IDM_POPUP_CUINT_SHOW_CONNECTION, IDM_POPUP_PART_HIDE,
                    IDM_POPUP_DIRLINK_HIDE}) {
        SCOPED_TRACE(id);
        sel_clearSelections();
        sel_selectObj(&procA()->hdr);
        int32_t validate = 0;
        int32_t mayValidate = 1;
        // The command is called without main_command around it, so the failure is caught at the
        // handler and does not pass through the dispatcher's other steps.
        EXPECT_INTERNAL_FAILURE(command_doMenuItem(id, &validate, &mayValidate));
    }
}

// Each menu's first item opens its object's own dialog.
TEST_F(ContextCommandTest, EachMenusOwnItemOpensItsObjectsDialogOverTheDiagram)
{
    tagCONNECTOR* patchport = nullptr;
    // Keeps the first patchport that sits on a panel. The panel matters because the command opens
    // the cabinet's dialog, which the patchport reaches through it.
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
        if (patchport == nullptr && connector->wKind == CONNECTOR_PATCHPORT && connector->lpPanel != nullptr)
            patchport = connector;
    }
    ASSERT_NE(patchport, nullptr);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    dropUnits();
    struct Case {
        const char* what;
        tagHEADER* object;
        UINT id;
        kwbtest::DialogMatch dialog;
    };
    // The dialog is not always named after the object: a segment opens its controller's dialog,
    // and a patchport opens the same one as the cabinet.
    const Case cases[] = {
        {"processor", &procA()->hdr, IDM_POPUP_PROC, MACPROC_PROPS_DIALOG},
        {"director", &plant_.directors.at(0)->hdr, IDM_POPUP_DIR, DIRDLG_DIALOG},
        {"segment", reinterpret_cast<tagHEADER*>(vla_get(plant_.controllers.at(0)->vlaSegments, 0)), IDM_POPUP_SEG,
         PCUHCU_CONTROLLER_DIALOG},
        {"converter", &converter->cm.hdr, IDM_POPUP_CVTR, CVTR_EDIT_DIALOG},
        {"cabinet", &plant_.cabinet->hdr, IDM_POPUP_CAB, CABVIEW_DIALOG},
        {"patchport", &patchport->cm.hdr, IDM_POPUP_PATCHPORT, CABVIEW_DIALOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.object, nullptr);
        user.answerDialog(c.dialog, [](kwbtest::Dialog& d) { d.cancel(); });
        runOn(c.object, c.id);
        // Checked inside the loop, so an answer left over is reported under the case that failed
        // to use it.
        EXPECT_EQ(user.pending(), 0u) << "no dialog opened";
    }
}

// A command that nothing runs does nothing: the selection it was chosen on
// stays, with the object information bar's object. Every item of the
// context menus has a handler: these are ids between them.
TEST_F(ContextCommandTest, ACommandWithoutAHandlerLeavesTheSelectionAsItWas)
{
    for (UINT id : {688u, 689u}) {
        SCOPED_TRACE(id);
        // Guards the premise of the test: once one of these ids gets a handler, the checks below
        // would no longer be about an unhandled command.
        ASSERT_FALSE(command_handles(id)) << "pick a command that has no handler yet";
        runOn(&procA()->hdr, id);
        EXPECT_EQ(getCurSelection(), &procA()->hdr);
        OCL selected = getOCLSelected();
        ASSERT_NE(selected, nullptr);
        // A size of 1 shows that nothing was added to the list either; the processor is still the
        // whole selection.
        EXPECT_EQ(ocl_size(selected), 1);
    }
}

} // namespace
} // namespace maintest
