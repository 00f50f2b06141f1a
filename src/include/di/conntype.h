// The six kinds of connectable interface (channel path, director port,
// crossbar link, crossbar port, patchport, CU interface): their names, which
// kind a cable may join to which, and one factory per kind that lists the
// containers holding interfaces of the kind, for the connection dialogs.
// A factory shows the model as it was when it was built: callers reset the
// factories whenever containers or their interfaces may have changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "di/conintf.h"
#include "di/ifcontainer.h"
#include "objs/records.h"

class ContainerFactory {
public:
    virtual ~ContainerFactory() = default;
    // Appends the containers, sorted by name; out is not cleared. The
    // pointers live until the next reset.
    virtual void getContainers(std::vector<InterfaceContainer*>& out) = 0;
    // The container that holds the interface; null when none does.
    virtual InterfaceContainer* findContainer(const ConnectionInterface& ci) = 0;
    // Drops the containers; the next request builds them from the model.
    virtual void reset() = 0;
};

template <class Holder, class Container> class ExtendedContainerFactory : public ContainerFactory {
public:
    void getContainers(std::vector<InterfaceContainer*>& out) override;
    InterfaceContainer* findContainer(const ConnectionInterface& ci) override;
    void reset() override { containers_.clear(); }

protected:
    virtual void addContainersFor(Holder object) = 0;
    // Builds the containers when there are none.
    void buildContainers();

    std::vector<Container> containers_;
};

template <class Holder, class Item>
class StandardContainerFactory : public ExtendedContainerFactory<Holder, StandardInterfaceContainer<Holder, Item>> {
protected:
    void addContainersFor(Holder object) override { this->containers_.emplace_back(object); }
};

class PatchportContainerFactory : public ExtendedContainerFactory<tagCABINET*, PatchportContainer> {
public:
    // The interface must be a patchport side.
    InterfaceContainer* findContainer(const ConnectionInterface& ci) override;

protected:
    // The front, then the back.
    void addContainersFor(tagCABINET* cabinet) override;
};

class ConnectableObjTypeTable {
public:
    // The index of a type outside the six.
    static constexpr int32_t OTHER = 6;

    static std::vector<OBJTYPEID> getConnectableObjTypes();
    static int32_t getIndex(OBJTYPEID type);
    // Empty for a type outside the six.
    static std::string getName(OBJTYPEID type);
    static bool canConnect(OBJTYPEID a, OBJTYPEID b);
    // The first request creates all six factories; a type outside the six
    // has none and is an internal failure.
    static ContainerFactory& getContainerFactory(OBJTYPEID type);
    // Every factory drops its containers.
    static void resetFactories();

private:
    static std::array<ContainerFactory*, OTHER + 1> factories_;
};

extern template class ExtendedContainerFactory<tagHCP*, PathContainer>;
extern template class ExtendedContainerFactory<tagDIR*, DirSocContainer>;
extern template class ExtendedContainerFactory<tagSWITCH*, LinkContainer>;
extern template class ExtendedContainerFactory<tagSWITCH*, PortContainer>;
extern template class ExtendedContainerFactory<tagCONTROLLER*, CuIntContainer>;
extern template class ExtendedContainerFactory<tagCABINET*, PatchportContainer>;
