// Moving the connections of director ports: each source socket's
// connections go to its target socket, on the host and in the physical
// model, and the link addresses recorded on CU-interface links follow.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/fatal.h"
#include "objs/records.h"

// Pairs of director sockets: source i moves to target i. An index outside
// the pairs is an internal failure.
class DirSocPairSet {
public:
    void add(tagDIRSOC* from, tagDIRSOC* to)
    {
        from_.push_back(from);
        to_.push_back(to);
    }
    int32_t size() const { return static_cast<int32_t>(from_.size()); }
    tagDIRSOC* getFromDirSoc(int32_t index) const { return from_[checked(index)]; }
    tagDIRSOC* getToDirSoc(int32_t index) const { return to_[checked(index)]; }
    void setToDirSoc(int32_t index, tagDIRSOC* socket) { to_[checked(index)] = socket; }

private:
    size_t checked(int32_t index) const
    {
        LOCALASSERT(index >= 0 && index < size());
        return static_cast<size_t>(index);
    }

    std::vector<tagDIRSOC*> from_;
    std::vector<tagDIRSOC*> to_;
};

// Every target socket must belong to the director. All connections are
// taken off before any is put back, so targets may be other pairs'
// sources (ports can swap). With moveNames the port names move as well.
// False after a host error, which has been shown, before any model change.
bool dir_movePortConnections(tagDIR* dir, const DirSocPairSet& pairs, BOOL moveNames, HWND window);
