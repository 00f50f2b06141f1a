// The main menu "CMMENU". The nine drop-downs stand in the order that the
// status bar's help relies on. The order of the items inside each drop-down
// is our decision, made once here: the file commands, then the UPKO
// commands, reports, printing, import and export, Exit last; the Edit items
// in the order of their ids, with the CHPID popup right after 2301; the View
// items with the named-view popup right before 3402 and the matrix-set
// popup right before 3502 (the menu state finds both by these neighbours);
// the Locate, Create and Options items by id; Operations with its Refresh
// and Sense popups first; Utilities with the wizards before the support
// dialogs, the master configuration file items and the performance data.
#include "marlockres.h"

#include <plat/res.h>

namespace {

PlatMenuItem fileMenu()
{
    return MenuPopup("&File", {
                                  MenuItem("&Open...", 1101),
                                  MenuItem("Open Specia&l...", 1102),
                                  MenuItem("&Save", 1103),
                                  MenuItem("&Close", 1104),
                                  MenuSeparator(),
                                  MenuItem("&UPKOs...", 1301),
                                  MenuItem("UPKO &Details...", 1201),
                                  MenuItem("Copy Co&nfiguration Files...", 1202),
                                  MenuItem("Build &Production...", 1203),
                                  MenuItem("Make &Work...", 1204),
                                  MenuItem("Set &Access Mode...", 1205),
                                  MenuItem("Re&fresh Configuration", 1206, MF_GRAYED),
                                  MenuSeparator(),
                                  MenuItem("&View UPKO Reports ...", 1302),
                                  MenuItem("&View UPKO Compare Reports ...", 1303),
                                  MenuItem("&View UPKO Compare CSS/OS Report ...", 1304),
                                  MenuItem("Compare &KWB Files ...", 1305),
                                  MenuSeparator(),
                                  MenuItem("Page Se&tup...", 1401),
                                  MenuItem("Print Dia&gram...", 1402),
                                  MenuItem("Generate KWB &Reports...", 1403),
                                  MenuItem("Print Cable L&abels...", 1404),
                                  MenuSeparator(),
                                  MenuItem("I&mport Data...", 1501),
                                  MenuItem("&Export Data...", 1502),
                                  MenuSeparator(),
                                  MenuItem("E&xit\tAlt+F4", 1601),
                              });
}

// The object items of Edit carry the texts of the Locate menu's items for
// the same kinds.
PlatMenuItem editMenu()
{
    return MenuPopup("&Edit", {
                                  MenuItem("Can't Undo\tAlt+Backspace", 2101),
                                  MenuSeparator(),
                                  MenuItem("Delete selected object\tDel", 2201),
                                  MenuItem("Edit selected object...\tF9", 2301),
                                  MenuPopup("Edit selected CHPID",
                                            {
                                                MenuItem("CSS0\tF9", 2303),
                                                MenuItem("CSS1\tF9", 2304),
                                                MenuItem("CSS2\tF9", 2305),
                                                MenuItem("CSS3 \tF9", 2306),
                                            }),
                                  MenuItem("Edit cable on selected interface...\tF5", 2302),
                                  MenuSeparator(),
                                  MenuItem("&Processor...", 2401),
                                  MenuItem("P&artition...", 2402),
                                  MenuItem("C&HPID...", 2403),
                                  MenuItem("Sw&itch...", 2404),
                                  MenuItem("P&ort...", 2405),
                                  MenuItem("Crossbar s&witch...", 2406),
                                  MenuItem("&Controller...", 2407),
                                  MenuItem("Control &Unit...", 2408),
                                  MenuItem("&String...", 2409),
                                  MenuItem("De&vice...", 2410),
                                  MenuItem("Con&verter...", 2411),
                                  MenuItem("Patchpo&rt...", 2412),
                                  MenuItem("Cabi&net...", 2413),
                                  MenuItem("&General Box Port...", 2414),
                                  MenuItem("&General Box...", 2415),
                                  MenuItem("Ca&ble Assignments...", 2416),
                                  MenuItem("OS confi&gurations...", 2417),
                                  MenuItem("Configuration Pac&kages...", 2418),
                                  MenuSeparator(),
                                  MenuItem("C&TC connections...", 2501),
                                  MenuItem("C&F connections...", 2502),
                                  MenuItem("TWIL conn&ections...", 2503),
                                  MenuSeparator(),
                                  MenuItem("&Order Processors...", 2601),
                                  MenuItem("Titles && &Footnotes...", 2602),
                                  MenuItem("&Manage Shadow Processors...", 2701),
                              });
}

PlatMenuItem viewMenu()
{
    return MenuPopup("&View", {
                                  MenuItem("Previous View\tF12", 3101),
                                  MenuSeparator(),
                                  MenuItem("Fit to Window\tCtrl+Home or F2", 3201, MF_CHECKED),
                                  MenuItem("Zoom Out\tHome", 3202),
                                  MenuItem("Zoom In\tEnd", 3203),
                                  MenuItem("Maximum Size\tCtrl+End", 3204),
                                  MenuSeparator(),
                                  MenuItem("&Filter Diagram...", 3301),
                                  MenuItem("Connected Objects\tShift+F4", 3302),
                                  MenuItem("Highlighted Objects\tF4", 3305),
                                  MenuItem("&Show selected connections", 3303),
                                  MenuItem("&Hide selected connections", 3304),
                                  MenuItem("&Visualized Matrices...", 3306),
                                  MenuSeparator(),
                                  MenuPopup("&Restore Named View", {MenuItem("&More Named Views...", 34011)}),
                                  MenuItem("&Save Named View...", 3402),
                                  MenuItem("&Delete Named View...", 3403),
                                  MenuSeparator(),
                                  MenuPopup("&Restore Matrix Set", {MenuItem("&More Matrix Sets...", 35011)}),
                                  MenuItem("&Save Matrix Set...", 3502),
                                  MenuItem("&Delete Matrix Set...", 3503),
                                  MenuSeparator(),
                                  MenuItem("&Text Detail...", 3601),
                                  MenuItem("&Preferences...", 3602),
                                  MenuItem("&Colors...", 3603),
                                  MenuSeparator(),
                                  MenuItem("Ob&ject Information Bar", 3701, MF_CHECKED),
                                  MenuItem("Stat&us Bar", 3702, MF_CHECKED),
                                  MenuItem("Show Page &Breaks", 3703),
                              });
}

PlatMenuItem locateMenu()
{
    return MenuPopup("&Locate", {
                                    MenuItem("Se&lected object\tF8", 4101),
                                    MenuSeparator(),
                                    MenuItem("S&ystem...", 4201),
                                    MenuItem("&Processor...", 4202),
                                    MenuItem("P&artition...", 4203),
                                    MenuItem("C&HPID...", 4204),
                                    MenuItem("Sw&itch...", 4205),
                                    MenuItem("P&ort...", 4206),
                                    MenuItem("Crossbar s&witch...", 4207),
                                    MenuItem("&Controller...", 4208),
                                    MenuItem("Control &Unit...", 4209),
                                    MenuItem("&String...", 4210),
                                    MenuItem("De&vice...", 4211),
                                    MenuItem("Con&verter...", 4212),
                                    MenuItem("Patchpo&rt...", 4213),
                                    MenuItem("Cabi&net...", 4214),
                                    MenuItem("&General Box Port...", 4215),
                                    MenuItem("&General Box...", 4216),
                                    MenuItem("&User Fields...", 4217),
                                    MenuSeparator(),
                                    MenuItem("Ca&ble...", 4401),
                                    MenuItem("C&TC connection...", 4301),
                                    MenuItem("C&F connection...", 4302),
                                    MenuItem("TWIL conn&ection...", 4303),
                                });
}

PlatMenuItem createMenu()
{
    return MenuPopup("&Create", {
                                    MenuItem("&Processor...", 104),
                                    MenuItem("Sw&itch...", 5102),
                                    MenuItem("Crossbar s&witch...", 5103),
                                    MenuItem("&I/O Subsystem...", 7106),
                                    MenuItem("&Controller...", 5104),
                                    MenuItem("&String...", 5105),
                                    MenuItem("Cabi&net...", 5106),
                                    MenuItem("&General Box...", 5107),
                                    MenuSeparator(),
                                    MenuItem("C&TC connection...", 5201),
                                    MenuItem("C&F connection...", 5202),
                                    MenuItem("TWIL conn&ection...", 5203),
                                });
}

PlatMenuItem operationsMenu()
{
    return MenuPopup("&Operations", {
                                        MenuPopup("&Refresh",
                                                  {
                                                      MenuItem("S&tatus\tCtrl+R", 61011),
                                                      MenuItem("&Clowder", 61012),
                                                      MenuItem("Sw&itch configurations", 61013),
                                                      MenuItem("&All", 506),
                                                  }),
                                        MenuPopup("&Sense",
                                                  {
                                                      MenuItem("&All", 61021),
                                                      MenuItem("&Visible", 61022),
                                                      MenuItem("&Selected", 61023),
                                                      MenuItem("&Clear Previous Sensing Data", 61024),
                                                  }),
                                        MenuSeparator(),
                                        MenuItem("&Focus on host...\tCtrl+F", 6103),
                                        MenuItem("&Next focus host\tCtrl+X", 6104),
                                        MenuSeparator(),
                                        MenuItem("&Command...", 6105),
                                        MenuItem("&Preferences...", 6106),
                                    });
}

PlatMenuItem utilitiesMenu()
{
    return MenuPopup("&Utilities", {
                                       MenuItem("A&utoconfiguration...", 7206),
                                       MenuSeparator(),
                                       MenuItem("&Move Port Connections...", 7101),
                                       MenuItem("&Aggregate CHPIDs...", 7102),
                                       MenuItem("Convert Tambo Port to &FC...", 7103),
                                       MenuItem("&Prime the UPKO with \"Sensed\" data...", 7104),
                                       MenuItem("Change CHPID &Link Address Format...", 7105),
                                       MenuSeparator(),
                                       MenuItem("&Tolvar Support...", 7201),
                                       MenuItem("&Porvane Support...", 7205),
                                       MenuItem("Export RUSK or &I/O Configuration statements", 7204),
                                       MenuItem("&Check Configuration File...", 7202),
                                       MenuItem("Test HOM access to SCSI devices", 7203),
                                       MenuSeparator(),
                                       MenuItem("E&xport Master Configuration File", 1212),
                                       MenuItem("Imp&ort Master Configuration File", 1213),
                                       MenuSeparator(),
                                       MenuItem("&Browse Performance Data...", 7301),
                                   });
}

PlatMenuItem optionsMenu()
{
    return MenuPopup("&Options", {
                                     MenuItem("&Confirmation...", 8101),
                                     MenuItem("File Comp&ression...", 8102),
                                     MenuItem("&Field Names...", 8103),
                                     MenuItem("&Interface Selection...", 8104),
                                     MenuSeparator(),
                                     MenuItem("Activate NLT &Trace", 8105, MF_GRAYED),
                                 });
}

PlatMenuItem helpMenu()
{
    return MenuPopup("&Help", {
                                  MenuItem("&Index", 9101),
                                  MenuItem("&Keyboard", 9102),
                                  MenuSeparator(),
                                  MenuItem("&About...", 9301),
                              });
}

} // namespace

void marlockres_registerMenu(HINSTANCE program)
{
    plat_registerMenu(program, PlatMenu{MARLOCK_MENU,
                                        0,
                                        {fileMenu(), editMenu(), viewMenu(), locateMenu(), createMenu(),
                                         operationsMenu(), utilitiesMenu(), optionsMenu(), helpMenu()}});
}
