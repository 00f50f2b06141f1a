// Stand-in of the remote-copy wizards' link-parameters page: it records the
// rows it is shown and, at Finish, hands over the links a test set as
// written. Building the real page deletes it here.
#include "main/twil/twillink.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "main/dlgtemplate.h"
#include "main/twil/twilwiz.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

std::vector<tagCUINTCU*> g_written;

std::string cuNumber(const tagHCU* cu)
{
    char text[16] = "none";
    if (cu != nullptr)
        std::snprintf(text, sizeof text, "%4.4X", static_cast<unsigned>(cu->ulCuNumber));
    return text;
}

PlatDialog linkPage(int id, const char* caption)
{
    return PlatDialog{nullptr,
                      static_cast<UINT>(id),
                      caption,
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      320,
                      190,
                      {DlgLText("Specify the link parameters", -1, 7, 7, 306, 10)},
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void standins_setTwillinkAnswer(std::vector<tagCUINTCU*> written)
{
    g_written = std::move(written);
}

LRESULT CreateTWILDlg4::onSetActive(PSHNOTIFY* notification)
{
    std::string line = "CreateTWILDlg4 rows";
    for (const TWILPathContext& row : data_->rows)
        line += " " + ConnectionInterface(row.sourceInterface).getShortName() + ">" +
                ConnectionInterface(row.targetInterface).getShortName() + " " + cuNumber(row.sourceCU) + ">" +
                cuNumber(row.targetCU);
    calllog_record(line);
    return WizDialog::onSetActive(notification);
}

LRESULT CreateTWILDlg4::onWizFinish(PSHNOTIFY*)
{
    calllog_record("CreateTWILDlg4::onWizFinish");
    data_->links = g_written;
    setMessageResult(0);
    return 1;
}

CreateTWILDlg4_asCreate::CreateTWILDlg4_asCreate(TWILWizardData* data) : CreateTWILDlg4(5915, data) {}

CreateTWILDlg4_asEdit::CreateTWILDlg4_asEdit(TWILWizardData* data) : CreateTWILDlg4(5920, data) {}

void twillink_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, linkPage(TWIL_LINKS_PAGE, "Create TWIL Connection"));
    plat_registerDialog(module, linkPage(TWIL_EDIT_LINKS_PAGE, TWIL_EDIT_CAPTION));
}
