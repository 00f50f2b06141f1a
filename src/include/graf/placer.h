// The object placer: groups the diagram's objects into placement units and
// places them from left to right. A stand-in that places nothing until the
// placement is built; each step records its call in the call log.
#pragma once

#include <cstdint>
#include <memory>

class ObjectPlacer {
public:
    ObjectPlacer() = default;
    // Drops the machine table of the run.
    ~ObjectPlacer();
    ObjectPlacer(const ObjectPlacer&) = delete;
    ObjectPlacer& operator=(const ObjectPlacer&) = delete;
    // Groups the objects, crop only the cropped selection, and builds the
    // run's machine table anew.
    void group(bool crop, bool withStrings);
    // Places the placement units from x and leaves their right edge in x.
    void placeObjects(int32_t& x);
    // Places the processors from x and leaves their right edge in x.
    void placeProcessors(int32_t& x);
    // Centres the units over the diagram's width.
    void centre();
    // Gives the connection lines their lanes.
    void finish();
};

std::unique_ptr<ObjectPlacer> newObjectPlacer();
// Tests give the stand-in's placement units a width, so that a build spans
// pages or needs compression; normal and compressed attempts alike.
void placer_setStandInWidthForTest(int32_t width);

// The build's work collections: created before the first attempt, filled by
// the placer, read by the lane passes, deleted after the last step.
struct tag_OCLObj;
extern tag_OCLObj* gStringRowStrings;
extern tag_OCLObj* gPlacedControllerList;
extern tag_OCLObj* gPlacedSwitchList;
// The largest unit bottom of the strings placed so far in an attempt.
extern int32_t gnStringFloor;
