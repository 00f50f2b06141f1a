#include "hi/hilink.h"

#include "hi/hdev.h"
#include "hi/hobj.h"
#include "linkrules.h"
#include "objs/vla.h"

namespace {

// Unlinks the object from every entry of the array, front first.
void unlinkEntries(tagHOBJ* object, tagVLA* array)
{
    while (array != nullptr && vla_size(array) > 0)
        HObjs_unlink(object, reinterpret_cast<void*>(vla_get(array, 0)));
}

void unlinkArrays(tagHOBJ* object, uint16_t array, uint16_t continuation)
{
    unlinkEntries(object, linkArrayAt(object, array));
    if (continuation != LINK_NO_FIELD)
        unlinkEntries(object, linkArrayAt(object, continuation));
}

// The links of the rule that the object's own record holds, as the first
// or the second of the pair.
void unlinkHeld(tagHOBJ* object, const LinkRule& rule, bool isFirst)
{
    switch (rule.kind) {
    case LINK_REFERENCE: {
        const bool isMember = ((rule.flags & LINKF_MEMBER_FIRST) != 0) == isFirst;
        if (isMember)
            HObjs_unlink(object, linkRefAt(object, rule.ref));
        else
            unlinkArrays(object, rule.array, rule.continuation);
        break;
    }
    case LINK_SET:
        if (isFirst)
            unlinkArrays(object, rule.array, rule.continuation);
        else
            unlinkEntries(object, linkArrayAt(object, rule.otherArray));
        break;
    case LINK_PARTNERS:
    case LINK_TEMPLATE_COUNT:
        if (isFirst)
            HObjs_unlink(object, linkRefAt(object, rule.ref));
        break;
    case LINK_CF_DEVICE:
        // The device keeps no reference: its CHPIDs are searched apart.
        if (isFirst)
            unlinkEntries(object, linkArrayAt(object, rule.array));
        break;
    case LINK_TEMPLATE_PARM:
        break;
    }
}

} // namespace

void HObj_unlinkAll(void* object)
{
    tagHOBJ* hobj = HObj_check(object);
    const uint32_t type = hobj->hdr.type;
    LOCALASSERT(type != TYPE_HDEVOSTEMP && type != TYPE_HDEVOSPARM);
    uint32_t count = 0;
    const LinkRule* rules = linkRules(&count);
    for (uint32_t i = 0; i < count; ++i) {
        if (rules[i].firstType == type)
            unlinkHeld(hobj, rules[i], true);
        else if (rules[i].secondType == type)
            unlinkHeld(hobj, rules[i], false);
    }
    if (type == TYPE_HDEV)
        HDev_breakCFChpidDevLinks(reinterpret_cast<tagHDEV*>(hobj));
    else if (type == TYPE_HCHPID)
        HDev_forgetCFHolder(reinterpret_cast<const tagHCHPID*>(hobj));
}
