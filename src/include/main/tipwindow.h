// A small popup that shows a text of one or more lines near the mouse after
// a delay and, when asked, hides it again after a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "objs/storealloc.h"

// How many tips may live at once.
constexpr int TIP_WINDOW_SLOTS = 10;

class TipWindow : public StoreAllocated {
public:
    // Milliseconds from show to the tip appearing, and how long it stays
    // (0 or less: until hidden). An eleventh live tip is an internal failure.
    TipWindow(int showDelay, int hideAfter);
    virtual ~TipWindow();
    TipWindow(const TipWindow&) = delete;
    TipWindow& operator=(const TipWindow&) = delete;

    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The tip centred on x with its top on y (screen coordinates); lines
    // are separated by line feeds.
    void show(const std::string& text, int x, int y);
    void hide();

    // The non-empty pieces of the text between line feeds.
    int lineCount() const { return static_cast<int>(lines_.size()); }
    std::string line(int n) const;

    HWND getHwnd() const { return hwnd; }
    int getMaxWidth() const { return maxWidth; }
    int getTotalHeight() const { return totalHeight; }

    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void measure();
    void paint();

    HWND hwnd = nullptr;
    std::string text;
    int maxWidth = 0;
    int totalHeight = 0;
    int x = 0;
    int y = 0;
    int showDelay;
    int hideAfter;
    std::vector<std::string> lines_;
};
