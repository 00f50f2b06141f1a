// Details windows: lines of text in a read-only rich-edit control of a
// modal dialog that sizes itself to the text (with a vertical scroll bar
// when the lines do not fit).
#pragma once

#include <cstdint>
#include <plat/gdi.h>

#include "di/msgtexts.h"
#include "objs/ocl.h"

class MessageDetailsWindow {
public:
    // copy: added lines are copied into the window's own space.
    explicit MessageDetailsWindow(int32_t copy);
    virtual ~MessageDetailsWindow();
    MessageDetailsWindow(const MessageDetailsWindow&) = delete;
    MessageDetailsWindow& operator=(const MessageDetailsWindow&) = delete;

    // The control's font; null at show time gives the default text font for
    // the time the dialog is open. Returns the previous one.
    HFONT setFont(HFONT font);
    HFONT font() const { return font_; }
    // The dialog at (x, y); -1 keeps the template's position.
    virtual INT_PTR show(HWND owner, int32_t x, int32_t y);
    virtual int32_t count();
    virtual LPCSTR at(int32_t index);
    // The line's extent in the window's font: height in the high, width in
    // the low 16 bits.
    virtual uint32_t measureText(LPCSTR line, HDC dc);
    // A line feed unless it is the first line, then the line, at the
    // control's selection.
    virtual void appendLine(HWND edit, LPCSTR line);
    virtual void add(LPCSTR line);
    virtual int32_t addAll(OCL lines);

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

protected:
    INT_PTR showDialog(HWND owner, LPCSTR templateName, int32_t x, int32_t y);
    uint32_t extentIn(HFONT font, LPCSTR line, HDC dc);
    void insert(HWND edit, LPCSTR text);

private:
    HFONT font_ = nullptr;
    MessageTexts lines_;
    int32_t x_ = -1;
    int32_t y_ = -1;
    int32_t lineAppended_ = 0;
};

class ParameterDetailsWindow : public MessageDetailsWindow {
public:
    using MessageDetailsWindow::MessageDetailsWindow;
    INT_PTR show(HWND owner, int32_t x, int32_t y) override;
};

class ProcessorSupportLevelDetailsWindow : public MessageDetailsWindow {
public:
    using MessageDetailsWindow::MessageDetailsWindow;
    INT_PTR show(HWND owner, int32_t x, int32_t y) override;
};

class KeywordDetailsWindow : public MessageDetailsWindow {
public:
    using MessageDetailsWindow::MessageDetailsWindow;
    INT_PTR show(HWND owner, int32_t x, int32_t y) override;
};

// A host message's explanation: heading lines (not beginning with a blank,
// ending with ":") in bold.
class HOMMessageDetailsWindow : public MessageDetailsWindow {
public:
    using MessageDetailsWindow::MessageDetailsWindow;
    INT_PTR show(HWND owner, int32_t x, int32_t y) override;
    uint32_t measureText(LPCSTR line, HDC dc) override;
    void appendLine(HWND edit, LPCSTR line) override;
    static bool isHeading(LPCSTR line);

private:
    HFONT headingFont_ = nullptr;
};
