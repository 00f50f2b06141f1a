#include "nltdialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hiupko.h"
#include "main/host/nltlisting.h"
#include "main/host/nltrep.h"
#include "objs/fmgmt.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr char MSG_NO_PROCESSORS[] = "No processors defined";
constexpr char MSG_SPECIFY_PROCESSOR[] = "Please specify Processor ID";
constexpr char MSG_PROCESSOR_NOT_FOUND[] = "Processor %s not found in UPKO %s";
constexpr char MSG_NO_PARTITIONS[] = "Processor %s has no partitions defined";
constexpr char MSG_NO_CSS[] = "Processor %s has no channel subsystems defined";
constexpr char MSG_NO_OS[] = "No operating systems defined";
constexpr char MSG_NO_SWITCHES[] = "No switches defined";
constexpr char MSG_EMPTY[] = "NLT returned an empty report";
constexpr int32_t LISTING_WAIT_CURSOR = 32514;

template <typename Record> std::vector<Record*> objectsOf(OBJTYPEID type)
{
    std::vector<Record*> found;
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            static_cast<std::vector<Record*>*>(data)->push_back(reinterpret_cast<Record*>(record));
            return 1;
        },
        &found);
    return found;
}

tagHPROC* processorNamed(const std::string& name)
{
    for (tagHPROC* proc : objectsOf<tagHPROC>(TYPE_HPROC))
        if (lstrcmpi(proc->szProcId, name.c_str()) == 0)
            return proc;
    return nullptr;
}

std::string formatted(const char* format, const std::string& a, const std::string& b = "")
{
    char text[512];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

} // namespace

std::vector<std::string> nltmodel_processors()
{
    std::vector<std::string> names;
    for (tagHPROC* proc : objectsOf<tagHPROC>(TYPE_HPROC))
        names.emplace_back(proc->szProcId);
    return names;
}

std::optional<std::vector<std::string>> nltmodel_partitions(const std::string& processor)
{
    const tagHPROC* proc = processorNamed(processor);
    if (proc == nullptr)
        return std::nullopt;
    std::vector<std::string> names;
    for (tagHPART* part : objectsOf<tagHPART>(TYPE_HPART))
        if (part->lpHProc == proc && std::string(part->szName) != "*")
            names.emplace_back(part->szName);
    return names;
}

std::optional<std::vector<std::string>> nltmodel_channelSubsystems(const std::string& processor)
{
    const tagHPROC* proc = processorNamed(processor);
    if (proc == nullptr)
        return std::nullopt;
    std::vector<std::string> ids;
    for (tagHCS* css : objectsOf<tagHCS>(TYPE_HCS))
        if (css->lpHProc == proc) {
            char id[16];
            std::snprintf(id, sizeof id, "%lX", static_cast<unsigned long>(css->ulCssId));
            ids.emplace_back(id);
        }
    return ids;
}

std::vector<std::string> nltmodel_osConfigs()
{
    std::vector<std::string> names;
    for (tagHOPSYS* os : objectsOf<tagHOPSYS>(TYPE_HOPSYS))
        names.emplace_back(os->szId);
    return names;
}

std::vector<std::string> nltmodel_switches()
{
    std::vector<std::string> ids;
    for (tagHSWITCH* sw : objectsOf<tagHSWITCH>(TYPE_HSWITCH)) {
        char id[16];
        std::snprintf(id, sizeof id, "%02lX", static_cast<unsigned long>(sw->ulSwitchNum));
        ids.emplace_back(id);
    }
    return ids;
}

void NltLimitsDeleter::operator()(rhReportLimitObjects* limits) const
{
    rhIOI_freeReportLimitObjects(limits);
}

namespace {

const rhReportLimitProc* limitProcessor(const rhReportLimitObjects& limits, const std::string& processor)
{
    for (uint32_t p = 0; p < limits.ulProcCount && limits.pProcs != nullptr; ++p)
        if (lstrcmpi(limits.pProcs[p].szProcId, processor.c_str()) == 0)
            return &limits.pProcs[p];
    return nullptr;
}

} // namespace

std::vector<std::string> nltlimits_processors(const rhReportLimitObjects& limits)
{
    std::vector<std::string> names;
    for (uint32_t p = 0; p < limits.ulProcCount && limits.pProcs != nullptr; ++p)
        names.emplace_back(limits.pProcs[p].szProcId);
    return names;
}

std::optional<std::vector<std::string>> nltlimits_partitions(const rhReportLimitObjects& limits,
                                                             const std::string& processor)
{
    const rhReportLimitProc* proc = limitProcessor(limits, processor);
    if (proc == nullptr)
        return std::nullopt;
    std::vector<std::string> names;
    for (uint32_t p = 0; p < proc->ulPartCount && proc->pPartNames != nullptr; ++p)
        if (std::strcmp(proc->pPartNames[p], "*") != 0)
            names.emplace_back(proc->pPartNames[p]);
    return names;
}

std::optional<std::vector<std::string>> nltlimits_channelSubsystems(const rhReportLimitObjects& limits,
                                                                    const std::string& processor)
{
    const rhReportLimitProc* proc = limitProcessor(limits, processor);
    if (proc == nullptr)
        return std::nullopt;
    std::vector<std::string> ids;
    for (uint32_t c = 0; c < proc->ulCssCount && c < RH_LIMIT_CSS_MAX; ++c) {
        char id[16];
        std::snprintf(id, sizeof id, "%lx", static_cast<unsigned long>(proc->aulCssIds[c]));
        ids.emplace_back(id);
    }
    return ids;
}

std::vector<std::string> nltlimits_osConfigs(const rhReportLimitObjects& limits)
{
    std::vector<std::string> names;
    for (uint32_t o = 0; o < limits.ulOsCount && limits.pOsIds != nullptr; ++o)
        names.emplace_back(limits.pOsIds[o]);
    return names;
}

std::vector<std::string> nltlimits_switches(const rhReportLimitObjects& limits)
{
    std::vector<std::string> ids;
    for (uint32_t w = 0; w < limits.ulSwitchCount && limits.pSwitches != nullptr; ++w) {
        char id[16];
        std::snprintf(id, sizeof id, "%02lx", static_cast<unsigned long>(limits.pSwitches[w]));
        ids.emplace_back(id);
    }
    return ids;
}

LRESULT NltRequestDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != NLT_WM_COMPLAINT)
        return WinDialog::handleMessage(message, wParam, lParam);
    if (complaints_.empty())
        return 1;
    const Complaint complaint = complaints_.front();
    complaints_.pop_front();
    if (complaint.warning)
        gen_messageWarning(complaint.text.c_str());
    else
        gen_messageError(complaint.text.c_str());
    return 1;
}

void NltRequestDialog::complain(const std::string& text)
{
    complaints_.push_back({text, false});
    PostMessage(hwnd, NLT_WM_COMPLAINT, 0, 0);
}

void NltRequestDialog::warn(const std::string& text)
{
    complaints_.push_back({text, true});
    PostMessage(hwnd, NLT_WM_COMPLAINT, 0, 0);
}

std::string NltRequestDialog::fieldText(int id) const
{
    char text[256] = {};
    GetDlgItemText(hwnd, id, text, sizeof text);
    std::string value = text;
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

void NltRequestDialog::fillList(int id, const std::vector<std::string>& entries, const std::string& complaint)
{
    HWND list = GetDlgItem(hwnd, id);
    char typed[256] = {};
    GetWindowText(list, typed, sizeof typed);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SetWindowText(list, typed);
    if (entries.empty()) {
        complain(complaint);
        return;
    }
    const LRESULT match =
        SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed));
    if (match != CB_ERR)
        SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
}

void NltRequestDialog::fillProcessors(int id)
{
    fillList(id, nltmodel_processors(), MSG_NO_PROCESSORS);
}

void NltRequestDialog::fillPartitions(int id, int processorId)
{
    const std::string processor = fieldText(processorId);
    if (processor.empty()) {
        complain(MSG_SPECIFY_PROCESSOR);
        return;
    }
    const auto partitions = nltmodel_partitions(processor);
    if (!partitions) {
        complain(formatted(MSG_PROCESSOR_NOT_FOUND, processor, fMgmt_getUPKOName()));
        return;
    }
    fillList(id, *partitions, formatted(MSG_NO_PARTITIONS, processor));
}

void NltRequestDialog::fillChannelSubsystems(int id, int processorId)
{
    const std::string processor = fieldText(processorId);
    if (processor.empty()) {
        complain(MSG_SPECIFY_PROCESSOR);
        return;
    }
    const auto ids = nltmodel_channelSubsystems(processor);
    if (!ids) {
        complain(formatted(MSG_PROCESSOR_NOT_FOUND, processor, fMgmt_getUPKOName()));
        return;
    }
    fillList(id, *ids, formatted(MSG_NO_CSS, processor));
}

void NltRequestDialog::fillOsConfigs(int id)
{
    fillList(id, nltmodel_osConfigs(), MSG_NO_OS);
}

void NltRequestDialog::fillSwitches(int id)
{
    fillList(id, nltmodel_switches(), MSG_NO_SWITCHES);
}

bool NltRequestDialog::checked(int id) const
{
    return IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
}

bool NltRequestDialog::anyChecked(const std::vector<int>& ids) const
{
    return std::any_of(ids.begin(), ids.end(), [this](int id) { return checked(id); });
}

void NltRequestDialog::setMembers(int group, const std::vector<int>& members)
{
    const UINT state = checked(group) ? BST_CHECKED : BST_UNCHECKED;
    for (int id : members)
        CheckDlgButton(hwnd, id, state);
}

void NltRequestDialog::followMembers(int group, const std::vector<int>& members)
{
    const bool all = std::all_of(members.begin(), members.end(), [this](int id) { return checked(id); });
    CheckDlgButton(hwnd, group, all ? BST_CHECKED : BST_UNCHECKED);
}

void NltRequestDialog::enable(const std::vector<int>& ids, bool on)
{
    for (int id : ids)
        EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

HFONT nlt_createCourierFont()
{
    constexpr int points = 8;
    HDC screen = GetDC(nullptr);
    const int height = -(points * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72;
    ReleaseDC(nullptr, screen);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FIXED_PITCH, "Courier New");
}

void NltListingDeleter::operator()(LHTXTI* listing) const
{
    op_freeMem(listing);
}

NltListing nlt_askListing(HWND dialog, const std::vector<uint8_t>& record)
{
    LHTXTI* received = nullptr;
    int32_t rc = 0;
    {
        ScopedCursor wait(LISTING_WAIT_CURSOR);
        rc = hi_get_NLT_report(record.data(), &received);
    }
    NltListing listing(received);
    if ((rc & 0xFFFF) != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return nullptr;
    }
    if (!listing || nltlisting_lineCount(*listing) == 0) {
        gen_messageError(MSG_EMPTY);
        return nullptr;
    }
    return listing;
}

bool nlt_requestListing(HWND dialog, const std::vector<uint8_t>& record)
{
    const NltListing listing = nlt_askListing(dialog, record);
    if (!listing)
        return false;
    nltrep_runOutputDialog(dialog, *listing);
    return true;
}
