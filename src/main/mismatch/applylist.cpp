// The apply over a whole mismatch list in its phases: the connections'
// pre-steps, the connection cloud made by the connect engine with the key
// index built afresh before the first connection mismatch applied, every
// mismatch whose local variant was chosen in list order, and the
// connections' post-step.
#include "di/iehash.h"
#include "di/mcfconnect.h"
#include "main/compare/list.h"
#include "main/mismatch/apply.h"
#include "main/mismatch/cloud.h"
#include "main/mismatch/connect.h"
#include "workers.h"

namespace {

bool isConnect(const s_mismatch* m)
{
    return mcf_is(m->table, "CONNECT");
}

template <class Step> void eachConnect(KComp_List* list, Step step)
{
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        if (auto* m = static_cast<s_mismatch*>(n->element); isConnect(m))
            step(m);
}

} // namespace

int32_t mcf_applyList(KComp_List* list)
{
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        static_cast<s_mismatch*>(n->element)->resolution = MISMATCH_RESOLUTION_INITIAL;
    eachConnect(list, mcf_preprocess_cable);
    eachConnect(list, mcf_preprocess_disconnect);
    const int32_t cloud = mcf_createConnectionCloud(list);
    bool connected = false;
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next) {
        auto* m = static_cast<s_mismatch*>(n->element);
        if (m->selection == MISMATCH_SEL_MASTER || mismatch_top(m)->displayState == MISMATCH_DSTATE_DISABLE) {
            m->resolution = MISMATCH_RESOLUTION_MCF_SELECTED;
            continue;
        }
        if (isConnect(m) && !connected) {
            ieHashTbl_terminate();
            ieHashTbl_init();
            ieHashTbl_populateAll();
            mcf_connect();
            connected = true;
        }
        mcf_applyMismatch(m);
    }
    mcf_deleteConnectionCloud();
    eachConnect(list, mcf_postprocess_cable);
    return cloud;
}
