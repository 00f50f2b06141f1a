// What the proposed control-unit and device lists of the autoconfiguration
// wizard share: the controller being configured in the header, a list of
// its proposals with Columns, Edit (one row), Exclude and Include (any
// rows), Next only, and Cancel that stops the controller's run, backs its
// unit of work out and returns to the controller list through Next.
#pragma once

#include <cstdint>

#include "main/headerlistview.h"
#include "main/nubo/nubowizard.h"

struct s_NuboController;

// The controls both pages carry with the same ids.
constexpr int NUBOPROPOSAL_IDC_COUNT = 2080;
constexpr int NUBOPROPOSAL_IDC_NOTE = 2082;

class NuboProposalPage : public NuboWizardPage {
public:
    using Objects = HeaderListView::Objects;

    struct Controls {
        int list;
        int columns;
        int edit;
        int exclude;
        int include;
        int type;
        int serial;
    };

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override { return 0; }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onQueryCancel(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

protected:
    NuboProposalPage(const char* title, int32_t helpId, NuboWizard* wizard, int templateId, const char* listName,
                     Controls controls);

    // The controller being configured; none is an internal failure.
    s_NuboController* controller() const;
    HeaderListView& list() const { return *list_; }

    // The controller's proposals of the page's kind, in the context's order.
    virtual Objects records() const = 0;
    // The record's include flag, "Y" or "N".
    virtual char* includeFlag(const void* record) const = 0;
    // The host's recalculation with the records accepted or rejected: 0 or -1.
    virtual int32_t acceptOnHost(const Objects& records, bool accept) = 0;
    virtual void edit(const Objects& selected) = 0;
    virtual void chooseColumns() = 0;
    // The page's own lines of the header.
    virtual void fillHeader(s_NuboController*) {}
    // The page's own controls at initialisation.
    virtual void bindControls() {}
    // The page's own part of the update: its note.
    virtual void updateNote() {}
    // Next when the run goes on: the template id of the page to show.
    virtual LRESULT proceed(s_NuboController* controller) = 0;

private:
    void update();
    void setAccepted(bool accept);
    void enable(int id, bool on) const;

    const char* listName_;
    Controls controls_;
    HeaderListView* list_ = nullptr;
    // Set by a confirmed Cancel: the next Next returns to the controller list.
    bool return_ = false;
};
