// The device list on the bundled sample online, with a range of sixteen
// 3390 volumes 0A00-0A0F that a test adds here and on the HOM server
// stand-in; the list run under the scripted user with its rows read back
// through its own cell texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/ini.h>

#include "devfltr_fixture.h"
#include "hi/rhdvi.h"
#include "hi/rhtrans.h"
#include "main/dev/devlistdlg.h"
#include "main/explb.h"
#include "main/explistview.h"
#include "main/recordtype.h"
#include "objs/profile.h"
#include "rh_builder_fixture.h"
#include "support/upko_builder.h"

namespace maintest {

class DevRangeListTest : public DevFilterTest {
protected:
    using Names = std::vector<std::string>;
    using Act = std::function<void(kwbtest::Dialog&, DeviceListDialog&)>;

    DevRangeListTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        ExpandableListView::registerClass();
        MoveWindow(window(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
        build([&](kwbtest::HostModel& m) {
            for (uint32_t n = 0; n < 16; ++n) {
                tagHDEV* d = m.dev((0x0A00 + n) << 16, "3390");
                fill(d->szLocation, "Bay 1");
                range.push_back(d);
            }
        });
        for (const tagHDEV* d : range)
            onHost(d);
    }
    void TearDown() override
    {
        for (const char* key : {"Device columns", "Device field widths", "Use Device filter", "Device filter 0"})
            WritePrivateProfileString(getINISectionName(), key, nullptr, getProfileName());
        DevFilterTest::TearDown();
    }
    void onHost(const tagHDEV* device)
    {
        LHDVI dvi{};
        HDev_toLHDVI(&dvi, device);
        HomRecord r = kwbtest::builderRecord("DVI ", RH_DVI_SIZE);
        lh2rh_DVI(&dvi, r.data());
        host().put(r);
    }

    static bool noEdit(HWND, OCL, int32_t*) { return false; }
    // The list for editing, `act` on it while it is open, its columns the
    // device fields given; whether it ended with a non-zero result.
    bool run(const std::vector<int32_t>& columns, const Act& act)
    {
        DeviceListDialog dialog;
        user.answerDialog(DEVLIST_DIALOG, [&](kwbtest::Dialog& d) {
            FilterContext& context = dialog.getFilterContext();
            context.setColumns(static_cast<int32_t>(columns.size()), columns.data());
            dialog.buildColumns();
            dialog.reloadObjects();
            act(d, dialog);
        });
        return dialog.setUp(window(), RecordType::find("Device"), "Edit a Device", noEdit, nullptr);
    }
    static ExpandableListView& view(DeviceListDialog& dialog)
    {
        return *dynamic_cast<ExpandableListView*>(dialog.getListView());
    }
    static std::string cell(DeviceListDialog& dialog, int row, int column)
    {
        view(dialog).fetchCellText(row, column);
        return view(dialog).getNotifyText();
    }
    static Names column(DeviceListDialog& dialog, int c)
    {
        Names out;
        for (int row = 0; row < view(dialog).getItemCount(); ++row)
            out.push_back(cell(dialog, row, c));
        return out;
    }
    // The row whose first cell starts with the text; -1 when none.
    static int rowOf(DeviceListDialog& dialog, const std::string& text)
    {
        const Names first = column(dialog, 0);
        for (size_t i = 0; i < first.size(); ++i)
            if (first[i].rfind(text, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }
    static void expand(DeviceListDialog& dialog, int row) { explb_toggle(view(dialog).getListBox(), row); }

    std::vector<tagHDEV*> range;
};

} // namespace maintest
