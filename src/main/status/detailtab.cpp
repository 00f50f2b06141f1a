// What the detail tabs share: filled once, the texts of a node descriptor,
// the drop-down lists, and the path list with its test.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "di/gen.h"
#include "main/dlgtemplate.h"
#include "main/status/statusres.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "statustabs.h"

namespace {

constexpr int PATH_LIST_TAB_STOP = 38;

} // namespace

std::array<std::string, 6> status_nodeTexts(const BaseDescriptor& descriptor, NodeTexts kind)
{
    // The descriptor classes are its bytes read in place.
    if (kind == NodeTexts::element) {
        const auto& element = reinterpret_cast<const NodeElementDescriptor&>(descriptor);
        return {descriptor.getValidityStr(),  element.getNodeStr(),        descriptor.getDeviceClassText(),
                descriptor.getTypeModelStr(), descriptor.getMfrPlantStr(), descriptor.getSequenceNumberStr()};
    }
    const auto& node = reinterpret_cast<const NodeDescriptor&>(descriptor);
    return {descriptor.getValidityStr(),
            node.getNodeStr(),
            descriptor.getClassStr(),
            descriptor.getTypeModelStr(),
            descriptor.getMfrPlantStr(),
            kind == NodeTexts::nodeWithTag ? descriptor.getSequenceTagStr() : descriptor.getSequenceNumberStr()};
}

std::string status_typeModelText(const std::string& type, const std::string& model)
{
    return model.empty() ? type : type + "-" + model;
}

std::string status_joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

std::string status_sortedChpids(std::vector<uint32_t> chpids)
{
    std::sort(chpids.begin(), chpids.end());
    std::vector<std::string> texts;
    for (uint32_t chpid : chpids)
        texts.push_back(status_number("%02.2lX", chpid));
    return status_joined(texts);
}

std::string status_number(const char* format, unsigned long value)
{
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

PlatDialog status_tabTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{
        nullptr,       static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, STATUS_TAB_CX,
        STATUS_TAB_CY, std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

void status_addRows(std::vector<PlatDialogItem>& items, const std::vector<StatusRow>& rows, int x, int y,
                    int labelWidth, int valueWidth)
{
    for (const StatusRow& row : rows) {
        items.push_back(DlgLText(row.label, -1, x, y + 2, labelWidth, 8));
        items.push_back(
            DlgEditText(row.id, x + labelWidth + 2, y, valueWidth, 12, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP));
        y += 14;
    }
}

NodeIds status_idRun(int first)
{
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5};
}

void status_addNodeRows(std::vector<PlatDialogItem>& items, const char* group, const NodeIds& ids, bool withTag, int x,
                        int y, int width)
{
    items.push_back(DlgGroupBox(group, -1, x, y, width, 98));
    status_addRows(items,
                   {{"Validity", ids[0]},
                    {"Node", ids[1]},
                    {"Class", ids[2]},
                    {"Type and Model", ids[3]},
                    {"Manufacturer and plant", ids[4]},
                    {withTag ? "Sequence number and tag" : "Sequence number", ids[5]}},
                   x + 6, y + 12, 96, width - 110);
}

LRESULT DetailTab::onSetActive(PSHNOTIFY*)
{
    if (!filled_) {
        fill();
        filled_ = true;
    }
    setMessageResult(0);
    return 1;
}

void DetailTab::setText(int id, const std::string& text) const
{
    SetDlgItemText(hwnd, id, text.c_str());
}

void DetailTab::setNode(const NodeIds& ids, const BaseDescriptor& descriptor, NodeTexts kind) const
{
    const std::array<std::string, 6> texts = status_nodeTexts(descriptor, kind);
    for (size_t k = 0; k < texts.size(); ++k)
        setText(ids[k], texts[k]);
}

void DetailTab::setChoices(int id, const std::vector<std::string>& texts) const
{
    const HWND combo = GetDlgItem(hwnd, id);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& text : texts)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void DetailTab::setLpeChpids(int totalId, int listId, const std::vector<uint32_t>& chpids) const
{
    setText(totalId, std::to_string(chpids.size()));
    const HWND combo = GetDlgItem(hwnd, listId);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (uint32_t chpid : chpids) {
        const std::string text = status_number("%02.2lX", chpid);
        const LRESULT at = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0)
            SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(chpid));
    }
    SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void DetailTab::fillPathList(const std::vector<HDevPathStatusInfo>& paths) const
{
    const HWND list = GetDlgItem(hwnd, STATUS_IDC_PATHS);
    const LRESULT selectedCount = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    std::vector<int> selected(selectedCount > 0 ? static_cast<size_t>(selectedCount) : 0);
    if (!selected.empty())
        SendMessage(list, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    int stop = PATH_LIST_TAB_STOP;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    for (const HDevPathStatusInfo& path : paths) {
        // The host's state text goes in as it stands, never as a format.
        const std::string text = status_number("Chpid %02.2lX", path.chpid) + "\t" + path.getStateString();
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0)
            SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(path.chpid));
    }
    for (int row : selected)
        SendMessage(list, LB_SETSEL, TRUE, row);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
}

int32_t DetailTab::onTestPaths(uint32_t deviceWord, const std::string& applName, std::vector<HDevPathStatusInfo>& paths)
{
    const HWND list = GetDlgItem(hwnd, STATUS_IDC_PATHS);
    const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count == LB_ERR) {
        gen_messageWarning(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return 0;
    }
    std::vector<int> rows(static_cast<size_t>(count));
    if (!rows.empty())
        SendMessage(list, LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
    std::vector<uint32_t> chpids;
    for (int row : rows)
        chpids.push_back(static_cast<uint32_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    const bool tested = HDev_testPaths(deviceWord, applName, chpids, paths, hwnd);
    fillPathList(paths);
    return tested ? 1 : 0;
}
