// The "controller-interface" element of a CU interface, as the CHPID and
// the switch reports write what a route reaches: the controller, the
// interface's place in it, its type and system adapter id, and the strings
// the controller reaches.
#pragma once

#include "graf/reportgenerator.h"

struct CuInterfaceElementForm {
    const char* adapterIdFormat; // of "system-adapter-id"
    bool stringsWhenNone;        // "reached-strings" also for a controller without strings
};

// Fills the element, which the caller has added.
void addCuInterfaceElement(ReportGenerator& generator, const tagCUINT* interface, const tagCONTROLLER* controller,
                           ReportNode* element, const CuInterfaceElementForm& form);
