// A connection interface: anything of the physical model that a cable can
// be plugged into, seen as one value (a channel path, a director socket, a
// crossbar link or port, one side of a patchport, a CU interface). Its
// operations walk the cable ends, converters, patchports and director plugs
// to answer what the interface is connected to and through which cable.
// A director port or link is represented by its socket; a converter is
// never an interface, every walk passes through it.
#pragma once

#include <cstdint>
#include <string>

#include "objs/fatal.h"
#include "objs/records.h"

class ConnectionInterface {
public:
    ConnectionInterface() = default;
    // One side of a patchport: 0 front, 1 back.
    ConnectionInterface(tagPHYSOBJ* object, int side) : object_(object), index_(side) {}
    ConnectionInterface(tagPATH* path) : object_(phys(path)) {}
    ConnectionInterface(tagLINK* link) : object_(phys(link)) {}
    ConnectionInterface(tagDIRSOC* socket) : object_(phys(socket)) {}
    ConnectionInterface(tagPORT* port) : object_(phys(port)) {}
    ConnectionInterface(tagCUINT* cuInt) : object_(phys(cuInt)) {}
    // By the object's type; a director plug stands for its socket.
    explicit ConnectionInterface(tagPHYSOBJ* object) : object_(interfaceObject(object)) {}

    void clear() { object_ = nullptr; }
    void setObject(tagPHYSOBJ* object) { object_ = object; }
    tagPHYSOBJ* getObject() const { return object_; }
    int32_t getIndex() const { return index_; }
    bool isNull() const { return object_ == nullptr; }
    bool isConnected() const { return !getConnectedInterface().isNull(); }
    bool hasLogicalConnection() const { return !getLogicalConnection().isNull(); }
    bool isSerial() const;
    bool isParallel() const;
    bool isChannelToChannel() const;
    // The index counts only for a patchport.
    bool operator==(const ConnectionInterface& other) const
    {
        return object_ == other.object_ && (!isPatchport() || index_ == other.index_);
    }
    bool operator!=(const ConnectionInterface& other) const { return !(*this == other); }

    OBJTYPEID getObjectType() const;
    int32_t getInterfaceType() const;
    // The object-bar texts of the object; empty for the empty interface.
    std::string getShortName() const;
    std::string getName() const;
    std::string getSpanName() const;
    // The record that holds the interface: a patchport's cabinet, a CU
    // interface's controller, a socket's director, a crossbar link's or
    // port's switch, a path's machine.
    tagPHYSOBJ* getContainerObject() const;
    // A socket's plug, else the object.
    tagPHYSOBJ* getConnectionObject() const;
    bool isPatchport() const { return object_ != nullptr && object_->hdr.type == TYPE_CONNECTOR; }
    // The interface is a source of its connection (path, crossbar link,
    // socket of a director link), or its end.
    bool isLogSuper() const;
    bool isLogSub() const { return !isNull() && !isPatchport() && !isLogSuper(); }
    ConnectionInterface getOtherSideOfPatchport() const;

    // The interface at the other end of this interface's own cable,
    // converters skipped.
    ConnectionInterface getConnectedInterface() const;
    // Through every patchport of the chain from this interface on: the first
    // interface that is no patchport side, or the side by which the chain
    // enters its last patchport when nothing is plugged into its other side.
    ConnectionInterface getDestinationInterface() const;
    // Where the chain ends when it is complete, else empty.
    ConnectionInterface getLogicalConnection() const;
    // Where the next cable of this interface's chain would go: the interface
    // itself when nothing is connected, the free side of the chain's last
    // patchport, or empty when the chain is complete.
    ConnectionInterface getTargetInterface() const;
    // The object at the other end of the own connection, no converter skipped.
    tagPHYSOBJ* getConnectedPhysObj() const;
    // The cable end whose cable carries the connection; null when not connected.
    tagCMINT* getConnectionCmInt() const;
    tagCMINT* getOwnCmInt() const;
    bool isPermanentlyConnected() const;
    tagCABLE* getConnectionCable() const;
    tagCMINT* getTamboLinkCmInt() const;
    tagTAMBOLINK* getTamboLink() const;
    // For a path: 1 with *out set when its first chain head is a connector
    // of the kind (sameKind 1) or of another kind (sameKind 0).
    int hasConnectedConnector(tagCONNECTOR** out, unsigned short kind, int sameKind) const;
    int hasConnectedConverter(tagCONNECTOR** out) const { return hasConnectedConnector(out, 1, 0); }
    int hasConnectedPPorGBP(tagCONNECTOR** out) const { return hasConnectedConnector(out, 1, 1); }

private:
    template <class T> static tagPHYSOBJ* phys(T* record) { return reinterpret_cast<tagPHYSOBJ*>(record); }
    static tagPHYSOBJ* interfaceObject(tagPHYSOBJ* object)
    {
        switch (object->hdr.type) {
        case TYPE_CUINT:
        case TYPE_DIRSOC:
        case TYPE_LINK:
        case TYPE_PATH:
        case TYPE_PORT:
            return object;
        case TYPE_DIRLINK:
            return phys(reinterpret_cast<tagDIRLINK*>(object)->lpDirSoc);
        case TYPE_DIRPORT:
            return phys(reinterpret_cast<tagDIRPORT*>(object)->lpDirSoc);
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }

    tagPHYSOBJ* object_ = nullptr;
    int32_t index_ = 0;
};

// The fibre link of a CU interface's connection, held by the interface that
// owns its cable; null when there is none.
tagTAMBOLINK* conintf_cuIntTamboLink(tagCUINT* cuInt);
