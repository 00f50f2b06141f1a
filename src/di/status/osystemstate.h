// The registry's process-wide state, shared by its lookups and its refresh.
#pragma once

#include <string>
#include <vector>

#include "di/osystem.h"
#include "objs/obuhcp.h"

struct OSystemFlags {
    bool sasiData = false;
    bool qehIssued = false;
    bool qehData = false;
};

std::vector<OSystem>& osystem_registry();
OSystemFlags& osystem_flags();
// The application name of the focus host; empty for none.
std::string& osystem_focusHostName();
// The processor's own container: its one channel subsystem when it lists
// one, else the processor itself.
tagHCP* osystem_processorContainer(tagHPROC* hproc);
