// A user who tries everything the program offers on the bundled sample:
// every command of the menu bar, and every item of every kind of context
// menu the diagram shows, with nothing selected and with the object
// selected. Each box is answered with its default button, each dialog with
// OK and, if it stays, Cancel, each file dialog cancelled. Whatever comes,
// the program must go on to its exit (a fault that ends it ends this test
// program too, which CTest reports).
#include "program_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <plat/dlg.h>
#include <plat/menu.h>
#include <plat/msgbox.h>

#include "graf/hittest.h"
#include "graf/zoom.h"
#include "hi/chpidtype.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "support/large_install.h"

namespace {

using marlocktest::ProgramTest;

class Explorer {
public:
    std::vector<std::string> failures;
    int steps = 0;
    // Explores the large installation: its objects are looked for zoomed in.
    bool large = false;

    PlatReply answer(const PlatWait& wait, INT_PTR& result)
    {
        if (std::getenv("KWB_EXPLORE_TRACE") && wait.kind != PlatWaitKind::MessageLoop)
            std::fprintf(stderr, "explore:   %s\n", plat_describeWait(wait).c_str());
        if (++waits_ > kMaxWaits) {
            fail("more than " + std::to_string(kMaxWaits) + " waits: the program does not come to its end");
            return PlatReply::Failed;
        }
        switch (wait.kind) {
        case PlatWaitKind::MessageBox:
            result = boxAnswer(wait);
            return PlatReply::Answered;
        case PlatWaitKind::Dialog:
            return answerDialog(wait);
        case PlatWaitKind::PopupMenu:
            result = popupAnswer(wait);
            return PlatReply::Answered;
        case PlatWaitKind::FileDialog:
        case PlatWaitKind::FolderDialog:
            result = IDCANCEL;
            return PlatReply::Answered;
        case PlatWaitKind::MessageLoop:
            return idle();
        }
        return PlatReply::Unscripted;
    }

    void fail(const std::string& reason) { failures.push_back(reason + " (at: " + doing_ + ")"); }

private:
    static constexpr int kMaxWaits = 40000;
    // The hit test is asked at points this far apart: finer than the
    // sample's smallest boxes at the fitted zoom.
    static constexpr int kGrid = 2;

    // With KWB_EXPLORE_TRACE set each step goes to standard error as it is
    // taken, so that a run the program ends shows its last step.
    void note(std::string what)
    {
        doing_ = std::move(what);
        ++steps;
        if (std::getenv("KWB_EXPLORE_TRACE"))
            std::fprintf(stderr, "explore: %s\n", doing_.c_str());
    }

    INT_PTR boxAnswer(const PlatWait& wait)
    {
        if (wait.text == "Do you really want to exit KWB ?")
            return closing_ ? IDYES : IDNO;
        // A box that comes back at once (a retry that fails again) is left
        // by its last button.
        const bool again = wait.text == lastBox_;
        lastBox_ = wait.text;
        const std::vector<INT_PTR> buttons = buttonsOf(wait.style);
        if (again && ++sameBox_ > 2)
            return buttons.back();
        if (!again)
            sameBox_ = 0;
        const size_t def = (wait.style & MB_DEFMASK) >> 8;
        return def < buttons.size() ? buttons[def] : buttons.front();
    }

    static std::vector<INT_PTR> buttonsOf(UINT style)
    {
        switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
        }
    }

    PlatReply answerDialog(const PlatWait& wait)
    {
        lastBox_.clear();
        HWND d = wait.hwnd;
        const int tries = dialogTries_[d]++;
        // The splash closes itself on its timer; Help > About waits for OK.
        if (wait.templateName == "ABOUT" && !splashShown_) {
            splashShown_ = true;
            plat_userAdvanceClock(15000);
            return PlatReply::Answered;
        }
        if (wait.templateName == "LOGIN") {
            plat_userClick(GetDlgItem(d, 3017));
            return PlatReply::Answered;
        }
        auto usable = [&](int id) {
            HWND c = GetDlgItem(d, id);
            return c && IsWindowVisible(c) && IsWindowEnabled(c);
        };
        if (tries == 0 && usable(IDOK))
            plat_userClick(GetDlgItem(d, IDOK));
        else if (tries <= 1 && usable(IDCANCEL))
            plat_userClick(GetDlgItem(d, IDCANCEL));
        else if (tries <= 2)
            plat_userClose(d);
        else {
            fail("dialog " + plat_describeWait(wait) + " does not end with OK, Cancel or its close box");
            return PlatReply::Failed;
        }
        return PlatReply::Answered;
    }

    // Every command of a menu and its popups, in order.
    static void commandsOf(HMENU menu, std::vector<UINT>& ids)
    {
        const int n = GetMenuItemCount(menu);
        for (int i = 0; i < n; ++i) {
            if (HMENU sub = GetSubMenu(menu, i))
                commandsOf(sub, ids);
            else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1))
                ids.push_back(id);
        }
    }

    // The menu holds the command and offers it.
    static bool enabledIn(HMENU menu, UINT id)
    {
        const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
    }

    INT_PTR popupAnswer(const PlatWait& wait)
    {
        if (discovering_) {
            std::vector<UINT> ids;
            commandsOf(wait.menu, ids);
            std::vector<UINT> enabled;
            for (UINT id : ids)
                if (enabledIn(wait.menu, id))
                    enabled.push_back(id);
            if (!enabled.empty() && kinds_.emplace(enabled, discoverType_).second)
                kindOrder_.push_back(enabled);
            return 0;
        }
        const UINT chosen = popupChoice_;
        popupChoice_ = 0;
        return chosen != 0 && enabledIn(wait.menu, chosen) ? chosen : 0;
    }

    HWND display() const { return marlock_state().display; }
    HWND mainWindow() const { return marlock_state().mainWindow; }

    // A second that passes first, as between a person's clicks: two presses
    // at one point within the double-click time are a double click.
    void click(UINT down, UINT up, POINT p)
    {
        plat_userAdvanceClock(1000);
        plat_userMouse(display(), down, p.x, p.y);
        plat_userMouse(display(), up, p.x, p.y);
    }

    // Whether the menu bar offers the command now, its drop-downs refreshed
    // as opening them would.
    bool offered(UINT id)
    {
        HMENU bar = GetMenu(mainWindow());
        if (!bar)
            return false;
        SendMessage(mainWindow(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        const int n = GetMenuItemCount(bar);
        for (int i = 0; i < n; ++i)
            if (HMENU sub = GetSubMenu(bar, i))
                SendMessage(mainWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, FALSE));
        return enabledIn(bar, id);
    }

    // The menu bar's commands but those that end the run or the file; with
    // `selectionOnly`, only the drop-downs whose commands work on the
    // selection (not File, Options and Help: File's reports take seconds,
    // and they were tried with the first selection).
    void queueMenuCommands(const std::string& where, bool selectionOnly = false)
    {
        std::vector<UINT> ids;
        if (HMENU bar = GetMenu(mainWindow())) {
            const int n = GetMenuItemCount(bar);
            for (int i = 0; i < n; ++i)
                if (HMENU sub = GetSubMenu(bar, i);
                    sub && !(selectionOnly && (i == MAINMENU_FILE || i == MAINMENU_OPTIONS || i == MAINMENU_HELP)))
                    commandsOf(sub, ids);
        }
        for (UINT id : ids) {
            if (id == IDM_FILE_EXIT || id == IDM_FILE_CLOSE)
                continue;
            // The large installation's diagram prints on thousands of pages
            // at its scale, and its reports run as long: each a run of its
            // own.
            if (large && (id == IDM_FILE_PRINT_DIAGRAM || id == IDM_FILE_REPORTS || id == IDM_FILE_CABLE_LABELS))
                continue;
            actions_.push_back([this, id, where] {
                if (!offered(id))
                    return false;
                note("menu " + std::to_string(id) + where);
                plat_userMenuCommand(mainWindow(), id);
                return true;
            });
        }
    }

    // The first client point where the hit test finds an object of each
    // type the diagram shows (cheap, unlike a click, which repaints), and a
    // point of empty space as type -1.
    std::map<int32_t, POINT> objectTypesShown()
    {
        RECT r;
        GetClientRect(display(), &r);
        std::map<int32_t, POINT> types;
        HDC dc = GetDC(display());
        paint_initDC(dc);
        for (LONG y = 1; y < r.bottom; y += kGrid)
            for (LONG x = 1; x < r.right; x += kGrid) {
                POINT at{x, y};
                DPtoLP(dc, &at, 1);
                tagHEADER* object = graph_identifyObject(at.x, at.y);
                types.emplace(object ? static_cast<int32_t>(object->type) : -1, POINT{x, y});
            }
        ReleaseDC(display(), dc);
        return types;
    }

    // A right click on each type of object, noting the context menus by
    // their items.
    void queueDiscovery()
    {
        if (large)
            queueDiscoveryByZoom();
        for (const auto& [type, p] : objectTypesShown())
            actions_.push_back([this, type = type, p = p] {
                discoverType_ = type;
                discovering_ = true;
                click(WM_RBUTTONDOWN, WM_RBUTTONUP, p);
                return true;
            });
        actions_.push_back([this] {
            discovering_ = false;
            note(std::to_string(kindOrder_.size()) + " kinds of context menu");
            return false;
        });
    }

    // A diagram too large to tell its objects apart fitted is looked at
    // zoomed to the first record of each type, as Go To shows it: a right
    // click on each new type seen there.
    void queueDiscoveryByZoom()
    {
        // The types the diagram places, which Go To shows.
        static constexpr OBJTYPEID kPlaced[] = {TYPE_MACHINE,   TYPE_LPAR,       TYPE_PCS,     TYPE_PATH,   TYPE_DIR,
                                                TYPE_DIRPORT,   TYPE_DIRLINK,    TYPE_SWITCH,  TYPE_PORT,   TYPE_LINK,
                                                TYPE_CONNECTOR, TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CUINT,  TYPE_DEVINT,
                                                TYPE_HOS,       TYPE_HOSINT,     TYPE_UNIT,    TYPE_CABINET};
        for (OBJTYPEID t : kPlaced)
            actions_.push_back([this, t] {
                if (!zoomToFirstOf(static_cast<int32_t>(t)))
                    return false;
                for (const auto& [type, p] : objectTypesShown())
                    if (discoveredTypes_.insert(type).second) {
                        discoverType_ = type;
                        discovering_ = true;
                        click(WM_RBUTTONDOWN, WM_RBUTTONUP, p);
                    }
                return true;
            });
    }

    bool zoomToFirstOf(int32_t type)
    {
        const std::vector<tagHEADER*> records = op_recordsOf(static_cast<OBJTYPEID>(type));
        if (records.empty())
            return false;
        note("zoom to the first record of type " + std::to_string(type));
        paint_zoomToObj(records.front());
        InvalidateRect(display(), nullptr, FALSE);
        return true;
    }

    // Each kind of context menu: every item once on an object of its type,
    // then the menu bar with that object selected. The commands before may
    // have zoomed, hidden or deleted: the diagram is fitted to the window
    // again and the object found anew.
    void queueContextItems()
    {
        for (const std::vector<UINT>& kind : kindOrder_) {
            const int32_t type = kinds_.at(kind);
            const std::string what = " on an object of type " + std::to_string(type);
            actions_.push_back([this, type] {
                if (large)
                    return zoomToFirstOf(type);
                if (!offered(IDM_VIEW_FIT))
                    return false;
                note("fit");
                plat_userMenuCommand(mainWindow(), IDM_VIEW_FIT);
                return true;
            });
            actions_.push_back([this, type] {
                const std::map<int32_t, POINT> shown = objectTypesShown();
                auto found = shown.find(type);
                here_ = found == shown.end() ? std::nullopt : std::optional<POINT>(found->second);
                return false;
            });
            for (UINT id : kind)
                actions_.push_back([this, id, what] {
                    if (!here_)
                        return false;
                    note("context item " + std::to_string(id) + what);
                    popupChoice_ = id;
                    click(WM_RBUTTONDOWN, WM_RBUTTONUP, *here_);
                    return true;
                });
            actions_.push_back([this, what] {
                if (!here_)
                    return false;
                note("select" + what);
                click(WM_LBUTTONDOWN, WM_LBUTTONUP, *here_);
                return true;
            });
            queueMenuCommands(" with an object of type " + std::to_string(type) + " selected",
                              &kind != &kindOrder_.front());
        }
    }

    PlatReply idle()
    {
        lastBox_.clear();
        if (closing_) {
            fail("the program still runs after its exit was answered");
            return PlatReply::Failed;
        }
        HWND active = GetActiveWindow();
        if (active && active != mainWindow()) {
            note("close " + std::to_string(reinterpret_cast<uintptr_t>(active)));
            plat_userClose(active);
            return PlatReply::Answered;
        }
        while (true) {
            if (actions_.empty()) {
                if (!next())
                    break;
                continue;
            }
            std::function<bool()> act = std::move(actions_.front());
            actions_.pop_front();
            if (act())
                return PlatReply::Answered;
        }
        note("exit");
        closing_ = true;
        plat_userClose(mainWindow());
        return PlatReply::Answered;
    }

    // The next phase's actions; false when all are done.
    bool next()
    {
        switch (phase_++) {
        case 0:
            queueDiscovery();
            return true;
        case 1:
            queueMenuCommands(" with nothing selected");
            return true;
        case 2:
            queueContextItems();
            return true;
        default:
            return false;
        }
    }

    int waits_ = 0;
    int phase_ = 0;
    bool closing_ = false;
    bool splashShown_ = false;
    bool discovering_ = false;
    int32_t discoverType_ = 0;
    std::optional<POINT> here_;
    UINT popupChoice_ = 0;
    std::string doing_ = "start";
    std::string lastBox_;
    int sameBox_ = 0;
    std::map<HWND, int> dialogTries_;
    std::map<std::vector<UINT>, int32_t> kinds_;
    std::set<int32_t> discoveredTypes_;
    std::vector<std::vector<UINT>> kindOrder_;
    std::deque<std::function<bool()>> actions_;
};

class Explore : public ProgramTest {
protected:
    // The configuration to explore: the bundled sample, or with
    // KWB_EXPLORE_LARGE=FACTOR the large installation of that factor with
    // every option (a run of a developer's own: it takes minutes).
    std::string configuration()
    {
        const std::string path = tempDir() + "/plan.kwb";
        const char* factor = std::getenv("KWB_EXPLORE_LARGE");
        if (!factor) {
            writeFile(path, readFile(KWB_SAMPLE_FILE));
            return path;
        }
        kwbtest::restartLargeInstallationPools(false);
        rdwrt_init();
        savehdr_initNew();
        {
            kwbtest::HostModel host;
            const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(
                host, std::atoi(factor), kwbtest::LargeInstallationOptions{true, true, true, true});
            // Every machine shown, as the diagram's own benchmarks show them.
            for (tagMACHINE* machine : large.machines)
                machine->lVisible = 1;
            OFSTRUCT info;
            HFILE file = OpenFile(path.c_str(), &info, OF_CREATE);
            uint32_t bytes = 0;
            EXPECT_TRUE(rdwrt_writeFile(file, "plan.kwb", FALSE, &bytes));
            _lclose(file);
            savehdr_term();
        }
        // The program starts from empty pools, as in a process of its own.
        kwbtest::restartLargeInstallationPools(true);
        undo_moveInProgressToMenu();
        undo_freeMenu();
        return path;
    }
};

TEST_F(Explore, EveryCommandAndContextItemOnTheSampleLeavesTheProgramRunningToItsExit)
{
    const std::string path = configuration();
    Explorer explorer;
    explorer.large = std::getenv("KWB_EXPLORE_LARGE") != nullptr;
    plat_setFailureHook([&](const std::string& reason) { explorer.fail(reason); });
    plat_setUser([&](const PlatWait& wait, INT_PTR& result) { return explorer.answer(wait, result); });
    EXPECT_EQ(run(path), 0);
    EXPECT_TRUE(state().shutDown);
    EXPECT_GT(explorer.steps, 100) << "the explorer reached the diagram and its menus";
    for (const std::string& f : explorer.failures)
        ADD_FAILURE() << f;
}

} // namespace
