// The CHPID mapping page of the processor copy wizard: each source CHPID's
// number in the target, or not copied, and, into a channel subsystem of an
// XMP processor, the channel subsystems the target CHPID is spanned with.
#pragma once

#include <cstdint>
#include <string>

#include "main/copywiz/copyrows.h"

constexpr int COPYCHP_IDC_SOURCE = 2078;
constexpr int COPYCHP_IDC_TARGET = 2334;
constexpr int COPYCHP_IDC_SPAN = 2590;
constexpr int COPYCHP_IDC_HEADER = 2854;
constexpr int COPYCHP_IDC_NO_ENTRIES = 2847;
constexpr int COPYCHP_NUMBERS = 256;
// The codes of a typed target that is refused on Next.
constexpr int32_t COPYCHP_SOURCE_DEDICATED = -3;
constexpr int32_t COPYCHP_TARGET_DEDICATED = -4;
constexpr int32_t COPYCHP_OTHER_TYPE = -5;
constexpr int32_t COPYCHP_NOT_A_NUMBER = -8;

class CopyProcWizardMapCHPIDsPage : public CopyProcPartScrollableWizardPage {
public:
    CopyProcWizardMapCHPIDsPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // May the entry's target be the number (-1: not copied)?
    bool canMapTo(const CopyChpidMapEntry& entry, int32_t number) const;
    // May a target copied from the CHPID be spanned?
    static bool canSpan(tagHCHPID* chpid);
    // A partition copied within its own channel subsystem keeps a spanned
    // coupling CHPID under its own number.
    bool isSameCSSCouplingChpid(tagHCHPID* chpid, int32_t number) const;
    void buildTargetTable();
    // The entry's candidate masks into its span options; its new mask.
    uint8_t computeSpanning(CopyChpidMapEntry& entry, int row);
    void setTarget(CopyChpidMapEntry& entry, int32_t number, int row);
    void commitTargetText(int row);
    // The first problem's row and message; -1 when the mapping holds.
    int checkMapping(std::string& message) const;

    // The spanning text of a mask: its channel subsystems but the target's.
    std::string spanningText(uint8_t mask) const;
    // The target's CHPID of the number, or null.
    tagHCHPID* existingTarget(int32_t number) const;
    // How many entries have the number as their target.
    int mappedCount(int32_t number) const;

private:
    void takeTarget();
    void displayRow(int row);
    void storeMappedCount();
    void fillTargetList(int row);
    void fillSpanList(int row);
    void commitEdit();
    std::string targetItemText(int32_t number) const;
    bool targetIsXMPCSS() const { return targetCSSBit_ != 0; }
    CopyChpidMapEntry& entryAt(int row) { return context_->chpidMap[static_cast<size_t>(row)]; }
    const CopyChpidMapEntry& entryAt(int row) const { return context_->chpidMap[static_cast<size_t>(row)]; }

    tagHPROC* targetProcessor_ = nullptr;
    int32_t targetCSSId_ = 0;
    uint8_t targetCSSBit_ = 0;
    int32_t currentTarget_ = -2;
    // The row whose spanning a new target could not keep, and the question.
    int warningRow_ = -1;
    std::string warningText_;
};
