// The dialogs of the multiple connect ("SELECT_MULTIPLE"): several sources
// of one controller (its CU interfaces) or of one switch (its host ports),
// each paired with a target interface of the model's connectable
// containers, and all pairs connected at once. The pairs stay pending in
// the running dialog's table until a connect; a source already connected
// keeps a copy of its connection there and cannot be paired. One such
// dialog runs at a time: the candidate list's callbacks reach it through
// SelectMultInterfaceDialog::current().
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/conintf.h"
#include "di/ifcontainer.h"
#include "main/wizard.h"
#include "objs/ocl.h"

constexpr char SELMULT_DIALOG[] = "SELECT_MULTIPLE";
constexpr int32_t SELMULT_HELP = 5327;
constexpr int SELMULT_IDC_SOURCES = 623;
constexpr int SELMULT_IDC_SOURCE_HEADING = 632;
constexpr int SELMULT_IDC_ASSIGN = 3;
constexpr int SELMULT_IDC_UNASSIGN = 619;
constexpr int SELMULT_IDC_NOTE = 3123;
// The most sources one run takes.
constexpr int32_t SELMULT_MAX_SOURCES = 256;
constexpr char SELMULT_TOO_MANY[] = "At most 256 interfaces can be connected at one time.";
constexpr char SELMULT_NOT_REACHED[] =
    "No CHPIDs are accessible via the connection target %s, so no logical connection can be "
    "established.\r\n\r\nPlease use \"Physical only...\" to connect interfaces that do not connect to a switch port "
    "or directly to a CHPID. If you want to connect such interfaces, and if you also want to connect interfaces "
    "that connect to either a switch port or to a CHPID, select two different ranges of source interfaces and use "
    "\"Physical only...\" for the first and \"Standard...\" for the second range.";

// One source's place in the pending table: a target row's interface object
// (which the list's container owns) or a copy of the source's existing
// connection.
struct MultTargetEntry {
    ConnectionInterface* pending = nullptr;
    std::optional<ConnectionInterface> existing;

    bool isSet() const { return pending != nullptr || existing.has_value(); }
    const ConnectionInterface& target() const { return existing ? *existing : *pending; }
};

class SelectMultInterfaceDialog : public WizDialog {
public:
    explicit SelectMultInterfaceDialog(int32_t helpId) : WizDialog(helpId) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

    // With a window, a refusal may be explained there; source -1 asks only
    // whether the first source can be connected to the candidate.
    virtual bool isEligible(const ConnectionInterface& ci, int32_t source, HWND window) = 0;
    virtual bool acceptsInterface(const ConnectionInterface& /*ci*/) { return true; }
    // A candidate row's text when no pair names it.
    virtual std::string getInterfaceSpanText(const ConnectionInterface& ci) { return ci.getSpanName(); }
    virtual void connectPhysicalOnly() = 0;
    virtual void unassignTarget() = 0;
    virtual void assignTarget() = 0;
    virtual void updateControls() {}

    // Empty when nothing or a container row is selected.
    ConnectionInterface getSelectedInterface() const;
    // The selected interface row's own object; null otherwise.
    ConnectionInterface* getSelectedInterfacePtr() const;
    void fillSourceList();
    bool acceptsObjectType(OBJTYPEID type) const { return shownTypes.count(type) != 0; }
    bool hasAcceptedInterface(InterfaceContainer* container);

    int32_t getSourceCount() const { return static_cast<int32_t>(sources.size()); }
    int32_t getSourceKind() const { return sourceKind; }
    const std::vector<ConnectionInterface>& getSources() const { return sources; }
    // The caller's source object i: a host port or a CU interface.
    tagHEADER* getSourceObject(int32_t i) const { return sourceObjects.at(static_cast<size_t>(i)); }
    // What the source list shows of source i (a host port's plug, a CU
    // interface).
    const void* getSourceShownObject(int32_t i) const;
    // Source i's pair; empty after the dialog ended.
    const std::vector<MultTargetEntry>& getTable() const { return table; }
    bool isCancelled() const { return cancelled != 0; }

    // The running dialog; null when none.
    static SelectMultInterfaceDialog* current();

protected:
    // The row's text at the item rectangle, tabbed as the family draws.
    void drawCandidate(HDC dc, const RECT& itemRect, ULONG_PTR itemData);
    bool rowIsEligible(ULONG_PTR itemData, int32_t itemId);
    // The pending table and the source objects gone; the existing-connection
    // copies with them.
    void clearTable();
    int32_t selectedSource() const;

    HWND list = nullptr;
    HWND sourceList = nullptr;
    int32_t expanderState = 0;
    int32_t sourceKind = 0;
    std::set<OBJTYPEID> shownTypes;
    std::vector<ConnectionInterface> sources;
    std::vector<tagHEADER*> sourceObjects;
    std::vector<MultTargetEntry> table;
    uint8_t cancelled = 0;
    // The first source's interface.
    ConnectionInterface source;
};

class SelectMultConnectionTargetsDialog : public SelectMultInterfaceDialog {
public:
    explicit SelectMultConnectionTargetsDialog(int32_t helpId) : SelectMultInterfaceDialog(helpId) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;
    void updateControls() override;

    virtual int32_t connectStandard() { return 1; }
    virtual bool isPermanentDefault() { return false; }
    // 0: no cable button checked.
    virtual int getDefaultCableButton() { return 0; }

protected:
    // The connection object of a pending entry (not a path) that no
    // processor reaches; null when every one is reached.
    const ConnectionInterface* firstUnreachedEntry() const;
    // Some processor reaches the target's connection object.
    static bool reachesAProcessor(const ConnectionInterface& ci);
    static void warnNotReached(const ConnectionInterface& ci);
    // Whether the candidate is some source's existing connection.
    bool isExistingConnection(const ConnectionInterface& ci) const;
    // The candidate is source s's own interface, or (switch ports) a socket
    // of source s's switch: never its target.
    bool isOwnSide(const ConnectionInterface& ci, int32_t s) const;
};

class SelectMultRegularTargetDialog : public SelectMultConnectionTargetsDialog {
public:
    SelectMultRegularTargetDialog() : SelectMultConnectionTargetsDialog(5324) {}

    // The sources (`count` of them, of the kind of main_connectMultiple)
    // paired and connected; 1 after a connect that changed something.
    int32_t run(HWND owner, OCL sourceObjects, int32_t count, uint8_t* cancelled, int32_t kind);

    bool isEligible(const ConnectionInterface& ci, int32_t source, HWND window) override;
    void connectPhysicalOnly() override;
    void unassignTarget() override;
    void assignTarget() override;
    int32_t connectStandard() override;
    int getDefaultCableButton() override;

    // Every pending pair connected in one unit of work; physical only, or
    // with the control units' host definitions. 1 when it stopped at a
    // refusal before any change or completed, 0 when a later step failed and
    // everything was backed out (the dialog keeps its pairs).
    int32_t connectAll(bool physicalOnly, int32_t mode);
    // The new connection's cable by the cable kind checked; true when the
    // interface's cable end got a new cable.
    bool assignCable(const ConnectionInterface& replaced, bool remember, bool* cancel);
    // After the physical connections: the dynamic switch of the Tambo
    // CHPIDs that switch ports now reach (asked), then the host switch-port
    // connections of every source. The CHPIDs' dynamic switch ids are
    // appended to switchIds. 0 when the user cancelled or the host refused.
    int32_t updateHostPorts(HWND window, bool ask, std::vector<unsigned long>& switchIds);
};

// One CHPID of the dynamic-switch question: its flag ('Y' or 'N'), its
// dynamic switch id before, the one chosen (-1: none) and the sources'
// switch id.
struct DynamicSwitchChange {
    tagHCHPID* chpid = nullptr;
    uint32_t flag = 'N';
    uint32_t oldId = 0;
    int32_t newId = -1;
    uint32_t target = 0;
};
// DYNAMICSWITCHCHANGE on the records; 1 when its changes were sent to the
// host (or there were none), 0 when the user cancelled (*cancelled set) or
// a host update failed.
int32_t multtarg_askDynamicSwitches(HWND owner, std::vector<DynamicSwitchChange>& changes, uint32_t target,
                                    bool* cancelled);
// The dialog's procedure, and its reading of the shown rows' new ids (false
// after refusing one that is no hexadecimal number, its field selected).
INT_PTR multtarg_dynSwitchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool multtarg_readNewSwitchIds(HWND dialog);
void dynswitch_registerTemplate(HINSTANCE module);

// The candidate list's callbacks (the expandable list box's children and
// texts) of the running dialog.
int32_t multtarg_enumCandidates(intptr_t object, int32_t level, OCL* children);
void multtarg_candidateText(intptr_t object, int32_t level, LPSTR buffer, int32_t size);
void selmult_registerTemplate(HINSTANCE module);
