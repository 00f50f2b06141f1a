// The status sheets: a detail tab per answering system the registry knows,
// the summary last, opened at the focus host's tab.
#include "main/status/statussheet.h"

#include <plat/text.h>

#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "main/listview.h"
#include "main/status/statusres.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "statustabs.h"

namespace {

// The host-interface code of a record from a system the registry lacks.
constexpr uint32_t SHEET_UNKNOWN_SYSTEM = 10001;
constexpr size_t SHEET_NAME_SIZE = 64;

// Each kind's caption, detail tab and the name of the answering system.
template <class Info> struct SheetOf;

template <> struct SheetOf<HChpidStatusInfo> {
    static constexpr int32_t caption = MSGID_CHPID_STATUS;
    static constexpr int page = CHPIDSTATUS_PAGE;
    static constexpr bool reportsUnknown = true;
    static const std::string& appl(const HChpidStatusInfo& info) { return info.applName; }
    static WizDialog* newTab(HChpidStatusInfo& info) { return new ChpidDetailTab(info); }
};

template <> struct SheetOf<HDevStatusInfo> {
    static constexpr int32_t caption = MSGID_I_O_DEVICE_STATUS;
    static constexpr int page = DEVSTATUS_PAGE;
    static constexpr bool reportsUnknown = false;
    static const std::string& appl(const HDevStatusInfo& info) { return info.applName; }
    static WizDialog* newTab(HDevStatusInfo& info) { return new DeviceDetailTab(info); }
};

template <> struct SheetOf<HSwitchStatusInfo> {
    static constexpr int32_t caption = MSGID_SWITCH_STATUS;
    static constexpr int page = DIRSTATUS_PAGE;
    static constexpr bool reportsUnknown = true;
    static const std::string& appl(const HSwitchStatusInfo& info) { return info.applName; }
    static WizDialog* newTab(HSwitchStatusInfo& info) { return new DirDetailTab(info); }
};

template <> struct SheetOf<HCuStatusInfo> {
    static constexpr int32_t caption = MSGID_CONTROL_UNIT_STATUS;
    static constexpr int page = CUSTATUS_PAGE;
    static constexpr bool reportsUnknown = true;
    static const std::string& appl(const HCuStatusInfo& info) { return info.systemName; }
    static WizDialog* newTab(HCuStatusInfo& info) { return new CuDetailTab(info); }
};

template <> struct SheetOf<HPortStatusInfo> {
    static constexpr int32_t caption = MSGID_PORT_STATUS;
    static constexpr int page = PORTSTATUS_PAGE;
    static constexpr bool reportsUnknown = true;
    static const std::string& appl(const HPortStatusInfo& info) { return info.applName; }
    static WizDialog* newTab(HPortStatusInfo& info) { return new PortDetailTab(info); }
};

// The focus host's display name, as the system names of host objects read.
std::string sheetFocusTitle()
{
    const OSystem* focus = OSystem::getFocusHost();
    if (focus == nullptr || focus->getHPP() == nullptr)
        return "";
    char name[SHEET_NAME_SIZE] = "";
    diGetSystemName(focus->getHPP(), name, sizeof name, 0);
    return name;
}

} // namespace

StatusPage::StatusPage(const std::string& caption, int pageLimit) : Wizard(nullptr, pageLimit), caption_(caption)
{
    header.pszCaption = caption_.c_str();
    // Tabs with OK and Cancel, not a wizard's steps.
    header.dwFlags &= ~static_cast<DWORD>(PSH_WIZARD);
}

StatusPage::~StatusPage() = default;

std::string status_systemTitle(const std::string& applName)
{
    const OSystem* image = OSystem::findSarnetAppl(applName);
    return image != nullptr ? image->getName() : "";
}

template <class Kind>
StatusSheet<Kind>::StatusSheet(Object* object, std::vector<Info> records)
    : StatusPage(RingString(SheetOf<Info>::caption), static_cast<int>(records.size()) + 1), object_(object),
      records_(std::move(records))
{
}

template <class Kind> StatusSheet<Kind>::~StatusSheet()
{
    for (WizDialog* tab : tabs_)
        tab->deleteThis(1);
}

template <class Kind> INT_PTR StatusSheet<Kind>::run(HWND parent)
{
    using Of = SheetOf<Info>;
    const std::string focusTitle = sheetFocusTitle();
    std::string start = STATUS_SUMMARY_TITLE;
    for (Info& info : records_) {
        const OSystem* image = OSystem::findSarnetAppl(Of::appl(info));
        if (image == nullptr) {
            if (Of::reportsUnknown)
                diDisplayHIError(parent, SHEET_UNKNOWN_SYSTEM);
            continue;
        }
        const std::string title = image->getName();
        tabs_.push_back(Of::newTab(info));
        if (!focusTitle.empty() && lstrcmpi(title.c_str(), focusTitle.c_str()) == 0)
            start = title;
        addTitledPage(Of::page, tabs_.back(), title.c_str(), true);
    }
    tabs_.push_back(status_newSummaryTab(records_));
    addTitledPage(STATUS_SUMMARY_PAGE, tabs_.back(), STATUS_SUMMARY_TITLE, true);
    ListView::registerClass();
    const INT_PTR result = runFromPage(parent, start.c_str());
    // The tabs go before the records they are bound to.
    for (WizDialog* tab : tabs_)
        tab->deleteThis(1);
    tabs_.clear();
    records_.clear();
    return result;
}

template class StatusSheet<ChpidStatusKind>;
template class StatusSheet<DeviceStatusKind>;
template class StatusSheet<DirStatusKind>;
template class StatusSheet<CuStatusKind>;
template class StatusSheet<PortStatusKind>;
