// The rows of the diagram's context menus: one table per type code of
// commands, catalogue texts and the conditions under which a row is there
// and enabled, judged on the facts gathered once for the object.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/menu.h>

// The facts a row may depend on.
enum class Cond : uint8_t {
    Always,
    Never,
    CableEditable,
    Disconnectable,
    FibreLink,
    Performance,
    CopyAllowed,
    Integrated,
    Device,           // a representative host device
    DeviceStandalone, // one, while working standalone
    DeviceOnline,     // one, while online: its number in the text
    InternalController,
    NoSwitchConfig,
    SwitchConfig,
    GeneralBox,
    NotGeneralBox,
    SerialToParallel,
    Labelled,
    IsPort,
    HostPartition,
    CopyPartition,
    CorvellActive,
    BasicMode,
    ShowEnabled,
    HideEnabled,
    NoCrossbarConfig,
    CrossbarConfig,
    HostChpid,
    HostChpidCorvell,
    HostChpidPerformance,
    Spanned,
    LocateCable,
    LocateLeft,
    LocateRight,
    Count
};

// What fills a text's placeholder.
enum class Fill : uint8_t { None, Name, Device, Config };

// A row; command 0 is a separator. A text of 0 takes the fixed literal.
struct MenuRow {
    UINT command;
    int32_t text;
    Cond shown = Cond::Always;
    Cond enabled = Cond::Always;
    Fill fill = Fill::None;
    const char* literal = nullptr;
};

inline constexpr MenuRow kMenuSeparator{0, 0};
using C = Cond;

struct MenuFacts {
    std::bitset<static_cast<size_t>(Cond::Count)> holds;
    std::string name;
    std::string config;
    uint32_t device = 0;

    bool operator[](Cond c) const { return c == Cond::Always || holds[static_cast<size_t>(c)]; }
    void set(Cond c, bool on) { holds[static_cast<size_t>(c)] = on; }
};

// The row's text, filled.
std::string ctxrows_text(const MenuRow& row, const MenuFacts& facts);
// Appends the rows that are there, greying those not enabled.
void ctxrows_append(HMENU menu, const MenuRow* rows, size_t count, const MenuFacts& facts);
void ctxrows_appendSeparator(HMENU menu);
struct tagHDEV;
// The representative device's facts: whether there is one, whether its
// number goes into the text (online) and the number.
void ctxrows_setDevice(MenuFacts& facts, const tagHDEV* device);
// Show and hide follow the hidden-connection flag, both only with an
// editable cable.
void ctxrows_setShowHide(MenuFacts& facts, bool hidden);

template <size_t N> void ctxrows_append(HMENU menu, const MenuRow (&rows)[N], const MenuFacts& facts)
{
    ctxrows_append(menu, rows, N, facts);
}

struct tagPATH;
// Whether the channel path's menu takes one submenu item per channel
// subsystem: in the vertical view, for a spanned CHPID of a processor of
// several channel subsystems.
bool ctxpath_usesCssSubmenus(const tagPATH* path);

// A context menu's table of rows, named by what the menu is for: the list
// of the program's commands reads them.
struct CtxMenuTable {
    const char* menu;
    const MenuRow* rows;
    size_t count;
};
// Every table of the diagram's objects' context menus (ctxmenu.cpp), the
// channel path's among them (ctxpath.cpp).
std::vector<CtxMenuTable> ctxmenu_tables();
std::vector<CtxMenuTable> ctxpath_tables();
