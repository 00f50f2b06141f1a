// The connection pages of the processor copy wizard in the Repeat
// scenario: a switch and a free port of it for each new CHPID whose source
// CHPID is on a switch port, and an interface of the same controller
// segment, free or still to be made, for each whose source is cabled to a
// controller directly. The choices live in the CHPID entries; the pages
// keep their tables of free ports and interfaces only while they are shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/copywiz/copyrows.h"

constexpr int COPYCNC_IDC_SWITCH_TARGET = 2876;
constexpr int COPYCNC_IDC_SWITCH = 3900;
constexpr int COPYCNC_IDC_PORT = 4924;
constexpr int COPYCNC_IDC_SWITCH_HEADER = 2868;
constexpr int COPYCNC_IDC_SWITCH_NO_ENTRIES = 2867;
// Header pairs: a column's header over the first and the second group.
constexpr int COPYCNC_IDC_SWITCH_HEADERS = 2870;
constexpr int COPYCNC_IDC_SWITCH_HEADERS2 = 2873;
constexpr int COPYCNC_IDC_CU_TARGET = 5058;
constexpr int COPYCNC_IDC_CU_CONTROLLER = 6082;
constexpr int COPYCNC_IDC_CU_INTERFACE = 7106;
constexpr int COPYCNC_IDC_CU_HEADER = 5050;
constexpr int COPYCNC_IDC_CU_NO_ENTRIES = 5049;
constexpr int COPYCNC_IDC_CU_HEADERS = 5052; // 5052/5053, 5054/5055, 5056/5057

constexpr int COPYCNC_PORTS = 256;
// A segment holds at most this many interfaces; a new one is numbered by
// its place in the segment's list, from 1.
constexpr int COPYCNC_INTERFACES = 128;
// The interface items' data: the list index plus this; -1 the empty item.
constexpr int COPYCNC_ITEM_BASE = 1024;

// Free slots of a switch's ports or a segment's interface list: how many,
// and the lowest (the size when none is free).
class CopyFreeSlots {
public:
    explicit CopyFreeSlots(int size = 0) : free_(static_cast<size_t>(size), false), lowest_(size) {}
    void giveBack(int slot);
    void take(int slot);
    // One more slot at the end, free.
    void append();
    bool isFree(int slot) const { return slot >= 0 && slot < size() && free_[static_cast<size_t>(slot)]; }
    int count() const { return count_; }
    int lowest() const { return lowest_; }
    int size() const { return static_cast<int>(free_.size()); }

private:
    std::vector<bool> free_;
    int count_ = 0;
    int lowest_ = 0;
};

// Which entries a connection page lists, in entry order: those with a
// target and a source port (switch page) or a controller interface whose
// segment has room (controller page).
std::vector<int> copycnc_listedEntries(const CopyProcPartContext& context, bool controllerPage);

// What the two pages share: scrolling, the most entries they list, and
// items with their data.
class CopyConnectionPage : public CopyProcPartScrollableWizardPage {
public:
    using CopyProcPartScrollableWizardPage::CopyProcPartScrollableWizardPage;
    // A scroll-bar request ends any edit and scrolls the rows.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // 1024 entries of an XMP processor's copy, else 256.
    int mostEntries() const;
    static LRESULT addItem(HWND box, const std::string& text, LPARAM data);
    // Added and selected: what the box shows.
    static void addSelected(HWND box, const std::string& text, LPARAM data);
};

// A switch of the configuration and its free ports.
struct CopySwitchInfo {
    tagHSWITCH* hswitch = nullptr;
    bool lurke = false;
    int portCount = 0;
    int freeAtStart = 0;
    CopyFreeSlots ports{COPYCNC_PORTS};
};

struct CopySwitchRow {
    int entry = 0;      // in the context's CHPID map
    int switchRow = -1; // in the switch table; -1 none
    bool available = false;
};

class CopyProcWizardAssignSwitchCncts : public CopyConnectionPage {
public:
    CopyProcWizardAssignSwitchCncts();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // Installed, not occupied, nothing of the host on it, and its socket
    // (when bound) no CUP port, addressed and connected neither way.
    static bool isFreePort(const tagHPORT* port);
    const std::vector<CopySwitchRow>& rows() const { return rows_; }
    const std::vector<CopySwitchInfo>& switches() const { return switches_; }

private:
    void buildSwitchTable();
    int switchRowOf(uint8_t switchId) const;
    void connect(CopySwitchRow& row, int switchRow);
    void disconnect(CopySwitchRow& row);
    void showBoxes(int row);
    void showPortBox(int row);
    void fillSwitchList(int row);
    void fillPortList(int row);
    void chooseSwitch(int row, HWND box);
    void choosePort(int row, HWND box);
    void leave();
    CopyChpidMapEntry& entryOf(const CopySwitchRow& row) { return context_->chpidMap[static_cast<size_t>(row.entry)]; }

    std::vector<CopySwitchRow> rows_;
    std::vector<CopySwitchInfo> switches_;
};

// A controller segment the listed entries use, and its interface list:
// the interfaces as they stand, then the numbers of those still to be made.
struct CopyControllerRow {
    tagSEGMENT* segment = nullptr;
    int countAtStart = 0;
    int freeAtStart = 0;
    // An interface record, or a number from 1 for a new interface.
    std::vector<intptr_t> elements;
    CopyFreeSlots free{0};
    // A new interface at the end; false when the list is full.
    bool addNewInterface();
    int countNow() const { return static_cast<int>(elements.size()); }
};

class CopyProcWizardAssignControllerCncts : public CopyConnectionPage {
public:
    CopyProcWizardAssignControllerCncts();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // Free: nothing connected above it.
    static bool isFreeInterface(const tagCUINT* cuInt);
    // The box's text of an element of the segment: empty, "NEW INT" and
    // the segment's type letter, or the interface's object-bar text.
    static std::string interfaceText(const tagSEGMENT* segment, intptr_t element);
    // Listed entries, those shown first.
    const std::vector<int>& rows() const { return rows_; }
    int shownRows() const { return shown_; }
    const std::vector<CopyControllerRow>& segments() const { return segments_; }

private:
    void buildSegmentTable();
    void fillInterfaceList(int row);
    void chooseInterface(int row, HWND box);
    void leave();
    CopyChpidMapEntry& entryAt(int row)
    {
        return context_->chpidMap[static_cast<size_t>(rows_[static_cast<size_t>(row)])];
    }

    std::vector<int> rows_;
    int shown_ = 0;
    std::vector<CopyControllerRow> segments_;
};
