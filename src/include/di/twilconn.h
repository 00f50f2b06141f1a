// The remote-copy connections of the configuration: its remote-copy links
// (CU-interface-to-CU links with a primary control unit) grouped by the
// pair of logical control units they join, computed from the model alone.
// The list is process-wide and lives until it is deleted; it holds
// pointers to link records, so the deletion of a link deletes it too, and
// a list built from an earlier store is built anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "di/lcuinfo.h"
#include "objs/records.h"

// The links from one logical control unit (primary) to another
// (secondary), with copies of both groups as they were when the list was
// built.
class TWILConnection {
public:
    TWILConnection(const LCUInfo& primary, const LCUInfo& secondary) : primary_(primary), secondary_(secondary) {}

    const LCUInfo& getPrimary() const { return primary_; }
    const LCUInfo& getSecondary() const { return secondary_; }
    // Sorted by link text; never empty after a refresh.
    const std::vector<tagCUINTCU*>& getLinks() const { return links_; }
    // The first link's device number (all bits set when unset), all bits
    // set without a link.
    uint32_t getDEVN() const;
    // The first link's description; empty without a link.
    std::string getDescription() const;

private:
    friend class TWILConnectionList;

    LCUInfo primary_;
    LCUInfo secondary_;
    std::vector<tagCUINTCU*> links_;
};

class TWILConnectionList {
public:
    // The list, built and refreshed when there is none.
    static TWILConnectionList* getInstance();
    // Nothing when there is none; the next getInstance builds it anew.
    static void deleteInstance();
    // Counts the times connections were freed (the list deleted, or a
    // refresh dropping one): whoever keeps connections compares it to know
    // whether they still stand.
    static uint64_t freedCount();

    // Rebuilds the connections from the links of the model under the wait
    // cursor: those that still have links keep their order, new ones are
    // appended, those left without links go.
    void refresh();
    // The index of the first connection whose primary group holds the
    // primary CU and whose secondary group the secondary CU; -1 for none.
    int32_t find(const tagHCU* primary, const tagHCU* secondary) const;

    int32_t size() const { return static_cast<int32_t>(connections_.size()); }
    // Connection i, for i below the size; an index names it until the next
    // refresh.
    const TWILConnection* at(int32_t i) const;

    TWILConnectionList(const TWILConnectionList&) = delete;
    TWILConnectionList& operator=(const TWILConnectionList&) = delete;

private:
    TWILConnectionList() = default;

    std::vector<std::unique_ptr<TWILConnection>> connections_;
    uint64_t pools_ = 0;
};

// The remote-copy links from any CU of cu1's logical control unit to any CU
// of cu2's, the groups built afresh.
int32_t HCuPair_getLinkCount(const tagHCU* cu1, const tagHCU* cu2);
