// The connection check marks that the connection checks put on channel
// paths, director sockets, links and patchports, and the list of the logical
// objects that channel-side interfaces lead to.
#include <plat/controls.h>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/genctl.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "main/listbox.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

constexpr uint16_t kTargetDetail = 7;
constexpr size_t kTargetText = 512;

struct ConMarks {
    uint16_t* flags = nullptr; // null: the object carries no marks
    uint16_t checked = 0;
    uint16_t valid = 0;
};

ConMarks conMarksOf(const void* object)
{
    if (!object)
        return {};
    auto* header = const_cast<tagHEADER*>(static_cast<const tagHEADER*>(object));
    switch (header->type) {
    case TYPE_DIRSOC:
        return {&record_as<tagDIRSOC>(header)->wFlags, 0x800, 0x1000};
    case TYPE_PATH:
        return {&record_as<tagPATH>(header)->wFlags, 0x800, 0x1000};
    case TYPE_LINK:
        return {&record_as<tagLINK>(header)->wFlags, 4, 8};
    case TYPE_CONNECTOR: {
        auto* connector = record_as<tagCONNECTOR>(header);
        if (connector->wKind == CONNECTOR_PATCHPORT)
            return {&connector->wFlags, 8, 4};
        return {};
    }
    default:
        return {};
    }
}

int32_t clearCheckedMark(tagHEADER* record, void* /*data*/)
{
    const ConMarks marks = conMarksOf(record);
    if (marks.flags)
        *marks.flags &= static_cast<uint16_t>(~marks.checked);
    return 1;
}

} // namespace

bool listbox_getConValidChecked(const void* object)
{
    const ConMarks marks = conMarksOf(object);
    return !marks.flags || (*marks.flags & marks.checked) != 0;
}

bool listbox_getConValid(const void* object)
{
    const ConMarks marks = conMarksOf(object);
    return !marks.flags || !(*marks.flags & marks.checked) || (*marks.flags & marks.valid) != 0;
}

void listbox_assignConValid(void* object, bool valid)
{
    const ConMarks marks = conMarksOf(object);
    if (!marks.flags)
        return;
    if (valid)
        *marks.flags |= marks.valid;
    else
        *marks.flags &= static_cast<uint16_t>(~marks.valid);
    *marks.flags |= marks.checked;
}

void listbox_clearConValidChecked()
{
    op_forAllObjects(TYPE_DIRSOC, clearCheckedMark, nullptr);
    op_forAllObjects(TYPE_LINK, clearCheckedMark, nullptr);
    op_forAllObjects(TYPE_CONNECTOR, clearCheckedMark, nullptr);
    for (int32_t m = 0; m < getNMachines(); ++m) {
        const tagMACHINE* machine = getLPMachine(m);
        if (!machine || !machine->vlaPaths)
            continue;
        for (int32_t p = 0; p < vla_size(machine->vlaPaths); ++p)
            clearCheckedMark(reinterpret_cast<tagHEADER*>(vla_get(machine->vlaPaths, p)), nullptr);
    }
}

void listbox_fillConnectionTargets(HWND dialog, int32_t id, const void* owner, void* const* interfaces, int32_t n)
{
    HWND list = GetDlgItem(dialog, id);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    const bool pathOwner = owner && static_cast<const tagHEADER*>(owner)->type == TYPE_PATH;
    for (int32_t i = 0; interfaces && i < n; ++i) {
        tagHEADER* target = interfaces[i] ? cmInt_logSub(interfaces[i]) : nullptr;
        if (!target)
            continue;
        const void* shown = target;
        if (pathOwner && target->type == TYPE_CUINT) {
            const tagSEGMENT* segment = cuInt_getSegment(record_as<tagCUINT>(target));
            if (segment && controller_isLinkage(segment->lpController)) {
                const tagPATH* partner = path_otherLinkagePath(static_cast<const tagPATH*>(owner));
                LOCALASSERT(partner != nullptr && partner->hdr.type == TYPE_PATH);
                if (!partner || partner->hdr.type != TYPE_PATH)
                    continue;
                shown = partner;
            }
        }
        char text[kTargetText];
        objectBarText(shown, text, sizeof text, kTargetDetail);
        gen_addListboxItemWithData(dialog, id, text, reinterpret_cast<LPARAM>(target));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}
