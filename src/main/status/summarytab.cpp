// The summary tabs: one list row per answering system, the cells asked for
// by the list and formatted from the record then.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "main/status/statusres.h"
#include "main/status/statussheet.h"
#include "main/wincontrol.h"
#include "objs/fatal.h"
#include "statustabs.h"

namespace {

// What a list cell holds at most: longer texts are cut.
constexpr size_t SUMMARY_CELL_SIZE = 2048;

std::string summarySystemCell(const std::string& applName)
{
    // A system the registry lacks shows its access-method name.
    const std::string title = status_systemTitle(applName);
    return title.empty() ? applName : title;
}

// Each kind's list name, columns and cells.
template <class Info> struct SummaryOf;

template <> struct SummaryOf<HChpidStatusInfo> {
    static constexpr char name[] = "Chpid Summary";
    static std::vector<SummaryColumn> columns()
    {
        return {{"System", 80}, {"Chpid Id", 40}, {"Channel Path Status", 180}, {"Error Status", 180}};
    }
    static std::string cell(const HChpidStatusInfo& info, int column)
    {
        switch (column) {
        case 0:
            return summarySystemCell(info.applName);
        case 1:
            return status_number("%02.2lX", info.chpid);
        case 2:
            return info.getConfigStatusString();
        default:
            return info.getErrorStatusString();
        }
    }
};

template <> struct SummaryOf<HDevStatusInfo> {
    static constexpr char name[] = "I/O Device Summary";
    static std::vector<SummaryColumn> columns() { return {{"System", 80}, {"Device", 60}, {"SCP Status", 180}}; }
    static std::string cell(const HDevStatusInfo& info, int column)
    {
        switch (column) {
        case 0:
            return summarySystemCell(info.applName);
        case 1:
            return status_number("%04.4lX", info.deviceNumber >> 16);
        default:
            return status_joined(info.getStateStrings());
        }
    }
};

template <> struct SummaryOf<HSwitchStatusInfo> {
    static constexpr char name[] = "Director Summary";
    static std::vector<SummaryColumn> columns()
    {
        return {{"System", 80},
                {"Switch device number", 90},
                {"SCP Status", 150},
                {"Skelda Status", 150},
                {"Logical paths established", 120}};
    }
    static std::string cell(const HSwitchStatusInfo& info, int column)
    {
        switch (column) {
        case 0:
            return summarySystemCell(info.applName);
        case 1:
            return status_number("%04.4lX", info.switchDevice >> 16);
        case 2:
            return status_joined(info.getSCPStateStrings());
        case 3:
            return info.getOpStatusString();
        default:
            return status_sortedChpids(info.lpeChpids);
        }
    }
};

template <> struct SummaryOf<HCuStatusInfo> {
    static constexpr char name[] = "CU Summary";
    static std::vector<SummaryColumn> columns()
    {
        return {{"System", 80}, {"CU number", 50}, {"Logical paths established", 120}};
    }
    static std::string cell(const HCuStatusInfo& info, int column)
    {
        switch (column) {
        case 0:
            return summarySystemCell(info.systemName);
        case 1:
            return status_number("%04.4lX", info.cuNumber);
        default:
            return status_sortedChpids(info.logicalPaths);
        }
    }
};

template <> struct SummaryOf<HPortStatusInfo> {
    static constexpr char name[] = "Port Summary";
    static std::vector<SummaryColumn> columns()
    {
        return {{"System", 80}, {"Port number", 60}, {"Port address", 60}, {"Status", 180}};
    }
    static std::string cell(const HPortStatusInfo& info, int column)
    {
        switch (column) {
        case 0:
            return summarySystemCell(info.applName);
        case 1:
            return status_number("%02.2lX", info.portNumber);
        case 2:
            return status_number("%02.2lX", info.portAddress);
        default:
            return status_joined(info.getStatusStrings());
        }
    }
};

template <class Info> class KindSummaryTab : public SummaryTab {
public:
    explicit KindSummaryTab(const std::vector<Info>& records)
        : SummaryTab(SummaryOf<Info>::name, SummaryOf<Info>::columns()), records_(records)
    {
    }

protected:
    size_t rowCount() const override { return records_.size(); }
    ListView::Item rowItem(size_t row) const override { return reinterpret_cast<ListView::Item>(&records_[row]); }
    std::string cellText(ListView::Item item, int column) const override
    {
        return SummaryOf<Info>::cell(*reinterpret_cast<const Info*>(item), column);
    }

private:
    const std::vector<Info>& records_;
};

} // namespace

SummaryTab::SummaryTab(const char* listName, std::vector<SummaryColumn> columns)
    : WizDialog(STATUS_SUMMARY_HELP), listName_(listName), columns_(std::move(columns))
{
}

LRESULT SummaryTab::onSetActive(PSHNOTIFY*)
{
    setMessageResult(0);
    if (filled_)
        return 1;
    list_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, STATUS_SUMMARY_IDC_LIST)));
    LOCALASSERT(list_ != nullptr);
    list_->removeAllColumns();
    for (const SummaryColumn& column : columns_)
        list_->addColumn(column.title, column.width, DT_LEFT);
    list_->setHeaderButtons(false);
    list_->loadColumnWidths(listName_);
    {
        ListViewQuietRows quiet(*list_);
        list_->removeAllItems();
        for (size_t row = 0; row < rowCount(); ++row)
            list_->addItem(rowItem(row), false);
    }
    filled_ = true;
    return 1;
}

LRESULT SummaryTab::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != STATUS_SUMMARY_IDC_LIST)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    onListNotify(notificationCode);
    return 1;
}

LRESULT SummaryTab::onListNotify(int notificationCode)
{
    if (notificationCode != HLVN_GETTEXT || list_ == nullptr)
        return 0;
    const int column = list_->getNotifyColumn();
    LOCALASSERT(column >= 0 && static_cast<size_t>(column) < columns_.size());
    cell_ = cellText(list_->getNotifyItem(), column);
    if (cell_.size() >= SUMMARY_CELL_SIZE)
        cell_.resize(SUMMARY_CELL_SIZE - 1);
    list_->setNotifyText(cell_.c_str());
    return 1;
}

SummaryTab* status_newSummaryTab(const std::vector<HChpidStatusInfo>& records)
{
    return new KindSummaryTab<HChpidStatusInfo>(records);
}

SummaryTab* status_newSummaryTab(const std::vector<HDevStatusInfo>& records)
{
    return new KindSummaryTab<HDevStatusInfo>(records);
}

SummaryTab* status_newSummaryTab(const std::vector<HSwitchStatusInfo>& records)
{
    return new KindSummaryTab<HSwitchStatusInfo>(records);
}

SummaryTab* status_newSummaryTab(const std::vector<HCuStatusInfo>& records)
{
    return new KindSummaryTab<HCuStatusInfo>(records);
}

SummaryTab* status_newSummaryTab(const std::vector<HPortStatusInfo>& records)
{
    return new KindSummaryTab<HPortStatusInfo>(records);
}

void statustabs_registerSummaryTemplate(HINSTANCE module)
{
    plat_registerDialog(module,
                        status_tabTemplate(STATUS_SUMMARY_PAGE, "Summary",
                                           {DlgControl("", STATUS_SUMMARY_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP,
                                                       7, 7, STATUS_TAB_CX - 14, STATUS_TAB_CY - 14)}));
}
