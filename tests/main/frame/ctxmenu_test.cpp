// The context menus of the diagram's objects, one snapshot per type, on the
// bundled sample's plant and on records changed to show the rare cases.
#include "diagram_fixture.h"

#include <cstring>
#include <set>

#include <plat/menu.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/diagstat.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "hi/hproc.h"
#include "main/delete.h"
#include "main/mainstatus.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Rows = std::vector<std::string>;

// One row per item: "ID text", " grey", " default"; "-" for a separator,
// "> text" for a submenu and its rows indented below it.
void describe(HMENU menu, const std::string& indent, Rows& rows)
{
    // Walks the items by position, because separators and submenus have no command id to look them
    // up by.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Starts empty and is filled by the call below, so a separator, which has no text, leaves
        // an empty string and not the text of the row before. Longer texts are cut to 255
        // characters.
        char text[256] = "";
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        // Submenus must be dealt with before the state is tested. For them GetMenuState returns
        // the number of items in the high byte, so a submenu of 8 items gives 0x800, which is
        // MF_SEPARATOR, and one of 16 gives 0x1000, which is MF_DEFAULT. A submenu's row therefore
        // shows its text only.
        if (HMENU sub = GetSubMenu(menu, i)) {
            rows.push_back(indent + "> " + text);
            describe(sub, indent + "  ", rows);
            continue;
        }
        if (state & MF_SEPARATOR) {
            rows.push_back(indent + "-");
            continue;
        }
        std::string row = indent;
        // The text keeps its ampersand, so a snapshot also pins the access key of the item.
        row += std::to_string(GetMenuItemID(menu, i)) + " " + text;
        if (state & MF_GRAYED)
            row += " grey";
        if (state & MF_DEFAULT)
            row += " default";
        rows.push_back(row);
    }
}

// Every command of the menu, submenus' too.
void commandsOf(HMENU menu, std::vector<UINT>& ids)
{
    // Adds to the list without clearing it or removing duplicates, so one vector can gather the
    // commands of many menus.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // GetMenuItemID returns 0 for a separator and 0xFFFFFFFF for an item that opens a submenu.
        // Neither is a command.
        if (HMENU sub = GetSubMenu(menu, i))
            commandsOf(sub, ids);
        else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != 0xFFFFFFFFu)
            ids.push_back(id);
    }
}

// Shows an object's menu to a scripted user and turns it into rows for comparison. The commands
// seen on the way pile up in commands_ over all the menus a test opens.
class ContextMenuTest : public DiagramTest {
protected:
    // The mode is set after the base fixture's own setup, so it is the one the test starts with.
    // Tests that want the rows of a normal session change it themselves.
    void SetUp() override
    {
        DiagramTest::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
    }
    // One test changes a device's state and has the diagram status computed from it. The status is
    // reset before the base fixture takes its own state down.
    void TearDown() override
    {
        diagramStatus_init();
        DiagramTest::TearDown();
    }
    // The rows of the menu shown for the object, which nobody chooses from.
    Rows menuOf(tagHEADER* object)
    {
        Rows rows;
        // The menu is read inside the answer, while it is being shown. Returning 0 means that
        // nothing was chosen, so no command runs and the records stay as the test set them.
        user.answerPopup([&](const PlatWait& w) {
            describe(w.menu, "", rows);
            commandsOf(w.menu, commands_);
            return 0u;
        });
        mouse_showContextMenu(object, 10, 10);
        // An answer still pending means that no menu came up; the rows returned are then empty.
        EXPECT_EQ(user.pending(), 0u) << "a menu was shown";
        return rows;
    }
    // Uses the program's own naming function, so a snapshot with a "Delete" or "Copy" row does not
    // repeat the sample's names.
    static std::string nameOf(const void* object)
    {
        char name[1100];
        nameObjectBarText(object, name, sizeof name);
        return name;
    }
    // Returns the first record, or the first one `accept` agrees to, or null. T has to match
    // `type`, since the cast is not checked. `accept` is a plain function pointer, so a lambda
    // passed here cannot capture.
    template <class T> static T* first(OBJTYPEID type, bool (*accept)(const T*) = nullptr)
    {
        for (tagHEADER* record : op_recordsOf(type))
            if (!accept || accept(reinterpret_cast<const T*>(record)))
                return reinterpret_cast<T*>(record);
        return nullptr;
    }
    tagHCHPID* spannedChpidOfProcB() const
    {
        // A path may have no CHPID, which is why the pointer is tested first. The caller gets null
        // if no CHPID of the processor is spanned.
        for (int32_t i = 0; i < vla_size(procB()->vlaPaths); ++i) {
            auto* path = reinterpret_cast<tagPATH*>(vla_get(procB()->vlaPaths, i));
            tagHCHPID* chpid = path_findHChpid(path);
            if (chpid && chpid->ulAccessMode == CHPID_ACCESS_SPAN)
                return chpid;
        }
        return nullptr;
    }

    // Opens the menu of every object of every type that has one.
    void openEveryMenu()
    {
        // A normal session offers rows that standalone mode leaves out, such as a controller's I/O
        // Devices, so more commands are gathered this way.
        setKWBMode(KWBMODE_NORMAL);
        std::vector<tagHEADER*> objects;
        for (OBJTYPEID type : {TYPE_MACHINE, TYPE_LPAR, TYPE_PATH, TYPE_DIR, TYPE_DIRPORT, TYPE_DIRLINK,
                               TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CUINT, TYPE_DEVINT, TYPE_HOS, TYPE_HOSINT, TYPE_UNIT,
                               TYPE_SWITCH, TYPE_PORT, TYPE_LINK, TYPE_CABINET, TYPE_CONNECTOR, TYPE_PCS})
            for (tagHEADER* record : op_recordsOf(type))
                objects.push_back(record);
        // The records are collected first and the menus opened afterwards, so no menu is shown
        // while the record lists are being walked.
        for (tagHEADER* object : objects)
            menuOf(object);
    }

    // The commands of every menu shown, for their help texts.
    std::vector<UINT> commands_;
};

// With a single channel subsystem, partitions and CHPIDs are plain items without a number. Status
// and performance are grey here, where the mode is still standalone.
TEST_F(ContextMenuTest, AProcessorOfOneChannelSubsystem)
{
    const std::string name = nameOf(procA());
    EXPECT_EQ(menuOf(&procA()->hdr), (Rows{
                                         "600 &Processor... default",
                                         "601 P&artitions...",
                                         "602 &CHPIDs...",
                                         "603 &Edit...",
                                         "604 In&fo...",
                                         "605 Dele&te " + name,
                                         "697 Cop&y " + name + "... grey",
                                         "740 &Hide",
                                         "-",
                                         "606 &Status... grey",
                                         "705 &Performance... grey",
                                     }));
}

// The commands of a group are numbered by channel subsystem: partitions from 770 and CHPIDs from
// 774. Subsystem 2 therefore has 772 and 776, and no group appears for subsystem 1.
TEST_F(ContextMenuTest, AProcessorOfChannelSubsystemsZeroAndTwoHasAGroupForEach)
{
    OCL set = ocl_new(4);
    HProc_HCSSet(machine_firstCurrentHProc(procB()), &set);
    // The next line changes the second entry, so the sample must really have two subsystems.
    ASSERT_EQ(ocl_size(set), 2);
    // Renumbering the second subsystem leaves a gap at 1. A menu that numbered its groups by
    // position would show 771 and 775 in place of 772 and 776.
    reinterpret_cast<tagHCS*>(ocl_at(set, 1))->ulCssId = 2;
    // Only the list is given up. The subsystem's record stays in the model with its new number,
    // and the menu reads it there.
    ocl_del(set);
    setKWBMode(KWBMODE_NORMAL);
    const std::string name = nameOf(procB());
    EXPECT_EQ(menuOf(&procB()->hdr), (Rows{
                                         "600 &Processor... default",
                                         "-",
                                         "770 CSS&0 Partitions...",
                                         "774 CSS&0 CHPIDs...",
                                         "-",
                                         "772 CSS&2 Partitions...",
                                         "776 CSS&2 CHPIDs...",
                                         "-",
                                         "603 &Edit...",
                                         "604 In&fo...",
                                         "605 Dele&te " + name,
                                         "697 Cop&y " + name + "... grey",
                                         "740 &Hide",
                                         "-",
                                         "705 &Performance... grey",
                                     }));
}

TEST_F(ContextMenuTest, APartitionNamedStarCannotBeCopiedAndOneWithoutHostPartitionOnlyHides)
{
    setKWBMode(KWBMODE_NORMAL);
    // The partition must have a host partition, because its name is overwritten next.
    auto* lpar = first<tagLPAR>(TYPE_LPAR, [](const tagLPAR* l) { return l->lpHPart != nullptr; });
    ASSERT_NE(lpar, nullptr);
    // Copying needs a host session of feature level 22 besides the name.
    std::strcpy(lpar->lpHPart->szName, "*");
    EXPECT_EQ(menuOf(&lpar->hdr), (Rows{
                                      "607 &Edit... default",
                                      "698 Cop&y... grey",
                                      "608 In&fo...",
                                      "741 &Hide",
                                      "-",
                                      "609 &Status...",
                                      "706 &Performance... grey",
                                  }));
    // Without a host partition, the seven rows shrink to one. Hide is then the first and only
    // item, and it becomes the default.
    lpar->lpHPart = nullptr;
    EXPECT_EQ(menuOf(&lpar->hdr), (Rows{"741 &Hide default"}));
}

TEST_F(ContextMenuTest, AnIntegratedControllerWithARepresentativeDevice)
{
    tagCONTROLLER* controller = plant_.controllers.at(0);
    const std::string name = nameOf(controller);
    // Taken before any change, so it shows what the integrated flag and the device's state add
    // later.
    const Rows plain = menuOf(&controller->hdr);
    EXPECT_EQ(plain, (Rows{
                         "630 Co&ntroller... default",
                         "631 Control &Units...",
                         "632 &Edit...",
                         "686 &Copy I/O Subsystem...",
                         "687 &Edit I/O Subsystem...",
                         "633 In&fo...",
                         "634 Dele&te " + name,
                         "743 &Hide",
                     }));
    // The rows for devices and their status are expected only from here on, with the controller
    // marked as integrated.
    controller->wFlags |= CONTROLLER_INTEGRATED;
    // Goes from the controller to its first control unit and from there to that unit's second
    // device. Both lists can be deleted afterwards, because the device pointer refers to the
    // record and not to the list.
    OCL cus = ocl_new(4);
    controller_HCuSet(controller, &cus);
    OCL devices = ocl_new(4);
    HCu_HDevSet(reinterpret_cast<tagHCU*>(ocl_at(cus, 0)), &devices);
    auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices, 1));
    ocl_del(cus);
    ocl_del(devices);
    // Clears the status before the device's state is changed, so the menu does not work from an
    // earlier result.
    diagramStatus_init();
    // Boxed: its error outranks the other devices' status.
    device->wStatusState = 0;
    device->ulSCPState = 1u << 31;
    char number[16];
    // The device number is the upper half of ulDevId, written with four hex digits: 0x01900000
    // shifted right by 16 is 0x190 and prints as "0190".
    std::snprintf(number, sizeof number, "%04X", device->ulDevId >> 16);
    const Rows standalone = menuOf(&controller->hdr);
    // The eight plain rows gain I/O Devices, a separator and Device Status, which makes eleven.
    // The size is asserted because the next line indexes row 9.
    ASSERT_EQ(standalone.size(), 11u);
    // In standalone mode the row stands without a device number. The same row in a normal session,
    // checked below, has the number in brackets.
    EXPECT_EQ(standalone[9], "701 De&vice Status...");
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(menuOf(&controller->hdr), (Rows{
                                            "630 Co&ntroller... default",
                                            "631 Control &Units...",
                                            "700 I/O &Devices...",
                                            "632 &Edit...",
                                            "686 &Copy I/O Subsystem...",
                                            "687 &Edit I/O Subsystem...",
                                            "633 In&fo...",
                                            "634 Dele&te " + name,
                                            "-",
                                            std::string("701 De&vice Status (") + number + ")...",
                                            "743 &Hide",
                                        }));
}

// Both kinds are made new, with neither label nor serial number set, so Info starts out grey. A
// serial number alone is then enough to enable it.
TEST_F(ContextMenuTest, AConverterOfKind6538HasNoFiberLinkAndItsInfoNeedsALabelOrSerial)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    tagCONNECTOR* other = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    dropUnits();
    const Rows unlabelled = menuOf(&converter->cm.hdr);
    EXPECT_EQ(unlabelled, (Rows{
                              "672 &Converter... default",
                              "673 &Edit...",
                              "674 In&fo... grey",
                              "675 Re&place...",
                              "-",
                              "676 Edit Ca&ble... grey",
                          }));
    std::strcpy(converter->szSerial, "S1");
    // Row 2 is the Info item, as the full list above shows.
    EXPECT_EQ(menuOf(&converter->cm.hdr).at(2), "674 In&fo...") << "a serial number will do";
    // The first kind has Edit Cable in row 5. The other kind has Fiber Link there, so the cable
    // item is pushed down by one.
    EXPECT_EQ(menuOf(&other->cm.hdr).at(5), "677 Fiber &Link... grey") << "the other kind offers it";
}

TEST_F(ContextMenuTest, APatchportAndItsCabinetNameTheirBox)
{
    tagCABINET* cabinet = plant_.cabinet;
    ASSERT_NE(cabinet, nullptr);
    auto* panel = reinterpret_cast<tagPANEL*>(vla_get(cabinet->vlaPanels, 0));
    auto* patchport = reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, 0));
    const std::string name = nameOf(cabinet);
    // The same two records are shown twice, and lGeneralBox decides only how the box is called.
    // The command ids are the same in both cases, so a handler cannot tell from the id which
    // caption was shown.
    struct Case {
        int32_t generalBox;
        Rows patchport;
        Rows cabinet;
    } cases[] = {
        {0,
         {"682 &Cabinet default", "683 &Attributes...", "-", "684 Fiber &Link...", "685 Edit Ca&ble..."},
         {"678 &Cabinet... default", "679 &Edit...", "680 In&fo...", "681 Dele&te " + name}},
        {1,
         {"682 &General Box... default", "683 &Attributes...", "-", "684 Fiber &Link...", "685 Edit Ca&ble..."},
         {"678 &General Box... default", "679 &Edit...", "680 In&fo...", "681 Dele&te " + name}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generalBox);
        cabinet->lGeneralBox = c.generalBox;
        EXPECT_EQ(menuOf(&patchport->cm.hdr), c.patchport);
        EXPECT_EQ(menuOf(&cabinet->hdr), c.cabinet);
    }
}

TEST_F(ContextMenuTest, ASpannedChpidInCss1WithInstancesBesideItLocatesThemLeftAndRight)
{
    tagHCHPID* chpid = spannedChpidOfProcB();
    ASSERT_NE(chpid, nullptr);
    tagHPROC* proc = chpid->lpChpidProc;
    // Placing the CHPID in subsystem 1 gives it room for a neighbour on both sides, one for each
    // of the two Locate commands.
    chpid->ulCssId = 1;
    chpid->bCssMask = 0xE0; // CSS 0, 1 and 2
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Subsystem 1 is left out because the CHPID itself stands for it. The new records share its
    // number and processor, so the three differ in the subsystem.
    for (uint32_t css : {0u, 2u}) {
        tagHCHPID* instance = HChpid_saveNew(proc->szProcId, css, chpid->ulChpid);
        instance->ulAccessMode = CHPID_ACCESS_SPAN;
        instance->bCssMask = chpid->bCssMask;
        // Found by its key alone; the processor has no CSS 2 to link it to.
        instance->lpChpidProc = proc;
    }
    dropUnits();
    const std::string text = HChpid_szChpid(chpid);
    const Rows rows = menuOf(&chpid->lpPath->hdr);
    // The next check counts back four rows from the end, which is only valid if there are that
    // many.
    ASSERT_GE(rows.size(), 4u);
    // Only the end of the menu is compared here; the vertical case below checks a menu in full.
    // Locate Cable is grey while both instances can be located.
    EXPECT_EQ(Rows(rows.end() - 4, rows.end()), (Rows{
                                                    "-",
                                                    "690 &Locate Cable grey",
                                                    "691 Locate Le&ft Instance",
                                                    "692 Locate Ri&ght Instance",
                                                }));
    // In the vertical view the channel subsystems get submenu items, and
    // only 0 to 3 have commands: a mask bit beyond them is left out.
    chpid->bCssMask = 0xE1;
    // The view mode is shared by the program, so the old one is remembered and put back after the
    // snapshot.
    const BOOL vertical = isVerticalViewMode();
    setVerticalViewMode(TRUE);
    // The mask counts subsystems from its top bit: 0x80 is 0, 0x40 is 1 and 0x20 is 2, while the
    // added 0x01 is 7. Each submenu has three rows, and the subsystem number is added to its first
    // id, as in 693, 694, 695 or 792, 793, 794.
    EXPECT_EQ(menuOf(&chpid->lpPath->hdr), (Rows{
                                               "> &CHPID...",
                                               "  693 0." + text,
                                               "  694 1." + text,
                                               "  695 2." + text,
                                               "611 &Partitions...",
                                               "612 &Edit...",
                                               "-",
                                               "613 Edit Ca&ble...",
                                               "780 Show Connection grey",
                                               "781 Hide Connection",
                                               "-",
                                               "> &Status...",
                                               "  792 0." + text,
                                               "  793 1." + text,
                                               "  794 2." + text,
                                               "> &Performance...",
                                               "  708 0." + text,
                                               "  709 1." + text,
                                               "  710 2." + text,
                                           }));
    setVerticalViewMode(vertical);
}

TEST_F(ContextMenuTest, ADirectorsInternalLinkHasNoDefaultItemAndItsOtherLinksAndPortsDo)
{
    tagDIR* dir = plant_.directors.at(0);
    tagDIRLINK* link = nullptr;
    tagDIRPORT* port = nullptr;
    tagDIRSOC* cup = nullptr;
    // Takes the first socket that holds a link and the first that holds a port, passing over empty
    // ones. The link's socket is kept in cup, because setting the flag on it later makes the link
    // internal.
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (socket->lpDirPL && socket->lpDirPL->type == TYPE_DIRLINK && !link) {
            link = reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
            cup = socket;
        } else if (socket->lpDirPL && socket->lpDirPL->type == TYPE_DIRPORT && !port) {
            port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
        }
    }
    ASSERT_TRUE(link && port);
    // With its connection hidden, the port offers Show and greys Hide. The link, whose connection
    // is not hidden, has the two the other way round.
    port->lConnHidden = 1;
    EXPECT_EQ(menuOf(&port->cm.hdr), (Rows{
                                         "615 Sw&itch... default",
                                         "624 Port &Attributes...",
                                         "-",
                                         "625 &Connect...",
                                         "626 Disconnec&t",
                                         "-",
                                         "627 Fiber &Link...",
                                         "628 Edit Ca&ble...",
                                         "782 Show Connection",
                                         "783 Hide Connection grey",
                                         "-",
                                         "629 &Status...",
                                     }));
    EXPECT_EQ(menuOf(&link->hdr), (Rows{
                                      "615 Sw&itch... default",
                                      "624 Port &Attributes...",
                                      "-",
                                      "625 &Connect... grey",
                                      "626 Disconnec&t grey",
                                      "-",
                                      "628 Edit Ca&ble...",
                                      "782 Show Connection grey",
                                      "783 Hide Connection",
                                      "-",
                                      "629 &Status...",
                                  }));
    // A socket flagged 4 holds a port that is neither disconnected nor
    // recabled here.
    port->lpDirSoc->wFlags |= 4;
    // The flag changes no row's position, so the rows can be picked by the indexes of the port's
    // full list above: 4 is Disconnect and 7 is Edit Cable.
    const Rows fixed = menuOf(&port->cm.hdr);
    EXPECT_EQ(fixed.at(4), "626 Disconnec&t grey");
    EXPECT_EQ(fixed.at(7), "628 Edit Ca&ble... grey");
    port->lpDirSoc->wFlags &= static_cast<uint16_t>(~4u);
    // The flag on the socket is all that changes for the link, and its menu is then another one:
    // the connect, cable and show-or-hide rows give way to the lists of control units and devices
    // and to Hide, and no item is the default.
    cup->wFlags |= DIRSOC_CUP;
    EXPECT_EQ(menuOf(&link->hdr), (Rows{
                                      "615 Sw&itch...",
                                      "624 Port &Attributes...",
                                      "720 Control &Units...",
                                      "721 I/O &Devices...",
                                      "722 &Hide",
                                      "-",
                                      "629 &Status...",
                                  }));
    // The socket and the port belong to the sample's plant, so the flag and the hidden connection
    // are undone by hand.
    cup->wFlags &= static_cast<uint16_t>(~DIRSOC_CUP);
    port->lConnHidden = 0;
}

TEST_F(ContextMenuTest, EmptySpaceShowsNothingOrInHouseTheDiagramSwitches)
{
    // Called directly and not through menuOf, which expects a menu to be shown. No answer is
    // scripted here.
    mouse_showContextMenu(nullptr, 10, 10);
    EXPECT_EQ(user.pending(), 0u);
    // The in-house switch alone makes the difference: the same empty spot now has a menu.
    setInHouse(1);
    const Rows rows = menuOf(nullptr);
    EXPECT_EQ(rows.at(0), "> &Locate");
    EXPECT_EQ(rows.at(1), "  4202 &Processor...");
    // The menu is checked at both ends only, two rows at the start and six at the end, so rows
    // between them can change without touching this test.
    EXPECT_EQ(Rows(rows.end() - 6, rows.end()), (Rows{
                                                    "40010 Show &Processors",
                                                    "40011 Show All &CHPIDs",
                                                    "40012 Show Ca&binets",
                                                    "40013 Show Pa&tchports",
                                                    "40016 Clear E&xceptions grey",
                                                    "3301 &Filter Diagram...",
                                                }));
}

TEST_F(ContextMenuTest, EveryItemOfTheMenusHasItsHelpText)
{
    openEveryMenu();
    std::vector<std::string> missing;
    // An id counts as missing in two cases: its text says so, or it is given the help text number
    // 5920. A command that occurs in several menus is looked up, and would be reported, once for
    // each.
    for (UINT id : commands_) {
        const std::string text = RingString(status_menuHelpText(id));
        if (text.find("text missing") != std::string::npos || status_menuHelpText(id) == 5920)
            missing.push_back(std::to_string(id) + ": " + text);
    }
    // Makes sure that menus were really opened; with no commands gathered, the list of missing
    // texts would be empty and the test would pass. Repeated commands count towards the 100.
    EXPECT_GT(commands_.size(), 100u);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(ContextMenuTest, TheListOfContextCommandsHoldsEveryItemTheMenusShow)
{
    openEveryMenu();
    // The menu of the empty space exists only in in-house mode. Showing it adds its commands to
    // those of the objects' menus.
    setInHouse(1);
    menuOf(nullptr);
    std::set<UINT> listed;
    for (const MenuCommand& c : mouse_contextCommands()) {
        // rfind with position 0 looks only at the start of the string, so this tests for the
        // prefix.
        EXPECT_EQ(c.menu.rfind("context: ", 0), 0u) << c.menu;
        EXPECT_FALSE(c.text.empty()) << c.id;
        listed.insert(c.id);
    }
    // The comparison goes one way: each command shown must be listed, while the list may hold more
    // than the sample can show. The ids at the end are examples of such extra entries.
    std::vector<UINT> unlisted;
    for (UINT id : commands_)
        if (!listed.count(id))
            unlisted.push_back(id);
    EXPECT_TRUE(unlisted.empty()) << ::testing::PrintToString(unlisted);
    // A processor's groups for channel subsystems the sample lacks, and the
    // rows that no object of the sample shows.
    for (UINT id : {IDM_POPUP_CS3_CHPIDS, IDM_POPUP_CVTR_REPLACE, IDM_POPUP_CHPID_LOCATE_RIGHT})
        EXPECT_TRUE(listed.count(id)) << id;
}

} // namespace
} // namespace maintest
