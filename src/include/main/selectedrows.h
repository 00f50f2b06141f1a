// The rows selected in a list box of multiple selection, as every such list
// of the program takes them: at most SELECTED_ROWS_MAX.
#pragma once

#include <plat/windows.h>

#include <cstdint>
#include <vector>

constexpr int32_t SELECTED_ROWS_MAX = 512;

// The selected rows of the list box in ascending order, at most
// SELECTED_ROWS_MAX: with more selected, "Too many items selected." is shown
// over `owner` and the first SELECTED_ROWS_MAX are answered.
std::vector<int32_t> selectedrows_get(HWND listBox, HWND owner);
