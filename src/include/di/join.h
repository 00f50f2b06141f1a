// Parent-child joins of the physical model: the child points to its parent
// and the parent keeps its children, in order, in an array. A join logs the
// child, sets its parent and appends it; a removal of a child without a
// parent does nothing, else it logs the child, clears the link and takes it
// out of the array. Every record argument is type-checked.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Creators that make a child and join it; names are cut to 16 characters.
tagCA* CA_addToSegment(tagSEGMENT* segment, const char* name);
tagCUINT* cuInt_addToCA(tagCA* ca, const char* name, int32_t said, int32_t interfaceType);
// Class and device type come from the subsystem's type; the controller goes
// on the orphan list of controllers without a host CU.
tagCONTROLLER* controller_createInSubsystem(tagSUBSYSTEM* subsystem, const char* name, const char* serial);
tagCTRLUNIT* ctrlunit_createInSegment(tagSEGMENT* segment);
tagDA* DA_addToSegment(tagSEGMENT* segment, const char* name);
tagDEVINT* devInt_addToDA(tagDA* da, const char* name);
tagDEVICE* device_createInUnit(tagUNIT* unit);
tagHOSINT* hosInt_addToHos(tagHOS* hos, const char* name);
// A socket with flag word 1 and a director-port plug, placed before the
// first socket whose port number orders after it.
tagDIRSOC* dirSoc_create(int32_t portNumber, tagDIR* dir);
tagDIRLINK* dirLink_createInDirSoc(tagDIRSOC* socket);
tagDIRPORT* dirPort_createInDirSoc(tagDIRSOC* socket); // interface type 2
tagDOMAIN* domain_createInMachine(tagMACHINE* machine);

// Port-number order with -1 (no number) after every number: 1, 0 or -1 as
// a orders after, with or before b.
int32_t dirSoc_comparePortNumbers(int32_t a, int32_t b);

// Plain joins and removals.
void CA_joinToSegment(tagCA* ca, tagSEGMENT* segment);
void CA_removeFromSegment(tagCA* ca);
void cuInt_joinToCA(tagCUINT* cuInt, tagCA* ca);
void cuInt_removeFromCA(tagCUINT* cuInt);
void controller_joinToSubsystem(tagCONTROLLER* controller, tagSUBSYSTEM* subsystem);
void controller_removeFromSubsystem(tagCONTROLLER* controller);
void ctrlunit_joinToSegment(tagCTRLUNIT* ctrlUnit, tagSEGMENT* segment);
void ctrlunit_removeFromSegment(tagCTRLUNIT* ctrlUnit);
void DA_joinToSegment(tagDA* da, tagSEGMENT* segment);
void DA_removeFromSegment(tagDA* da);
void devInt_joinToDA(tagDEVINT* devInt, tagDA* da);
void devInt_removeFromDA(tagDEVINT* devInt);
// Also gives the unit its default serial number.
void device_joinToUnit(tagDEVICE* device, tagUNIT* unit);
void device_removeFromUnit(tagDEVICE* device);
void hosInt_joinToHos(tagHOSINT* hosInt, tagHOS* hos);
void hosInt_removeFromHos(tagHOSINT* hosInt);
// Directly after the neighbour when it is in the device interface's array,
// else at the end.
void hosInt_joinToDevInt(tagHOSINT* hosInt, tagDEVINT* devInt, tagHOSINT* neighbour);
void hosInt_removeFromDevInt(tagHOSINT* hosInt);
void dirSoc_removeFromDir(tagDIRSOC* socket);
void domain_joinToMachine(tagDOMAIN* domain, tagMACHINE* machine);
void domain_removeFromMachine(tagDOMAIN* domain);

// Plain emptying: the child's destroyer on the first child until none is left.
void CA_destroyCuInts(tagCA* ca);
void controller_destroySegments(tagCONTROLLER* controller);
void DA_destroyDevInts(tagDA* da);
void hos_destroyHosInts(tagHOS* hos);
void hos_destroyUnits(tagHOS* hos);
// Each view is unjoined from the domain first.
void domain_destroyViews(HWND window, tagDOMAIN* domain);
