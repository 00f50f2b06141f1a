// The connection chains of the automatic selection: each side's connection
// table as maps from source to target and back, turned into chains that run
// from the channel end down to the devices (NextDn) and back up (NextUp).
#include <cstdarg>
#include <string>
#include <unordered_set>
#include <vector>

#include "main/compare/autosel.h"
#include "main/compare/errmsg.h"
#include "main/compare/ifkey.h"
#include "main/compare/reclist.h"
#include "main/compare/record.h"

namespace {

// A message's text as the compare formats it, in 1024 bytes.
constexpr size_t KCOMP_AUTOSEL_MESSAGE = 1024;

std::string chainMessage(std::string text)
{
    // A text of 1024 characters or more is cut to 1023, which leaves room for the terminator in
    // the 1024 bytes; one of 1023 passes whole.
    if (text.size() >= KCOMP_AUTOSEL_MESSAGE)
        text.resize(KCOMP_AUTOSEL_MESSAGE - 1);
    return text;
}

// Reports a fault and returns, so the walk that met it can stop and carry on with what it has;
// AutoSelContext::fail throws instead. The attribute lets the compiler check the arguments against
// the format.
void reportChainFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportChainFault(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = chainMessage(KComp_VFormat(format, args));
    va_end(args);
    // The finished text goes through "%s" because it can hold keys from the tables, and a percent
    // sign in one would otherwise be read as a format again.
    KComp_ErrMsg("%s", text.c_str());
}

// A column beyond the row's last one and a null value both read as "", so callers can build a
// std::string from the result.
const char* connectionValue(const KComp_Record& row, uint32_t column)
{
    const char* value = column < row.numColumns() ? row.getColumnValue(column) : nullptr;
    return value != nullptr ? value : "";
}

// The result points into the map, or is null when the key has no entry. It shows later assignments
// to that entry and dangles once the entry is erased.
template <typename Map> const std::string* chainLookup(const Map& map, const std::string& key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

// Takes the key by value, so that the call inside works on a copy and const map keys can be passed
// in.
std::string otherPatchportSide(std::string key)
{
    return GetOtherSideOfPatchport(key);
}

} // namespace

// Does not return: the message is reported and then thrown as an AutoSelException, and callers
// rely on that to leave their own function.
void AutoSelContext::fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = chainMessage(KComp_VFormat(format, args));
    va_end(args);
    KComp_ErrMsg("%s", text.c_str());
    throw AutoSelException(text.c_str());
}

// Fills both maps from the same rows, so that nextUpConnect is the inverse of nextDnConnect. This
// holds because a key may appear once as a source and once as a target; a second time fails, and
// an empty key counts like any other.
void AutoSelContext::MapConnections(KComp_RecList& list, int n)
{
    static const char* const operation = "AutoSelContext::MapConnections";
    static const char* const names[] = {"Source Unique Key", "Target Unique Key", "Permanent"};
    uint32_t columns[3] = {};
    for (int i = 0; i < 3; ++i)
        if (list.getColumnIndex(names[i], columns[i]) != 0)
            fail("%s: invalid %s connection list: can't get index of column %s", operation, sideName(n), names[i]);
    Side& s = side(n);
    list.rewind();
    for (const KComp_Record* row = list.nextRecord(); row != nullptr; row = list.nextRecord()) {
        const std::string source = connectionValue(*row, columns[0]);
        const std::string target = connectionValue(*row, columns[1]);
        if (!s.nextDnConnect.emplace(source, target).second)
            fail("%s: invalid %s connection list: %s appears more than once as a source", operation, sideName(n),
                 source.c_str());
        if (!s.nextUpConnect.emplace(target, source).second)
            fail("%s: invalid %s connection list: %s appears more than once as a target", operation, sideName(n),
                 target.c_str());
        // The mark is kept under the source key, so IsPermanentConnect has to be asked with the
        // source of a connection, not its target.
        if (std::string(connectionValue(*row, columns[2])) == "Yes")
            s.permanent.insert(source);
    }
}

// The order matters. Circles are cut before the steps that start from CollectNextDnTops, since a
// closed circle has no top and would be skipped there. NextUp is derived from NextDn, so it is set
// after the last reversal, and the validation then reads both.
void AutoSelContext::BuildNextDnChains(int n)
{
    NextDnSetConnectors(n);
    NextDnAdjustPatchportTargets(n);
    NextDnBreakCircles(n);
    FindLogLinks(n);
    NextDnTopBottom(n);
    NextDnSetNextUp(n);
    NextDnValidate(n);
}

void AutoSelContext::NextDnSetConnectors(int n)
{
    Side& s = side(n);
    for (const auto& [source, target] : s.nextDnConnect) {
        s.nextDn[source] = target;
        // A target that is itself a source gets its link from its own row, so an inner link is
        // added just where the table ends. With A->P1 as the sole row and P1 a patch port with
        // other side P2, the result is A->P1->P2.
        if (s.nextDnConnect.count(target) != 0)
            continue;
        // The chain goes on through the target's own object.
        std::string next = target;
        if (IsPatchport(target))
            s.nextDn[target] = GetOtherSideOfPatchport(next);
        else if (IsParallelIn(target))
            s.nextDn[target] = IsConverter(target) ? GetSerialOut(next) : GetParallelOut(next);
    }
}

void AutoSelContext::NextDnAdjustPatchportTargets(int n)
{
    Side& s = side(n);
    // A patch port entered from both sides: the chain ending on one side
    // is reversed so that it leaves the patch port.
    for (const auto& [p, source] : s.nextUpConnect) {
        if (!IsPatchport(p))
            continue;
        const std::string o = otherPatchportSide(p);
        const std::string* down = chainLookup(s.nextDn, p);
        const std::string* back = chainLookup(s.nextDn, o);
        // Sides that point at each other have both been entered. With A->P1 and B->P2, handling P1
        // first reverses A->P1 and gives B->P2->P1->A; when P2 comes up, P1 no longer leads back
        // to it and nothing more is done.
        if (down == nullptr || *down != o || back == nullptr || *back != p)
            continue;
        ReverseDownLinks(n, FindConnectChainSource(n, p), p);
    }
    // A patch port left from both sides: the chain leaving one side is
    // reversed so that it enters the patch port.
    for (const auto& [p, target] : s.nextDnConnect) {
        if (!IsPatchport(p))
            continue;
        const std::string o = otherPatchportSide(p);
        const std::string* down = chainLookup(s.nextDn, p);
        if (down == nullptr || *down == o)
            continue;
        const std::string* back = chainLookup(s.nextDn, o);
        // P1->A with no link at P2 becomes P2->P1->A. If P2 already leads to P1, the patch port is
        // entered from there and stays as it is.
        if (back == nullptr) {
            s.nextDn[o] = p;
        } else if (*back != p) {
            // With P1->A and P2->B, the reversal gives A->P1 but drops the link of P1 itself; the
            // next line sets it to P2, so that the chain reads A->P1->P2->B.
            ReverseDownLinks(n, p, FindConnectChainTarget(n, p));
            s.nextDn[p] = o;
        }
    }
}

void AutoSelContext::NextDnBreakCircles(int n)
{
    Side& s = side(n);
    // Keys whose walk is known to end without a circle: a later walk that
    // reaches one would find nothing more, and breaking a circle only cuts
    // chains, so the knowledge stays true.
    std::unordered_set<std::string> ending;
    for (const auto& [start, target] : s.nextDnConnect) {
        std::unordered_set<std::string> met;
        for (std::string r = start; s.nextDn.count(r) != 0 && ending.count(r) == 0;) {
            const std::string q = s.nextDn[r];
            // A key met twice on one walk closes a circle, and dropping one link opens it. For
            // A->B->C->A walked from A, the link of A goes and B->C->A remains.
            if (!met.insert(r).second) {
                TraceLine(__FILE__, __LINE__, "%s: circle anomaly in %s NextDn chain: %s",
                          "AutoSelContext::NextDnBreakCircles", sideName(n), r.c_str());
                // The link between the two sides of a patch port is kept: if r leads to its own
                // other side, the link leaving that other side is dropped instead.
                s.nextDn.erase(IsPatchport(r) && q == otherPatchportSide(r) ? q : r);
                break;
            }
            r = q;
        }
        ending.merge(met);
    }
}

void AutoSelContext::FindLogLinks(int n)
{
    Side& s = side(n);
    std::unordered_set<std::string> met;
    // The tops are a copy taken before the loop, so reversals inside it do not disturb the
    // iteration. The set is sorted, which settles which of two meeting chains keeps its direction.
    for (const std::string& top : CollectNextDnTops(n)) {
        for (std::string r = top; s.nextDn.count(r) != 0;) {
            const std::string q = s.nextDn[r];
            // The set is shared by the walks from all tops and holds targets, not tops. With A->X
            // and B->X, the walk from B finds X taken, and reversing B->X gives A->X->B.
            if (!met.insert(q).second) {
                // Two chains run into one interface: joined head to head.
                TraceLine(__FILE__, __LINE__, "%s: target anomaly in %s NextDn chain: %s",
                          "AutoSelContext::FindLogLinks", sideName(n), q.c_str());
                ReverseDownLinks(n, top, q);
                break;
            }
            r = q;
        }
    }
}

void AutoSelContext::NextDnTopBottom(int n)
{
    Side& s = side(n);
    for (const std::string& top : CollectNextDnTops(n)) {
        std::unordered_set<std::string> met;
        std::string r = top;
        while (s.nextDn.count(r) != 0) {
            if (!met.insert(r).second) {
                TraceLine(__FILE__, __LINE__, "%s: circle anomaly in %s NextDn chain: %s",
                          "AutoSelContext::NextDnTopBottom", sideName(n), r.c_str());
                // The cut makes the repeated key the bottom: T->A->B->A leaves T->A, and the
                // comparison below takes T and A as the ends.
                s.nextDn.erase(r);
                break;
            }
            r = s.nextDn[r];
        }
        // A negative result means the ends stand the wrong way round, so the whole chain from top
        // to bottom is turned.
        if (CompareChainEnds(top, r) < 0)
            ReverseDownLinks(n, top, r);
    }
}

void AutoSelContext::NextDnSetNextUp(int n)
{
    Side& s = side(n);
    for (const auto& [k, v] : s.nextDn) {
        if (k == v)
            fail("%s: invalid %s connection map: NextDn[%s]=self", "AutoSelContext::NextDnSetNextUp", sideName(n),
                 k.c_str());
        s.nextUp[v] = k;
        // A parallel chain going on from the converter's ".out" leads up
        // through the converter.
        if (IsConverterIn(k)) {
            // The added entry is an extra way up, not the inverse of a NextDn link, which is why
            // NextDnValidate does not start a chain at a converter's out.
            std::string out = k;
            s.nextUp[GetParallelOut(out)] = k;
        }
    }
}

void AutoSelContext::traceLogLinkEnd(const char* step, const std::string& key)
{
    if (IsPatchport(key))
        TraceLine(__FILE__, __LINE__, "%s: unusual: patchport at end of LogLink: %s", step, key.c_str());
    else if (IsConverter(key))
        TraceLine(__FILE__, __LINE__, "%s: anomaly: converter at end of LogLink: %s", step, key.c_str());
}

// Finds each chain from its bottom, a key with a way up but none down, and collects it upwards;
// the trace then runs backwards over it to print from the top. An upward circle throws, while an
// odd chain end is just traced.
void AutoSelContext::NextDnValidate(int n)
{
    static const char* const step = "AutoSelContext::NextDnValidate";
    Side& s = side(n);
    for (const auto& [bottom, up] : s.nextUp) {
        if (s.nextDn.count(bottom) != 0 || IsConverterOut(bottom))
            continue;
        std::vector<std::string> chain;
        std::unordered_set<std::string> met;
        for (const std::string* r = &bottom; r != nullptr; r = chainLookup(s.nextUp, *r)) {
            if (!met.insert(*r).second)
                fail("%s: invalid %s connection map: NextUp is circular at (%s)", step, sideName(n), r->c_str());
            chain.push_back(*r);
        }
        TraceLine(__FILE__, __LINE__, "%s: LogLink found in %s configuration:", step, sideName(n));
        ++traceDepth_;
        for (auto key = chain.rbegin(); key != chain.rend(); ++key)
            TraceLine(__FILE__, __LINE__, "%s: %s", step, key->c_str());
        --traceDepth_;
        traceLogLinkEnd(step, bottom);
        if (chain.size() > 1)
            traceLogLinkEnd(step, chain.back());
    }
}

// Returns the last key reached, which is start itself when it has no link. A circle is reported
// but does not throw. Since start is not entered in met, A->B->A from A visits B, A and B again,
// and returns B.
std::string AutoSelContext::followConnections(int n, const std::string& start,
                                              const std::map<std::string, std::string>& links, const char* operation)
{
    std::unordered_set<std::string> met;
    std::string r = start;
    for (const std::string* next = chainLookup(links, r); next != nullptr; next = chainLookup(links, r)) {
        r = *next;
        if (!met.insert(r).second) {
            reportChainFault("%s: invalid %s connection list: %s appears in a connection circle", operation,
                             sideName(n), r.c_str());
            break;
        }
    }
    return r;
}

std::string AutoSelContext::FindConnectChainSource(int n, const std::string& start)
{
    return followConnections(n, start, side(n).nextUpConnect, "AutoSelContext::FindConnectChainSource");
}

std::string AutoSelContext::FindConnectChainTarget(int n, const std::string& start)
{
    return followConnections(n, start, side(n).nextDnConnect, "AutoSelContext::FindConnectChainTarget");
}

// Turns the links from a to z round, so that a->b->z becomes z->b->a. If z is not on the way, the
// chain is turned down to its end. The key a is still read after links have changed, so callers
// pass keys held outside nextDn.
void AutoSelContext::ReverseDownLinks(int n, const std::string& a, const std::string& z)
{
    static const char* const operation = "AutoSelContext::ReverseDownLinks";
    TraceLine(__FILE__, __LINE__, "%s: reverse %s down-links %s ->...-> %s", operation, sideName(n), a.c_str(),
              z.c_str());
    Side& s = side(n);
    std::vector<std::string> path;
    std::unordered_set<std::string> met;
    for (std::string r = a;;) {
        if (!met.insert(r).second) {
            reportChainFault("%s: invalid %s NextDn chain: %s appears in a connection circle", operation, sideName(n),
                             r.c_str());
            break;
        }
        path.push_back(r);
        const std::string* next = chainLookup(s.nextDn, r);
        if (r == z || next == nullptr)
            break;
        r = *next;
    }
    // Runs from the last index down to 1, so a path of three sets the links of path[2] and
    // path[1]. A link that z had before is overwritten.
    for (size_t i = path.size(); i-- > 1;)
        s.nextDn[path[i]] = path[i - 1];
    // With its link gone, a is the new bottom; kept, it would point back into the reversed path
    // and close a circle.
    s.nextDn.erase(a);
}

// A top is a key that no link leads to. Links forming a closed circle yield none.
std::set<std::string> AutoSelContext::CollectNextDnTops(int n) const
{
    const Side& s = side(n);
    std::unordered_set<std::string> values;
    for (const auto& [key, value] : s.nextDn)
        values.insert(value);
    std::set<std::string> tops;
    for (const auto& [key, value] : s.nextDn)
        if (values.count(key) == 0)
            tops.insert(key);
    return tops;
}

const std::string* AutoSelContext::LookupNextDnConnect(int n, const std::string& key) const
{
    return chainLookup(side(n).nextDnConnect, key);
}

const std::string* AutoSelContext::LookupNextUpConnect(int n, const std::string& key) const
{
    return chainLookup(side(n).nextUpConnect, key);
}

bool AutoSelContext::IsPermanentConnect(int n, const std::string& key) const
{
    return side(n).permanent.count(key) != 0;
}

// True when walks down from both sides meet nothing but patch ports. The raw connection table is
// used, not NextDn, so reversals have no effect here. With P1->Q1 and no connection from Q2, the
// other side of Q1, that walk ends open; Q2->D with D no patch port gives false.
bool AutoSelContext::IsPatchportChainOpen(int n, const std::string& name)
{
    std::string bare = name;
    const std::string key = MakeKey("PATCHPRT", RemoveInterfaceSuffix(bare));
    for (const std::string& start : {key, otherPatchportSide(key)}) {
        // Patch ports connected in a ring lead nowhere: a side met again
        // ends the walk.
        std::unordered_set<std::string> met{start};
        for (std::string r = start;;) {
            const std::string* target = LookupNextDnConnect(n, r);
            if (target == nullptr)
                break;
            if (!IsPatchport(*target))
                return false;
            r = otherPatchportSide(*target);
            if (!met.insert(r).second) {
                TraceLine(__FILE__, __LINE__, "%s: circle anomaly in %s patchport chain: %s",
                          "AutoSelContext::IsPatchportChainOpen", sideName(n), r.c_str());
                break;
            }
        }
    }
    return true;
}

// Gives one step down the finished chain, or null at its bottom. The pointer leads into nextDn and
// lasts as long as that entry.
const std::string* AutoSelContext::Sub(const std::string& key, int n)
{
    const std::string* next = chainLookup(side(n).nextDn, key);
    TraceLine(__FILE__, __LINE__, "%s(%s,%s) --> %s", "AutoSelContext::Sub", key.c_str(), sideName(n),
              next != nullptr ? next->c_str() : "(null)");
    return next;
}

std::string AutoSelContext::FindNextUpTop(const std::string& key, int n)
{
    Side& s = side(n);
    // An upward chain that comes back to itself ends at the key met again;
    // the tops of walks that end cleanly are kept, as the chains no longer
    // change.
    std::vector<std::string> path{key};
    std::unordered_set<std::string> met{key};
    std::string r = key;
    for (;;) {
        // A top found earlier shortens the walk: once C is known to lead to A, a walk from D below
        // it stops at C and takes A.
        if (const std::string* known = chainLookup(s.topOf, r)) {
            r = *known;
            break;
        }
        const std::string* up = chainLookup(s.nextUp, r);
        if (up == nullptr)
            break;
        r = *up;
        if (!met.insert(r).second) {
            TraceLine(__FILE__, __LINE__, "%s: circle anomaly in %s NextUp chain: %s", "AutoSelContext::FindNextUpTop",
                      sideName(n), r.c_str());
            // Nothing is kept for a circle, because the key returned depends on where the walk
            // entered it.
            return r;
        }
        path.push_back(r);
    }
    for (const std::string& k : path)
        s.topOf.emplace(k, r);
    return r;
}
