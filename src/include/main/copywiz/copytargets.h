// The pages of the processor copy wizard that choose the copy's target: a
// new SMP processor or a channel subsystem of an existing XMP processor,
// the new processor, the target channel subsystem, and the target of a
// partition copy. Each loads its controls from the context when it is
// shown, checks its choice on Next and writes it back to the context.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "main/copywiz/copyprocwiz.h"
#include "main/macproc.h"

// Target type.
constexpr int COPYTGT_IDC_INTO_SMP = 2001;
constexpr int COPYTGT_IDC_INTO_CSS = 2002;
constexpr int COPYTGT_IDC_PROCESSOR_LABEL = 2003;
constexpr int COPYTGT_IDC_PROCESSOR = 2004;
constexpr int COPYTGT_IDC_NO_XMP = 2005;
// Target processor.
constexpr int COPYTGT_IDC_ID = 2006;
constexpr int COPYTGT_IDC_SHORT_NAME = 2008;
constexpr int COPYTGT_IDC_DESCRIPTION = 2009;
constexpr int COPYTGT_IDC_SERIAL = 2010;
constexpr int COPYTGT_IDC_TYPE_MODEL = 2011;
constexpr int COPYTGT_IDC_CSS_COUNT = 2012;
constexpr int COPYTGT_IDC_CSS_CREATED = 2013;
constexpr int COPYTGT_IDC_MODE = 2015;
constexpr int COPYTGT_IDC_NETWORK = 2016;
constexpr int COPYTGT_IDC_CPC = 2017;
constexpr int COPYTGT_IDC_LEVEL = 2018;
constexpr int COPYTGT_IDC_LEVEL_LABEL = 2019;
constexpr int COPYTGT_IDC_CSS_COUNT_LABEL = 8157;
constexpr int COPYTGT_IDC_LOCAL_SYSTEM = 8170;
// Target channel subsystem: the labels of subchannel sets 0 to 3 and the
// edits of sets 0 to 3.
constexpr int COPYTGT_IDC_TARGET_PROCESSOR = 2021;
constexpr int COPYTGT_IDC_CSS_ID = 2024;
constexpr int COPYTGT_IDC_CSS_DESCRIPTION = 2026;
constexpr int COPYTGT_IDC_SET_LABEL = 2028;
constexpr int COPYTGT_IDC_SET_DEVICES = 2032;
// Target partition.
constexpr int COPYTGT_IDC_PART_PROCESSOR = 8151;
constexpr int COPYTGT_IDC_PART_CSS = 8152;
constexpr int COPYTGT_IDC_PART_NAME = 8153;
constexpr int COPYTGT_IDC_PART_DESCRIPTION = 8154;
constexpr int COPYTGT_IDC_PART_NUMBER = 8155;
constexpr int COPYTGT_IDC_PART_USAGE = 8156;
constexpr int COPYTGT_IDC_NO_PROCESSOR = 8169;

// A channel subsystem holds at most this many partitions.
constexpr int32_t COPYTGT_CSS_PARTITIONS = 15;

// The XMP processors that may take the source as a channel subsystem, and
// the processors that may take a partition, in the order of the pool.
std::vector<tagHPROC*> copytgt_xmpTargets(const CopyProcPartContext& context);
std::vector<tagHPROC*> copytgt_partitionTargets(const CopyProcPartContext& context);
// The partitions of a processor (of all its channel subsystems) and of a
// channel subsystem or processor as the container of channel paths; the
// channel subsystems of a processor.
std::vector<tagHPART*> copytgt_processorPartitions(tagHPROC* proc);
std::vector<tagHPART*> copytgt_partitionsOf(tagHCP* container);
std::vector<tagHCS*> copytgt_channelSubsystemsOf(tagHPROC* proc);
// A target with alternate processors is refused with a warning owned by
// the page; true when refused.
bool copytgt_refuseAlternates(HWND page, const tagHPROC* target);

class CopyProcWizardTargetSelectionPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardTargetSelectionPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

private:
    void showChoice();
    // The reset table's row for a change of target; nothing when the
    // choice is the one the context holds.
    void storeChoice();

    bool intoChannelSubsystem_ = true;
    char chosenProcessorId_[9] = "";
    int xmpProcessorCount_ = 0;
};

class CopyProcWizardTargetProcessorPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardTargetProcessorPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

private:
    void readTypeModel();
    bool typeModelComplete() const;
    void fillSupportLevels();
    void readFields();
    // The first failing check shown with its control selected; true when
    // all pass.
    bool check();
    void refuse(const std::string& text, int control);
    void onPageActive() override;

    CopyNewProcessor processor_;
};

class CopyProcWizardTargetCSSPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardTargetCSSPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The CSS ids the target may take, ascending.
    std::vector<int32_t> allowedCSSIds() const;

private:
    void fillCSSIds();
    void readFields();
    void store();

    int32_t additionalSubchannelSets_ = 0;
    int32_t cssId_ = COPYCTX_NO_TARGET_CSS;
    char description_[33] = "";
    std::array<int32_t, 4> maxDevices_{};
    char processorId_[9] = "";
    tagHPROC* targetProcessor_ = nullptr;
};

class CopyProcWizardTargetPartitionPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardTargetPartitionPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

private:
    void processorChanged();
    void fillCSSList();
    void fillNumbers();
    void readFields();
    bool checkName();
    void store();
    void onPageActive() override;

    tagHPROC* targetProcessor_ = nullptr;
    char processorId_[9] = "";
    int32_t cssId_ = 0;
    tagHCP* targetHCP_ = nullptr;
    char partitionName_[9] = "";
    char description_[33] = "";
    char numberGiven_ = 'N';
    int32_t partitionNumber_ = 0;
    int32_t userPartitionNumber_ = -1;
    int processorCount_ = 0;
};
