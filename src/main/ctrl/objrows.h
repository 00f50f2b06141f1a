// What the string and controller dialogs' lists of records share: a row per
// record with its object-bar text, the records of the selected rows, and
// the selection kept by position over a refill.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

// Object-bar parts of the lists' rows: attributes and connection.
constexpr uint16_t OBJROWS_TEXT_PARTS = 18;
// The lists' tab stops, in dialog units.
constexpr int OBJROWS_TAB_STOPS[] = {46, 82, 110};

void objrows_setTabStops(HWND dialog, int id);
// The list emptied and given one row per record, its record as item data.
void objrows_fill(HWND dialog, int id, const std::vector<void*>& records);
std::vector<int> objrows_selectedRows(HWND dialog, int id);
// The rows selected again where they still are.
void objrows_selectRows(HWND dialog, int id, const std::vector<int>& rows);
std::vector<void*> objrows_selected(HWND dialog, int id);
int32_t objrows_count(HWND dialog, int id);
// A combo box item with its record as item data: its index, -1 when it
// could not be added.
int32_t objrows_addComboItem(HWND dialog, int id, const char* text, const void* record);

template <class T> std::vector<void*> objrows_records(const std::vector<T*>& records)
{
    return std::vector<void*>(records.begin(), records.end());
}
template <class T> std::vector<T*> objrows_selectedAs(HWND dialog, int id)
{
    std::vector<T*> out;
    for (void* record : objrows_selected(dialog, id))
        out.push_back(static_cast<T*>(record));
    return out;
}
