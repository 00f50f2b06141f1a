// The discovery wizard's page templates: one size for every page of the
// sheet, each captioned as its page's form says.
#pragma once

#include <vector>

#include <plat/core.h>
#include <plat/res.h>

constexpr short NUBOWIZ_PAGE_CX = 500;
constexpr short NUBOWIZ_PAGE_CY = 250;

// The template of the page (one of the wizard's six) with its items.
PlatDialog nubowiz_pageTemplate(int templateId, std::vector<PlatDialogItem> items);
