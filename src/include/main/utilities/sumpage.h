// The last page of the utility wizards: what will change, then the change
// itself in one unit of work once the page shows, and the report of it in
// a fixed-pitch text with "&Save this list..."; Back and Cancel undo the
// unit again, Finish keeps it.
#pragma once

#include <cstdint>
#include <string>

#include <plat/res.h>
#include <plat/windows.h>

#include "main/wizard.h"

// The report, its save button and the status line.
constexpr int UTILSUM_IDC_REPORT = 1009;
constexpr int UTILSUM_IDC_SAVE = 1028;
constexpr int UTILSUM_IDC_STATUS = 2210;
// Posted by the page to itself: the change runs once the page is shown.
constexpr UINT UTILSUM_WM_PERFORM = 1527;

class UtilitySummaryPage : public WizDialog {
public:
    explicit UtilitySummaryPage(int32_t helpId);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onReset(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    const std::string& text() const { return text_; }
    bool isApplied() const { return applied_; }

protected:
    // At activation: the text emptied, the report's font fixed-pitch.
    void beginText();
    // The change, run at the posted message.
    void post();
    virtual void perform() = 0;
    void show();
    void status(const char* text);
    // The unit backed out when it was applied.
    void undo();

    // The report grows as it must.
    std::string text_;
    bool applied_ = false;
};

// The page's template: the report, the save button under it, the status
// line at the bottom, within the page's width and height.
PlatDialog utilsum_page(int id, const char* caption, int width, int height);
