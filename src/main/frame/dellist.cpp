// The object lists' Delete: the list's objects, all of one kind, in one
// unit of work, after the questions their kind raises. CTC and coupling
// containers are refused here: their own dialogs delete them.
#include <cstdio>
#include <string>

#include "delprompt.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/pcuquery.h"
#include "di/sctc.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "main/delete.h"
#include "main/macchan.h"
#include "main/uow.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

template <typename T> T* entry(OCL list, int32_t i)
{
    return reinterpret_cast<T*>(ocl_at(list, i));
}

template <typename T> T* vlaEntry(tagVLA* vla, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(vla, i));
}

bool spanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// The spanned, CTC and coupling questions of a list of channel paths, each
// asked at most once.
class ChpidQuestions {
public:
    explicit ChpidQuestions(HWND owner) : owner_(owner) {}

    // False when one was answered No.
    bool ask(OCL paths)
    {
        for (int32_t i = 0; i < ocl_size(paths) && !allAsked(); ++i)
            if (!askForPath(entry<tagPATH>(paths, i)))
                return false;
        return true;
    }
    bool ctcAsked() const { return ctc_; }

private:
    bool allAsked() const { return spanned_ && ctc_ && cf_; }

    bool askForPath(const tagPATH* path)
    {
        for (int32_t c = 0; c < vla_size(path->vlaPathHChpids) && !allAsked(); ++c) {
            auto* chpid = vlaEntry<tagHCHPID>(path->vlaPathHChpids, c);
            if (spanned(chpid)) {
                if (!askForSpanned(chpid))
                    return false;
                continue;
            }
            if (const int32_t question = connectionQuestion(chpid))
                // One question per path is enough: its other CHPIDs would
                // only ask what this one has asked.
                return askYesNo(question);
        }
        return true;
    }

    bool askForSpanned(tagHCHPID* chpid)
    {
        if (!spanned_ && !askYesNo(MSGID_DELETE_SPANNED_CHPID))
            return false;
        int32_t question = 0;
        macchan_forEachInstance(chpid, [&](tagHCHPID* instance) {
            question = connectionQuestion(instance);
            return question == 0;
        });
        return question == 0 || askYesNo(question);
    }

    // The connection question, not yet asked, that the CHPID raises; 0 when
    // none.
    int32_t connectionQuestion(const tagHCHPID* chpid) const
    {
        if (!ctc_ && bChpidParticipatesInCTCConnection(chpid))
            return MSG_CHPID_CTC;
        if (!cf_ && chpid->lpHChpidCF != nullptr)
            return MSG_CHPID_CF;
        return 0;
    }

    bool askYesNo(int32_t question)
    {
        char text[512];
        if (question == MSGID_DELETE_SPANNED_CHPID) {
            spanned_ = true;
            std::snprintf(text, sizeof text, RingString(MSGID_DELETE_SPANNED_CHPID), RingString(MSG_CHPIDS));
        } else {
            (question == MSG_CHPID_CTC ? ctc_ : cf_) = true;
            std::snprintf(text, sizeof text, "%s", RingString(question));
        }
        return delprompt_ask(owner_, text, MB_YESNO) == IDYES;
    }

    HWND owner_;
    bool spanned_ = false;
    bool ctc_ = false;
    bool cf_ = false;
};

// A CTC or coupling container is refused with its text; true when it was.
bool refusedContainer(HWND owner, bool ctc, bool coupling, int32_t ctcText, int32_t couplingText)
{
    if (!ctc && !coupling)
        return false;
    delprompt_error(owner, RingString(ctc ? ctcText : couplingText));
    return true;
}

bool confirmHostControlUnits(HWND owner, OCL list)
{
    bool internalAsked = false;
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        const tagCONTROLLER* controller = HCu_findController(entry<tagHCU>(list, i));
        if (controller == nullptr)
            continue;
        if (refusedContainer(owner, controller_isSCTCContainer(controller), controller_isCFContainer(controller),
                             MSG_CU_CTC, MSG_CU_CF))
            return false;
        if (!internalAsked && controller_isInternalDirectorCU(controller)) {
            internalAsked = true;
            if (delprompt_ask(owner, RingString(MSG_CU_INTERNAL), MB_YESNOCANCEL) != IDYES)
                return false;
        }
    }
    return true;
}

bool confirmHostDevices(HWND owner, OCL list)
{
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        const tagHOS* hos = HDev_findHos(entry<tagHDEV>(list, i));
        if (hos != nullptr &&
            refusedContainer(owner, hos_isSCTCContainer(hos), hos_isCFContainer(hos), MSG_DEVICE_CTC, MSG_DEVICE_CF))
            return false;
    }
    return true;
}

// What deleting the listed object deletes: a host processor's machine, a
// host switch's physical switch, else the object itself.
tagHEADER* deletionTarget(tagHEADER* object)
{
    switch (object->type) {
    case TYPE_HPROC:
        return &HProc_machine(reinterpret_cast<tagHPROC*>(object))->hdr;
    case TYPE_HSWITCH: {
        tagDIR* dir = reinterpret_cast<tagHSWITCH*>(object)->lpDir;
        return dir ? &dir->hdr : nullptr;
    }
    default:
        return object;
    }
}

bool deleteInUnit(OCL list, bool disconnectPathsFirst)
{
    const int32_t count = ocl_size(list);
    msgstack_pushMessage(delprompt_progressText(MSG_DELETING_ITEM, 1, count).c_str());
    bool ok = true;
    for (int32_t i = 0; ok && i < count; ++i) {
        msgstack_replaceTopMessage(delprompt_progressText(MSG_DELETING_ITEM, i + 1, count).c_str());
        auto* object = entry<tagHEADER>(list, i);
        tagHEADER* target = deletionTarget(object);
        if (target == nullptr) {
            // A host switch the physical model has no switch for: nothing
            // here can delete it.
            imt_printf("delete: host object of type %d has no physical object", static_cast<int>(object->type));
            ok = false;
            break;
        }
        if (disconnectPathsFirst && target->type == TYPE_PATH)
            macchan_disconnectChpidPathsPhysically(reinterpret_cast<tagPATH*>(target), [] { return true; });
        ok = delete_deleteOne(target);
    }
    msgstack_popMessage();
    return ok;
}

} // namespace

int32_t delete_deleteObjects(HWND owner, OCL list)
{
    if (list == nullptr || ocl_size(list) == 0)
        return 0;
    if (delprompt_confirmOption() && !delprompt_confirmCount(owner, list, true))
        return 0;
    ChpidQuestions chpidQuestions(owner);
    switch (entry<tagHEADER>(list, 0)->type) {
    case TYPE_CONTROLLER:
        if (!delprompt_confirmControllers(owner, list, false))
            return 0;
        break;
    case TYPE_HCU:
        if (!confirmHostControlUnits(owner, list))
            return 0;
        break;
    case TYPE_HDEV:
        if (!confirmHostDevices(owner, list))
            return 0;
        break;
    case TYPE_PATH:
        if (!chpidQuestions.ask(list))
            return 0;
        break;
    default:
        break;
    }
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    if (!deleteInUnit(list, !chpidQuestions.ctcAsked())) {
        uow_backout();
        return 0;
    }
    uow_markForBuild();
    const int32_t ended = uow_end(RingString(MSG_DELETE_UNIT));
    delprompt_validateIfAutomatic();
    return ended;
}
