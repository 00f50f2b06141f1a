// The create and edit wizards of remote-copy links and their entry points:
// the pages on the stack of the run, the links written handed to the
// caller, and the diagram shown on what was written.
#include "main/twil/twilwiz.h"

#include <utility>

#include "di/lcuinfo.h"
#include "di/twilconn.h"
#include "graf/diagram.h"
#include "graf/makevis.h"
#include "graf/zoom.h"
#include "main/dlgtemplate.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/twil/twilimpexp.h"
#include "main/twil/twillcu.h"
#include "main/twil/twillink.h"
#include "main/twil/twillist.h"
#include "main/twil/twilpairs.h"
#include "main/twil/twilpaths.h"
#include "main/wizard.h"

namespace {

class TWILCreateWizard : public Wizard {
public:
    // The pages get the address of data, which is how they pass their choices on. It is declared
    // before them, so it is constructed first and destroyed last.
    TWILCreateWizard() : Wizard(TWIL_CREATE_CAPTION, 4), source_(&data), target_(&data), pairs_(&data), links_(&data)
    {
        addPage(TWIL_SOURCE_PAGE, &source_, true);
        addPage(TWIL_TARGET_PAGE, &target_, true);
        addPage(TWIL_PAIRS_PAGE, &pairs_, true);
        addPage(TWIL_LINKS_PAGE, &links_, true);
    }

    TWILWizardData data;

private:
    CreateTWILDlg1 source_;
    CreateTWILDlg2 target_;
    CreateTWILDlg3_asCreate pairs_;
    CreateTWILDlg4_asCreate links_;
};

class TWILEditWizard : public Wizard {
public:
    // Editing starts at the pairs page, since the connection being edited already fixes both
    // subsystems.
    TWILEditWizard() : Wizard(TWIL_EDIT_CAPTION, 2), pairs_(&data), links_(&data)
    {
        addPage(TWIL_EDIT_PAIRS_PAGE, &pairs_, true);
        addPage(TWIL_EDIT_LINKS_PAGE, &links_, true);
    }

    TWILWizardData data;

private:
    CreateTWILDlg3_asEdit pairs_;
    CreateTWILDlg4_asEdit links_;
};

} // namespace

// Appends the links written to the caller's set and returns the size of that whole set, so the
// result is the number written only if the set came in empty. A cancelled run adds nothing.
int32_t twil_runCreateWizard(HWND parent, OCL* links)
{
    ListView::registerClass();
    TWILCreateWizard wizard;
    if (wizard.run(parent, false) != 0)
        for (tagCUINTCU* link : wizard.data.links)
            *links = ocl_add(*links, reinterpret_cast<intptr_t>(link));
    return ocl_size(*links);
}

// Fills in what the source and target pages would have supplied. connection must not be null; it
// is copied, so the wizard does not depend on the caller's object.
INT_PTR twil_runEditWizard(HWND parent, const TWILConnection* connection)
{
    TWILEditWizard wizard;
    wizard.data.source = connection->getPrimary();
    connection->getPrimary().getCuInts(wizard.data.sourceInterfaces);
    wizard.data.target = connection->getSecondary();
    connection->getSecondary().getCuInts(wizard.data.targetInterfaces);
    wizard.data.connection = std::make_shared<const TWILConnection>(*connection);
    // Reads both interface lists and the target group, so it has to follow the lines that fill
    // them and come before the first page is shown.
    wizard.data.computePaths();
    return wizard.run(parent, false);
}

// Shows the result by its number: a single link is zoomed to, several are selected together and
// the diagram is fitted to the window, and for none the view stays as it is. Returns true if at
// least one link was written.
bool twil_createConnections(HWND parent)
{
    OCL links = ocl_new(8);
    const int32_t written = twil_runCreateWizard(parent, &links);
    if (written == 1) {
        paint_zoomToObj(reinterpret_cast<tagHEADER*>(ocl_at(links, 0)));
    } else if (written > 1) {
        // The diagram is rebuilt just when making the links visible reports a change.
        if (graf_makeVisibleAndSelect(links) != 0)
            diagram_build();
        paint_ZoomFitWind();
    }
    ocl_del(links);
    // Both shared lists are dropped even after a cancelled run, so that the next use does not work
    // with connections and subsystems gathered before this one.
    TWILConnectionList::deleteInstance();
    LCUInfoList::deleteInstance();
    return written > 0;
}

// Reports the command as handled whether or not links were written.
int32_t twil_createCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    twil_createConnections(main_getMainHwnd());
    return 1;
}

// Gives the pages one frame, 406 by 200 dialog units with the common font, so items must be laid
// out within it.
PlatDialog twil_pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, 406,
                      200,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

// Must have run before a wizard is opened, because pages are found by their registered templates.
void twil_registerTemplates(HINSTANCE module)
{
    twillcu_registerTemplates(module);
    twilpairs_registerTemplates(module);
    twillink_registerTemplates(module);
    twillist_registerTemplate(module);
    twilimpexp_registerTemplates(module);
}
