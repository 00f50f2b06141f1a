// EDIT_CABINET and EDIT_GENERAL_BOX: the attributes of a cabinet or a general
// box changed in one unit of work, none opened when nothing differs.
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cabmanip.h"
#include "di/cabinet.h"
#include "main/cabinet/cabdlgs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"

namespace {

// What OK read, of either kind.
struct EditValues {
    std::string name;
    std::string description;
    std::string model;
    // Model and serial stay empty for a general box, which has no such fields in its dialog.
    std::string serial;
    // Stays empty for a cabinet, whose dialog has no comments field.
    std::string comments;
    int32_t position = 0;
};

// One dialog class for both kinds of record. run stores the record, whose lGeneralBox then selects
// the template, the controls to fill and read, the comparison and the update function. onOK reads
// the fields into an EditValues, compares it with the record and opens a unit of work if something
// differs.
class EditCabinetDialog : public ManipulateCabinetDialog {
public:
    explicit EditCabinetDialog(int32_t helpId) : ManipulateCabinetDialog(helpId) {}
    bool run(HWND parent, tagCABINET* edited);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    bool generalBox() const { return record->lGeneralBox != 0; }
    bool updateNeeded(const EditValues& v) const;
    // The update's result: 1 updated, CABINET_RENAME_REFUSED.
    int32_t update(const EditValues& v);
    void initField(int id, int32_t size, const char* text) const;
};

// The record must be stored before doModal: generalBox() reads it to choose the template, and
// onInitDialog reads it to fill the fields.
bool EditCabinetDialog::run(HWND parent, tagCABINET* edited)
{
    RECORD_CHECK(edited, TYPE_CABINET);
    record = edited;
    return doModal(parent, generalBox() ? CABDLGS_EDIT_GENERAL_BOX_DIALOG : CABDLGS_EDIT_CABINET_DIALOG);
}

void EditCabinetDialog::initField(int id, int32_t size, const char* text) const
{
    limitText(id, size);
    SetDlgItemText(hwnd, id, text);
}

BOOL EditCabinetDialog::onInitDialog(HWND)
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    // The two templates have different control IDs for everything but the position, so each kind
    // fills its own set.
    if (generalBox()) {
        initField(CABDLGS_IDC_EDIT_BOX_NAME, CABMANIP_NAME_SIZE, record->szId);
        initField(CABDLGS_IDC_EDIT_BOX_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE, record->szDescription);
        initField(CABDLGS_IDC_EDIT_BOX_COMMENTS, CABMANIP_COMMENTS_SIZE, record->szComments);
    } else {
        initField(CABDLGS_IDC_CABINET_ID, CABMANIP_NAME_SIZE, record->szId);
        initField(CABDLGS_IDC_CABINET_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE, record->szDescription);
        initField(CABDLGS_IDC_MODEL, CABMANIP_MODEL_SIZE, record->szModel);
        initField(CABDLGS_IDC_SERIAL, CABMANIP_SERIAL_SIZE, record->szSerial);
    }
    fillPositionList(CABDLGS_IDC_POSITION, record->lGraphPos);
    return TRUE;
}

// Compares by content what the dialog of that kind can change. For a general box, model and serial
// are left out because they were never read and would be empty.
bool EditCabinetDialog::updateNeeded(const EditValues& v) const
{
    if (!generalBox())
        return cabinet_isUpdateNeeded(record, v.name.c_str(), v.description.c_str(), v.model.c_str(), v.serial.c_str(),
                                      v.position);
    return v.name != record->szId || v.description != record->szDescription || v.comments != record->szComments ||
           v.position != record->lGraphPos;
}

int32_t EditCabinetDialog::update(const EditValues& v)
{
    if (generalBox())
        return generalBox_update(record, v.name.c_str(), v.description.c_str(), v.comments.c_str(), v.position, 1);
    return cabinet_update(record, v.name.c_str(), v.description.c_str(), v.model.c_str(), v.serial.c_str(), v.position);
}

// Returns 0 with the dialog still open when the name is refused or the unit of work fails, and 1
// once the dialog has been ended. The name is checked first, so a refused one costs no unit of
// work.
LRESULT EditCabinetDialog::onOK()
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    const bool box = generalBox();
    const int nameId = box ? CABDLGS_IDC_EDIT_BOX_NAME : CABDLGS_IDC_CABINET_ID;
    EditValues v;
    v.name = fieldText(nameId, CABMANIP_NAME_SIZE);
    if (!checkName(record, box, nameId, v.name))
        return 0;
    if (box) {
        v.description = fieldText(CABDLGS_IDC_EDIT_BOX_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
        v.comments = fieldText(CABDLGS_IDC_EDIT_BOX_COMMENTS, CABMANIP_COMMENTS_SIZE);
    } else {
        v.description = fieldText(CABDLGS_IDC_CABINET_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
        v.model = fieldText(CABDLGS_IDC_MODEL, CABMANIP_MODEL_SIZE);
        v.serial = fieldText(CABDLGS_IDC_SERIAL, CABMANIP_SERIAL_SIZE);
    }
    v.position = selectedPosition(CABDLGS_IDC_POSITION);
    // Ending with 0 instead of 1 tells an unchanged record from an updated one, and no unit of
    // work is opened.
    if (!updateNeeded(v)) {
        EndDialog(hwnd, 0);
        return 1;
    }
    // The old position and name are copied before the update, since the record may hold the new
    // ones afterwards and the comparison below would then find no difference.
    const int32_t oldPosition = record->lGraphPos;
    const std::string oldName = record->szId;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    // The unit of work is backed out before the refusal is reported, so it is no longer open at
    // that point.
    if (update(v) == CABINET_RENAME_REFUSED) {
        uow_backout();
        cabmanip_refuseRename(hwnd, box, nameId);
        return 0;
    }
    // A new name or position marks the unit of work for a build; a change of description, model,
    // serial number or comments alone marks it for an update.
    if (oldPosition != v.position || oldName != v.name)
        uow_markForBuild();
    else
        uow_markForUpdate();
    // The text from the message ring is copied into a string of its own before the rest is added.
    // For a cabinet named A1 the message is followed by "Cabinet A1".
    const std::string undoName =
        std::string(RingString(MSGID_CHANGES_TO)) + (box ? "General Box" : "Cabinet") + " " + v.name;
    if (!uow_end(undoName.c_str()))
        return 0;
    EndDialog(hwnd, 1);
    return 1;
}

// The IDs passed here are the ones onInitDialog fills and onOK reads for a general box. The
// position control shares its ID with the cabinet dialog, so both kinds use one line of code for
// it.
PlatDialog editGeneralBoxTemplate()
{
    return dlgtemplate_standard(CABDLGS_EDIT_GENERAL_BOX_DIALOG, "Edit General Box", 300, 128,
                                cabmanip_generalBoxFields(CABDLGS_IDC_EDIT_BOX_NAME, CABDLGS_IDC_EDIT_BOX_DESCRIPTION,
                                                          CABDLGS_IDC_EDIT_BOX_COMMENTS, CABDLGS_IDC_POSITION),
                                DlgButtonRow{65, 106, 60, true});
}

} // namespace

// The help ID is chosen from the record directly, because the dialog needs it at construction and
// receives the record later, in run.
bool main_editCabinet(HWND parent, tagCABINET* record)
{
    RECORD_CHECK(record, TYPE_CABINET);
    EditCabinetDialog dialog(record->lGeneralBox != 0 ? CABDLGS_EDIT_GENERAL_BOX_HELP : CABDLGS_EDIT_CABINET_HELP);
    return dialog.run(parent, record);
}

void cabedit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editGeneralBoxTemplate());
}
