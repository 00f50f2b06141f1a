// Job control lines that the user may revise before a host job is sent: a
// multi-line upper-case edit in a fixed-pitch font sized for 72-character
// lines; the nine-line form kept in the profile under a key name; and the
// base of the dialogs that edit such lines.
#pragma once

#include <plat/windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main/wincontrol.h"
#include "main/windialog.h"

constexpr int JCL_EDIT_ID = 1054;
constexpr DWORD JCL_EDIT_STYLE = 0x5081104C;
constexpr int JCL_LINE_LENGTH = 72;
constexpr int JCL_TRANSMIT_LINES = 9;
constexpr char JCL_PROFILE_SECTION[] = "JCL";
constexpr char JCL_EMPTY_LINE[] = "//*";

class JCLEditView : public WinControl {
public:
    explicit JCLEditView(HWND hwnd);
    ~JCLEditView() override;

    // No window class is registered for the plain view.
    static WinControl* create(HWND hwnd);
    static JCLEditView* fromDlgItem(HWND dialog, int id);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The edit control's client rectangle.
    virtual RECT getClientRect() const;

    // Re-creates the edit control with the bits changed; its text goes.
    void setStyleBits(DWORD bits, bool on);
    DWORD getEditStyle() const { return editStyle_; }
    HWND getEdit() const { return edit_; }
    int getBorderWidth() const;
    // At most size - 1 characters of the line, terminated. A negative line,
    // or one not below a maximum line count, is an internal failure.
    void getLine(int line, LPSTR buffer, int size) const;
    void setLine(int line, LPCSTR text);
    void setText(LPCSTR text);
    int getLineHeight() const { return lineHeight_; }
    int getLineWidth() const { return lineWidth_; }
    int getMaxLines() const { return maxLines_; }

protected:
    void createEdit();
    void setFormatRect();
    bool validLine(int line) const;

    DWORD editStyle_ = JCL_EDIT_STYLE;
    int maxLines_ = -1; // no limit
    int lineHeight_ = 0;
    int lineWidth_ = 0;
    HFONT font_ = nullptr;
    HWND edit_ = nullptr;
};

// Nine lines, as many as the edit shows, kept in the profile's section "JCL"
// under "<key> - 0" to "<key> - 8".
class JCLTransmitEditView : public JCLEditView {
public:
    explicit JCLTransmitEditView(HWND hwnd);

    // The factory of the window class "JCLTransmitEditView".
    static WinControl* create(HWND hwnd);
    static void registerClass();

    void setProfileKey(LPCSTR name);
    // The defaults: nine "//*" lines, the first of them replaced by the
    // text's lines up to the first one longer than 72 characters.
    void setDefaultLines(LPCSTR text);
    const std::vector<std::string>& getDefaultLines() const { return defaultLines_; }
    // Every line under its key, an empty one as "//*"; passwords are not
    // kept (a PASSWORD= operand is saved without its value).
    void saveToProfile() const;
    void loadFromProfile();

private:
    std::string lineKey(int line) const;

    std::string keyName_;
    std::vector<std::string> defaultLines_;
};

// Binds the nine-line view of control 1054, fits the dialog to it and loads
// the lines; subclasses save them when they accept.
class JCLCardEditDialog : public WinDialog {
public:
    JCLCardEditDialog(int32_t helpId, LPCSTR keyName, LPCSTR defaultText);

    BOOL onInitDialog(HWND focusControl) override;
    // Grows the dialog to hold 72 characters by nine lines, as far as the
    // screen's edge less the check-mark size allows.
    void fitToText();
    JCLTransmitEditView* getView() const { return view_; }

private:
    std::string keyName_;
    std::string defaultText_;
    JCLTransmitEditView* view_ = nullptr;
};
