// The column choosers of the discovery wizard's three lists: the Include
// column always leads each list, so it is neither offered nor movable, and
// a choice of no other column leaves the list with Include alone.
#pragma once

#include <cstdint>

#include "main/choosecols.h"

// The field of the Include column in each of the three record types.
constexpr int32_t NUBO_INCLUDE_FIELD = 0;

class NuboColumnsDialog : public FixedColumnsDialog {
public:
    NuboColumnsDialog() : FixedColumnsDialog(CHOOSECOLS_HELP, NUBO_INCLUDE_FIELD + 1) {}
};

// The discovered controller list.
class NuboColumnsControllerList : public NuboColumnsDialog {};
// The proposed control-unit list.
class NuboColumnsCUList : public NuboColumnsDialog {};
// The proposed device list.
class NuboColumnsDeviceList : public NuboColumnsDialog {};
