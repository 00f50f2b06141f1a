/*
 * Provides the common base of the copy wizards: page titles, navigation and the summary page that
 * runs the copy. A page going forward through goToPage leaves its id in the wizard's lastPageId;
 * the next page's onSetActive keeps that id and goBack returns to it, so Back follows the path
 * taken. The summary page runs the copy through copyInUnit, between uow_start and uow_end, and
 * shows the text gathered by appendSummary. Finish ends the unit, while Back, closing the page or
 * another copy backs it out, with copyUnitOpen_ telling whether that is still due.
 */
#include "main/copywiz/copywizard.h"

#include <cstdarg>
#include <cstdio>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/msgsave.h"
#include "graf/graf.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t COPYWIZ_WAIT_CURSOR = 32514;
constexpr char kCopyDone[] = "Operation is complete. Click Finish to keep the changes, or Cancel to undo the changes.";
constexpr char kCopyFailed[] = "Click  Back or Cancel.";

// The main window holds the mouse while a copy runs, whichever way it ends.
struct MouseCapture {
    MouseCapture() { SetCapture(graf_getHWndMain()); }
    ~MouseCapture() { ReleaseCapture(); }
    MouseCapture(const MouseCapture&) = delete;
    MouseCapture& operator=(const MouseCapture&) = delete;
};

} // namespace

// Formats in two passes, first measuring and then writing. A result of five characters gives a
// string of size 5 and a write limit of 6, the terminator landing on the string's own. A
// formatting error or an empty result gives an empty string.
std::string copywiz_format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses up its argument list, so the second pass needs one of its own.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    return line;
}

CopyWizard::CopyWizard(LPCSTR caption, int maxPages) : Wizard(caption, maxPages)
{
    setCaption(caption != nullptr ? caption : "");
}

// The header points into caption_, so the caption must be changed only through here: an assignment
// can move the characters. Pages added earlier keep the title made from the old caption.
void CopyWizard::setCaption(const std::string& caption)
{
    caption_ = caption;
    header.pszCaption = caption_.c_str();
}

void CopyWizard::addPage(int templateId, CopyWizardPage* page, bool withHelp)
{
    page->setPageId(templateId);
    addTitledPage(templateId, page, page->makeTitle(caption_).c_str(), withHelp);
}

CopyWizardPage::CopyWizardPage(const char* pageName, int32_t helpId)
    : WizDialog(helpId), pageName_(std::string(pageName != nullptr ? pageName : "").substr(0, COPYWIZ_PAGE_NAME_CHARS))
{
}

// Joins the shortened caption and page name: "Copy" and "Summary" give "Copy - Summary". The
// result stays in the page, which keeps the pointer handed to addTitledPage valid until the next
// call.
const std::string& CopyWizardPage::makeTitle(const std::string& caption)
{
    pageTitle_ = caption.substr(0, COPYWIZ_CAPTION_CHARS) + " - " + pageName_;
    return pageTitle_;
}

// The cast is unchecked, so these pages may be added only to a CopyWizard.
CopyWizard* CopyWizardPage::copyWizard() const
{
    auto* owner = static_cast<CopyWizard*>(getWizard());
    LOCALASSERT(owner != nullptr);
    return owner;
}

bool CopyWizardPage::goToPage(int templateId)
{
    copyWizard()->lastPageId = pageId_;
    setMessageResult(templateId);
    return true;
}

// A result of -1 tells the property sheet to stay on the current page.
bool CopyWizardPage::stayOnPage()
{
    setMessageResult(-1);
    return true;
}

bool CopyWizardPage::goBack()
{
    // Clearing the id keeps the page returned to from taking this one as its predecessor. After
    // going 10, 20, 30 and back to 20, page 20 still has 10 as its previous page.
    copyWizard()->lastPageId = -1;
    if (previousPageId_ >= 0)
        setMessageResult(previousPageId_);
    return true;
}

LRESULT CopyWizardPage::onSetActive(PSHNOTIFY* notification)
{
    if (copyWizard()->lastPageId > 0)
        previousPageId_ = copyWizard()->lastPageId;
    return WizDialog::onSetActive(notification);
}

LRESULT CopyWizardPage::onWizBack(PSHNOTIFY*)
{
    goBack();
    return 1;
}

CopySummaryPage::CopySummaryPage(const char* pageName, int32_t helpId) : CopyWizardPage(pageName, helpId) {}

void CopySummaryPage::appendSummary(const std::string& text)
{
    // Capacity grows in whole steps and stays above the text length. With a capacity and step of
    // 100, adding 40 characters to 60 makes it 200, as 100 is not enough.
    while (summaryText_.size() + text.size() >= capacity_)
        capacity_ += kSummaryStep;
    summaryText_.reserve(capacity_);
    summaryText_ += text;
}

void CopySummaryPage::showStatus(const char* text)
{
    SetDlgItemText(hwnd, COPYWIZ_IDC_STATUS, text);
    ShowWindow(GetDlgItem(hwnd, COPYWIZ_IDC_STATUS), SW_SHOW);
}

void CopySummaryPage::disableFinish(HWND page)
{
    PostMessage(GetParent(page), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(PSWIZB_BACK | PSWIZB_DISABLEDFINISH));
}

LRESULT CopySummaryPage::onSetActive(PSHNOTIFY* notification)
{
    if (capacity_ == 0) {
        capacity_ = kSummaryStep;
        summaryText_.reserve(capacity_);
    }
    // The page can be entered again after Back, so text from an earlier visit is dropped.
    summaryText_.clear();
    SendDlgItemMessage(hwnd, COPYWIZ_IDC_SUMMARY_TEXT, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyWizardPage::onSetActive(notification);
}

LRESULT CopySummaryPage::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if (id != COPYWIZ_IDC_SAVE_SUMMARY)
        return 0;
    if (notificationCode == BN_CLICKED) {
        const int length = GetWindowTextLength(GetDlgItem(hwnd, COPYWIZ_IDC_SUMMARY_TEXT));
        std::string text(static_cast<size_t>(length) + 1, '\0');
        GetDlgItemText(hwnd, COPYWIZ_IDC_SUMMARY_TEXT, text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        // The file is written in text mode, which makes each line end CR LF
        // again: the file holds the report as it stands.
        std::string lines;
        lines.reserve(text.size());
        // Drops a CR only where an LF follows: CR LF becomes LF, while a lone CR stays.
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                lines += text[i];
        text = std::move(lines);
        SavedMessageListString saved;
        saved.saveMessages(hwnd, text.c_str());
    }
    return 1;
}

LRESULT CopySummaryPage::onWizBack(PSHNOTIFY* notification)
{
    // The copy is undone before the user can change the choices it was based on.
    if (copyUnitOpen_) {
        uow_backout();
        copyUnitOpen_ = false;
    }
    return CopyWizardPage::onWizBack(notification);
}

LRESULT CopySummaryPage::onWizFinish(PSHNOTIFY*)
{
    if (!copyUnitOpen_)
        return 0;
    uow_markForBuild();
    // Cleared before uow_end, so that onDestroy does not back out a unit that has already ended.
    copyUnitOpen_ = false;
    // A refused end has backed the unit out; the user leaves with Back or
    // Cancel.
    setMessageResult(uow_end("Copy") ? 0 : 1);
    return 1;
}

LRESULT CopySummaryPage::onDestroy()
{
    // Reached with the unit still open when the wizard is closed without Finish; this is how
    // Cancel undoes the copy.
    if (copyUnitOpen_) {
        uow_backout();
        copyUnitOpen_ = false;
    }
    return 0;
}

// Runs one copy as a unit and reports it. A failed copy leaves the unit open with Finish disabled,
// until Back, closing the page or the next copy backs it out.
void CopySummaryPage::copyInUnit(const std::function<bool()>& copy, const std::function<std::string()>& failureLine)
{
    if (copyUnitOpen_) {
        uow_backout();
        copyUnitOpen_ = false;
    }
    uow_start(__FILE_NAME__, __LINE__);
    copyUnitOpen_ = true;
    summaryText_.clear();
    SetDlgItemText(hwnd, COPYWIZ_IDC_SUMMARY_TEXT, "");
    SetDlgItemText(hwnd, COPYWIZ_IDC_STATUS, "");
    bool copied = false;
    {
        // The inner block ends the capture and the wait cursor before the result is shown.
        MouseCapture capture;
        ScopedCursor wait(COPYWIZ_WAIT_CURSOR);
        copied = copy();
    }
    // The failure line is asked for only after a failed copy and follows whatever the copy had
    // already reported.
    if (!copied)
        appendSummary(failureLine());
    SetDlgItemText(hwnd, COPYWIZ_IDC_SUMMARY_TEXT, summaryText_.c_str());
    if (copied) {
        showStatus(kCopyDone);
        PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(PSWIZB_BACK | PSWIZB_FINISH));
    } else {
        disableFinish(hwnd);
        showStatus(kCopyFailed);
    }
}
