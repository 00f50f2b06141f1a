// The base of the dialogs in which the user picks one interface of the
// physical model: the connectable containers of the offered kinds as an
// expandable list (list 622), each container's interfaces below it, those
// that may not be chosen drawn grey; button 3034 chooses.
// A stand-in until the target selection dialogs are built: it lists, greys
// and selects as the real base will, records its opening in the call log,
// and offers nothing of the connection-target dialogs.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <plat/windows.h>

#include "di/conintf.h"
#include "main/wizard.h"

constexpr int SELECTINTF_IDC_LIST = 622;
constexpr int SELECTINTF_IDC_CHOOSE = 3034;

class SelectInterfaceDialog : public WizDialog {
public:
    explicit SelectInterfaceDialog(int32_t helpId);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

    // Drawn normally when true; with a window, may explain a refusal.
    virtual bool isEligible(const ConnectionInterface& ci, HWND window) = 0;
    // Listed at all.
    virtual bool acceptsInterface(const ConnectionInterface& ci) = 0;
    virtual std::string getInterfaceText(const ConnectionInterface& ci);
    virtual std::string getInterfaceSpanText(const ConnectionInterface& ci);
    // Button 3034.
    virtual void onChoose() = 0;
    virtual void onSelectionChanged() {}

    // Empty when nothing or a container is selected.
    ConnectionInterface getSelectedInterface() const;
    // Expands the interface's container and selects its row; an empty
    // interface clears the selection.
    void selectInterface(const ConnectionInterface& ci);
    void onSelect(const ConnectionInterface& ci) { selectInterface(ci); }
    const std::set<OBJTYPEID>& getShownTypes() const { return shownTypes; }

protected:
    HWND list = nullptr;
    int32_t expanderState = 0;
    std::set<OBJTYPEID> shownTypes;
};
