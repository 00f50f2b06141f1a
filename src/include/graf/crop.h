// Cropping the diagram to the selection and what is related to it, and the
// view that the per-object report pages change and put back.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Narrows the included subsystems to those the selection touches: the
// selection is widened to the patchports of selected cabinets and marked
// with the mode, every subsystem gets its include and exclude mark from
// the marks (the subsystems of serial-CTC and coupling-facility containers
// and of physical serial-CTC controllers are never excluded), and only
// selected cables stop being painted. Nothing happens with nothing
// selected. It does not rebuild. Always null.
void* crop(int32_t mode);

// The cropped build: the selection widened and marked, the view flags set
// for what it holds (the cabinets hidden unless it holds cabinets, general
// boxes or patchports), the diagram built cropped, zoomed to the first
// string, unit or one of their interfaces of the selection, and fitted to
// the window.
void crop2();

// A diagram view as crop_saveView found it. The lists are owned by the
// record from the save to the restore; the two must be paired.
struct SavedView {
    uint16_t classes = 0;
    int32_t physicalOnly = 0;
    int32_t notConnected = 0;
    OCL includedSubsystems = nullptr;
    OCL notIncludedSubsystems = nullptr;
    OCL excludedSubsystems = nullptr;
    OCL notExcludedSubsystems = nullptr;
    OCL shownProcessors = nullptr;
    OCL hiddenProcessors = nullptr;
    OCL shownPartitions = nullptr;
    OCL hiddenPartitions = nullptr;
};

// Fills the record and switches off the physical-only and unconnected
// objects.
void crop_saveView(SavedView* view);
// Writes the saved settings back, frees the eight lists and sets them to
// null.
void crop_restoreView(SavedView* view);
