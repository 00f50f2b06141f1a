// The interface-pairs page of the create and edit wizards: one to eight
// rows, each a source interface and a target interface for one link.
#pragma once

#include <cstdint>

#include "main/twil/twilpaths.h"
#include "main/wizard.h"

constexpr int TWILPAIRS_IDC_SOURCE_TEXT = 1042;
constexpr int TWILPAIRS_IDC_TARGET_TEXT = 1044;
constexpr int TWILPAIRS_IDC_MORE = 1045;
constexpr int TWILPAIRS_IDC_SOURCE_TEMPLATE = 1046;
constexpr int TWILPAIRS_IDC_NEXT_ROW_TEMPLATE = 1047;
constexpr int TWILPAIRS_IDC_LESS = 1048;
constexpr int TWILPAIRS_IDC_TARGET_TEMPLATE = 1049;
constexpr int TWILPAIRS_MAX_ROWS = 8;

// Row r's source combo; its target combo is the next id.
constexpr int twilpairs_sourceId(int row)
{
    return 9000 + 2 * row;
}
constexpr int twilpairs_targetId(int row)
{
    return 9001 + 2 * row;
}

class CreateTWILDlg3 : public WizDialog {
public:
    CreateTWILDlg3(int32_t helpId, TWILWizardData* data) : WizDialog(helpId), data_(data) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    int getRowCount() const { return rowCount_; }

private:
    void createRows();
    // n is capped at 8; a negative n is an internal failure.
    void setRowCount(int n);
    void updateRowButtons();
    void fillRow(int row, const tagCUINTCU* link);
    CuIntPair chooseDefaultPair(int row) const;
    tagCUINT* getSelectedInterface(int controlId) const;
    bool isReachableSource(const tagCUINT* source) const;
    static bool isReachablePair(tagCUINT* source, tagCUINT* target);
    // Whether the combo's item is drawn in the normal colours.
    bool isEligible(int controlId, tagCUINT* item) const;
    void drawInterface(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData, bool grey);
    LRESULT stay(int controlId);

    TWILWizardData* data_;
    TWILWizardData snapshot_;
    int rowHeight_ = 0;
    int firstRowTop_ = 0;
    int rowCount_ = 0;
};

class CreateTWILDlg3_asCreate : public CreateTWILDlg3 {
public:
    explicit CreateTWILDlg3_asCreate(TWILWizardData* data);
};

class CreateTWILDlg3_asEdit : public CreateTWILDlg3 {
public:
    explicit CreateTWILDlg3_asEdit(TWILWizardData* data);
};

void twilpairs_registerTemplates(HINSTANCE module);
