// Wizards and property sheets on the dialog base: a Wizard owns the sheet's
// header and page records, each page a WizDialog whose property-sheet
// notifications become virtual operations.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include <plat/windows.h>

#include "main/windialog.h"

// Posted by a page to itself (wParam a control id) to move the focus there
// once the current message is handled.
constexpr UINT WM_WIZSETFOCUS = 1529;
// The sheet's Help button.
constexpr int IDC_SHEET_HELP = 9;

class Wizard;

class WizDialog : public WinDialog {
public:
    // helpId: the page's help topic.
    explicit WizDialog(int32_t helpId);
    ~WizDialog() override = default;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Runs the destructor and, with bit 1 of flags, frees the page.
    virtual void deleteThis(int flags);
    virtual LRESULT onApply(PSHNOTIFY* notification);
    virtual LRESULT onKillActive(PSHNOTIFY* notification);
    virtual LRESULT onQueryCancel(PSHNOTIFY* notification);
    virtual LRESULT onReset(PSHNOTIFY* notification);
    virtual LRESULT onSetActive(PSHNOTIFY* notification);
    virtual LRESULT onWizNext(PSHNOTIFY* notification);
    virtual LRESULT onWizBack(PSHNOTIFY* notification);
    virtual LRESULT onWizFinish(PSHNOTIFY* notification);

    void setWizard(Wizard* owner) { wizard = owner; }
    Wizard* getWizard() const { return wizard; }
    // The control gets the focus after the current message (from
    // onSetActive the sheet would take it back).
    void postSetFocus(int controlId);

    static INT_PTR pageDialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The page's answer to the sheet (its DWLP_MSGRESULT).
    void setMessageResult(LRESULT value);

    Wizard* wizard = nullptr;
    const PROPSHEETPAGE* pageRecord = nullptr;
};

class Wizard : public StoreAllocated {
public:
    Wizard(LPCSTR caption, int maxPages);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // A page beyond maxPages is an internal failure.
    void addPage(int templateId, WizDialog* page, bool withHelp);
    void addTitledPage(int templateId, WizDialog* page, LPCSTR title, bool withHelp);
    void pushTitledPage(int templateId, WizDialog* page, LPCSTR title, bool withHelp);

    // The sheet's result; a DialogException of a page comes out of here
    // once the sheet has closed.
    INT_PTR run(HWND parent, bool finishAlways);
    INT_PTR runFromPage(HWND parent, LPCSTR startPageTitle);

    int getPageCount() const { return static_cast<int>(header.nPages); }
    // An index not below the count is an internal failure.
    WizDialog* getPage(int index) const;
    // -1 when the page is not in this wizard.
    int indexOfPage(const WizDialog* page) const;
    bool alwaysHasFinish() const { return (header.dwFlags & PSH_WIZARDHASFINISH) != 0; }

protected:
    int maxPages;
    PROPSHEETPAGE* pages;
    PROPSHEETHEADER header{};

private:
    friend class WizDialog;
    INT_PTR runSheet(HWND parent);

    std::deque<std::string> titles_;
    std::optional<std::string> failure_;
};
