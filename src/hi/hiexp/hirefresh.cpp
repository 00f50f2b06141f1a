/*
 * Keeps a single status message on the message stack while the steps of a refresh replace one
 * another, and holds the sets of new links for others to read. The getters hand out the stored
 * lists themselves, not copies.
 */
#include "hi/hirefresh.h"

#include "objs/fatal.h"
#include "objs/status.h"

namespace {

// Whether a step's message stands on the message stack.
bool g_shown = false;

} // namespace

void hiRefresh_setStatusMessage(const char* text)
{
    if (text == nullptr) {
        // Pops only a message that was put there by this function, so a null text without one
        // leaves the stack alone.
        if (g_shown)
            msgstack_popMessage();
        g_shown = false;
        return;
    }
    // If the stack has been emptied in the meantime there is nothing to replace, and the text is
    // pushed anew.
    if (g_shown && msgstack_top() != nullptr)
        msgstack_replaceTopMessage(text);
    else
        msgstack_pushMessage(text);
    g_shown = true;
}

HiNewLinkSets& hiRefresh_newLinkSets()
{
    static HiNewLinkSets sets;
    return sets;
}

int32_t hiNewHDevHCuLinkSet(STA** set)
{
    LOCALASSERT(set != nullptr);
    *set = hiRefresh_newLinkSets().hdevHCu;
    return *set ? static_cast<int32_t>(sta_size(*set)) : 0;
}

namespace {

// A set that was never made gives a null list and a count of 0.
int32_t listOut(OCL list, OCL* set)
{
    LOCALASSERT(set != nullptr);
    *set = list;
    return list ? ocl_size(list) : 0;
}

} // namespace

int32_t hiNewHPortHChpidLinkSet(OCL* set)
{
    return listOut(hiRefresh_newLinkSets().hportHChpid, set);
}

int32_t hiNewHPortHPortLinkSet(OCL* set)
{
    return listOut(hiRefresh_newLinkSets().hportHPort, set);
}

int32_t hiNewHCuHPortLinkSet(OCL* set)
{
    return listOut(hiRefresh_newLinkSets().hcuHPort, set);
}

int32_t hiNewCFHChpidHChpidLinkSet(OCL* set)
{
    return listOut(hiRefresh_newLinkSets().cfHChpidHChpid, set);
}
