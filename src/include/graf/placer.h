// The object placer: groups the diagram's shown objects into placement
// units (director groups and the orphan list), lays them out from left to
// right with the processors in their own band, spreads or centres both
// over the page, and gives the processor-side lines their lanes. One
// placer per layout attempt, used in that order and then deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graf/placement.h"
#include "objs/records.h"

class IObjectPlacer {
public:
    virtual ~IObjectPlacer() = default;
    // Builds the placement units; cropped for a diagram cropped to the
    // selection, withStrings whether its rest-group controllers collect
    // their strings then.
    virtual void group(bool cropped, bool withStrings) = 0;
    virtual void groupAll() = 0;
    // Places the units from x and leaves x after the last.
    virtual void placeObjects(int32_t& x) = 0;
    // Places the processors from x and leaves x at the last one's right edge.
    virtual void placeProcessors(int32_t& x) = 0;
    virtual void centre() = 0;
    // The processor-side lanes, then every unit's finishing pass.
    virtual void finish() = 0;
};

class ObjectPlacer : public IObjectPlacer {
public:
    // Makes the pair lists of the lane passes.
    ObjectPlacer();
    // Deletes the units, the registry, the machine table and the pair lists.
    ~ObjectPlacer() override;
    ObjectPlacer(const ObjectPlacer&) = delete;
    ObjectPlacer& operator=(const ObjectPlacer&) = delete;

    void group(bool cropped, bool withStrings) override;
    void groupAll() override { group(true, true); }
    void placeObjects(int32_t& x) override;
    void placeProcessors(int32_t& x) override;
    void centre() override;
    void finish() override;

    // The placement units in placing order.
    const std::vector<std::unique_ptr<Placeable>>& units() const { return units_; }

private:
    void addRootGroup(tagHEADER* object, std::vector<tagHEADER*>& pending, bool a, bool b);
    void centreProcessors();
    void centreUnits();

    std::vector<std::unique_ptr<Placeable>> units_;
    // Whether the grouping met a linkage controller: without one no path's
    // cable is owned by another path.
    bool linkageControllers_ = true;
};

std::unique_ptr<IObjectPlacer> newObjectPlacer();

// The build's work collections: created before the first attempt, filled by
// the grouping, read by the lane passes, deleted after the last step.
struct tag_OCLObj;
extern tag_OCLObj* gStringRowStrings;
extern tag_OCLObj* gPlacedControllerList;
extern tag_OCLObj* gPlacedSwitchList;
// Creates the work collections, empty, and deletes them.
void placer_newWorkCollections();
void placer_deleteWorkCollections();
// Adds the string to gStringRowStrings unless it holds it already, in
// constant time (a large build adds thousands); nothing between builds.
void placer_addRowString(tagHOS* string);
// A device interface with string interfaces attached.
bool placer_hasStrings(const tagDEVINT* devInt);
// The device interfaces with strings of a placed controller, in its order,
// kept as the grouping meets them: the string lanes need them again, and
// on a large installation walking the controller's segments and adapters
// once more misses the cache at every array. Nothing between builds; the
// first kept for a controller stands.
void placer_keepStringDevInts(const tagCONTROLLER* controller, const std::vector<tagDEVINT*>& devInts);
// False when none were kept for the controller.
bool placer_keptStringDevInts(const tagCONTROLLER* controller, std::vector<tagDEVINT*>& out);
// Whether a string is integrated in its one controller, as the grouping
// found while marking the row strings: the string lanes ask again at every
// device interface the string hangs on. The kept answer while the build's
// collections exist, else asked.
void placer_keepIntegrated(const tagHOS* string, bool integrated);
bool placer_integrated(const tagHOS* string);
// The largest unit bottom of the strings placed so far in an attempt.
extern int32_t gnStringFloor;
