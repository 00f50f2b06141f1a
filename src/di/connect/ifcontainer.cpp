/*
 * Lists the interfaces of a processor, director, crossbar switch, controller or cabinet that can
 * be offered for cabling. A container asks the interfaceObjects overload for its pair of types on
 * the first call of getInterfaces, turns the items into interfaces and keeps them for later calls.
 * Containers sort by the name that the object bar shows, to which patchport containers add their
 * side.
 */
#include "di/ifcontainer.h"

#include "di/cabinet.h"
#include "di/dirsoc.h"
#include "di/objbar.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

// The object-bar format of a container's name.
constexpr uint16_t NAME_CONTAINER = 7;
constexpr uint32_t PORT_INSTALLED = 'Y';

// The paths of a processor with several channel subsystems come from the
// physical channel subsystem bound to the container's one; otherwise from
// the processor's machine. Either way by path id.
std::vector<tagPATH*> interfaceObjects(tagHCP* hcp, tagPATH*)
{
    OclTemplate<tagPATH> paths(16);
    tagHPROC* proc = HCP_getHProc(hcp);
    if (HProc_isXMP(proc)) {
        // With no physical subsystem bound, or below with no machine, the list stays empty rather
        // than failing.
        if (const tagPCS* pcs = HCP_getHCS(hcp)->lpPcs; pcs != nullptr)
            PCS_pathSet(pcs, paths.getOclRef());
    } else if (const tagMACHINE* machine = HProc_machine(proc); machine != nullptr) {
        machine_pathSet(machine, paths.getOclRef());
    }
    sort_pathSetByID(paths.getOcl());
    return paths.toVector();
}

// Neither the control-unit port nor a socket without an installed host
// port can be cabled.
std::vector<tagDIRSOC*> interfaceObjects(tagDIR* dir, tagDIRSOC*)
{
    std::vector<tagDIRSOC*> sockets;
    // A director without a socket array gives an empty list; the null test has to come before the
    // size is asked.
    for (int32_t i = 0; dir->vlaDirSocs != nullptr && i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (dirSoc_isCUP(socket) || socket->lpHPort == nullptr || socket->lpHPort->eInstalled != PORT_INSTALLED)
            continue;
        sockets.push_back(socket);
    }
    return sockets;
}

std::vector<tagLINK*> interfaceObjects(tagSWITCH* crossbar, tagLINK*)
{
    return {crossbar->lpLinks, crossbar->lpLinks + crossbar->lLinkCount};
}

std::vector<tagPORT*> interfaceObjects(tagSWITCH* crossbar, tagPORT*)
{
    return {crossbar->lpPorts, crossbar->lpPorts + crossbar->lPortCount};
}

std::vector<tagCUINT*> interfaceObjects(tagCONTROLLER* controller, tagCUINT*)
{
    OclTemplate<tagCUINT> cuInts(16);
    controller_cuIntSet(controller, cuInts.getOclRef());
    return cuInts.toVector();
}

std::vector<tagCONNECTOR*> interfaceObjects(tagCABINET* cabinet, tagCONNECTOR*)
{
    std::vector<tagCONNECTOR*> patchports;
    const int32_t count = cabinet_getPatchportCount(cabinet);
    patchports.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        patchports.push_back(cabinet_getPatchport(cabinet, i));
    return patchports;
}

std::string containerName(const void* object)
{
    LPSTR text = RingString(0);
    objectBarText(object, text, RINGSTRING_SIZE, NAME_CONTAINER);
    // The text is copied into the returned string, so the caller does not depend on the ring
    // buffer.
    return text;
}

} // namespace

// Two containers of the same name are equivalent in this order, so an ordered set would keep only
// one of them.
bool operator<(const InterfaceContainer& a, const InterfaceContainer& b)
{
    return a.getName() < b.getName();
}

// Appends to out without clearing it. The pointers refer to interfaces held by the container and
// must not outlive it.
template <class Holder, class Item>
void ExtendedInterfaceContainer<Holder, Item>::getInterfaces(std::vector<ConnectionInterface*>& out)
{
    // A flag rather than a test for emptiness, so that a container without interfaces is not
    // queried again. Changes to the object after the first call do not show up.
    if (!built_) {
        // Item() is a null pointer whose type alone picks the overload. A switch needs this, as it
        // can be asked for links or for ports.
        for (Item item : interfaceObjects(object_, Item()))
            interfaces_.push_back(makeInterface(item));
        built_ = true;
    }
    for (ConnectionInterface& i : interfaces_)
        out.push_back(&i);
}

template <class Holder, class Item> std::string ExtendedInterfaceContainer<Holder, Item>::getName() const
{
    return containerName(object_);
}

std::string PatchportContainer::getName() const
{
    return ExtendedInterfaceContainer::getName() + (side_ != 0 ? " (back)" : " (front)");
}

// The side belongs to the container: front and back are two containers over the same patchports.
ConnectionInterface PatchportContainer::makeInterface(tagCONNECTOR* patchport) const
{
    return {reinterpret_cast<tagPHYSOBJ*>(patchport), side_};
}

// The member functions are defined in this file, so a pair of types used elsewhere has to be
// instantiated here. A new pair also needs its own interfaceObjects overload.
template class ExtendedInterfaceContainer<tagHCP*, tagPATH*>;
template class ExtendedInterfaceContainer<tagDIR*, tagDIRSOC*>;
template class ExtendedInterfaceContainer<tagSWITCH*, tagLINK*>;
template class ExtendedInterfaceContainer<tagSWITCH*, tagPORT*>;
template class ExtendedInterfaceContainer<tagCONTROLLER*, tagCUINT*>;
template class ExtendedInterfaceContainer<tagCABINET*, tagCONNECTOR*>;
