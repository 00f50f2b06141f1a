// The target channel subsystem page: which CSS id of the chosen XMP
// processor the copy becomes, its description and the most devices of each
// subchannel set the target allows.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hproccopy.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/copywiz/copytargets.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

// The controls of the sets have consecutive ids, so a set's number is added to the id of set 0.
constexpr int kCSSPageSets = 4;
constexpr int kCSSPageDeviceDigits = 5;

int32_t cssPagePartitions(tagHCP* container)
{
    return static_cast<int32_t>(copytgt_partitionsOf(container).size());
}

// An empty field counts 0; anything but a whole number counts as negative.
int32_t cssPageDevices(HWND page, int id)
{
    char text[16] = "";
    GetDlgItemText(page, id, text, sizeof text);
    if (text[0] == '\0')
        return 0;
    char* end = nullptr;
    // strtol sets errno only on failure, so an old value must be cleared first. "12a" stops at the
    // "a" and gives -1, as does a number out of range, while "-5" comes back as -5; onWizNext
    // refuses both.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > INT32_MAX || value < INT32_MIN)
        return -1;
    return static_cast<int32_t>(value);
}

} // namespace

CopyProcWizardTargetCSSPage::CopyProcWizardTargetCSSPage()
    : CopyProcPartWizardPage("Specify Target Channel Subsystem", 6000)
{
}

BOOL CopyProcWizardTargetCSSPage::onInitDialog(HWND focusControl)
{
    SendDlgItemMessage(hwnd, COPYTGT_IDC_CSS_DESCRIPTION, EM_LIMITTEXT, 32, 0);
    for (int set = 0; set < kCSSPageSets; ++set)
        SendDlgItemMessage(hwnd, COPYTGT_IDC_SET_DEVICES + set, EM_LIMITTEXT, kCSSPageDeviceDigits, 0);
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

// An unused id is allowed if the processor has room for all the new partitions. An id in use must
// be replaceable, and then its own partitions no longer count. With at most 60 partitions, 55
// present and 10 wanted there is no room, but replacing a CSS with 8 partitions gives 55 - 8 + 10
// = 57, so its id is allowed.
std::vector<int32_t> CopyProcWizardTargetCSSPage::allowedCSSIds() const
{
    const CopyTargetLimits& limits = context_->targetLimits;
    LOCALASSERT(limits.maxChannelSubsystems <= CSS_COUNT);
    const auto parts = static_cast<int32_t>(copytgt_processorPartitions(targetProcessor_).size());
    const int32_t wanted = context_->partitionCount;
    const bool room = parts + wanted <= limits.maxPartitions;
    std::vector<bool> allowed(CSS_COUNT, false);
    for (int32_t id = 0; id < limits.maxChannelSubsystems; ++id)
        allowed[static_cast<size_t>(id)] = room;
    for (tagHCS* css : copytgt_channelSubsystemsOf(targetProcessor_)) {
        // Such an id would index beyond the end of allowed.
        if (css->ulCssId >= CSS_COUNT)
            continue;
        const bool replaceable = HCS_isAllowedForReplacement(css, context_->sourceCSS);
        allowed[css->ulCssId] =
            replaceable &&
            (room || parts - cssPagePartitions(reinterpret_cast<tagHCP*>(css)) + wanted <= limits.maxPartitions);
    }
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < static_cast<int32_t>(CSS_COUNT); ++id)
        if (allowed[static_cast<size_t>(id)])
            ids.push_back(id);
    return ids;
}

// Keeps cssId_ if it's still allowed and otherwise changes it to the lowest allowed id. At least
// one id must be allowed, as the first is read without a further check.
void CopyProcWizardTargetCSSPage::fillCSSIds()
{
    SendDlgItemMessage(hwnd, COPYTGT_IDC_CSS_ID, CB_RESETCONTENT, 0, 0);
    const std::vector<int32_t> ids = allowedCSSIds();
    LOCALASSERT(!ids.empty());
    int selected = 0;
    // The index in ids serves as the position in the box as well, so the items must stay in the
    // order they are added.
    for (size_t i = 0; i < ids.size(); ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(ids[i]));
        SendDlgItemMessage(hwnd, COPYTGT_IDC_CSS_ID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (ids[i] == cssId_)
            selected = static_cast<int>(i);
    }
    cssId_ = ids[static_cast<size_t>(selected)];
    SendDlgItemMessage(hwnd, COPYTGT_IDC_CSS_ID, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Copies the context into the page's own fields, which are edited until store writes them back.
// cssId_ and targetProcessor_ must be set before fillCSSIds, which reads both.
LRESULT CopyProcWizardTargetCSSPage::onSetActive(PSHNOTIFY* notification)
{
    const CopyProcPartContext& c = *context_;
    additionalSubchannelSets_ = c.targetLimits.additionalSubchannelSets;
    cssId_ = c.targetCSSId;
    lstrcpyn(description_, c.targetCSSDescription, sizeof description_);
    maxDevices_ = c.targetCSSMaxDevices;
    lstrcpyn(processorId_, c.targetProcessorId, sizeof processorId_);
    targetProcessor_ = c.targetProcessor;
    RECORD_CHECK(targetProcessor_, TYPE_HPROC);
    SetDlgItemText(hwnd, COPYTGT_IDC_TARGET_PROCESSOR, processorId_);
    fillCSSIds();
    SetDlgItemText(hwnd, COPYTGT_IDC_CSS_DESCRIPTION, description_);
    // Hides all sets but 0 first, since an earlier visit may have shown more. With 2 additional
    // sets, sets 0 to 2 are shown and 3 stays hidden.
    for (int set = 1; set < kCSSPageSets; ++set) {
        gen_hideControl(hwnd, COPYTGT_IDC_SET_LABEL + set);
        gen_hideControl(hwnd, COPYTGT_IDC_SET_DEVICES + set);
    }
    for (int set = 0; set < kCSSPageSets && set <= additionalSubchannelSets_; ++set) {
        // Written as a signed number because onWizBack may have stored a negative one.
        SetDlgItemInt(hwnd, COPYTGT_IDC_SET_DEVICES + set, static_cast<UINT>(maxDevices_[static_cast<size_t>(set)]),
                      TRUE);
        gen_showControl(hwnd, COPYTGT_IDC_SET_LABEL + set);
        gen_showControl(hwnd, COPYTGT_IDC_SET_DEVICES + set);
    }
    // For an SMP source only set 0 can be edited.
    for (int set = 1; set < kCSSPageSets; ++set)
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_SET_DEVICES + set), !c.sourceIsSMPProcessor);
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

// Without a selected id, cssId_ keeps its value. The id is read as hexadecimal, as fillCSSIds
// wrote it. Hidden sets are read as well, although onWizNext checks only the shown ones.
void CopyProcWizardTargetCSSPage::readFields()
{
    char id[4] = "";
    if (gen_comboGetCurSelText(hwnd, COPYTGT_IDC_CSS_ID, id, sizeof id) == 1)
        cssId_ = static_cast<int32_t>(std::strtol(id, nullptr, 16));
    GetDlgItemText(hwnd, COPYTGT_IDC_CSS_DESCRIPTION, description_, sizeof description_);
    for (int set = 0; set < kCSSPageSets; ++set)
        maxDevices_[static_cast<size_t>(set)] = cssPageDevices(hwnd, COPYTGT_IDC_SET_DEVICES + set);
}

void CopyProcWizardTargetCSSPage::store()
{
    CopyProcPartContext& c = *context_;
    // Must be compared before the new id is stored below. Partition names, CHPID targets and the
    // scenario depend on the CSS, so they are reset only if it changed; otherwise the user's later
    // choices survive.
    if (c.targetCSSId != cssId_) {
        c.resetPartitionNames();
        c.chpidMapStale = true;
        c.clearChpidTargets();
        c.resetScenario();
    }
    c.targetCSSId = cssId_;
    lstrcpyn(c.targetCSSDescription, description_, sizeof c.targetCSSDescription);
    c.targetCSSMaxDevices = maxDevices_;
    std::snprintf(c.targetName, sizeof c.targetName, "%s.%d", processorId_, static_cast<int>(cssId_ % 10));
}

// Reports each set whose number is negative or above the target's limit, then puts the user in the
// first such field. Nothing is stored until all shown sets pass; an empty field passes as 0.
LRESULT CopyProcWizardTargetCSSPage::onWizNext(PSHNOTIFY*)
{
    readFields();
    int firstFailing = -1;
    const CopyTargetLimits& limits = context_->targetLimits;
    for (int set = 0; set < kCSSPageSets && set <= additionalSubchannelSets_; ++set) {
        const int32_t devices = maxDevices_[static_cast<size_t>(set)];
        if (devices >= 0 && devices <= limits.maxDevices[static_cast<size_t>(set)])
            continue;
        gen_messageInfo(copywiz_format(RingString(MSGID_VALUE_MAXIMUM_NUMBER_OF_DEVICES), set).c_str());
        if (firstFailing < 0)
            firstFailing = set;
    }
    if (firstFailing >= 0) {
        gen_selectEdit(hwnd, COPYTGT_IDC_SET_DEVICES + firstFailing);
        return stayOnPage();
    }
    store();
    return goToPage(COPYPROC_MAP_PARTITIONS_PAGE);
}

// Stores without checking, so a number that Next would refuse is kept and shown again on the next
// visit.
LRESULT CopyProcWizardTargetCSSPage::onWizBack(PSHNOTIFY*)
{
    readFields();
    store();
    return goBack();
}
