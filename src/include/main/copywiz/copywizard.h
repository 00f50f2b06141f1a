// The copy wizards' sheet and pages: pages known by their template ids, a
// page that sends the sheet to any other page by id and Back that returns
// along the path taken, page titles made of the caption and the page's
// name, and the summary page that copies each time it is shown inside a
// unit of work that Finish ends and Back or Cancel back out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "main/wizard.h"

// Posted by a copy page to itself when it becomes active; its handler sets
// the buttons and, on a summary page, copies.
constexpr UINT WM_COPYPAGE_ACTIVE = 1527;

// The summary page shared by every copy wizard.
constexpr int COPYWIZ_SUMMARY_PAGE = 1010;
constexpr int COPYWIZ_IDC_SAVE_SUMMARY = 2858;
constexpr int COPYWIZ_IDC_SUMMARY_TEXT = 2859;
constexpr int COPYWIZ_IDC_STATUS = 2861;

// The longest caption a title takes, and the longest page name.
constexpr size_t COPYWIZ_CAPTION_CHARS = 79;
constexpr size_t COPYWIZ_PAGE_NAME_CHARS = 49;

class CopyWizardPage;

// A report line formatted whole, however long: host names and descriptions
// come only as %s arguments.
std::string copywiz_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

class CopyWizard : public Wizard {
public:
    // A caption of null: the wizard sets it before its first page.
    CopyWizard(LPCSTR caption, int maxPages);
    virtual ~CopyWizard() = default;

    // The page becomes the template's, titled by the caption and its name.
    void addPage(int templateId, CopyWizardPage* page, bool withHelp);
    void setCaption(const std::string& caption);
    const std::string& getCaption() const { return caption_; }

    // The template id of the page that last moved on with goToPage; -1 at
    // the start and after every Back.
    int lastPageId = -1;

private:
    std::string caption_;
};

class CopyWizardPage : public WizDialog {
public:
    CopyWizardPage(const char* pageName, int32_t helpId);
    ~CopyWizardPage() override = default;

    void setPageId(int id) { pageId_ = id; }
    int getPageId() const { return pageId_; }
    int getPreviousPageId() const { return previousPageId_; }
    const std::string& getPageName() const { return pageName_; }
    const std::string& getPageTitle() const { return pageTitle_; }
    // The caption's first 79 characters, " - " and the page's name.
    const std::string& makeTitle(const std::string& caption);

    LRESULT onSetActive(PSHNOTIFY* notification) override;
    // Next is the sheet's default, the next page in sheet order; a page on
    // a path ends its own with goToPage or stayOnPage.
    LRESULT onWizBack(PSHNOTIFY* notification) override;
    // Nothing asks it.
    virtual bool pageQuery() { return true; }

protected:
    // Answer the pending Next with that page, remembering this one for its
    // Back; true.
    bool goToPage(int templateId);
    // Answer the pending Next or Back with staying here; true.
    bool stayOnPage();
    // Back to the recorded page, else to the one before in sheet order.
    bool goBack();
    CopyWizard* copyWizard() const;

private:
    std::string pageName_;
    std::string pageTitle_;
    int previousPageId_ = -1;
    int pageId_ = -1;
};

class CopySummaryPage : public CopyWizardPage {
public:
    CopySummaryPage(const char* pageName, int32_t helpId);
    ~CopySummaryPage() override = default;

    // The text, whole, after what the activation wrote so far; the room
    // grows in steps of 65535 characters.
    void appendSummary(const std::string& text);
    void showStatus(const char* text);
    // Back enabled, Finish shown but disabled.
    void disableFinish(HWND page);

    const std::string& getSummaryText() const { return summaryText_; }
    // The room the text has; 0 before the first activation.
    size_t getSummaryCapacity() const { return capacity_; }
    bool isCopyUnitOpen() const { return copyUnitOpen_; }

    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;
    LRESULT onWizFinish(PSHNOTIFY* notification) override;

    static constexpr size_t kSummaryStep = 65535;

protected:
    // The copy on activation: an earlier unit backed out, a new one
    // started, the copy run under the wait cursor with the mouse captured
    // by the main window, the report shown and the status set; `copy`
    // appends its report and answers whether it copied, `failureLine` the
    // line that says what was not copied.
    void copyInUnit(const std::function<bool()>& copy, const std::function<std::string()>& failureLine);

private:
    std::string summaryText_;
    size_t capacity_ = 0;
    bool copyUnitOpen_ = false;
};
