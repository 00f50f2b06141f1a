// The CHPID mapping page: a row per source CHPID with its target number
// (typed or chosen from the numbers it may take) and, into a channel
// subsystem of an XMP processor, the channel subsystems it is spanned with;
// typed numbers that cannot be taken are kept as codes and told on Next.
#include "main/copywiz/copychpids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/pstring.h"

namespace {

constexpr char kPartitionHeader[] =
    "Map the CHPIDs of the source to the CHPIDs of the target partition. If the target CHPID already exists, its "
    "current connection is displayed. If the target CHPID field is empty then the source CHPID is not copied to the "
    "target processor or channel subsystem. You can specify new CHPID connections on the following wizard pages.";
constexpr char kPartitionNoEntries[] = "The source partition is not contained in the access/candidate list of any "
                                       "CHPID. Therefore, you cannot map any CHPIDs. Use 'Next' to continue copying";
constexpr char kCSSHeader[] =
    "Map the CHPIDs of the source to the CHPIDs of the target channel subsystem. If the target CHPID field is empty "
    "then the source CHPID is not copied to the target processor or channel subsystem. You can specify new CHPID "
    "connections on the following wizard pages.";
constexpr char kCSSNoEntries[] = "The source channel subsystem contains no CHPIDs. Therefore, you cannot map any "
                                 "CHPIDs. Use 'Next' to continue copying.";
constexpr char kProcessorNoEntries[] =
    "The source processor contains no CHPIDs. Therefore, you cannot map any CHPIDs. Use 'Next' to continue copying.";
// The second %s takes kOthers or an empty text, so one format serves two sources as well as more.
constexpr char kDuplicate[] = "The source CHPIDs %02X and %02X %s have been mapped to the same target CHPID %02X.\n"
                              "Only 1 source CHPID may be mapped to any target one. Please, respecify!";
constexpr char kOthers[] = "(and %d other source CHPIDs)";
constexpr char kOtherType[] = "The source and the target CHPID must be of the same type and operation mode.";
constexpr char kTargetDedicated[] = "The target CHPID %s is dedicated or reconfigurable.\n"
                                    "Mapping to it is not possible.";
constexpr char kSourceDedicated[] = "The source CHPID %02X is dedicated or reconfigurable.\n"
                                    "You can map it to a new CHPID only.";
constexpr char kSpanWarning[] = "The target CHPID %02X can not be spanned with '%s'.\n"
                                "Therefore, 'Spanned with' is set to '%s'. Is this what you want?";
constexpr char kNoSpanning[] = "None";
constexpr char kOSUsage[] = "OS";
constexpr char kManaged = 'Y';
// CHPID types whose target is never spanned: the parallel ones and those
// the host shares in no other way.
constexpr uint32_t kUnspannedTypes[] = {1, 2, 3, 5, 4, 6, 7, 9, 10, 15, 17, 19, 20, 23, 29};
// Bounds the candidates that computeSpanning stores in spanOptions. The mask of the target channel
// subsystem alone is written after them, so the array needs at least one slot more than this.
constexpr size_t kMostCandidates = 7;
constexpr int kTypedChars = 2;
constexpr int kTextChars = 100;
// What aToUnsignedLong returns for a text that is no number; commitTargetText turns it into
// COPYCHP_NOT_A_NUMBER.
constexpr uint32_t kNoNumber = 0xFFFFFFFFu;

bool dedicatedOrReconfigurable(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == 1 || chpid->ulAccessMode == 2;
}

// For a spanned CHPID the instance that stands for all of them, otherwise the CHPID itself. It
// also falls back on the CHPID when no first instance is found, so the result is not null for a
// CHPID that is not null.
tagHCHPID* firstInstance(tagHCHPID* chpid)
{
    tagHCHPID* first = chpid->ulAccessMode == CHPID_ACCESS_SPAN ? HChpid_firstSpannedInstance(chpid) : chpid;
    return first != nullptr ? first : chpid;
}

// The partner is read from the first instance, so each instance of a spanned CHPID gives the same
// answer.
bool hasCFPartner(tagHCHPID* chpid)
{
    return firstInstance(chpid)->lpHChpidCF != nullptr;
}

// Channel subsystem 0 is the leftmost bit: 0 gives 0x80, 1 gives 0x40, 3 gives 0x10. An id out of
// range gives 0, which adds nothing to a mask.
uint8_t bitOfCSS(uint32_t css)
{
    return css < CSS_COUNT ? static_cast<uint8_t>(0x80u >> css) : 0;
}

// A spanned CHPID takes its connection from the first instance, so the text is made in two steps:
// the object's own text, then the path appended at the length the first call returned. Other
// CHPIDs get theirs from one call.
std::string chpidText(tagHCHPID* chpid)
{
    char text[RINGSTRING_SIZE] = "";
    tagHCHPID* first = firstInstance(chpid);
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN && first->lpPath != nullptr) {
        const int32_t length = objectBarText(chpid, text, sizeof text, 3);
        appendConnText(first->lpPath, "to", text + length, sizeof text - static_cast<size_t>(length));
    } else {
        objectBarText(chpid, text, sizeof text, 19);
    }
    return text;
}

// A text of blanks and tabs alone gives an empty string, which commitTargetText treats as no
// target.
std::string trimmed(const char* text)
{
    std::string s = text;
    const size_t first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The order of the three control ids gives the column numbers used throughout the page: 0 is the
// source, 1 the target and 2 the spanning.
CopyProcWizardMapCHPIDsPage::CopyProcWizardMapCHPIDsPage()
    : CopyProcPartScrollableWizardPage("Map CHPIDs", 6002,
                                       CopyRowGrid{3,
                                                   1,
                                                   {COPYCHP_IDC_SOURCE, COPYCHP_IDC_TARGET, COPYCHP_IDC_SPAN},
                                                   COPYCHP_IDC_TARGET,
                                                   COPYCHP_IDC_HEADER,
                                                   COPYCHP_IDC_NO_ENTRIES})
{
}

// Only the source column is filled here, since it does not change afterwards. The other two depend
// on the chosen target and are filled by displayRow whenever the page becomes active.
BOOL CopyProcWizardMapCHPIDsPage::onInitDialog(HWND focusControl)
{
    const BOOL result = CopyProcPartScrollableWizardPage::onInitDialog(focusControl);
    const CopyProcPartContext& c = *context_;
    SetDlgItemText(hwnd, COPYCHP_IDC_HEADER, c.sourceIsPartition ? kPartitionHeader : kCSSHeader);
    SetDlgItemText(hwnd, COPYCHP_IDC_NO_ENTRIES,
                   c.sourceIsPartition          ? kPartitionNoEntries
                   : c.sourceIsChannelSubsystem ? kCSSNoEntries
                                                : kProcessorNoEntries);
    gen_hideControl(hwnd, COPYCHP_IDC_NO_ENTRIES);
    // A row stands for one CHPID number, so there are at most COPYCHP_NUMBERS rows.
    setEntryCount(std::min<int>(c.chpidCount, COPYCHP_NUMBERS));
    if (getEntryCount() == 0)
        return showNoEntries(), result;
    createRows();
    for (int row = 0; row < getEntryCount(); ++row)
        SetWindowText(rowControl(0, row), chpidText(entryAt(row).sourceChpid).c_str());
    setUpScrollBar();
    return result;
}

// Read again on each activation. It must run before buildTargetTable and displayRow, which work
// with these members.
void CopyProcWizardMapCHPIDsPage::takeTarget()
{
    const CopyProcPartContext& c = *context_;
    targetProcessor_ = c.sourceIsPartition ? c.partitionTargetProcessor : c.targetProcessor;
    targetCSSId_ = c.sourceIsPartition ? c.partitionTargetCSSId : c.targetCSSId;
    targetCSSBit_ = c.targetCSSBit();
}

// Gives null for a free number, for -1, for the negative error codes and while the table is still
// empty, so callers may pass an entry's targetChpid unchecked.
tagHCHPID* CopyProcWizardMapCHPIDsPage::existingTarget(int32_t number) const
{
    const std::vector<tagHCHPID*>& table = context_->targetChpidTable;
    return number >= 0 && static_cast<size_t>(number) < table.size() ? table[static_cast<size_t>(number)] : nullptr;
}

int CopyProcWizardMapCHPIDsPage::mappedCount(int32_t number) const
{
    return static_cast<int>(std::count_if(context_->chpidMap.begin(), context_->chpidMap.end(),
                                          [number](const CopyChpidMapEntry& e) { return e.targetChpid == number; }));
}

// Decides what the drop-down list offers and whether a source may keep its own number. Typed
// numbers do not pass through here: commitTargetText makes its own checks and checkMapping finds
// the duplicates.
bool CopyProcWizardMapCHPIDsPage::canMapTo(const CopyChpidMapEntry& entry, int32_t number) const
{
    // Leaving a CHPID unmapped is possible for each source. The other negative values are error
    // codes and are refused by the range test.
    if (number == -1)
        return true;
    if (number < 0 || number >= COPYCHP_NUMBERS)
        return false;
    tagHCHPID* existing = existingTarget(number);
    const int mapped = mappedCount(number);
    if (existing == nullptr && mapped == 0)
        return true;
    // The row's present number is accepted as long as no other row has it too.
    if (number == entry.targetChpid && mapped == 1)
        return true;
    if (mapped > 0)
        return false;
    // From here on existing is not null: a free number has returned above, either as unused or as
    // mapped by some row.
    tagHCHPID* source = entry.sourceChpid;
    // A dedicated or reconfigurable source can go to a new CHPID only, and this number exists.
    if (dedicatedOrReconfigurable(source))
        return false;
    if (dedicatedOrReconfigurable(existing) || existing->ulType != source->ulType)
        return false;
    if (existing->ulAccessMode != CHPID_ACCESS_SPAN)
        return true;
    // A spanned target with a coupling partner on either side is refused, apart from the one case
    // that isSameCSSCouplingChpid describes.
    if (hasCFPartner(source))
        return isSameCSSCouplingChpid(source, static_cast<int32_t>(existing->ulChpid));
    return !hasCFPartner(existing);
}

// Tells whether the user may choose the spanning for this source. Where it says no,
// computeSpanning gives the target channel subsystem alone, except in the case of
// isSameCSSCouplingChpid.
bool CopyProcWizardMapCHPIDsPage::canSpan(tagHCHPID* chpid)
{
    if (dedicatedOrReconfigurable(chpid) || chpid->eManaged == kManaged || hasCFPartner(chpid))
        return false;
    return std::find(std::begin(kUnspannedTypes), std::end(kUnspannedTypes), chpid->ulType) ==
           std::end(kUnspannedTypes);
}

// True when an OS partition is copied to a channel subsystem with the same id and its spanned
// coupling CHPID keeps its number. Such a CHPID may be mapped to the existing one, but its
// spanning is fixed and the field stays disabled.
bool CopyProcWizardMapCHPIDsPage::isSameCSSCouplingChpid(tagHCHPID* chpid, int32_t number) const
{
    const CopyProcPartContext& c = *context_;
    return c.sourceIsPartition && targetCSSId_ == c.sourceCSSId && number == static_cast<int32_t>(chpid->ulChpid) &&
           chpid->ulAccessMode == CHPID_ACCESS_SPAN && c.sourcePartition != nullptr &&
           std::strcmp(c.sourcePartition->szUsage, kOSUsage) == 0 && hasCFPartner(chpid);
}

// Lists the CHPIDs of the target by number, then proposes for each source its own number. Rows are
// taken in order, and canMapTo sees the proposals made so far, so two rows are not given the same
// number.
void CopyProcWizardMapCHPIDsPage::buildTargetTable()
{
    CopyProcPartContext& c = *context_;
    c.clearChpidTargets();
    c.targetChpidTable.assign(COPYCHP_NUMBERS, nullptr);
    if (targetProcessor_ != nullptr) {
        OclTemplate<tagHCHPID> chpids(256);
        HProc_HChpidSet(targetProcessor_, chpids.getOclRef());
        // In an XMP processor the same number can occur in several channel subsystems, so only
        // those of the target one are entered. The mask keeps the index within 0 to 255.
        for (tagHCHPID* chpid : chpids.toVector())
            if (!targetIsXMPCSS() || static_cast<int32_t>(chpid->ulCssId) == targetCSSId_)
                c.targetChpidTable[chpid->ulChpid & 0xFFu] = chpid;
    }
    for (size_t row = 0; row < c.chpidMap.size(); ++row) {
        CopyChpidMapEntry& entry = c.chpidMap[row];
        if (!canMapTo(entry, entry.chpidNumber))
            continue;
        // The target must be set before computeSpanning, which reads it from the entry.
        entry.targetChpid = entry.chpidNumber;
        CopyProcPartContext::clearConnectionsOf(entry);
        entry.spanningMask = computeSpanning(entry, static_cast<int>(row));
    }
    // A warning from the proposals is dropped, as it answers no input of the user.
    warningRow_ = -1;
    // With the flag cleared, coming back to the page keeps the mapping the user has made.
    c.chpidMapStale = false;
}

// Returns the mask of the channel subsystems the target will be in and lists the other choices in
// spanOptions. The previous mask is kept if it is still possible; otherwise a warning is stored
// for onWizNext to ask about.
uint8_t CopyProcWizardMapCHPIDsPage::computeSpanning(CopyChpidMapEntry& entry, int row)
{
    warningRow_ = -1;
    entry.spanOptions.fill(0);
    const uint8_t previous = entry.spanningMask;
    if (!targetIsXMPCSS() || entry.targetChpid < 0)
        return 0;
    tagHCHPID* source = entry.sourceChpid;
    if (!canSpan(source) && !isSameCSSCouplingChpid(source, entry.targetChpid))
        return targetCSSBit_;
    uint8_t first = targetCSSBit_;
    bool amongCandidates = false;
    // An existing target already has its spanning, so that is the only option.
    if (tagHCHPID* existing = existingTarget(entry.targetChpid)) {
        first = static_cast<uint8_t>(existing->bCssMask | targetCSSBit_);
        entry.spanOptions[0] = first;
    } else {
        // A new target can join CHPIDs of the same number in other channel subsystems. Covered
        // collects the subsystems dealt with, so a spanned CHPID is offered once. With target bit
        // 0x80 and a CHPID of mask 0x60 the option is 0xE0, and the instance in the second of its
        // subsystems is skipped.
        uint8_t covered = targetCSSBit_;
        size_t count = 0;
        OclTemplate<tagHCHPID> chpids(256);
        HProc_HChpidSet(targetProcessor_, chpids.getOclRef());
        for (tagHCHPID* other : chpids.toVector()) {
            if (static_cast<int32_t>(other->ulChpid) != entry.targetChpid || (bitOfCSS(other->ulCssId) & covered) != 0)
                continue;
            if (other->ulType == source->ulType && !dedicatedOrReconfigurable(other) && !hasCFPartner(other) &&
                count < kMostCandidates)
                entry.spanOptions[count++] =
                    static_cast<uint8_t>(bitOfCSS(other->ulCssId) | other->bCssMask | targetCSSBit_);
            // Also done for a CHPID that does not qualify, so its other instances are not looked
            // at again.
            covered = static_cast<uint8_t>(covered | bitOfCSS(other->ulCssId) | other->bCssMask);
        }
        // Not being spanned is possible as well, and comes last. At most seven candidates come
        // before it.
        entry.spanOptions[count] = targetCSSBit_;
        // Only the filled slots are searched, so the zeros behind them cannot match a previous
        // mask of 0.
        amongCandidates = std::find(entry.spanOptions.begin(), entry.spanOptions.begin() + count + 1, previous) !=
                          entry.spanOptions.begin() + count + 1;
    }
    // No earlier mask gives the default, an earlier one that is still offered is kept, and one
    // equal to the default needs no warning.
    if (previous == 0 || amongCandidates || first == previous)
        return previous == 0 ? first : amongCandidates ? previous : first;
    // If 0xE0 was chosen with target bit 0x80 and the new number offers only 0x80, the warning
    // says that "CSS 1,2" is replaced by "None". The new mask is used at once; the question
    // follows on Next.
    warningRow_ = row;
    warningText_ = copywiz_format(kSpanWarning, static_cast<unsigned>(entry.targetChpid),
                                  spanningText(previous).c_str(), spanningText(first).c_str());
    return first;
}

// The target's own channel subsystem is left out, as the text tells what it is spanned with. With
// target bit 0x80 the mask 0xE0 gives "CSS 1,2" and 0x80 gives "None".
std::string CopyProcWizardMapCHPIDsPage::spanningText(uint8_t mask) const
{
    std::string text;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if ((mask & bitOfCSS(css) & static_cast<uint8_t>(~targetCSSBit_)) == 0)
            continue;
        char digit[4];
        std::snprintf(digit, sizeof digit, "%1d", static_cast<int>(css));
        text += (text.empty() ? "CSS " : ",") + std::string(digit);
    }
    return text.empty() ? kNoSpanning : text;
}

// Changes of a target go through here, so that connections chosen for the old one do not remain
// with the new one and the spanning fits it.
void CopyProcWizardMapCHPIDsPage::setTarget(CopyChpidMapEntry& entry, int32_t number, int row)
{
    // Going from one unmapped state to another, such as from -1 to an error code, only changes the
    // code; the connections and spanning are left as they are.
    if (number == entry.targetChpid || (number < 0 && entry.targetChpid < 0)) {
        entry.targetChpid = number;
        return;
    }
    entry.targetChpid = number;
    CopyProcPartContext::clearConnectionsOf(entry);
    entry.spanningMask = computeSpanning(entry, row);
}

// A free number is shown bare, as "1A". An existing one is followed by " - " and its text, which
// is why commitTargetText keeps only the first two characters.
std::string CopyProcWizardMapCHPIDsPage::targetItemText(int32_t number) const
{
    if (number < 0)
        return std::string();
    char text[12];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(number & 0xFF));
    tagHCHPID* existing = existingTarget(number);
    return existing == nullptr ? std::string(text) : std::string(text) + " - " + chpidText(existing);
}

// Shows a row at rest, with a single item in each box. The full lists are made by fillTargetList
// and fillSpanList when a box gets the focus, which saves filling up to 256 items for each row.
void CopyProcWizardMapCHPIDsPage::displayRow(int row)
{
    const CopyChpidMapEntry& entry = entryAt(row);
    const HWND target = rowControl(1, row);
    SendMessage(target, CB_RESETCONTENT, 0, 0);
    // Below -1 the target is an error code, so the text as typed is shown again for the user to
    // correct.
    const std::string text = entry.targetChpid < -1 ? std::string(entry.targetText) : targetItemText(entry.targetChpid);
    SendMessage(target, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(target, CB_SETCURSEL, 0, 0);
    EnableWindow(target, TRUE);
    const HWND span = rowControl(2, row);
    SendMessage(span, CB_RESETCONTENT, 0, 0);
    tagHCHPID* source = entry.sourceChpid;
    bool enabled = false;
    std::string spanText = kNoSpanning;
    if (entry.targetChpid >= 0 && targetIsXMPCSS()) {
        spanText = spanningText(entry.spanningMask);
        enabled = canSpan(source) && !isSameCSSCouplingChpid(source, entry.targetChpid);
    } else {
        enabled = targetIsXMPCSS() && canSpan(source);
    }
    SendMessage(span, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(spanText.c_str()));
    SendMessage(span, CB_SETCURSEL, 0, 0);
    EnableWindow(span, enabled);
}

// Offers the numbers canMapTo accepts, with currentTarget_ as the selected one. The caller must
// set currentTarget_ first.
void CopyProcWizardMapCHPIDsPage::fillTargetList(int row)
{
    const CopyChpidMapEntry& entry = entryAt(row);
    const HWND box = rowControl(1, row);
    char before[kTextChars + 1] = "";
    // Read before the reset, which also empties the edit field.
    GetWindowText(box, before, sizeof before);
    SendMessage(box, CB_LIMITTEXT, kTypedChars, 0);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    // The number travels as item data, so it need not be read back from the text. The index is the
    // one returned by the box, so it holds even if the box sorts its items.
    const auto add = [box](const std::string& text, int32_t data) {
        const LRESULT at = SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
        return at;
    };
    // The empty item takes a mapping away. If nothing is mapped, currentTarget_ is -1 and the item
    // is added further down as the selected one.
    if (currentTarget_ >= 0)
        add("", -1);
    for (int32_t number = 0; number < COPYCHP_NUMBERS; ++number)
        if (number != currentTarget_ && canMapTo(entry, number))
            add(targetItemText(number), number);
    // The current number is added without its connection text, so the edit field shows just the
    // two digits. For an error code there is no such item and the earlier text is put back.
    if (currentTarget_ >= -1 && canMapTo(entry, currentTarget_)) {
        char text[12] = "";
        if (currentTarget_ >= 0)
            std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(currentTarget_ & 0xFF));
        SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(add(text, currentTarget_)), 0);
    } else {
        SetWindowText(box, before);
    }
}

void CopyProcWizardMapCHPIDsPage::fillSpanList(int row)
{
    const CopyChpidMapEntry& entry = entryAt(row);
    const HWND box = rowControl(2, row);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    const auto add = [box](const std::string& text, uint8_t data) {
        const LRESULT at = SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
        return at;
    };
    // Item data holds the mask without the target's own bit; onCommand adds the bit again when an
    // item is chosen.
    const auto withoutTarget = [this](uint8_t mask) { return static_cast<uint8_t>(mask & ~targetCSSBit_); };
    if (!targetIsXMPCSS() || !canSpan(entry.sourceChpid)) {
        SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(add(kNoSpanning, 0)), 0);
        EnableWindow(box, FALSE);
        return;
    }
    // A zero ends the options. The mask in force is skipped here and added last, as the selected
    // item.
    for (uint8_t option : entry.spanOptions) {
        if (option == 0)
            break;
        if (option != entry.spanningMask)
            add(spanningText(option), withoutTarget(option));
    }
    SendMessage(box, CB_SETCURSEL,
                static_cast<WPARAM>(add(spanningText(entry.spanningMask), withoutTarget(entry.spanningMask))), 0);
    EnableWindow(box, !isSameCSSCouplingChpid(entry.sourceChpid, entry.targetChpid));
}

// Takes over what stands in the edit field. A number that cannot be taken is not refused on the
// spot but stored as a negative code, so the user can go on and is told on Next.
void CopyProcWizardMapCHPIDsPage::commitTargetText(int row)
{
    CopyChpidMapEntry& entry = entryAt(row);
    char text[kTextChars + 1] = "";
    GetWindowText(rowControl(1, row), text, sizeof text);
    std::string typed = trimmed(text);
    int32_t number = -1;
    if (!typed.empty()) {
        // Two characters at most: the target table has 256 slots.
        typed.resize(std::min<size_t>(typed.size(), kTypedChars));
        // Kept in the entry for displayRow and for the message about a dedicated target.
        lstrcpyn(entry.targetText, typed.c_str(), sizeof entry.targetText);
        CharUpper(entry.targetText);
        const uint32_t value = aToUnsignedLong(entry.targetText);
        number = value == kNoNumber ? COPYCHP_NOT_A_NUMBER : static_cast<int32_t>(value);
        // Nothing to do for the same number, and the connections stay. For a second wrong text the
        // code is the same too, but targetText already holds the new one.
        if (number == entry.targetChpid)
            return;
        // An existing target is checked for the source's access mode, then its own, then the type;
        // the first one that fails gives the code.
        if (tagHCHPID* existing = existingTarget(number)) {
            if (dedicatedOrReconfigurable(entry.sourceChpid))
                number = COPYCHP_SOURCE_DEDICATED;
            else if (dedicatedOrReconfigurable(existing))
                number = COPYCHP_TARGET_DEDICATED;
            else if (existing->ulType != entry.sourceChpid->ulType)
                number = COPYCHP_OTHER_TYPE;
        }
    }
    setTarget(entry, number, row);
}

// Ends the edit of the active box. The other handlers call it before they scroll, leave the page
// or move to another box, so the map is up to date by then.
void CopyProcWizardMapCHPIDsPage::commitEdit()
{
    if (activeControlId == 0)
        return;
    int column = 0;
    const int row = entryOfControl(activeControlId, &column);
    // Cleared before the work starts, so a further call finds no active box and the edit is
    // committed once.
    activeControlId = 0;
    if (row < 0 || row >= getEntryCount())
        return;
    // A chosen spanning is already stored by CBN_SELENDOK, so column 2 only needs to be shown
    // again.
    if (column == 1)
        commitTargetText(row);
    displayRow(row);
}

// Returns the first row to correct, with its message, or -1 if the mapping can be used. An
// unmapped row is no error.
int CopyProcWizardMapCHPIDsPage::checkMapping(std::string& message) const
{
    const std::vector<CopyChpidMapEntry>& map = context_->chpidMap;
    for (size_t i = 0; i < map.size(); ++i) {
        const CopyChpidMapEntry& entry = map[i];
        const int32_t target = entry.targetChpid;
        if (target >= 0 && mappedCount(target) > 1) {
            // The search must end: this is the first entry with the target, since an earlier one
            // would have returned, and the count says there is another behind it. With three
            // sources on one target the message names two and adds "1 other", and the second row
            // is returned.
            size_t next = i + 1;
            while (map[next].targetChpid != target)
                ++next;
            const int count = mappedCount(target);
            const std::string others = count > 2 ? copywiz_format(kOthers, count - 2) : std::string();
            message = copywiz_format(kDuplicate, static_cast<unsigned>(entry.chpidNumber),
                                     static_cast<unsigned>(map[next].chpidNumber), others.c_str(),
                                     static_cast<unsigned>(target));
            return static_cast<int>(next);
        }
        switch (target) {
        case COPYCHP_NOT_A_NUMBER:
            message = RingString(MSGID_INVALID_VALUE);
            return static_cast<int>(i);
        case COPYCHP_OTHER_TYPE:
            message = kOtherType;
            return static_cast<int>(i);
        case COPYCHP_TARGET_DEDICATED:
            message = copywiz_format(kTargetDedicated, entry.targetText);
            return static_cast<int>(i);
        case COPYCHP_SOURCE_DEDICATED:
            message = copywiz_format(kSourceDedicated, static_cast<unsigned>(entry.chpidNumber));
            return static_cast<int>(i);
        default:
            break;
        }
    }
    return -1;
}

LRESULT CopyProcWizardMapCHPIDsPage::onSetActive(PSHNOTIFY* notification)
{
    takeTarget();
    // Only a stale map is built again, since that discards the targets the user has entered.
    if (context_->chpidMapStale)
        buildTargetTable();
    for (int row = 0; row < getEntryCount(); ++row)
        displayRow(row);
    if (getEntryCount() > 0)
        showVisibleRows();
    activeControlId = 0;
    // Below -1, so it counts neither as a number nor as "not mapped" until a target box gets the
    // focus.
    currentTarget_ = -2;
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    if (getEntryCount() > 0)
        postSetFocus(COPYCHP_IDC_TARGET);
    return CopyProcPartScrollableWizardPage::onSetActive(notification);
}

LRESULT CopyProcWizardMapCHPIDsPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        // SB_ENDSCROLL only reports that scrolling is over and moves no row.
        if (LOWORD(wParam) != SB_ENDSCROLL) {
            commitEdit();
            scrollRows(LOWORD(wParam), HIWORD(wParam));
        }
        return 0;
    }
    const LRESULT result = CopyProcPartScrollableWizardPage::handleMessage(message, wParam, lParam);
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP)
        commitEdit();
    return result;
}

LRESULT CopyProcWizardMapCHPIDsPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    int column = 0;
    const int row = entryOfControl(id, &column);
    if (row < 0 || row >= getEntryCount() || column == 0)
        return CopyProcPartScrollableWizardPage::onCommand(id, controlWindow, notificationCode);
    CopyChpidMapEntry& entry = entryAt(row);
    switch (notificationCode) {
    case CBN_SETFOCUS:
        // The box is active already; filling it again would lose what has been typed.
        if (activeControlId == id)
            return 1;
        // The box that was active before is committed here, as its CBN_KILLFOCUS does so only when
        // a wizard button takes the focus.
        commitEdit();
        // Reset after the commit, which may just have set it. The question is thus asked only if
        // Next follows directly on the change; a user who goes on to another box sees the new
        // spanning there.
        warningRow_ = -1;
        if (column == 1) {
            currentTarget_ = entry.targetChpid;
            fillTargetList(row);
        } else {
            fillSpanList(row);
        }
        // Set last, because commitEdit clears it.
        activeControlId = id;
        setFocusControlId(id);
        return 1;
    case CBN_SELCHANGE:
        if (column == 1 && context_->sourceIsPartition) {
            const LRESULT item = SendMessage(controlWindow, CB_GETCURSEL, 0, 0);
            const auto chosen =
                static_cast<int32_t>(SendMessage(controlWindow, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
            // The selected number is listed bare and existing ones with their text, so the list is
            // made again if the old or the new choice exists. For two free numbers both forms are
            // the same and the list can stay.
            const bool refill = existingTarget(currentTarget_) != nullptr || existingTarget(chosen) != nullptr;
            currentTarget_ = chosen;
            if (refill)
                fillTargetList(row);
        }
        return 1;
    case CBN_SELENDOK:
        if (column == 2) {
            const LRESULT item = SendMessage(controlWindow, CB_GETCURSEL, 0, 0);
            const auto mask = static_cast<uint8_t>(
                SendMessage(controlWindow, CB_GETITEMDATA, static_cast<WPARAM>(item), 0) | targetCSSBit_);
            // Connections chosen for the former set of channel subsystems do not apply to the new
            // one.
            if (mask != entry.spanningMask)
                CopyProcPartContext::clearConnectionsOf(entry);
            entry.spanningMask = mask;
        }
        return 1;
    case CBN_KILLFOCUS:
        // The next control on the page may be another box, whose CBN_SETFOCUS commits. A wizard
        // button sends none, so the commit is made here.
        if (activeControlId == id && wizardButtonWithFocus(controlWindow) != 0)
            commitEdit();
        return 1;
    case CBN_DROPDOWN:
        return 1;
    default:
        return CopyProcPartScrollableWizardPage::onCommand(id, controlWindow, notificationCode);
    }
}

void CopyProcWizardMapCHPIDsPage::storeMappedCount()
{
    context_->mappedChpidCount =
        static_cast<int32_t>(std::count_if(context_->chpidMap.begin(), context_->chpidMap.end(),
                                           [](const CopyChpidMapEntry& e) { return e.targetChpid >= 0; }));
}

LRESULT CopyProcWizardMapCHPIDsPage::onWizNext(PSHNOTIFY*)
{
    // Next may be reached without the box losing the focus, so the edit is committed here too. If
    // CBN_KILLFOCUS has done it, this does nothing and the warning it left is kept.
    commitEdit();
    std::string message;
    if (const int row = checkMapping(message); row >= 0) {
        const int position = getScrollPosition();
        // Scrolls only if the row is out of sight, and then makes it the last visible one: for row
        // 14 with 10 visible rows the position becomes 5, which shows 5 to 14.
        if (getScrollRange() > 0 && (row < position || row >= position + getVisibleRows()))
            scrollRows(SB_THUMBPOSITION, std::max(0, row - getVisibleRows() + 1));
        gen_selectComboEdit(hwnd, controlId(1, row));
        gen_messageError(message.c_str());
        return stayOnPage();
    }
    if (warningRow_ >= 0) {
        int pressed = 0;
        gen_messageBox(&pressed, di_boxOwner(), warningText_.c_str(), di_caption(), MB_YESNO | MB_ICONWARNING);
        // On No the new spanning stays in force and the user is taken to the field to choose
        // another.
        if (pressed != IDYES) {
            SetFocus(rowControl(2, warningRow_));
            return stayOnPage();
        }
        warningRow_ = -1;
    }
    storeMappedCount();
    scrollRows(SB_TOP, 0);
    return goToPage(COPYPROC_SCENARIO_PAGE);
}

// Going back needs no valid mapping: duplicates and error codes stay in the map, and checkMapping
// finds them on a later Next if they are still there.
LRESULT CopyProcWizardMapCHPIDsPage::onWizBack(PSHNOTIFY*)
{
    commitEdit();
    storeMappedCount();
    scrollRows(SB_TOP, 0);
    return goBack();
}
