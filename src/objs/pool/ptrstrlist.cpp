/*
 * Maps pointers to texts through a list searched in the order of adding. The texts are copied into
 * a spacebuf and the pairs hold the addresses of those copies, so the caller's text may go after
 * the call. A text that was found stays valid until ptrStrList_delete frees everything together.
 */
#include "objs/obugb.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/spacebuf.h"

namespace {

constexpr uint32_t kEyeCatcher = 0x50545354;
constexpr uint32_t kInitialPairs = 100;

struct Pair {
    const void* pointer;
    const char* text;
};

} // namespace

struct PTRSTRLIST {
    // Set on creation, tested on each use of a list and cleared before the memory is freed.
    uint32_t eyeCatcher;
    spacebuf* texts;
    OBUGB* pairs; // Pair after Pair, in the order added
};

namespace {

PTRSTRLIST* checked(HPTRSTRLIST list)
{
    LOCALASSERT(list && list->eyeCatcher == kEyeCatcher);
    return list;
}

const Pair* pairsOf(HPTRSTRLIST list)
{
    return reinterpret_cast<const Pair*>(obuGbFirst(checked(list)->pairs));
}

} // namespace

void ptrStrList_new(HPTRSTRLIST* list)
{
    // The caller's handle must be null on entry, so a live list is not overwritten.
    LOCALASSERT(list && !*list);
    auto* l = static_cast<PTRSTRLIST*>(op_allocMem(sizeof(PTRSTRLIST)));
    l->eyeCatcher = kEyeCatcher;
    spacebuf_new(&l->texts);
    l->pairs = obuGbNew(kInitialPairs * sizeof(Pair));
    *list = l;
}

void ptrStrList_add(HPTRSTRLIST list, const void* pointer, LPCSTR text)
{
    Pair pair{pointer, spacebuf_allocString(&checked(list)->texts, text)};
    obuGbMemcpy(list->pairs, &pair, sizeof pair);
}

int32_t ptrStrList_size(HPTRSTRLIST list)
{
    return static_cast<int32_t>(obuGbLength(checked(list)->pairs) / sizeof(Pair));
}

LPCSTR ptrStrList_findStrForPtr(HPTRSTRLIST list, const void* pointer)
{
    const Pair* pairs = pairsOf(list);
    // A pointer added twice keeps both pairs, and the search returns the text added first.
    for (int32_t i = 0, n = ptrStrList_size(list); i < n; ++i)
        if (pairs[i].pointer == pointer)
            return pairs[i].text;
    return nullptr;
}

void ptrStrList_delete(HPTRSTRLIST* list)
{
    LOCALASSERT(list);
    PTRSTRLIST* l = checked(*list);
    // The texts and pairs go before the structure, which holds the only handles to them.
    spacebuf_delete(&l->texts);
    obuGbDelete(l->pairs);
    l->eyeCatcher = 0;
    op_freeMem(l);
    *list = nullptr;
}
