// Implied changes as the stand-in's reply carries them behind an
// operation's own records, and the open change they leave, closed as the
// data interface closes it.
#pragma once

#include <initializer_list>
#include <vector>

#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "homwire.h"
#include "objs/lebytes.h"

namespace hitest {

struct ImpliedQualifier {
    uint32_t object;
    const char* name;
    uint32_t number;
};

// An implied change in local form: `function` (HRB_DELETE, or an add or
// update) of the object of `object` code, name and number, with up to five
// qualifiers naming where it lies.
inline HomRecord impliedChange(uint32_t function, uint32_t object, const char* name, uint32_t number,
                               std::initializer_list<ImpliedQualifier> qualifiers = {})
{
    HomRecord idi = homwire::impliedDelete(object, number);
    le_put32(idi.data() + 8, function);
    homwire::putText(idi, 16, HRB_NAME_LEN, name);
    uint32_t at = 28;
    for (const ImpliedQualifier& q : qualifiers) {
        le_put32(idi.data() + at, q.object);
        homwire::putText(idi, at + 4, HRB_NAME_LEN, q.name);
        le_put32(idi.data() + at + 12, q.number);
        at += 16;
    }
    return idi;
}

// The objects that the open change marked deleted, in its order.
inline std::vector<void*> impliedDeletes()
{
    STA* set = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hiDeletedHObjSet(&set);
    std::vector<void*> out;
    for (uint32_t i = 0; i < sta_size(set); ++i)
        out.push_back(sta_at(set, i));
    sta_del(set);
    return out;
}

// The host interface's online calls for the scope, as the program installs
// them: what the reader reads again comes from the stand-in.
class OnlineHostCalls {
public:
    OnlineHostCalls() : previous_(rh_installHostCalls(&hi_hostCalls())) {}
    ~OnlineHostCalls() { rh_installHostCalls(previous_); }
    OnlineHostCalls(const OnlineHostCalls&) = delete;
    OnlineHostCalls& operator=(const OnlineHostCalls&) = delete;

private:
    RHHostCalls* previous_;
};

inline bool markedDeleted(const void* object)
{
    const uint16_t both = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
    return (static_cast<const tagHOBJ*>(object)->wStatus & both) == both;
}

// Every object the open change shows acknowledged, then the clean-up: the
// deleted ones leave the model and the change closes.
inline int32_t closeImpliedChange()
{
    STA* set = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hiDeletedHObjSet(&set);
    for (uint32_t i = 0; i < sta_size(set); ++i)
        hiHObj_clearDeletePending(sta_at(set, i));
    sta_del(set);
    set = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hiAddedHObjSet(&set);
    for (uint32_t i = 0; i < sta_size(set); ++i)
        hiHObj_clearAddPending(sta_at(set, i));
    sta_del(set);
    return hiImpUpdate_cleanup();
}

} // namespace hitest
