// The one table from an object's type, and whether its cable is asked for,
// to the dialog that edits it or to Assign Cable on the cable it names.
#include "main/connect/objedit.h"

#include <string>

#include <plat/dlg.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/view.h"
#include "main/cabinet/cabdlgs.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/cabledlg.h"
#include "main/connect/convertr.h"
#include "main/connect/crossbar.h"
#include "main/connect/culist.h"
#include "main/ctc/cflist.h"
#include "main/ctc/sctcdlgs.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/unitdialogs.h"
#include "main/dir/dirdlg.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "main/pcuhcu.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kObjeditTrace = 80000;

// Gives null for a missing array or an index past its end, so index 0 of an empty array is a safe
// question. The element type is not checked: the caller must know what the array holds, and must
// not pass a negative index.
template <class T> T* objeditAt(tagVLA* vla, int32_t index)
{
    return vla != nullptr && index < vla_size(vla) ? reinterpret_cast<T*>(vla_get(vla, index)) : nullptr;
}

// A missing array counts as empty.
int32_t objeditCount(tagVLA* vla)
{
    return vla != nullptr ? vla_size(vla) : 0;
}

// Turns the cable dialog's answer into the 1 or 0 that the edit functions return.
int32_t objeditCable(void* cableEnd, HWND parent)
{
    return cabledlg_editCable(cableEnd, parent, true) ? 1 : 0;
}

// A cable end with an object above it is connected. The callers test this before they open the
// cable dialog, and otherwise edit the object itself.
bool objeditHangs(const void* cableEnd)
{
    return cmInt_superObj(cableEnd) != nullptr;
}

// The cable of a CU interface or director port of a pair is held by the
// owner: the end itself, or the object above it.
void* objeditOwnedEnd(tagHEADER* end, bool owns)
{
    return owns ? static_cast<void*>(end) : static_cast<void*>(cmInt_superObj(end));
}

// If another interface of the pair owns the cable, the object above this one is the end to edit.
void* objeditCuIntCableEnd(tagCUINT* cuInt)
{
    return objeditOwnedEnd(&cuInt->cm.hdr, cuInt_getCableOwningCuInt(cuInt) == cuInt);
}

// Follows adapter and segment without checks, so the interface must already be placed in a
// controller.
tagCONTROLLER* objeditCuIntController(const tagCUINT* cuInt)
{
    return cuInt->lpCuIntCA->lpCASegment->lpController;
}

// A controller whose only segment has one adapter with one connected CU
// interface: that interface; null otherwise.
tagCUINT* objeditSoleConnectedCuInt(const tagSEGMENT* segment)
{
    if (objeditCount(segment->vlaCAs) != 1)
        return nullptr;
    const tagCA* ca = objeditAt<tagCA>(segment->vlaCAs, 0);
    if (objeditCount(ca->vlaCuInts) != 1)
        return nullptr;
    tagCUINT* cuInt = objeditAt<tagCUINT>(ca->vlaCuInts, 0);
    return objeditHangs(cuInt) ? cuInt : nullptr;
}

// Opens the cable only if the controller is not integrated and has exactly one segment with one
// connected interface; otherwise its own dialog. Coupling facility and SCTC controllers must not
// come here, since their connections are edited through a path, control unit or device.
int32_t objeditController(tagCONTROLLER* controller, HWND parent, bool cable)
{
    LOCALASSERT(!controller_isPhysicalCF(controller) && !controller_isCFContainer(controller) &&
                !controller_isPhysicalSCTC(controller) && !controller_isSCTCContainer(controller));
    if (cable && !controller_integrated(controller) && objeditCount(controller->vlaSegments) == 1) {
        if (tagCUINT* cuInt = objeditSoleConnectedCuInt(objeditAt<tagSEGMENT>(controller->vlaSegments, 0)))
            return objeditCable(objeditCuIntCableEnd(cuInt), parent);
    }
    return pcuhcu_editController(parent, controller, nullptr);
}

// The order of the tests matters. A connected connector goes to its cable when that is asked for,
// even if it is a converter or not installed. After that a converter gets its own dialog, and a
// connector marked as not installed gets none and returns 0. What is left is shown as a patchport.
int32_t objeditConnector(tagCONNECTOR* connector, HWND parent, bool cable)
{
    if (cable && objeditHangs(connector))
        return objeditCable(connector, parent);
    if (physObj_isConverter(connector))
        return convertr_runConverterDialog(parent, connector) ? 1 : 0;
    if ((connector->wFlags & CONNECTOR_NOT_INSTALLED) != 0)
        return 0;
    return main_showPatchport(parent, connector) ? 1 : 0;
}

// Unlike objeditController, this also takes the interfaces of linkage controllers. The container
// assertion stands after the cable branch, so it applies only when the object itself is to be
// edited.
int32_t objeditCuInt(tagCUINT* cuInt, HWND parent, bool cable)
{
    if (cable && objeditHangs(cuInt))
        return objeditCable(objeditCuIntCableEnd(cuInt), parent);
    tagCONTROLLER* controller = objeditCuIntController(cuInt);
    LOCALASSERT(!controller_isSCTCContainer(controller) && !controller_isCFContainer(controller));
    // A linkage interface has no controller dialog; its connections are listed for the path above
    // it. RECORD_CHECK guards the cast, because everything below treats that object as a path.
    if (controller_isLinkage(controller)) {
        auto* path = reinterpret_cast<tagPATH*>(cmInt_logSuper(cuInt));
        RECORD_CHECK(path, TYPE_PATH);
        if (controller_isPhysicalSCTC(controller)) {
            // The list dialog wants a place to report a cancel. Here only its return value counts.
            int32_t cancelled = 0;
            return edsctc_listForPath(parent, path, &cancelled) ? 1 : 0;
        }
        return cfdlgs_editConnectionsOfPath(parent, path);
    }
    return pcuhcu_editController(parent, controller, cuInt);
}

// Passing the socket along tells the dialog which one was meant; a director edited as a whole
// passes null instead.
int32_t objeditDirector(tagDIRSOC* socket, HWND parent)
{
    return runDirectorDialog(parent, socket->lpDir, socket) ? 1 : 0;
}

// Chooses the dialog by the controller behind the control unit: a coupling facility container or
// SCTC container lists its connections, any other controller its control units. The physical
// counterparts are not expected behind a control unit.
int32_t objeditHostControlUnit(tagHCU* hcu, HWND parent)
{
    tagCONTROLLER* controller = HCu_findController(hcu);
    // A control unit defined only on the host has no dialog of its own here.
    if (controller == nullptr)
        return 0;
    LOCALASSERT(!controller_isPhysicalSCTC(controller) && !controller_isPhysicalCF(controller));
    if (controller_isCFContainer(controller))
        return cfdlgs_editConnectionsOfCu(parent, hcu);
    if (controller_isSCTCContainer(controller)) {
        int32_t cancelled = 0;
        return edsctc_listForCu(parent, hcu, &cancelled) ? 1 : 0;
    }
    return pcuhcu_listControlUnits(parent, controller) ? 1 : 0;
}

// Only devices of coupling facility or SCTC containers are edited this way. The first control unit
// decides which of the two it is, so a device without one fails the assertion. For SCTC the list
// opens for that first control unit, not for the device.
int32_t objeditHostDevice(tagHDEV* hdev, HWND parent)
{
    tagHCU* first = objeditAt<tagHCU>(hdev->vlaHCus, 0);
    tagCONTROLLER* controller = first != nullptr ? HCu_findController(first) : nullptr;
    LOCALASSERT(controller != nullptr);
    if (controller_isCFContainer(controller))
        return cfdlgs_editConnectionsOfDevice(parent, hdev);
    LOCALASSERT(controller_isSCTCContainer(controller));
    int32_t cancelled = 0;
    return edsctc_listForCu(parent, first, &cancelled) ? 1 : 0;
}

// A null hosInt opens the string as a whole; otherwise the interface is passed along with it.
// Strings of coupling facility or SCTC containers are not edited here.
int32_t objeditString(tagHOS* hos, tagHOSINT* hosInt, HWND parent)
{
    LOCALASSERT(!hos_isCFContainer(hos) && !hos_isSCTCContainer(hos));
    return devcre_showString(parent, hos, hosInt, nullptr, false);
}

int32_t objeditMachine(tagMACHINE* machine, HWND parent)
{
    // The processor dialog is opened on the view of the machine's first current processor, or with
    // a null view if the machine has none.
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    return macproc_editProcessor(parent, machine, proc != nullptr ? HProc_view(proc) : nullptr) ? 1 : 0;
}

// The partition has a dialog of its own only if its machine is found and machine_CorvellActive
// holds for it. In the other cases the processor dialog opens on the partition's view.
int32_t objeditPartition(tagLPAR* lpar, HWND parent)
{
    tagMACHINE* machine = lpar_findMachine(lpar);
    if (machine != nullptr && machine_CorvellActive(machine))
        return machpart_editPartition(parent, lpar);
    return macproc_editProcessor(parent, machine, lpar->lpView) ? 1 : 0;
}

// The cable end whose cable a channel path's connection is edited by: its
// first connection's, or for a linkage the cable end nearest below the
// owning path.
void* objeditPathCableEnd(tagPATH* path)
{
    tagHEADER* first = logcableSrc_getSubCmInt(path, 0);
    // Three cases follow. Without an owning path this is no linkage, and the first connection is
    // the end. If another path owns the cable, the end below that path's first connection is used.
    // If this path is the owner, the search starts at the interface below its own first
    // connection.
    const tagPATH* owner = path_getLinkageCableOwningPath(path);
    if (owner == nullptr)
        return first;
    if (owner != path)
        return cmInt_logSub(logcableSrc_getSubCmInt(owner, 0));
    tagHEADER* end = cmInt_logSub(first);
    RECORD_CHECK(end, TYPE_CUINT);
    // Climbs through the connectors to the topmost one. With an interface under connector A, A
    // under connector B, and something other than a connector above B, end moves from the
    // interface to A and then to B, which is returned. With no connector above it, the interface
    // itself is returned.
    for (tagHEADER* above = cmInt_superObj(end); above != nullptr && above->type == TYPE_CONNECTOR;
         above = cmInt_superObj(end)) {
        // A converter is not expected along a linkage cable.
        LOCALASSERT(!physObj_isConverter(above));
        end = above;
    }
    return end;
}

int32_t objeditPath(tagPATH* path, HWND parent, bool cable)
{
    // More than zero connections guarantees the entry 0 that objeditPathCableEnd reads. A path
    // without connections gets its CHPID dialog even when the cable was asked for.
    if (cable && logcableSrc_getnSubCmInts(path) > 0)
        return objeditCable(objeditPathCableEnd(path), parent);
    return main_editPathChpid(parent, path);
}

// Looks for the cable in this segment alone, so it can be found even if the controller has several
// segments, where objeditController would give up.
int32_t objeditSegment(tagSEGMENT* segment, HWND parent, bool cable)
{
    tagCONTROLLER* controller = segment->lpController;
    if (cable && !controller_integrated(controller)) {
        if (tagCUINT* cuInt = objeditSoleConnectedCuInt(segment))
            return objeditCable(objeditCuIntCableEnd(cuInt), parent);
    }
    // The control unit inside a director is edited through that director, which must exist. This
    // has to come before the call to objeditController, which would open the controller's dialog.
    if (controller_isInternalDirectorCU(controller)) {
        tagDIR* director = controller_findOwnerDir(controller);
        LOCALASSERT(director != nullptr);
        return runDirectorDialog(parent, director, nullptr) ? 1 : 0;
    }
    return objeditController(controller, parent, cable);
}

// Each case casts by the type tag, so the tag must tell the truth about the record. Where cable is
// true but the object has no connection, its case falls back to the object's own dialog. Types
// that are not listed are an assertion failure.
int32_t objeditDispatch(tagHEADER* object, HWND parent, bool cable)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
        return objeditConnector(reinterpret_cast<tagCONNECTOR*>(object), parent, cable);
    case TYPE_CONTROLLER:
        return objeditController(reinterpret_cast<tagCONTROLLER*>(object), parent, cable);
    case TYPE_CUINT:
        return objeditCuInt(reinterpret_cast<tagCUINT*>(object), parent, cable);
    // The dialog edits a list of devices, so a list of one is built. The list is a local of this
    // case and stays alive until the dialog returns. A device without a unit passes a null string.
    case TYPE_DEVICE: {
        auto* device = reinterpret_cast<tagDEVICE*>(object);
        OclTemplate<tagDEVICE> devices(1);
        devices.add(device);
        return devcre1_runEditDevices(parent, device->lpUnit != nullptr ? device->lpUnit->lpHos : nullptr,
                                      devices.getOcl());
    }
    // Asked for the cable, a device interface stands for its first string interface. With none, or
    // with an integrated controller, its controller is edited.
    case TYPE_DEVINT: {
        auto* devInt = reinterpret_cast<tagDEVINT*>(object);
        tagCONTROLLER* controller = devInt->lpDevIntDA->lpDASegment->lpController;
        tagHOSINT* first = objeditAt<tagHOSINT>(devInt->vlaHosInts, 0);
        if (cable && first != nullptr && !controller_integrated(controller))
            return objeditCable(first, parent);
        return objeditController(controller, parent, cable);
    }
    case TYPE_DIR:
        return runDirectorDialog(parent, reinterpret_cast<tagDIR*>(object), nullptr) ? 1 : 0;
    // A link holds no cable itself: the cable is that of its first connection. Without a
    // connection the dialog of its director opens.
    case TYPE_DIRLINK: {
        auto* link = reinterpret_cast<tagDIRLINK*>(object);
        if (cable && logcableSrc_getnSubCmInts(link) > 0)
            return objeditCable(logcableSrc_getSubCmInt(link, 0), parent);
        return objeditDirector(link->lpDirSoc, parent);
    }
    // As with a CU interface, the cable may belong to the other port of the pair, so the owning
    // end is worked out first.
    case TYPE_DIRPORT: {
        auto* port = reinterpret_cast<tagDIRPORT*>(object);
        if (cable && objeditHangs(port))
            return objeditCable(objeditOwnedEnd(object, dirPort_getCableOwningDirPort(port) == port), parent);
        return objeditDirector(port->lpDirSoc, parent);
    }
    case TYPE_DIRSOC:
        return objeditDirector(reinterpret_cast<tagDIRSOC*>(object), parent);
    case TYPE_HCU:
        return objeditHostControlUnit(reinterpret_cast<tagHCU*>(object), parent);
    case TYPE_HDEV:
        return objeditHostDevice(reinterpret_cast<tagHDEV*>(object), parent);
    case TYPE_HOS:
        return objeditString(reinterpret_cast<tagHOS*>(object), nullptr, parent);
    // Without a connected cable the string's dialog opens with this interface passed along, where
    // TYPE_HOS passes null.
    case TYPE_HOSINT: {
        auto* hosInt = reinterpret_cast<tagHOSINT*>(object);
        if (cable && objeditHangs(hosInt))
            return objeditCable(hosInt, parent);
        return objeditString(hosInt->lpHos, hosInt, parent);
    }
    case TYPE_LINK: {
        auto* link = reinterpret_cast<tagLINK*>(object);
        if (cable && logcableSrc_getnSubCmInts(link) > 0)
            return objeditCable(logcableSrc_getSubCmInt(link, 0), parent);
        return crossbar_editLink(parent, link);
    }
    case TYPE_LPAR:
        return objeditPartition(reinterpret_cast<tagLPAR*>(object), parent);
    case TYPE_MACHINE:
        return objeditMachine(reinterpret_cast<tagMACHINE*>(object), parent);
    case TYPE_PATH:
        return objeditPath(reinterpret_cast<tagPATH*>(object), parent, cable);
    // An unconnected port goes to the same window as a switch, which receives the port itself as
    // the object to show.
    case TYPE_PORT: {
        auto* port = reinterpret_cast<tagPORT*>(object);
        if (cable && objeditHangs(port))
            return objeditCable(port, parent);
        return crossbar_show(parent, object);
    }
    case TYPE_SEGMENT:
        return objeditSegment(reinterpret_cast<tagSEGMENT*>(object), parent, cable);
    case TYPE_SWITCH:
        return crossbar_show(parent, object);
    case TYPE_UNIT:
        return devcre_editUnit(parent, reinterpret_cast<tagUNIT*>(object));
    case TYPE_CABINET:
        return main_showCabinet(parent, reinterpret_cast<tagCABINET*>(object)) ? 1 : 0;
    case TYPE_PCS:
        return macpart_editPartitions(parent, reinterpret_cast<tagHCP*>(reinterpret_cast<tagPCS*>(object)->lpHCs)) ? 1
                                                                                                                   : 0;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The menu-command flag as it was, also when the dispatch fails.
class ObjeditInCommand {
public:
    // Remembers the old value before setting 1. If an edit starts inside another command, the flag
    // was already 1 and goes back to 1, so the outer command keeps it.
    ObjeditInCommand() : saved_(getInCommand()) { setInCommand(1); }
    ~ObjeditInCommand() { setInCommand(saved_); }
    // Copying is ruled out because each copy would restore the flag once more, possibly after it
    // had been changed again.
    ObjeditInCommand(const ObjeditInCommand&) = delete;
    ObjeditInCommand& operator=(const ObjeditInCommand&) = delete;

private:
    int32_t saved_;
};

} // namespace

// The common way in for all edits below. The object must not be null, as its type is read for both
// the trace and the dispatch.
int32_t editObjectOrCable(tagHEADER* object, HWND parent, bool cable)
{
    LOCALASSERT(object != nullptr);
    // Must be a named local so that it lives until the dispatch has returned; an unnamed temporary
    // would reset the flag at the end of this line.
    ObjeditInCommand inCommand;
    char text[RINGSTRING_SIZE] = {};
    // The text is taken before the dialog runs, so the trace names the object as it was before the
    // edit.
    fullObjectBarText(object, text, sizeof text);
    obuTrace(kObjeditTrace, __FILE_NAME__, __LINE__, "editObjectOrCable: %s", text);
    return objeditDispatch(object, parent, cable);
}

// Opens the object's own dialog even if a cable is connected.
int32_t editObject(tagHEADER* object, HWND parent)
{
    return editObjectOrCable(object, parent, false);
}

// Prefers the cable, but still edits the object where no cable can be named.
int32_t editCableOrObject(tagHEADER* object, HWND parent)
{
    return editObjectOrCable(object, parent, true);
}

// With nothing selected the command does nothing. It returns 1 either way, so the dialog's result
// is not passed on.
int32_t objedit_editSelected(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (tagHEADER* selected = command_selection())
        editObject(selected, main_getMainHwnd());
    return 1;
}

// Uses the display window as the parent, where the command for the selected object uses the main
// window.
int32_t objedit_editContextObject(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    editObject(command_selection(), main_getHWndDisplay());
    return 1;
}

// Edits the counterpart of the selected path in another channel subsystem. The subsystem comes
// from the menu item, the CHPID number from the selected path, and the path to edit from the CHPID
// found for both.
int32_t objedit_editSelectedInCss(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // The menu holds these items only for a spanned CHPID's channel path.
    tagHEADER* selected = command_selection();
    if (selected == nullptr || selected->type != TYPE_PATH)
        return 1;
    const auto* path = reinterpret_cast<tagPATH*>(selected);
    const tagMACHINE* machine = path->lpMachine;
    // The distance from the first item is the subsystem number: IDM_EDIT_SELECTED_CSS0 + 2 asks
    // for subsystem 2. The item ids must therefore be consecutive and in subsystem order.
    const tagHCHPID* chpid = machine_findHChpidWithID(machine, id - IDM_EDIT_SELECTED_CSS0, path_physicalNumber(path));
    if (chpid == nullptr)
        return 1;
    // The CHPID alone is not editable here; it needs a path on the same machine. If there is none,
    // nothing opens and the command still returns 1.
    if (tagPATH* own = HChpid_findPath(chpid, machine))
        editObject(&own->hdr, main_getMainHwnd());
    return 1;
}
