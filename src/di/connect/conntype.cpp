/*
 * Answers which connectable object types may be joined, what they are called and which containers
 * hold their interfaces. getIndex turns a type into its position in kKinds, and that number
 * selects the name, the cell of kCanConnect and the slot in factories_. The factories are created
 * together on the first request, and each lists its containers lazily: buildContainers fills and
 * sorts containers_ while it is empty, and both lookups call it first. The container pointers
 * handed out point into containers_, so they last only as long as that vector is left unchanged.
 */
#include "di/conntype.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "di/cabinet.h"
#include "di/dirpool.h"
#include "di/pcuquery.h"
#include "di/switch.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"

namespace {

struct Kind {
    OBJTYPEID type;
    const char* name;
};

// The position in this list is also the row and column in kCanConnect, so moving or inserting an
// entry means changing the matrix too. TYPE_LINK is 2 and TYPE_CUINT is 5, and kCanConnect[2][5]
// is 1; TYPE_PORT (3) with TYPE_CONNECTOR (4) gives 0. The matrix is symmetric, so the order of
// the two types makes no difference.
constexpr Kind kKinds[ConnectableObjTypeTable::OTHER] = {
    {TYPE_PATH, "channel path"},  {TYPE_DIRSOC, "port"},         {TYPE_LINK, "crossbar link"},
    {TYPE_PORT, "crossbar port"}, {TYPE_CONNECTOR, "patchport"}, {TYPE_CUINT, "channel interface"},
};

// Row: the first kind, column: the second; row and column 6 stand for every
// other type.
constexpr uint8_t kCanConnect[7][7] = {
    {1, 1, 0, 1, 1, 1, 0}, {1, 1, 0, 1, 1, 1, 0}, {0, 0, 0, 1, 0, 1, 0}, {1, 1, 1, 0, 0, 0, 0},
    {1, 1, 0, 0, 1, 1, 0}, {1, 1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0},
};

template <class T> std::vector<T*> toVector(int32_t (*allSet)(OCL*))
{
    OclTemplate<T> list(64);
    allSet(list.getOclRef());
    return list.toVector();
}

// The unnamed parameter only picks the overload: buildContainers passes Holder(), a null pointer
// whose type decides which list is read.
std::vector<tagHCP*> containerObjects(tagHCP*)
{
    return toVector<tagHCP>(HCP_allSet);
}

std::vector<tagDIR*> containerObjects(tagDIR*)
{
    return toVector<tagDIR>(dir_allSet);
}

std::vector<tagSWITCH*> containerObjects(tagSWITCH*)
{
    return toVector<tagSWITCH>(switch_allSet);
}

std::vector<tagCABINET*> containerObjects(tagCABINET*)
{
    return toVector<tagCABINET>(cabinet_allSet);
}

// Director control units, linkage controllers and CF and CTC containers are
// not offered: their interfaces are connected by the program, not the user.
std::vector<tagCONTROLLER*> containerObjects(tagCONTROLLER*)
{
    std::vector<tagCONTROLLER*> controllers = toVector<tagCONTROLLER>(controller_allSet);
    // A controller dropped here gets no container, so findContainer returns null for its
    // interfaces.
    std::erase_if(controllers, [](const tagCONTROLLER* c) {
        return controller_isInternalDirectorCU(c) || controller_isLinkage(c) || controller_isCFContainer(c) ||
               controller_isSCTCContainer(c);
    });
    return controllers;
}

// Reads the type through the tagHEADER at the start of the record, so object must not be null and
// must begin with one.
OBJTYPEID recordType(const void* object)
{
    return static_cast<const tagHEADER*>(object)->type;
}

// The container object holds the interface whose container object is o: it
// is o, or o is the machine of the processor, or of the channel subsystem
// whose id is the path's.
bool holds(const void* object, const tagPHYSOBJ* o, const ConnectionInterface& ci)
{
    if (object == o)
        return true;
    // The null test has to come before recordType, which dereferences o.
    if (o == nullptr || recordType(o) != TYPE_MACHINE)
        return false;
    switch (recordType(object)) {
    case TYPE_HPROC:
        return HProc_machine(static_cast<const tagHPROC*>(object)) == reinterpret_cast<const tagMACHINE*>(o);
    case TYPE_HCS: {
        if (ci.getObjectType() != TYPE_PATH)
            return false;
        const auto* cs = static_cast<const tagHCS*>(object);
        const auto* path = reinterpret_cast<const tagPATH*>(ci.getObject());
        // The id is widened to a signed 64-bit value before the comparison, so a negative path id
        // cannot match a large unsigned one by wraparound.
        return HProc_machine(cs->lpHProc) == reinterpret_cast<const tagMACHINE*>(o) &&
               static_cast<int64_t>(cs->ulCssId) == path->lCssId;
    }
    default:
        return false;
    }
}

} // namespace

template <class Holder, class Container> void ExtendedContainerFactory<Holder, Container>::buildContainers()
{
    // Empty stands for "not built yet", so when there are no such objects the list is read again
    // on each call.
    if (!containers_.empty())
        return;
    for (Holder object : containerObjects(Holder()))
        addContainersFor(object);
    // By name, each name made once: a name is the object's whole bar text.
    std::vector<std::pair<std::string, size_t>> order;
    order.reserve(containers_.size());
    // The index is the second half of the sort key, so containers with equal names keep the order
    // in which they were added.
    for (size_t i = 0; i < containers_.size(); ++i)
        order.emplace_back(containers_[i].getName(), i);
    std::sort(order.begin(), order.end());
    std::vector<Container> sorted;
    sorted.reserve(containers_.size());
    // entry.second is a position in the unsorted vector, so containers_ must stay in place until
    // every element has been moved out.
    for (const auto& entry : order)
        sorted.push_back(std::move(containers_[entry.second]));
    containers_ = std::move(sorted);
}

template <class Holder, class Container>
void ExtendedContainerFactory<Holder, Container>::getContainers(std::vector<InterfaceContainer*>& out)
{
    buildContainers();
    for (Container& c : containers_)
        out.push_back(&c);
}

template <class Holder, class Container>
InterfaceContainer* ExtendedContainerFactory<Holder, Container>::findContainer(const ConnectionInterface& ci)
{
    buildContainers();
    const tagPHYSOBJ* o = ci.getContainerObject();
    for (Container& c : containers_) {
        if (holds(c.getObject(), o, ci))
            return &c;
    }
    return nullptr;
}

InterfaceContainer* PatchportContainerFactory::findContainer(const ConnectionInterface& ci)
{
    buildContainers();
    LOCALASSERT(ci.isPatchport());
    const tagPHYSOBJ* cabinet = ci.getContainerObject();
    for (PatchportContainer& c : containers_) {
        // Each cabinet has two containers, so the cabinet alone is ambiguous; an interface with
        // index 1 finds the container that was added with side 1.
        if (reinterpret_cast<const tagPHYSOBJ*>(c.getObject()) == cabinet && c.getSide() == ci.getIndex())
            return &c;
    }
    return nullptr;
}

void PatchportContainerFactory::addContainersFor(tagCABINET* cabinet)
{
    containers_.emplace_back(cabinet, 0);
    containers_.emplace_back(cabinet, 1);
}

// The member definitions above are visible only in this source file, so a new pair of holder and
// container needs its own instantiation here to link elsewhere.
template class ExtendedContainerFactory<tagHCP*, PathContainer>;
template class ExtendedContainerFactory<tagDIR*, DirSocContainer>;
template class ExtendedContainerFactory<tagSWITCH*, LinkContainer>;
template class ExtendedContainerFactory<tagSWITCH*, PortContainer>;
template class ExtendedContainerFactory<tagCONTROLLER*, CuIntContainer>;
template class ExtendedContainerFactory<tagCABINET*, PatchportContainer>;

std::array<ContainerFactory*, ConnectableObjTypeTable::OTHER + 1> ConnectableObjTypeTable::factories_{};

std::vector<OBJTYPEID> ConnectableObjTypeTable::getConnectableObjTypes()
{
    std::vector<OBJTYPEID> types;
    for (const Kind& k : kKinds)
        types.push_back(k.type);
    return types;
}

int32_t ConnectableObjTypeTable::getIndex(OBJTYPEID type)
{
    const auto* at =
        std::find_if(std::begin(kKinds), std::end(kKinds), [type](const Kind& k) { return k.type == type; });
    // A type that is not in kKinds leaves find_if at the end, which gives OTHER. Callers may index
    // kCanConnect and factories_ with that value, but not kKinds.
    return static_cast<int32_t>(at - std::begin(kKinds));
}

std::string ConnectableObjTypeTable::getName(OBJTYPEID type)
{
    const int32_t index = getIndex(type);
    return index < OTHER ? kKinds[index].name : "";
}

bool ConnectableObjTypeTable::canConnect(OBJTYPEID a, OBJTYPEID b)
{
    return kCanConnect[getIndex(a)][getIndex(b)] != 0;
}

ContainerFactory& ConnectableObjTypeTable::getContainerFactory(OBJTYPEID type)
{
    // The path slot stands for all of them: it is filled together with the others, so one null
    // test is enough.
    if (factories_[getIndex(TYPE_PATH)] == nullptr) {
        // Created once for the library's life.
        factories_[getIndex(TYPE_PATH)] = new StandardContainerFactory<tagHCP*, tagPATH*>;
        factories_[getIndex(TYPE_LINK)] = new StandardContainerFactory<tagSWITCH*, tagLINK*>;
        factories_[getIndex(TYPE_DIRSOC)] = new StandardContainerFactory<tagDIR*, tagDIRSOC*>;
        factories_[getIndex(TYPE_PORT)] = new StandardContainerFactory<tagSWITCH*, tagPORT*>;
        factories_[getIndex(TYPE_CONNECTOR)] = new PatchportContainerFactory;
        factories_[getIndex(TYPE_CUINT)] = new StandardContainerFactory<tagCONTROLLER*, tagCUINT*>;
    }
    ContainerFactory* factory = factories_[getIndex(type)];
    // Slot OTHER is not filled above, so an unlisted type fails here.
    LOCALASSERT(factory != nullptr);
    return *factory;
}

void ConnectableObjTypeTable::resetFactories()
{
    // The factory objects stay and only their contents are reset. Slots are null before the first
    // getContainerFactory call, and slot OTHER remains null after it.
    for (ContainerFactory* factory : factories_) {
        if (factory != nullptr)
            factory->reset();
    }
}
