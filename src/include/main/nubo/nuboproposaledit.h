// What the edit dialogs of a proposed control unit and a proposed device
// range share: a group field whose list the host fills on its first
// drop-down (the LP or OS groups of the discovery policy), and three
// changes sent one after the other on OK, each taken back on Cancel once
// it was applied.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>

#include "main/windialog.h"

class NuboWizard;

// The group kinds the field lists.
enum class NuboGroupKind { Lp, Os };

// Posted by the dialog to itself after the group field's own processing:
// the chosen item's group name becomes the field's text.
constexpr UINT NUBOEDIT_WM_TAKE_GROUP = WM_APP;
// Characters of a group name and of a description.
constexpr int32_t NUBOEDIT_GROUP_CHARS = 8;
constexpr int32_t NUBOEDIT_DESCRIPTION_CHARS = 32;

class NuboProposalEditDialog : public WinDialog {
public:
    ~NuboProposalEditDialog() override;
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

protected:
    // The changes in the order OK sends them: the record's own value (the
    // control-unit number, the device count), its group, its description.
    enum Step { First, Group, Description, Steps };

    // groupLabel names the group in the box of a failed way back.
    NuboProposalEditDialog(NuboWizard* wizard, int32_t helpId, int groupField, int descriptionField, NuboGroupKind kind,
                           const char* groupLabel);

    // The controls from the record under edit, with their text limits.
    virtual void fillFields() = 0;
    // The first field read and checked; false after the message that
    // refuses it. checkFirst runs after the group field was read.
    virtual bool readFirst() = 0;
    virtual bool checkFirst() { return true; }
    virtual bool firstDiffers() const = 0;
    // The record's value before the edit is kept for Cancel.
    virtual void rememberFirst() = 0;
    // The change sent with the typed value, or back with the kept one: 0
    // or -1.
    virtual int32_t sendFirst(bool back) = 0;
    virtual int32_t firstField() const = 0;
    // The box text when the way back fails.
    virtual std::string firstReversalFailure() const = 0;
    // The record's group and description as they stand.
    virtual const char* recordGroup() const = 0;
    virtual const char* recordDescription() const = 0;
    virtual int32_t sendGroup(const std::string& group) = 0;
    virtual int32_t sendDescription(const std::string& description) = 0;

    // "Yes" for "Y" in either case, else "No".
    static const char* newText(const char* flag);

    NuboWizard* wizard_;

private:
    void fillGroups();
    void takeGroup();
    std::string fieldText(int id, int32_t chars) const;
    bool readFields();
    bool differs(int32_t step) const;
    void remember(int32_t step);
    int32_t send(int32_t step, bool back);
    int32_t fieldOf(int32_t step) const;
    std::string reversalFailure(int32_t step) const;

    int groupField_;
    int descriptionField_;
    NuboGroupKind kind_;
    const char* groupLabel_;
    HFONT fixedFont_ = nullptr;
    bool groupsFilled_ = false;
    bool applied_[Steps] = {false, false, false};
    std::string newGroup_;
    std::string newDescription_;
    std::string oldGroup_;
    std::string oldDescription_;
};
