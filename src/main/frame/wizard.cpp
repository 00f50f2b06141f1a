/*
 * Builds a wizard from WizDialog pages and runs it as a property sheet. Wizard::addPage puts the
 * page object into its record's lParam; pageDialogProc takes it from there at WM_INITDIALOG, binds
 * it to the page's window and passes later messages to handleMessage, which sorts the sheet's
 * notifications to the handlers. A page's failure is kept by window until WM_DESTROY, handed to
 * the wizard and thrown by runSheet after PropertySheetA has returned. Pages are added before the
 * run and must outlive it, as the records hold bare pointers.
 */
#include "main/wizard.h"

#include <map>

#include "di/distart.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/utilwin.h"

namespace {

std::map<HWND, WizDialog*>& boundPages()
{
    static std::map<HWND, WizDialog*> map;
    return map;
}

std::map<HWND, std::string>& pageFailures()
{
    static std::map<HWND, std::string> map;
    return map;
}

} // namespace

WizDialog::WizDialog(int32_t helpId) : WinDialog(helpId, 1) {}

// Bit 0 of flags frees the memory too; without it only the destructor runs and the storage stays
// with the caller.
void WizDialog::deleteThis(int flags)
{
    if (flags & 1)
        delete this;
    else
        this->~WizDialog();
}

// The sheet reads a notification's answer from DWLP_MSGRESULT. The dialog procedure's own return
// value only says that the answer was set, which is why handlers that use this return 1.
void WizDialog::setMessageResult(LRESULT value)
{
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, value);
}

LRESULT WizDialog::onApply(PSHNOTIFY*)
{
    setMessageResult(PSNRET_NOERROR);
    return 1;
}

// An answer of 0 lets the page lose the activation; in onQueryCancel it lets the wizard be
// cancelled.
LRESULT WizDialog::onKillActive(PSHNOTIFY*)
{
    setMessageResult(0);
    return 1;
}

LRESULT WizDialog::onQueryCancel(PSHNOTIFY*)
{
    setMessageResult(0);
    return 1;
}

LRESULT WizDialog::onReset(PSHNOTIFY*)
{
    return 0;
}

// Of three pages the first gets Next, the second Back and Next, the third Back and Finish. If
// alwaysHasFinish holds, the first two also show a disabled Finish. A single page gets Finish
// alone.
LRESULT WizDialog::onSetActive(PSHNOTIFY*)
{
    const int index = wizard->indexOfPage(this);
    const int count = wizard->getPageCount();
    DWORD buttons = 0;
    if (index > 0)
        buttons |= PSWIZB_BACK;
    if (index < count - 1)
        buttons |= PSWIZB_NEXT;
    if (index == count - 1)
        buttons |= PSWIZB_FINISH;
    else if (wizard->alwaysHasFinish())
        buttons |= PSWIZB_DISABLEDFINISH;
    const HWND sheet = GetParent(hwnd);
    // Posted, not sent, so that the sheet sets its buttons after it has finished with this
    // notification.
    PostMessage(sheet, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
    SetDlgItemText(sheet, IDC_SHEET_HELP, "&Help");
    setMessageResult(0);
    return 1;
}

LRESULT WizDialog::onWizNext(PSHNOTIFY*)
{
    return 0;
}

LRESULT WizDialog::onWizBack(PSHNOTIFY*)
{
    return 0;
}

LRESULT WizDialog::onWizFinish(PSHNOTIFY*)
{
    return 0;
}

// Posted so that the focus moves only after the current message; during PSN_SETACTIVE the sheet
// still sets the focus itself.
void WizDialog::postSetFocus(int controlId)
{
    PostMessage(hwnd, WM_WIZSETFOCUS, static_cast<WPARAM>(controlId), 0);
}

LRESULT WizDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WIZSETFOCUS) {
        SetFocus(GetDlgItem(hwnd, static_cast<int>(wParam)));
        return 0;
    }
    if (message != WM_NOTIFY)
        return WinDialog::handleMessage(message, wParam, lParam);
    auto* n = reinterpret_cast<PSHNOTIFY*>(lParam);
    switch (n->hdr.code) {
    case PSN_SETACTIVE:
        return onSetActive(n);
    case PSN_KILLACTIVE:
        return onKillActive(n);
    case PSN_APPLY:
        return onApply(n);
    case PSN_RESET:
        // The sheet takes no answer to PSN_RESET, so the handler's result is dropped.
        onReset(n);
        return 0;
    case PSN_HELP:
        openHelpTopic();
        return 0;
    case PSN_WIZBACK:
        return onWizBack(n);
    case PSN_WIZNEXT:
        return onWizNext(n);
    case PSN_WIZFINISH:
        return onWizFinish(n);
    case PSN_QUERYCANCEL:
        return onQueryCancel(n);
    default:
        return WinDialog::handleMessage(message, wParam, lParam);
    }
}

INT_PTR WizDialog::pageDialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& pages = boundPages();
    auto& failures = pageFailures();
    WizDialog* self = nullptr;
    // At WM_DESTROY the page forgets its window and its wizard takes the
    // reason the page failed with, for run to throw.
    const auto unbind = [&] {
        self->hwnd = nullptr;
        pages.erase(page);
        if (const auto failed = failures.find(page); failed != failures.end()) {
            if (self->wizard)
                self->wizard->failure_ = failed->second;
            failures.erase(failed);
        }
    };
    try {
        if (message == WM_INITDIALOG) {
            // Unlike a plain dialog's, a page's lParam is its sheet record, and the object is in
            // the record's own lParam.
            const auto* record = reinterpret_cast<const PROPSHEETPAGE*>(lParam);
            self = reinterpret_cast<WizDialog*>(record->lParam);
            self->hwnd = page;
            self->pageRecord = record;
            pages[page] = self;
            return self->onInitDialog(reinterpret_cast<HWND>(wParam));
        }
        const auto found = pages.find(page);
        if (found == pages.end())
            return 0;
        self = found->second;
        const LRESULT result = self->handleMessage(message, wParam, lParam);
        if (message == WM_DESTROY)
            unbind();
        return result;
    } catch (const DialogException& e) {
        if (message != WM_DESTROY)
            return windialog_failed(page, e, failures);
        failures[page] = e.getReason();
        if (self)
            unbind();
        return 0;
    }
}

// The block for maxPages records is allocated once, because header.ppsp keeps pointing at it; the
// destructor frees it.
Wizard::Wizard(LPCSTR caption, int maxPages)
    : maxPages(maxPages), pages(static_cast<PROPSHEETPAGE*>(op_allocMem(
                              static_cast<uint32_t>(sizeof(PROPSHEETPAGE) * static_cast<size_t>(maxPages)))))
{
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW;
    header.hInstance = main_getModule();
    header.pszCaption = caption;
    header.ppsp = pages;
}

Wizard::~Wizard()
{
    op_freeMem(pages);
}

// nPages is both the count and the index of the next free record, so the pages appear in the order
// of the calls.
void Wizard::addPage(int templateId, WizDialog* page, bool withHelp)
{
    page->setWizard(this);
    LOCALASSERT(getPageCount() < maxPages);
    PROPSHEETPAGE& record = pages[header.nPages];
    record = PROPSHEETPAGE{};
    record.dwSize = sizeof record;
    record.dwFlags = withHelp ? PSP_HASHELP : 0;
    record.hInstance = main_getModule();
    record.pszTemplate = MAKEINTRESOURCE(templateId);
    record.pszTitle = "";
    record.pfnDlgProc = WizDialog::pageDialogProc;
    record.lParam = reinterpret_cast<LPARAM>(page);
    ++header.nPages;
}

void Wizard::addTitledPage(int templateId, WizDialog* page, LPCSTR title, bool withHelp)
{
    addPage(templateId, page, withHelp);
    PROPSHEETPAGE& record = pages[header.nPages - 1];
    // The record keeps only a pointer, so titles_ has to hold the text, at an unchanging address,
    // as long as the sheet can read it.
    titles_.emplace_back(title ? title : "");
    record.dwFlags |= PSP_USETITLE;
    record.pszTitle = titles_.back().c_str();
}

void Wizard::pushTitledPage(int templateId, WizDialog* page, LPCSTR title, bool withHelp)
{
    addTitledPage(templateId, page, title, withHelp);
}

INT_PTR Wizard::runSheet(HWND parent)
{
    header.hwndParent = parent;
    failure_.reset();
    const INT_PTR result = PropertySheetA(&header);
    if (failure_) {
        const std::string reason = *failure_;
        failure_.reset();
        throw DialogException(reason);
    }
    return result;
}

INT_PTR Wizard::run(HWND parent, bool finishAlways)
{
    if (finishAlways)
        header.dwFlags |= PSH_WIZARDHASFINISH;
    return runSheet(parent);
}

INT_PTR Wizard::runFromPage(HWND parent, LPCSTR startPageTitle)
{
    // Makes the sheet choose its first page by title and not by index. The flag stays set for
    // later runs of this wizard.
    header.dwFlags |= PSH_USEPSTARTPAGE;
    titles_.emplace_back(startPageTitle ? startPageTitle : "");
    header.pStartPage = titles_.back().c_str();
    return runSheet(parent);
}

WizDialog* Wizard::getPage(int index) const
{
    LOCALASSERT(index >= 0 && index < getPageCount());
    return reinterpret_cast<WizDialog*>(pages[index].lParam);
}

// Compares addresses; a page that was not added gives -1.
int Wizard::indexOfPage(const WizDialog* page) const
{
    for (int i = 0; i < getPageCount(); ++i)
        if (reinterpret_cast<const WizDialog*>(pages[i].lParam) == page)
            return i;
    return -1;
}
