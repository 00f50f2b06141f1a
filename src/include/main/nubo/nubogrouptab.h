// The LP and OS group tabs of the policy dialog.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/wizard.h"

class NuboPolicySheet;

constexpr int NUBO_POLICYTAB_LPGROUP = 3001;
constexpr int NUBO_POLICYTAB_OSGROUP = 3002;

class NuboPolicyTabGroup : public WizDialog {
public:
    NuboPolicyTabGroup(NuboPolicySheet* sheet, int32_t helpId);
    // Refused when the sheet's question says to stay.
    LRESULT onQueryCancel(PSHNOTIFY* notification) override;

protected:
    NuboPolicySheet* sheet;
};

class NuboPolicyTabLpGroup : public NuboPolicyTabGroup {
public:
    explicit NuboPolicyTabLpGroup(NuboPolicySheet* sheet);
};

class NuboPolicyTabOsGroup : public NuboPolicyTabGroup {
public:
    explicit NuboPolicyTabOsGroup(NuboPolicySheet* sheet);
};

void nubogroup_registerTemplates(HINSTANCE module);
