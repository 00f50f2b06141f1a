// The dialogs in which the user picks an interface of the physical model:
// the connectable containers of the offered kinds as an expandable list
// (list 622), each container's interfaces below it, those that may not be
// chosen drawn grey. The connection-target dialogs on that base offer a
// source's targets with the cable kind and permanence of the connection,
// and the regular one ("SELECT_TARGETS") connects one source interface.
// One such dialog is open at a time: the list's callbacks reach it through
// one process-wide pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/conintf.h"
#include "di/ifcontainer.h"
#include "main/wizard.h"

constexpr int SELECTINTF_IDC_LIST = 622;
constexpr int SELECTINTF_IDC_STANDARD = 3033;
constexpr int SELECTINTF_IDC_CHOOSE = 3034;

// The controls of the connection-target dialogs.
constexpr int SELTARGETS_IDC_HEADING = 631;
constexpr int SELTARGETS_IDC_CONNECT_GROUP = 618;
constexpr int SELTARGETS_IDC_ANONYMOUS_CABLE = 1027;
constexpr int SELTARGETS_IDC_ANONYMOUS_TRUNK = 1029;
constexpr int SELTARGETS_IDC_LABELED_CABLE = 1030;
constexpr int SELTARGETS_IDC_PERMANENT = 1037;
constexpr int SELTARGETS_IDC_CONNECT_ALL = 1025;
constexpr int SELTARGETS_IDC_SUPPRESS = 1026;
constexpr char SELTARGETS_DIALOG[] = "SELECT_TARGETS";
constexpr int32_t SELTARGETS_HELP = 5324;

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
    virtual bool acceptsInterface(const ConnectionInterface& ci);
    // The heading's text of an interface.
    virtual std::string getInterfaceText(const ConnectionInterface& ci);
    // A list row's text of an interface.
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

    // The open dialog whose list the callbacks fill; null when none.
    static SelectInterfaceDialog* current();

protected:
    // The list's row of the interface's container; -1 when none.
    int32_t containerRow(const ConnectionInterface& ci) const;
    // Whether the row is an interface row whose interface is eligible.
    bool rowEligible(int32_t row);

    HWND list = nullptr;
    int32_t expanderState = 0;
    std::set<OBJTYPEID> shownTypes;
};

// A source's targets with the kind of cable and the permanence of the new
// connection; "Connect &all %d interfaces" for a range of sources.
class SelectConnectionTargetsDialog : public SelectInterfaceDialog {
public:
    explicit SelectConnectionTargetsDialog(int32_t helpId);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;
    void onSelectionChanged() override;

    virtual bool onStandard() { return true; }
    virtual bool initialPermanent() { return false; }
    // 0: none checked.
    virtual int initialCableButton() { return 0; }

    bool wasCancelled() const { return cancelled; }
    bool connectsAll() const { return connectAll; }

protected:
    std::vector<ConnectionInterface> sources;
    bool cancelled = false;
    ConnectionInterface source;
    bool allowConnectAll = true;
    bool connectAll = false;
};

// The regular connect of one source interface ("SELECT_TARGETS"): Physical
// Only, or Standard with the host definitions of the control units reached.
class SelectRegularTargetDialog : public SelectConnectionTargetsDialog {
public:
    SelectRegularTargetDialog();

    // The source is the CU interface or port itself, or a director port's
    // socket; another type is an internal failure. True when a connect was
    // committed.
    int run(HWND owner, tagPHYSOBJ* object, bool* cancelledOut);

    BOOL onInitDialog(HWND focusControl) override;
    bool isEligible(const ConnectionInterface& ci, HWND window) override;
    std::string getInterfaceText(const ConnectionInterface& ci) override;
    void onChoose() override;
    bool onStandard() override;
    bool initialPermanent() override { return false; }
    int initialCableButton() override { return SELTARGETS_IDC_ANONYMOUS_CABLE; }

private:
    void connect(bool physicalOnly);
};

// What the interface selection dialogs of both families share: which
// containers and interfaces are listed, how a row is drawn, and which
// instance of a spanned CHPID is offered.
using SelectintfAccepts = std::function<bool(const ConnectionInterface&)>;
bool selectintf_acceptsSome(InterfaceContainer* container, const SelectintfAccepts& accepts);
// In the container's order.
std::vector<ConnectionInterface*> selectintf_acceptedInterfaces(InterfaceContainer* container,
                                                                const SelectintfAccepts& accepts);
// The containers of the shown kinds that hold an accepted interface, in the
// connectable-type table's and the factories' order.
std::vector<InterfaceContainer*> selectintf_listedContainers(const std::set<OBJTYPEID>& shown,
                                                             const SelectintfAccepts& accepts);
// The customised list's arrow-key queries to its dialog (EXPLB_KEYDOWN,
// EXPLB_KEYUP) answered in *value with the key state kept between them;
// false for any other message.
bool selectintf_answerExpandKey(HWND list, UINT message, WPARAM key, int32_t* state, LRESULT* value);
// The expandable list's text of the row at the rectangle's origin, tabbed
// at the width of "+ " and twice that.
void selectintf_drawRow(HWND list, HDC dc, const RECT& r, ULONG_PTR itemData);
// False for a channel path of a spanned CHPID's instance that is not the
// one in the lowest channel subsystem of its span; true for every other
// interface.
bool seltargets_isLowestSpanInstance(const ConnectionInterface& target);

// The kind of cable checked in the dialog given to the connected interface:
// none (anonymous cable), a new unlabelled trunk, or the cable the user
// assigns in Assign Cable. True when a cable was assigned; *cancelled when
// the user cancelled Assign Cable.
bool seltargets_applyCableKind(HWND dialog, const ConnectionInterface& connected, bool remember, bool* cancelled);
// The templates of the folder's selection dialogs.
void seltargets_registerTemplate(HINSTANCE module);
