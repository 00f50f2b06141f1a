// Changing a controller's inside: the numbers of its adapters and
// interfaces. New records take their labels, counts and SAIDs from the
// controller type; surplus ones go through the deleters, which disconnect
// them first. The caller brackets the calls with a unit of work.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// At most this many channel adapters in a segment, and CU interfaces in an
// adapter that is given one more.
constexpr int32_t SEGMENT_MAX_CAS = 32;
constexpr int32_t CA_MAX_CUINTS = 16;
// A rebuilt segment holds at most this many device adapters, and places at
// most this many interfaces of an order list on either side.
constexpr int32_t SEGMENT_MAX_DAS = 32;
constexpr int32_t SEGMENT_MAX_CA_ENTRIES = 128;
constexpr int32_t SEGMENT_MAX_DA_ENTRIES = 64;

// The limits a controller rebuild runs into.
enum ARRANGE_LIMIT : int32_t {
    ARRANGE_TOO_MANY_CAS = 1,
    ARRANGE_TOO_MANY_CUINTS = 2,
    ARRANGE_TOO_MANY_DAS = 3,
    ARRANGE_TOO_MANY_DEVINTS = 4,
};

// A CU interface is connected while it hangs below something, a device
// interface while a string interface is attached to it; a change of the
// counts never deletes such a one.
bool cuInt_isConnected(const tagCUINT* cuInt);
bool devInt_isConnected(const tagDEVINT* devInt);
// Brings the segment to the numbers of adapters; true.
bool segment_changeAdapterNumbers(tagSEGMENT* segment, int32_t caCount, int32_t daCount, HWND hwnd);
// The adapter a further CU interface goes to; a new one at the end while
// the segment has room for it; null when none can take it.
tagCA* segment_chooseCAForNewCuInt(tagSEGMENT* segment, int32_t start);
// One more CU interface in the segment; null when no adapter can take it.
tagCUINT* segment_insertExtCUINT(tagSEGMENT* segment, int32_t start);
// Bring the adapter to the number of interfaces, adding at the end and
// deleting from the end; true.
bool CA_changeInterfaceNumber(tagCA* ca, int32_t count, HWND hwnd);
bool DA_changeInterfaceNumber(tagDA* da, int32_t count, HWND hwnd);
// Gives the segment's interfaces new slots: entry i of an order goes to
// slot i (slots count over the adapters, then within each) with that
// slot's label and SAID. An empty or null order leaves its side as it is;
// any other must hold every interface of the side once. True.
bool segment_reorderInterfaces(tagSEGMENT* segment, OCL cuIntOrder, OCL devIntOrder);
// Labels every segment, adapter and interface of the subsystem (and SAIDs
// every CU interface) by its position in the type; the number of
// controllers.
int32_t pcu_subsystemRelabel(tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type);
// Rebuilds the adapters of the controller's one or two segments from their
// orders: entry i of an order fills the rebuilt segment's slot i, a
// connected interface standing for itself, -1 for a new one; adapters are
// added as the orders need, then up to the type's default. The control
// units are joined to their segment again. 0, or the limit hit (which
// leaves the unit of work to be backed out) with the number (from 0) of
// the segment that hit it in *failedSegment when given.
int32_t controller_arrangeCUs(tagCONTROLLER* controller, OCL cuInts1, OCL ctrlUnits1, OCL devInts1, OCL cuInts2,
                              OCL ctrlUnits2, OCL devInts2, int32_t* failedSegment = nullptr);
// The limit of a code of controller_arrangeCUs, as in "more than %s":
// "32 channel adapters", "128 channel adapter interfaces", ...
std::string controller_arrangeLimitText(int32_t code);
// Gives the subsystem the type and rebuilds every controller to it,
// keeping the connected interfaces in their slots. On a limit it beeps,
// says which, leaves the remaining controllers as they are and answers
// false; the caller backs the unit of work out.
bool pcu_changeSubsysType(tagSUBSYSTEM* subsystem, tagSUBSYSTYPE* type, HWND hwnd);
// Whether the subsystem may take the type: 0 yes; 1 no, the text says
// why; 2 after the user confirms the question in the text. The lost
// connected interfaces and the host control units of lost segments are
// appended to the lists given. The text is cut to textSize.
int32_t pcu_canChangeSubsysType(const tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type, bool deleteConnected,
                                OCL* affectedInts, bool deleteSegmentsWithUnits, OCL* affectedHCus, LPSTR text,
                                int32_t textSize);
