// The in-house consistency check of the host-object model: it reports what
// it finds as warning boxes for the developer (each followed by a debugger
// break, a trace line when no debugger is attached) and as internal
// failures, and changes nothing.
#pragma once

#include <cstdint>

#include "objs/records.h"

// The whole check: with 200 host devices or more only when "HICHECKHUGE"
// is set. Its result carries no meaning.
int32_t hiCheck();
// No control unit attached twice to one processor or channel subsystem.
void hiCheckDupHCuProcs();
// Every device of a coupling sender CHPID is a coupling device (or a
// placeholder the refresh has not read yet).
void hiCheckCFChpidDevs();
// A device with processor attachments has one for every container that
// reaches it through its control units.
void hiCheckHDevProcsExist(const tagHDEV* device);
// Warns when a CHPID and its switch port do not name each other.
void warnIfHChpidHPortsNotRecip();
