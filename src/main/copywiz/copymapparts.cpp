// The map-partitions page: each source partition gets a name in the target
// processor, unique in the whole processor; a reserved partition stays
// reserved.
#include <algorithm>
#include <cctype>
#include <cstring>

#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hpart.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copytargets.h"

namespace {

constexpr char kNoPartitions[] =
    "No partition is defined in the source channel subsystem or SMP processor. Hence, partition mapping does not "
    "apply.";
constexpr char kMapInstruction[] =
    "Map the partitions of the source channel subsystem or SMP processor to unique partition names in the target "
    "processor. A partition name must be unique in the whole processor.";
constexpr char kBlankTarget[] = "The partition name must not be blank.";
constexpr char kInvalidTarget[] = "Target partition ID %s is invalid. Please, respecify it.";
constexpr char kReservedRenamed[] = "Reserved partition (*) may not be renamed when copying.";
constexpr char kNamedReserved[] = "Named partition may not be reserved when copying.";
constexpr char kNotUnique[] = "The partition name %s is not unique for processor %s.\nPlease respecify.";
constexpr char kSpecifiedTwice[] =
    "The target partition ID %s has been already specified for another source partition.\nPlease respecify.";
// The page has a row for each partition numbers give a source; one that
// keeps more (a file's host cache may) cannot be mapped whole.
constexpr char kTooManyPartitions[] =
    "The source has %d partitions, more than the %d a copy can map.\nThe partitions cannot be copied.";
// The name that stands for a reserved partition. Several rows may carry it, so the uniqueness
// tests leave it out.
constexpr char kReserved[] = "*";
// Edit limit, read buffer and stored name all follow this length; the buffers add one character
// for the terminator.
constexpr int kNameChars = 8;

// Only the first character counts here, while target names are compared with the whole string "*".
bool isReserved(const char* name)
{
    return name[0] == '*';
}

// Removes blanks at both ends and converts to upper case: for "  lp1 " first is 2, the last
// non-blank is 4, and the three characters between become "LP1". Text of blanks only gives an
// empty string, which refusedRow reports as a blank name.
std::string trimmedUpper(const char* text)
{
    std::string s = text;
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    // The cast to unsigned char is required, since toupper is undefined for negative values other
    // than EOF.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

CopyProcWizardMapPartitionsPage::CopyProcWizardMapPartitionsPage() : CopyProcPartWizardPage("Map Partitions", 6001) {}

BOOL CopyProcWizardMapPartitionsPage::onInitDialog(HWND focusControl)
{
    // count_ is limited to the rows the dialog has and bounds every loop over the page. onWizNext
    // compares the uncut partitionCount.
    count_ = std::min<int>(context_->partitionCount, COPYMAP_ROWS);
    prefix_ = context_->sourceName;
    SetDlgItemText(hwnd, COPYMAP_IDC_SOURCE_NAME, prefix_.c_str());
    SetDlgItemText(hwnd, COPYMAP_IDC_SOURCE_NAME2, prefix_.c_str());
    // The dot is added only after both name fields have been set, so they show the bare source
    // name while the labels read like "PROC1.LP1".
    prefix_ += ".";
    for (int row = 0; row < COPYMAP_ROWS; ++row) {
        if (row < count_) {
            const std::string label = prefix_ + context_->partitionMap[static_cast<size_t>(row)].sourcePartName;
            SetDlgItemText(hwnd, COPYMAP_IDC_LABEL + row, label.c_str());
            gen_showControl(hwnd, COPYMAP_IDC_LABEL + row);
            SendDlgItemMessage(hwnd, COPYMAP_IDC_EDIT + row, EM_LIMITTEXT, kNameChars, 0);
            gen_showControl(hwnd, COPYMAP_IDC_EDIT + row);
        } else {
            gen_hideControl(hwnd, COPYMAP_IDC_LABEL + row);
            gen_hideControl(hwnd, COPYMAP_IDC_EDIT + row);
        }
    }
    // Both loops run over ranges of control ids and depend on consecutive numbering. The second
    // set of headers appears from two partitions on, the first from one.
    for (int id = COPYMAP_IDC_SOURCE_HEADER2; id <= COPYMAP_IDC_TARGET_NAME2; ++id)
        count_ < 2 ? gen_hideControl(hwnd, id) : gen_showControl(hwnd, id);
    for (int id = COPYMAP_IDC_SOURCE_HEADER; id <= COPYMAP_IDC_TARGET_NAME; ++id)
        count_ == 0 ? gen_hideControl(hwnd, id) : gen_showControl(hwnd, id);
    SetDlgItemText(hwnd, COPYMAP_IDC_TEXT, count_ == 0 ? kNoPartitions : kMapInstruction);
    gen_showControl(hwnd, COPYMAP_IDC_TEXT);
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

// Compares with the partitions already in the target processor only; names repeated between rows
// are found by the callers. Blank and reserved names, and a missing target processor, count as
// unique. The comparison is case-sensitive, which is why readEdits converts to upper case first.
bool CopyProcWizardMapPartitionsPage::uniqueInTarget(const std::string& name) const
{
    if (name.empty() || name == kReserved || context_->targetProcessor == nullptr)
        return true;
    for (const tagHPART* part : copytgt_processorPartitions(context_->targetProcessor))
        if (name == part->szName)
            return false;
    return true;
}

LRESULT CopyProcWizardMapPartitionsPage::onSetActive(PSHNOTIFY* notification)
{
    // Worked out afresh on each visit and complete when the loop ends; onPageActive shows the hint
    // only if no row set it.
    needsAttention_ = false;
    SetDlgItemText(hwnd, COPYMAP_IDC_TARGET_NAME, context_->targetName);
    SetDlgItemText(hwnd, COPYMAP_IDC_TARGET_NAME2, context_->targetName);
    for (int row = 0; row < count_; ++row) {
        PartitionMapEntry& entry = context_->partitionMap[static_cast<size_t>(row)];
        if (isReserved(entry.sourcePartName)) {
            // A reserved source partition has just one possible target name, so the name is forced
            // and its edit field disabled.
            lstrcpyn(entry.targetPartName, kReserved, sizeof entry.targetPartName);
            EnableWindow(GetDlgItem(hwnd, COPYMAP_IDC_EDIT + row), FALSE);
        }
        std::string& name = names_[static_cast<size_t>(row)];
        name = entry.targetPartName;
        if (name.empty())
            needsAttention_ = true;
        if (!uniqueInTarget(name)) {
            // A name that the target already uses is blanked on the page, so the user has to enter
            // another one before Next succeeds.
            name.clear();
            needsAttention_ = true;
        }
        SetDlgItemText(hwnd, COPYMAP_IDC_EDIT + row, name.c_str());
        // The search covers earlier rows only, so a name is never compared with itself; for row 0
        // the range is empty.
        if (name != kReserved && std::find(names_.begin(), names_.begin() + row, name) != names_.begin() + row)
            needsAttention_ = true;
    }
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

void CopyProcWizardMapPartitionsPage::onPageActive()
{
    setButtons(true);
    gen_hideControl(hwnd, COPYMAP_IDC_HINT);
    hintShown_ = false;
    // The suggested names are offered once, when they were just reset.
    if (!needsAttention_ && count_ > 0 && context_->partitionNamesReset) {
        gen_showControl(hwnd, COPYMAP_IDC_HINT);
        hintShown_ = true;
    }
    // Cleared even if the hint was held back, so a later visit does not offer it unless the names
    // are reset again.
    context_->partitionNamesReset = false;
}

LRESULT CopyProcWizardMapPartitionsPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // The first change in any of the name fields takes the hint away; later changes go to the base
    // class because hintShown_ is then false.
    if (hintShown_ && notificationCode == EN_CHANGE && id >= COPYMAP_IDC_EDIT && id < COPYMAP_IDC_EDIT + COPYMAP_ROWS) {
        gen_hideControl(hwnd, COPYMAP_IDC_HINT);
        hintShown_ = false;
        return 1;
    }
    return CopyProcPartWizardPage::onCommand(id, controlWindow, notificationCode);
}

void CopyProcWizardMapPartitionsPage::readEdits()
{
    for (int row = 0; row < count_; ++row) {
        char text[kNameChars + 1] = "";
        GetDlgItemText(hwnd, COPYMAP_IDC_EDIT + row, text, sizeof text);
        names_[static_cast<size_t>(row)] = trimmedUpper(text);
    }
}

// Returns the first row whose name cannot be accepted and sets message, or returns -1 if all rows
// pass. Each test relies on the earlier ones: the later comparisons see only non-blank names that
// HPart_IdIsValid accepted.
int CopyProcWizardMapPartitionsPage::refusedRow(std::string& message)
{
    for (int row = 0; row < count_; ++row) {
        std::string& name = names_[static_cast<size_t>(row)];
        const bool sourceReserved = isReserved(context_->partitionMap[static_cast<size_t>(row)].sourcePartName);
        char checked[kNameChars + 1] = "";
        // The validity check gets a cut copy, so names_ keeps the full text for the message.
        lstrcpyn(checked, name.c_str(), sizeof checked);
        if (name.empty())
            message = kBlankTarget;
        else if (!HPart_IdIsValid(checked))
            message = copywiz_format(kInvalidTarget, name.c_str());
        else if (sourceReserved && name != kReserved) {
            message = kReservedRenamed;
            // The row is put back to "*" in the list and on the page but still reported as
            // refused. The user sees why, and this row passes at the next attempt.
            name = kReserved;
            SetDlgItemText(hwnd, COPYMAP_IDC_EDIT + row, kReserved);
        } else if (!sourceReserved && name == kReserved)
            message = kNamedReserved;
        else if (!uniqueInTarget(name))
            message = copywiz_format(kNotUnique, name.c_str(),
                                     context_->targetProcessor != nullptr ? context_->targetProcessor->szProcId : "");
        else if (name != kReserved && std::find(names_.begin(), names_.begin() + row, name) != names_.begin() + row)
            message = copywiz_format(kSpecifiedTwice, name.c_str());
        else
            continue;
        return row;
    }
    return -1;
}

// The limit includes the terminator, so up to eight characters are stored and targetPartName must
// have room for nine.
void CopyProcWizardMapPartitionsPage::storeNames()
{
    for (int row = 0; row < count_; ++row)
        lstrcpyn(context_->partitionMap[static_cast<size_t>(row)].targetPartName,
                 names_[static_cast<size_t>(row)].c_str(), kNameChars + 1);
}

LRESULT CopyProcWizardMapPartitionsPage::onWizNext(PSHNOTIFY*)
{
    // This is tested on the real number of partitions, because count_ would hide the surplus and
    // the copy would go on with only some of them mapped.
    if (context_->partitionCount > COPYMAP_ROWS) {
        gen_messageError(copywiz_format(kTooManyPartitions, context_->partitionCount, COPYMAP_ROWS).c_str());
        return stayOnPage();
    }
    readEdits();
    std::string message;
    // Nothing is stored while a row is refused; the map keeps its former names until all rows
    // pass.
    if (const int row = refusedRow(message); row >= 0) {
        gen_messageError(message.c_str());
        gen_selectEdit(hwnd, COPYMAP_IDC_EDIT + row);
        return stayOnPage();
    }
    storeNames();
    return goToPage(COPYPROC_MAP_CHPIDS_PAGE);
}

// Going back stores the names without checking them, so unfinished input is kept. onSetActive
// looks for blank, used and repeated names again on return.
LRESULT CopyProcWizardMapPartitionsPage::onWizBack(PSHNOTIFY*)
{
    readEdits();
    storeNames();
    return goBack();
}
