// The texts a device context was given by TabbedTextOut, each whole with its
// tabs, in the order of the calls: the drawing records hold only the runs
// between the tabs. For tests that read owner-drawn rows back.
#pragma once

#include <string>
#include <vector>

#include "plat/core.h"

std::vector<std::string> plat_dcTabbedTexts(HDC hdc);
