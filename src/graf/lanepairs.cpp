/*
 * Logs each pair of records offered for lane assignment; the adders share one helper, and no list
 * is built or freed.
 */
#include "graf/lanepairs.h"

#include <string>

#include "objs/calllog.h"

namespace {

void recordPair(const char* adder, const tagHEADER* a, const tagHEADER* b)
{
    // Both types are read, so neither record may be null. Types 3 and 7 give "addCuChainPair(3,
    // 7)" for that adder.
    calllog_record(std::string(adder) + "(" + std::to_string(a->type) + ", " + std::to_string(b->type) + ")");
}

} // namespace

void createLanePairLists()
{
    calllog_record("createLanePairLists");
}

void deleteLanePairLists()
{
    calllog_record("deleteLanePairLists");
}

void addCuChainPair(tagHEADER* a, tagHEADER* b)
{
    recordPair("addCuChainPair", a, b);
}

void addCrossbarPortPair(tagHEADER* a, tagHEADER* b)
{
    recordPair("addCrossbarPortPair", a, b);
}

void addDirectorPortPair(tagHEADER* a, tagHEADER* b)
{
    recordPair("addDirectorPortPair", a, b);
}

void addLinkagePair(tagPATH* a, tagPATH* b)
{
    recordPair("addLinkagePair", &a->hdr, &b->hdr);
}
