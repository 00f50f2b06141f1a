// The disconnections that an import makes to free an interface: each one
// noted with the file and line of the record that caused it and why, and
// reported at the end of the connection step as an informational unless
// the interface ended up connected to its old partner again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/conintf.h"

class DisconnectList {
public:
    struct DisconnectEntry {
        ConnectionInterface disconnected;
        ConnectionInterface logicalConnection; // just before the disconnection
        int32_t file;
        int32_t line;
        std::string reason;
        // Taken when the entry is added: the interface may be destroyed
        // before the report (a crossbar that loses ports).
        OBJTYPEID disconnectedType;
        std::string disconnectedName;
        std::string partnerName;
    };

    // The one list, made on first use.
    static DisconnectList& instance();
    static void destroyInstance();

    // Nothing when the interface has no logical connection now.
    void add(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason);
    // "Disconnected <interface> from <old partner>. Reason: <reason>." at
    // each entry's file and line, in the order added, for every interface
    // not connected to its old partner now.
    void report() const;
    const std::vector<DisconnectEntry>& entries() const { return entries_; }

private:
    std::vector<DisconnectEntry> entries_;
};

// Frees the interface of a cable-end object for an import. A string
// interface attached to a device interface is detached at once and
// reported at once; one attached to nothing is left alone; any other object
// goes through impconn_disconnectInterface.
void impconn_disconnectObject(tagPHYSOBJ* object, int32_t file, int32_t line, LPCSTR reason);
// Nothing when the interface is connected to nothing. Otherwise, with a
// logical connection, the host ports of the director sockets at either end
// become port-link candidates and the interface is noted in the list; then
// it is disconnected.
void impconn_disconnectInterface(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason);
