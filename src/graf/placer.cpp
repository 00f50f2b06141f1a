/*
 * Records the order of the placing calls in the call log and moves x on by a settable width, while
 * the machine table is renewed in group() and reset when the placer is destroyed. Callers get a
 * placer from newObjectPlacer() and own it.
 */
#include "graf/placer.h"

#include <string>

#include "graf/machtbl.h"
#include "objs/calllog.h"

void ObjectPlacer::group(bool crop, bool withStrings)
{
    calllog_record(std::string("placer_group(") + (crop ? "1" : "0") + ", " + (withStrings ? "1" : "0") + ")");
    // The processor lists of this run, for the boxes and the lanes.
    MachineTable::reset();
    MachineTable::get();
}

ObjectPlacer::~ObjectPlacer()
{
    MachineTable::reset();
}

namespace {
int32_t g_standInWidth = 0;
} // namespace

void placer_setStandInWidthForTest(int32_t width)
{
    g_standInWidth = width;
}

void ObjectPlacer::placeObjects(int32_t& x)
{
    calllog_record("placer_placeObjects");
    // Adds to the caller's x: with a width of 40, an x of 10 comes back as 50. The initial 0
    // leaves it alone.
    x += g_standInWidth;
}

void ObjectPlacer::placeProcessors(int32_t&)
{
    calllog_record("placer_placeProcessors");
}

void ObjectPlacer::centre()
{
    calllog_record("placer_centre");
}

void ObjectPlacer::finish()
{
    calllog_record("placer_finish");
}

std::unique_ptr<ObjectPlacer> newObjectPlacer()
{
    return std::make_unique<ObjectPlacer>();
}

tag_OCLObj* gStringRowStrings = nullptr;
tag_OCLObj* gPlacedControllerList = nullptr;
tag_OCLObj* gPlacedSwitchList = nullptr;
int32_t gnStringFloor = 0;
