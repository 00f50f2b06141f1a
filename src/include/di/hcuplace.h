// Host control units without a physical one placed in resynchronisation:
// the controller and segment each belongs in (its CHPID or port neighbours,
// its serial number, a neighbour whose controller owns all devices, else a
// new subsystem), and the control-unit pass over the refresh's added set.
//
// A host CU that cannot be placed (no controller type even for "Default",
// a controller without segments) is left unbound with a trace line and
// counted, so that the caller can report it.
#pragma once

#include <cstdint>

#include "hi/sta.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A placement pass's lookup of controllers by serial: an index for the
// pass's life unless an outer pass holds one already. Controllers made
// outside resync_placeHCu while it lives are not in it.
class ControllerSerialPass {
public:
    ControllerSerialPass();
    ~ControllerSerialPass();
    ControllerSerialPass(const ControllerSerialPass&) = delete;
    ControllerSerialPass& operator=(const ControllerSerialPass&) = delete;

private:
    bool started_;
};

// A director's internal control unit, a serial-CTC or coupling-facility
// container: never chosen for a host CU by serial number, never reviewed.
bool controller_isSpecial(const tagCONTROLLER* controller);

// The segment of the given controller for the host CU: the one its CHPID or
// port neighbours use there (Tambo or Lurke attachment), else the only
// segment, else the segment choice by processors, devices and load. Null,
// traced, when the controller has no segment.
tagSEGMENT* HCu_chooseSegmentInController(tagHCU* hostCu, tagCONTROLLER* controller);

// The control-unit pass: every host CU of the added set gets its default CU
// address and its entry emptied; bound ones are acknowledged, the others
// placed (those with a probable serial first) and acknowledged, under the
// progress "UPKO resynchronization: CU". The controllers placed into whose
// subsystem type forms a communication group are added to *comGroupList
// once each. Returns how many were left unplaced.
int32_t resync_processAddedHCus(STA* added, OCL* comGroupList);

// Host CUs left unplaced since the last clear.
int32_t resync_unplacedHCuCount();
void resync_clearUnplacedHCuCount();
