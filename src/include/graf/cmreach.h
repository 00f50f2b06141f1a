// Which route searches a change of the model can reach. The plant falls
// into regions that no cable, connector, director or crossbar switch joins
// (a controller does not join them: it is where a route ends); a search
// from a channel path walks its own region only, so a change whose records
// all lie in the plant reaches the searches of the regions its records lay
// in before the change and lie in after it.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "objs/addresstable.h"
#include "objs/objhdr.h"

class PlantRegions {
public:
    // The regions of the plant as the store holds it now.
    static PlantRegions ofStore();
    // The region of a record of the plant (channel paths, cable ends,
    // connectors, serial links, directors with their sockets and links,
    // crossbar switches with their ports and links, and the lists that
    // directors, director links and serial links hold); -1 for any other
    // record.
    int32_t regionOf(const void* record) const;

    // Each record's place as first met, plus one.
    using Places = AddressTable<int32_t>;

private:
    Places place_;
    // Each place's region.
    std::vector<int32_t> region_;
};

// The regions a change reached: those of its records in the plant before
// (in `before`) and now (in `now`). False when a record of the change lies
// outside the plant in both, for a change elsewhere (a control unit, an
// attachment, a switch configuration) may reach any search.
struct ReachedRegions {
    std::unordered_set<int32_t> before;
    std::unordered_set<int32_t> now;
};
bool plant_reachedRegions(const PlantRegions& before, const PlantRegions& now,
                          const std::vector<const tagHEADER*>& changed, ReachedRegions* reached);
