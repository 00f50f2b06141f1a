// The status sheets on the sample with the HOM server stand-in's Skelda
// images (SYS1 to SYS3 on PROCA's partitions): the sheet's tabs as its tab
// buttons read, the summary's cells as its list asks for them, and node
// descriptors written as the status table takes them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/nodedesc.h"
#include "main/listview.h"
#include "main/status/statusres.h"
#include "main/wincontrol.h"
#include "skelda_fixture.h"

namespace maintest {

using Texts = std::vector<std::string>;

// The tab buttons of a tabbed sheet, one after the other from this id.
constexpr int kSheetFirstTab = 0x7E00;

class StatusSheetTest : public SkeldaHostTest {
protected:
    static Texts tabs(kwbtest::Dialog& sheet)
    {
        Texts titles;
        for (int id = kSheetFirstTab; GetDlgItem(sheet.hwnd(), id) != nullptr; ++id)
            titles.push_back(kwbtest::ScriptedUser::text(GetDlgItem(sheet.hwnd(), id)));
        return titles;
    }
    static std::string currentTab(kwbtest::Dialog& sheet)
    {
        for (int id = kSheetFirstTab; GetDlgItem(sheet.hwnd(), id) != nullptr; ++id)
            if (SendMessage(GetDlgItem(sheet.hwnd(), id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                return kwbtest::ScriptedUser::text(GetDlgItem(sheet.hwnd(), id));
        return "";
    }
    static void showTab(kwbtest::Dialog& sheet, const std::string& title)
    {
        const Texts titles = tabs(sheet);
        for (size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == title)
                SendMessage(sheet.hwnd(), PSM_SETCURSEL, i, 0);
    }
    static ListView& summaryList(kwbtest::Dialog& sheet)
    {
        auto* list = dynamic_cast<ListView*>(WinControl::fromHwnd(sheet.item(STATUS_SUMMARY_IDC_LIST)));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Every row of the summary, its cells joined by "|".
    static Texts summaryRows(kwbtest::Dialog& sheet)
    {
        ListView& list = summaryList(sheet);
        Texts rows;
        for (int row = 0; row < list.getItemCount(); ++row) {
            std::string text;
            for (int column = 0; column < list.getColumnCount(); ++column) {
                list.fetchCellText(row, column);
                text += (column == 0 ? "" : "|") + std::string(list.getNotifyText());
            }
            rows.push_back(text);
        }
        return rows;
    }
    static Texts summaryColumns(kwbtest::Dialog& sheet)
    {
        ListView& list = summaryList(sheet);
        Texts titles;
        for (int column = 0; column < list.getColumnCount(); ++column)
            titles.push_back(list.getColumnTitle(column));
        return titles;
    }
    static Texts texts(kwbtest::Dialog& page, const std::vector<int>& ids)
    {
        Texts shown;
        for (int id : ids)
            shown.push_back(page.text(id));
        return shown;
    }
};

// 32 descriptor bytes: flags, class, the 26 identifier characters
// (type 6, model 3, manufacturer 3, plant 2, sequence 12) and the tag.
inline BaseDescriptor descriptor(uint8_t flags, uint8_t classCode, const char* identifier, uint16_t tag)
{
    BaseDescriptor d{};
    auto* b = reinterpret_cast<uint8_t*>(&d);
    b[0] = flags;
    b[2] = classCode;
    std::memcpy(b + 4, identifier, std::strlen(identifier) < 26 ? std::strlen(identifier) : 26);
    b[30] = static_cast<uint8_t>(tag >> 8);
    b[31] = static_cast<uint8_t>(tag & 0xFF);
    return d;
}

// The same as the status table's 64 hex digits.
inline std::string descriptorHex(const BaseDescriptor& d)
{
    std::string hex;
    const auto* b = reinterpret_cast<const uint8_t*>(&d);
    for (size_t k = 0; k < NODEDESC_SIZE; ++k) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b[k]);
        hex += two;
    }
    return hex;
}

} // namespace maintest
