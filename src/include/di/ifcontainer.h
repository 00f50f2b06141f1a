// Interface containers: the boxes in which a user looks for an interface to
// connect, a processor (or one channel subsystem of it) with its channel
// paths, a director with its ports, a crossbar switch with its links or its
// ports, a controller with its CU interfaces, or one side of a cabinet with
// its patchports. A container lists its interfaces on first request and
// keeps them until its factory is reset (conntype.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "di/conintf.h"
#include "objs/obuhcp.h"
#include "objs/records.h"

class InterfaceContainer {
public:
    virtual ~InterfaceContainer() = default;
    // Appends a pointer to each of the container's interfaces; out is not
    // cleared. The pointers live as long as the container.
    virtual void getInterfaces(std::vector<ConnectionInterface*>& out) = 0;
    virtual std::string getName() const = 0;
};

// By name, byte-wise.
bool operator<(const InterfaceContainer& a, const InterfaceContainer& b);

template <class Holder, class Item> class ExtendedInterfaceContainer : public InterfaceContainer {
public:
    explicit ExtendedInterfaceContainer(Holder object) : object_(object) {}
    void getInterfaces(std::vector<ConnectionInterface*>& out) override;
    // The object-bar text of the container's object.
    std::string getName() const override;
    Holder getObject() const { return object_; }

protected:
    virtual ConnectionInterface makeInterface(Item item) const = 0;

private:
    Holder object_;
    bool built_ = false;
    std::vector<ConnectionInterface> interfaces_;
};

template <class Holder, class Item> class StandardInterfaceContainer : public ExtendedInterfaceContainer<Holder, Item> {
public:
    using ExtendedInterfaceContainer<Holder, Item>::ExtendedInterfaceContainer;

protected:
    ConnectionInterface makeInterface(Item item) const override { return ConnectionInterface(item); }
};

// One side of a cabinet: every patchport of the cabinet, seen from the front
// (side 0) or the back (side 1).
class PatchportContainer : public ExtendedInterfaceContainer<tagCABINET*, tagCONNECTOR*> {
public:
    PatchportContainer(tagCABINET* cabinet, int32_t side) : ExtendedInterfaceContainer(cabinet), side_(side) {}
    // The cabinet's text and " (front)" or " (back)".
    std::string getName() const override;
    int32_t getSide() const { return side_; }

protected:
    ConnectionInterface makeInterface(tagCONNECTOR* patchport) const override;

private:
    int32_t side_;
};

using PathContainer = StandardInterfaceContainer<tagHCP*, tagPATH*>;
using DirSocContainer = StandardInterfaceContainer<tagDIR*, tagDIRSOC*>;
using LinkContainer = StandardInterfaceContainer<tagSWITCH*, tagLINK*>;
using PortContainer = StandardInterfaceContainer<tagSWITCH*, tagPORT*>;
using CuIntContainer = StandardInterfaceContainer<tagCONTROLLER*, tagCUINT*>;

extern template class ExtendedInterfaceContainer<tagHCP*, tagPATH*>;
extern template class ExtendedInterfaceContainer<tagDIR*, tagDIRSOC*>;
extern template class ExtendedInterfaceContainer<tagSWITCH*, tagLINK*>;
extern template class ExtendedInterfaceContainer<tagSWITCH*, tagPORT*>;
extern template class ExtendedInterfaceContainer<tagCONTROLLER*, tagCUINT*>;
extern template class ExtendedInterfaceContainer<tagCABINET*, tagCONNECTOR*>;
