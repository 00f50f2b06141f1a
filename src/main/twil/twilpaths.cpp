/*
 * Decides which source interfaces can be linked to which targets, and works out the pairs proposed
 * for a new connection. twil_isReachable is the single test: the source must be serial and
 * physically connected, and must lead to the target directly or through at least one valid link
 * address. computePaths applies it to the two interface lists, first noting the sources that reach
 * something and then gathering pairs from the links those sources already have. The lists and the
 * target group must therefore be filled before computePaths runs.
 */
#include "main/twil/twilpaths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/cuint.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

// A host text in its place in a format of our own.
std::string twilText(const char* format, const std::string& first, const std::string& second = {})
{
    // The format's length plus both texts plus the terminator is enough as long as each text is
    // inserted once, because the placeholders are counted as well. The resize then cuts the string
    // to the length really written. A format with one placeholder simply leaves the second text
    // unused.
    std::string text(std::strlen(format) + first.size() + second.size() + 1, '\0');
    text.resize(static_cast<size_t>(std::snprintf(text.data(), text.size(), format, first.c_str(), second.c_str())));
    return text;
}

tagHCU* firstReachedCu(const tagCUINT* target)
{
    OclTemplate<tagHCU> cus(4);
    cuInt_HCuSet(target, cus.getOclRef());
    return cus.size() > 0 ? cus.at(0) : nullptr;
}

std::vector<tagCUINTCU*> linksOn(const tagCUINT* cuInt)
{
    OclTemplate<tagCUINTCU> links(4);
    cuInt_getCuIntCus(cuInt, links.getOclRef());
    std::vector<tagCUINTCU*> all = links.toVector();
    for (const tagCUINTCU* link : all)
        RECORD_CHECK(link, TYPE_CUINTCU);
    return all;
}

template <class T> bool holds(const std::vector<T*>& items, const T* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

// The tests run from the cheapest to the dearest, and with showMessages the first that fails may
// tell the user why. Drawing and computePaths pass false, or messages would pop up for each
// unsuitable interface.
bool twil_isReachable(tagCUINT* source, tagCUINT* target, bool showMessages)
{
    const ConnectionInterface from(source);
    if (from.getInterfaceType() != INTTYPE_SERIAL) {
        if (showMessages)
            gen_messageWarning(twilText("%s is not a serial interface, so it may not be used in TWIL connections.",
                                        from.getShortName())
                                   .c_str());
        return false;
    }
    const ConnectionInterface logical = from.getLogicalConnection();
    if (logical.isNull() || logical.isPatchport()) {
        if (showMessages)
            gen_messageError(twilText("'%s' is not physically connected.\r\n\r\nTo use this interface in a TWIL "
                                      "connection, it must be connected to a switch or directly to the target "
                                      "subsystem.",
                                      from.getShortName())
                                 .c_str());
        return false;
    }
    // A direct connection needs no link address, so it is settled before the addresses are looked
    // up.
    if (logical == ConnectionInterface(target))
        return true;
    // A target through which no host CU is reached cannot be linked to;
    // imported data may hold one.
    const tagHCU* reached = firstReachedCu(target);
    if (reached == nullptr)
        return false;
    std::vector<int32_t> addresses;
    // What counts is that at least one address is valid; the addresses themselves are dropped.
    if (cuIntCu_getValidDLAs(source, reached, target, nullptr, &addresses) > 0)
        return true;
    if (showMessages)
        gen_messageError(twilText(RingString(MSGID_IS_NOT_PHYSICALLY_REACHABLE_BY),
                                  ConnectionInterface(target).getShortName(), from.getShortName())
                             .c_str());
    return false;
}

// Stands for the whole group when the pairs page compares or looks up subsystems; null for an
// empty group.
const tagHCU* twil_firstCu(const LCUInfo& group)
{
    return group.getCus().empty() ? nullptr : group.getCus().front();
}

void TWILWizardData::computePaths()
{
    reachableSources.clear();
    for (tagCUINT* s : sourceInterfaces)
        for (tagCUINT* t : targetInterfaces)
            if (twil_isReachable(s, t, false)) {
                reachableSources.insert(s);
                // One target is enough to make a source usable, so the others need not be tried.
                break;
            }
    candidatePairs.clear();
    std::vector<CuIntPair> own;
    for (tagCUINT* s : sourceInterfaces) {
        // A source that reaches nothing would be refused by Next, so it is not proposed either.
        if (reachableSources.count(s) == 0)
            continue;
        std::set<tagCUINT*> seen;
        for (const tagCUINTCU* link : linksOn(s)) {
            tagCUINT* t = cuIntCu_getTargetCuInt(link);
            if (t == nullptr)
                continue;
            RECORD_CHECK(t, TYPE_CUINT);
            // A link to a CU of the target group means the pair is already in use between these
            // two subsystems. Links to other CUs through a listed target interface are what the
            // proposals are made of, and seen keeps a pair carried by several links from being
            // proposed twice.
            if (holds(target.getCus(), cuIntCu_getHCu(link)))
                own.push_back(CuIntPair{s, t});
            else if (seen.insert(t).second && holds(targetInterfaces, static_cast<const tagCUINT*>(t)))
                candidatePairs.push_back(CuIntPair{s, t});
        }
    }
    // Has to wait until all links are read. If a source's first link reaches t for another CU and
    // its second reaches t for a target CU, the pair is a candidate before it turns up in own.
    std::erase_if(candidatePairs,
                  [&](const CuIntPair& pair) { return std::find(own.begin(), own.end(), pair) != own.end(); });
}
