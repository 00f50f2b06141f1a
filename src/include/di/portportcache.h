// The port-to-port cache: which director ports are chained to which
// directors, the fabrics the chains form and the director plugs whose
// fabric address repeats within their fabric. One process-wide cache, built
// whole by its first use and kept until it is dropped; it reads the
// directors as they stood then, so every change of the chains or of the
// host switches drops it (dir_clearPortPortCache).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "objs/records.h"

class PortPortCache {
public:
    // The cache as it stands, built first when there is none.
    static const PortPortCache& get();
    // Deletes the cache; nothing when there is none.
    static void drop();
    // Chains are kept only between directors of one kind: both with Lurke
    // host switches or neither.
    static bool isLurke(const tagDIR* dir);

    // The directors B for which a port of dir is chained to a port of B,
    // both of one kind (Lurke or not); empty for a director it never saw.
    const std::vector<tagDIR*>& chainedDirs(const tagDIR* dir) const;
    // The ports of a chained to a port of b.
    const std::vector<tagDIRPORT*>& dirPortsToDir(const tagDIR* a, const tagDIR* b) const;
    bool canConnectToDir(const tagDIR* a, const tagDIR* b) const { return !dirPortsToDir(a, b).empty(); }
    // The directors of dir's fabric, dir among them; null for a director the
    // cache never saw.
    const std::vector<tagDIR*>* fabricOf(const tagDIR* dir) const;
    // The director plugs (ports or links) whose fabric address another plug
    // of their fabric has too, each once.
    const std::vector<tagHEADER*>& dupFabricPorts() const { return duplicates_; }

private:
    PortPortCache();
    void addChains(tagDIR* dir);
    void formFabrics(const std::vector<tagDIR*>& dirs);
    void findDuplicates(const std::vector<tagDIR*>& fabric);

    struct DirEntry {
        std::vector<tagDIR*> chained;
        int32_t fabric = -1;
    };
    struct PairHash {
        size_t operator()(const std::pair<const tagDIR*, const tagDIR*>& pair) const
        {
            const auto a = reinterpret_cast<uintptr_t>(pair.first);
            const auto b = reinterpret_cast<uintptr_t>(pair.second);
            return std::hash<uintptr_t>()(a * 31 + (b >> 4));
        }
    };
    std::unordered_map<const tagDIR*, DirEntry> dirs_;
    std::unordered_map<std::pair<const tagDIR*, const tagDIR*>, std::vector<tagDIRPORT*>, PairHash> chains_;
    std::vector<std::vector<tagDIR*>> fabrics_;
    std::vector<tagHEADER*> duplicates_;
};
