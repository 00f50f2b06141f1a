// The status message of the host refresh's steps.
#pragma once

// Pushes the step's status message, replacing the one the previous step
// pushed; a null text pops it.
void hiRefresh_setStatusMessage(const char* text);

#include <cstdint>

#include "hi/sta.h"
#include "objs/ocl.h"

// A link that a refresh found: first object, second object and qualifier
// (the host's link value of a CHPID-partition link, else 0).
struct HObjLinkTriple {
    void* first;
    void* second;
    uint32_t qualifier;
};

// The five sets of links that did not exist before the refresh, owned by the
// refresh and valid until it ends; each null until a refresh made it. The
// device-CU set is an array, the others are lists, of HObjLinkTriple
// pointers. The refresh's start makes them and its end frees them.
struct HiNewLinkSets {
    STA* hdevHCu = nullptr;
    OCL hportHChpid = nullptr;
    OCL hportHPort = nullptr;
    OCL hcuHPort = nullptr;
    OCL cfHChpidHChpid = nullptr;
};
HiNewLinkSets& hiRefresh_newLinkSets();

// Each stores its set (or null) in *set and returns its size, 0 for none.
int32_t hiNewHDevHCuLinkSet(STA** set);
int32_t hiNewHPortHChpidLinkSet(OCL* set);
int32_t hiNewHPortHPortLinkSet(OCL* set);
int32_t hiNewHCuHPortLinkSet(OCL* set);
int32_t hiNewCFHChpidHChpidLinkSet(OCL* set);
