// The program's inventory for the dialog gallery: the registered dialog
// templates, and the commands of the menu bar and of the context menus with
// whether they are run.
#include <cstdlib>
#include <fstream>

#include <plat/menu.h>
#include <plat/res.h>

#include "main/mouse.h"
#include "marlock.h"
#include "marlockres.h"

void marlock_writeInventory()
{
    const char* path = std::getenv("KWB_INVENTORY");
    if (!path || !*path)
        return;
    // A list that cannot be written costs the gallery its tables, not the
    // program its end.
    std::ofstream out(path, std::ios::trunc);
    for (const PlatDialogInfo& t : plat_dialogTemplates())
        out << "template\t" << t.module << '\t' << t.name << '\t' << t.caption << '\n';
    std::vector<MenuCommand> commands;
    if (HMENU bar = LoadMenu(marlock_state().instance, MARLOCK_MENU)) {
        commands = mouse_menuCommands(bar, "");
        DestroyMenu(bar);
    }
    for (MenuCommand& c : mouse_contextCommands())
        commands.push_back(std::move(c));
    for (const MenuCommand& c : commands)
        out << "command\t" << c.menu << '\t' << c.id << '\t' << (marlock_handlesCommand(c.id) ? "handled" : "unhandled")
            << '\t' << c.text.substr(0, c.text.find('\t')) << '\n';
}
