// The two grammars of the physical description files: the attributes and
// parts of one definition after its name, parsed into the working copy of
// its type record. False, with the messages in the log, at the first fault.
#pragma once

#include "objs/records_phys.h"

bool pdfParseSubsystemBody(tagSUBSYSTYPE* type);
// The working copy's device positions start unassigned (-1).
bool pdfParseStringBody(tagSTRINGTYPE* type);
