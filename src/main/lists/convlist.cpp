// The converter list: every connector that is not a patchport, connected
// or not, with Delete for the unused ones and Create.
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/gen.h"
#include "main/connect/convertr.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

// The message numbers 4811 and 4812 share one refusal: deleteConverters shows 4812 when a single
// row is selected and 4811 for two rows or more.
constexpr int32_t MSG_CONVERTERS = 3017;
constexpr int32_t MSG_CONVERTERS_DELETED = 3018;
constexpr int32_t MSG_SOME_CONVERTERS_USED = 4811;
constexpr int32_t MSG_CONVERTER_USED = 4812;
constexpr int32_t CONVLIST_ROOM = 128;
constexpr char CONVLIST_TITLE[] = "Converters";

// Anything that holds the converter: a connection above, a chain below or
// a cable. Destroying such a converter would leave them pointing at a
// freed record.
bool convlistHeld(const tagCONNECTOR* converter)
{
    return converter->lpUpper != nullptr || converter->lpLower != nullptr || converter->cm.lpCable != nullptr;
}

} // namespace

ConverterListDialog::ConverterListDialog() : ObjectListDialog(CONVLIST_HELP, new ListCache) {}

// The record type, title and edit callback are stored before doModal, because the dialog runs to
// its end inside that call and its result is what comes back. A null edit callback trips the
// assertion.
bool ConverterListDialog::setUp(HWND parent, const RecordType* type, ObjectListEdit edit)
{
    LOCALASSERT(edit != nullptr);
    store(type, CONVLIST_TITLE, edit, nullptr);
    return doModal(parent, CONVLIST_DIALOG);
}

// Returning 1 marks the two buttons as handled here; any other id goes on to the base dialog, so a
// new button needs its own case ahead of the default.
LRESULT ConverterListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CONVLIST_IDC_DELETE:
        deleteConverters();
        return 1;
    case CONVLIST_IDC_CREATE:
        createConverter();
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Rebuilds the rows from all connector records on each call. The query is consulted only when the
// filter is on; with it off, every connector of another kind than patchport is listed, whether
// held or not.
void ConverterListDialog::reloadObjects()
{
    OclTemplate<void> converters(CONVLIST_ROOM);
    const bool filtered = context_.getUseFilter();
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        if (record_as<const tagCONNECTOR>(record)->wKind != CONNECTOR_PATCHPORT &&
            (!filtered || context_.getQuery().matches(record)))
            converters.add(record);
    }
    reloadWith(converters.getOcl());
}

// Deletion is all or nothing. With three rows selected and a cable on the second, nothing is
// destroyed and the warning appears; the two free converters stay as well.
void ConverterListDialog::deleteConverters()
{
    OclTemplate<void> chosen(listView_->getSelectionCount() + 1);
    selectedObjects(chosen);
    if (chosen.size() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    OclTemplate<tagCONNECTOR> converters(chosen.size() + 1);
    bool held = false;
    for (int32_t i = 0; i < chosen.size(); ++i) {
        auto* record = static_cast<tagHEADER*>(chosen.at(i));
        // A row whose converter went meanwhile waits for the next update.
        if (record->type != TYPE_CONNECTOR)
            continue;
        auto* converter = record_as<tagCONNECTOR>(record);
        // The loop goes on after a held converter is found, and the refusal waits until after it,
        // so the message box is shown once however many converters are held.
        held = held || convlistHeld(converter);
        converters.add(converter);
    }
    if (held) {
        int pressed = 0;
        gen_messageBox(&pressed, hwnd, RingString(chosen.size() == 1 ? MSG_CONVERTER_USED : MSG_SOME_CONVERTERS_USED),
                       oglobals_getAppName(), MB_OK | MB_ICONWARNING);
        return;
    }
    // If every chosen row was skipped above, the size is 0 and the user is not asked to confirm an
    // empty deletion.
    if (converters.size() == 0 || !gen_confirmDelete(hwnd, RingString(MSG_CONVERTERS)))
        return;
    // The destroy calls sit between uow_start and uow_end. If the unit cannot start, no converter
    // has been touched yet, and the rows are refreshed only when uow_end reports success.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    for (int32_t i = 0; i < converters.size(); ++i)
        connector_destroy(converters.at(i));
    if (uow_end(RingString(MSG_CONVERTERS_DELETED))) {
        cancelToClose();
        updateObjects(nullptr, nullptr);
    }
}

void ConverterListDialog::createConverter()
{
    tagCONNECTOR* created = nullptr;
    // A dialog that reports failure and one that leaves no record are treated alike: the list is
    // not updated.
    if (!convertr_runCreateConverterDialog(hwnd, &created) || created == nullptr)
        return;
    cancelToClose();
    OclTemplate<tagCONNECTOR> added(1);
    added.add(created);
    updateObjects(added.getOcl(), nullptr);
}
