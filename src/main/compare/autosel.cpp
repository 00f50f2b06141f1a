// The auto-select sets of the physical mismatches: each connection
// mismatch walks the chains of both sides from their top and gathers what
// it meets there (the objects, the other connections, the connections of
// its cables and the remote-copy links of its controller interfaces); the
// members of each set are then linked into a ring.
#include "main/compare/autosel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "main/compare/errmsg.h"
#include "main/compare/ifkey.h"
#include "main/compare/list.h"
#include "main/compare/listwriter.h"
#include "objs/fatal.h"
#include "objs/imt.h"

namespace {

constexpr int32_t KCOMP_AUTOSEL_TRACE = 70000;

// Owned here: BuildAutoSelectChains sets it and AutoSel_DeleteCurrent frees it.
AutoSelContext* currentContext = nullptr;

const char* keyText(const char* text)
{
    return text != nullptr ? text : "";
}

bool textIs(const char* text, const char* other)
{
    return text != nullptr && std::string(text) == other;
}

// A cable ID that names a cable of its own.
bool namesCable(const char* value)
{
    // If the anonymous trunk or an empty ID counted as a cable, unrelated connections would be
    // joined through it in JoinCommonCableMismatches.
    return value != nullptr && value[0] != '\0' && !textIs(value, "<Anonymous Trunk>");
}

unsigned long mismatchNumber(const s_mismatch* m)
{
    return static_cast<unsigned long>(m->id);
}

// Three blanks per level: depth 4 gives 12 blanks before the message.
void traceIndented(int depth, const char* file, int line, const char* format, va_list args)
{
    // The trace keeps OBUTRACE_MAX - 1 characters of a line: a deep walk's
    // indentation is cut to that before the message is formatted after it.
    const size_t blanks = std::min(static_cast<size_t>(3 * depth), static_cast<size_t>(OBUTRACE_MAX - 1));
    std::string text(blanks, ' ');
    if (blanks < OBUTRACE_MAX - 1)
        text += KComp_VFormat(format, args);
    if (text.size() > OBUTRACE_MAX - 1)
        text.resize(OBUTRACE_MAX - 1);
    // The finished line goes through "%s", as percent signs in object names must not be read as
    // formats again.
    obuTrace(KCOMP_AUTOSEL_TRACE, file, line, "%s", text.c_str());
}

// A lookup that doesn't add the key, unlike operator[]. The map's values must be pointers, as a
// missing key gives null.
template <typename Map> auto foundOrNone(const Map& map, const std::string& key) -> typename Map::mapped_type
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

} // namespace

void AutoSel_Trace(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceIndented(0, file, line, format, args);
    va_end(args);
}

void AutoSelContext::TraceLine(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceIndented(traceDepth_, file, line, format, args);
    va_end(args);
}

// A connection is keyed by the type of its source and not by its table, so that its key matches
// the interface keys that the walk meets. Other mismatches are keyed by their table.
std::string GetMismatchKey(const s_mismatch* m)
{
    if (textIs(m->table, "CONNECT"))
        return MakeKey(keyText(m->sourceType), keyText(m->name));
    return MakeKey(keyText(m->table), keyText(m->name));
}

// The caller borrows the context: the pointer is good until the next successful build or
// AutoSel_DeleteCurrent.
AutoSelContext* currentAutoSelContext()
{
    return currentContext;
}

void AutoSel_DeleteCurrent()
{
    delete currentContext;
    currentContext = nullptr;
}

// The new context is built completely before the old one is deleted, so a constructor that throws
// AutoSelException gives -1 and leaves the old context current.
int32_t KComp_ListWriter::BuildAutoSelectChains(KComp_RecList& local, KComp_RecList& master)
{
    try {
        auto context = std::make_unique<AutoSelContext>(&mismatches_, local, master);
        // There is one current context at a time.
        AutoSel_DeleteCurrent();
        currentContext = context.release();
    } catch (const AutoSelContext::AutoSelException&) {
        return -1;
    }
    currentContext->MakeChains();
    return 0;
}

AutoSelContext::AutoSelContext(KComp_List* mismatches, KComp_RecList& local, KComp_RecList& master)
    : mismatches_(mismatches)
{
    // Side 1 is the local list and side 2 the master one, here and wherever a side number is
    // passed.
    ClassifyMismatches();
    MapConnections(local, 1);
    MapConnections(master, 2);
    BuildNextDnChains(1);
    BuildNextDnChains(2);
}

// The mismatch records must still exist at this point, because the trace reads them. Several
// mismatches share a set, so the distinct sets are gathered first: tracing a set a second time
// after its deletion would read freed memory.
AutoSelContext::~AutoSelContext()
{
    std::vector<AutoSelectSet*> distinct;
    std::unordered_map<const AutoSelectSet*, bool> noted;
    for (const auto& [key, m] : connectMismatches_) {
        AutoSelectSet* set = findSet(m);
        if (set != nullptr && !noted[set]) {
            noted[set] = true;
            distinct.push_back(set);
        }
    }
    for (AutoSelectSet* set : distinct) {
        TraceAutoselectSet("~AutoSelContext - deleting mismatch set", *set->begin());
        deleteSet(set);
    }
    // The sets of the remote-copy links, and any other, go with the members.
}

// Sorts the mismatches into the maps that the walk looks things up in. The list keeps its own
// position, so this must not run inside another pass over it. When two mismatches have the same
// key, the later one replaces the earlier.
void AutoSelContext::ClassifyMismatches()
{
    mismatches_->rewind();
    for (void* element = mismatches_->next(); element != nullptr; element = mismatches_->next()) {
        auto* m = static_cast<s_mismatch*>(element);
        switch (m->kind) {
        case MISMATCH_OBJECT:
            if (textIs(m->table, "CONNECT"))
                connectMismatches_[GetMismatchKey(m)] = m;
            else if (textIs(m->table, "TWILLINK"))
                AddTWILMismatch(m);
            else
                objectMismatches_[GetMismatchKey(m)] = m;
            break;
        case MISMATCH_SUBOBJECT: {
            // Filed under the subobject's own key but pointing to the top mismatch, so that
            // meeting the subobject in a chain selects the object it belongs to.
            objectMismatches_[GetMismatchKey(m)] = const_cast<s_mismatch*>(mismatch_top(m));
            break;
        }
        case MISMATCH_ATTRIBUTE: {
            // The old column's name may be missing, in which case the new one's is used.
            const char* column = m->oldColumn != nullptr ? m->oldColumn : m->newColumn;
            if (!textIs(m->table, "CONNECT") || !textIs(column, "Cable ID") || m->parent == nullptr)
                break;
            // The cable is filed under the connection's mismatch, the parent, because the
            // attribute's own mismatch is not what the walk collects.
            const s_mismatch* p = m->parent;
            // The old value belongs to the master side and the new one to the local side. Each is
            // kept both ways, from mismatch to cable and from cable to mismatch. The maps from
            // mismatch to cable hold the text's pointer, so the text must outlive the context.
            if (namesCable(m->oldValue)) {
                masterCableOf_[p] = m->oldValue;
                masterCableUser_[m->oldValue] = const_cast<s_mismatch*>(p);
            }
            if (namesCable(m->newValue)) {
                localCableOf_[p] = m->newValue;
                localCableUser_[m->newValue] = const_cast<s_mismatch*>(p);
            }
            break;
        }
        default:
            break;
        }
    }
}

void AutoSelContext::AddTWILMismatch(s_mismatch* m)
{
    std::string key = MakeKey("CCI", keyText(m->name));
    // The suffix is taken off so that links at different interfaces of one controller interface
    // gather in one set. These sets belong to this map and not to sets_, so deleteSet doesn't
    // reach them.
    std::unique_ptr<AutoSelectSet>& set = twilMismatches_[RemoveInterfaceSuffix(key)];
    if (!set)
        set = std::make_unique<AutoSelectSet>();
    set->insert(m);
}

// sets_ owns the set under its own address. The plain pointer returned is good until deleteSet or
// the end of the context.
AutoSelectSet* AutoSelContext::newSet()
{
    auto set = std::make_unique<AutoSelectSet>();
    AutoSelectSet* made = set.get();
    sets_.emplace(made, std::move(set));
    return made;
}

void AutoSelContext::deleteSet(AutoSelectSet* set)
{
    // The mark must go with the set, as a later set could get the same address and inherit it.
    // Entries of setOf_ are not cleared here, so the members must have been moved to another set
    // before.
    mayPointElsewhere_.erase(set);
    sets_.erase(set);
}

AutoSelectSet* AutoSelContext::findSet(const s_mismatch* m) const
{
    const auto found = setOf_.find(m);
    return found != setOf_.end() ? found->second : nullptr;
}

const AutoSelectSet* AutoSelContext::GetAutoSelectSet(const s_mismatch* m) const
{
    return findSet(m);
}

// Changes only where the mismatch points. Putting it into the set is up to the caller.
void AutoSelContext::SetAutoSelectSet(s_mismatch* m, AutoSelectSet* set)
{
    AutoSelectSet*& of = setOf_[m];
    // The set it leaves still holds it.
    if (of != nullptr && of != set)
        mayPointElsewhere_.insert(of);
    of = set;
}

// Adds the members of o to r, or to a new set when r is null, and points them to the result. The
// set o itself is left as it was: a caller that merges two sets for good deletes it afterwards.
AutoSelectSet* AutoSelContext::MakeUnion(AutoSelectSet* r, const AutoSelectSet& o)
{
    if (r == nullptr)
        r = newSet();
    // Joining a set with itself has nothing to add, and callers compare the result to know that
    // there is nothing to delete.
    if (&o == r)
        return r;
    std::vector<s_mismatch*> added;
    for (s_mismatch* x : o)
        if (r->insert(x).second)
            added.push_back(x);
    // Every member of the set points to it, but those it got now and, in
    // a set some member of which moved on, any of them.
    const bool whole = mayPointElsewhere_.erase(r) != 0;
    // With r = {1, 2} and o = {2, 3}, just 3 is new, so 3 alone needs its pointer changed. If r
    // was marked, 1 and 2 are checked as well. Looking at new members alone keeps repeated unions
    // of a big set cheap.
    std::vector<s_mismatch*> members = whole ? std::vector<s_mismatch*>(r->begin(), r->end()) : added;
    for (s_mismatch* x : members) {
        if (findSet(x) == r)
            continue;
        TraceLine(__FILE__, __LINE__, "%s: GetAutoSelectSet(%s), adjusting to argument set",
                  "AutoSelContext::MakeUnion(s,s)", DescribeMismatch(x));
        SetAutoSelectSet(x, r);
    }
    return r;
}

// If the mismatch has a set already, that whole set is merged into s and deleted, so a pointer to
// it must not be used afterwards. The caller goes on with the returned set. s may not be null when
// the mismatch has no set yet.
AutoSelectSet* AutoSelContext::AddToAutoSelectSet(AutoSelectSet* s, s_mismatch* m)
{
    LOCALASSERT(m != nullptr);
    AutoSelectSet* r = findSet(m);
    if (r != nullptr) {
        AutoSelectSet* s2 = MakeUnion(s, *r);
        if (r != s2)
            deleteSet(r);
        return s2;
    }
    s->insert(m);
    SetAutoSelectSet(m, s);
    return s;
}

s_mismatch* AutoSelContext::GetObjectMismatch(const std::string& key)
{
    static const char* const operation = "AutoSelContext::GetObjectMismatch";
    // The key is worked on in a copy, since the trace below shows both the key asked for and the
    // one found.
    std::string a = key;
    RemoveInterfaceSuffix(a);
    if (IsSI(a)) {
        // A string interface resolves to its string.
        std::string q = a;
        RemoveTypePrefix(RemoveSISuffix(q));
        a = MakeKey("STRING", q);
    }
    s_mismatch* r = foundOrNone(objectMismatches_, a);
    // The patch port's own key goes first; the general box is tried when that finds nothing.
    if (r == nullptr && IsPatchport(a)) {
        // A patch port may be a port of a general box.
        a = MakeKey("GboxPort", RemoveTypePrefix(a));
        r = foundOrNone(objectMismatches_, a);
    }
    if (r != nullptr)
        TraceLine(__FILE__, __LINE__, "%s(%s): object mismatch found for %s: %s", operation, key.c_str(), a.c_str(),
                  DescribeMismatch(r));
    else
        TraceLine(__FILE__, __LINE__, "%s(%s): no object mismatch found for %s", operation, key.c_str(), a.c_str());
    return r;
}

s_mismatch* AutoSelContext::GetConnectMismatch(const std::string& key)
{
    static const char* const operation = "AutoSelContext::GetConnectMismatch";
    s_mismatch* c = foundOrNone(connectMismatches_, key);
    if (c != nullptr)
        TraceLine(__FILE__, __LINE__, "%s(%s): connect mismatch found: %s", operation, key.c_str(),
                  DescribeMismatch(c));
    else
        TraceLine(__FILE__, __LINE__, "%s(%s): no connect mismatch found", operation, key.c_str());
    return c;
}

// The suffix is removed as in AddTWILMismatch, so any interface of a controller interface finds
// the same links. The map keeps the set, so the caller must not change or delete it.
const AutoSelectSet* AutoSelContext::GetTWILMismatches(const std::string& key)
{
    static const char* const operation = "AutoSelContext::GetTWILMismatches";
    if (!IsCCI(key))
        return nullptr;
    std::string a = key;
    RemoveInterfaceSuffix(a);
    const auto found = twilMismatches_.find(a);
    if (found == twilMismatches_.end()) {
        TraceLine(__FILE__, __LINE__, "%s(%s): no TWIL mismatches found for %s", operation, key.c_str(), a.c_str());
        return nullptr;
    }
    TraceLine(__FILE__, __LINE__, "%s(%s): TWIL mismatches found for %s", operation, key.c_str(), a.c_str());
    return found->second.get();
}

const char* AutoSelContext::GetCableOfMismatch(int n, const s_mismatch* m) const
{
    const auto& of = n == 1 ? localCableOf_ : masterCableOf_;
    const auto found = of.find(m);
    return found != of.end() ? found->second : nullptr;
}

s_mismatch* AutoSelContext::GetMismatchOfCable(int n, const std::string& cable) const
{
    return foundOrNone(n == 1 ? localCableUser_ : masterCableUser_, cable);
}

AutoSelectSet* AutoSelContext::JoinCommonCableMismatches(AutoSelectSet* s, s_mismatch* m)
{
    static const char* const operation = "AutoSelContext::JoinCommonCableMismatches";
    // The cable of one side, used by a mismatch on the other.
    for (const int n : {1, 2}) {
        const char* cable = GetCableOfMismatch(n, m);
        // 3 - n is the other side. For n = 1, the local cable of m is looked up among the master
        // cables: if m now uses a cable that another connection used before, the two must be
        // selected together.
        s_mismatch* o = cable != nullptr ? GetMismatchOfCable(3 - n, cable) : nullptr;
        if (o == nullptr)
            continue;
        TraceLine(__FILE__, __LINE__, "%s: mismatch %lu: cable \"%s\" also used by mismatch: %s", operation,
                  mismatchNumber(m), cable, DescribeMismatch(o));
        s = AddToAutoSelectSet(s, o);
        TraceAutoselectSet(operation, o);
    }
    return s;
}

s_mismatch* AutoSelContext::GetVisitMark(const std::string& key) const
{
    return foundOrNone(visitMark_, key);
}

// Notes a key as visited and joins what is known about it to the set of m. True means the key is
// new and its lower parts are still to be walked: the trace depth then stays raised until
// CollectDown finishes the key. False has lowered it again.
bool AutoSelContext::enterVisit(const std::string& key, s_mismatch* m)
{
    static const char* const operation = "AutoSelContext::CollectDown";
    const int depth = ++traceDepth_;
    TraceLine(__FILE__, __LINE__, "%s(depth=%d): obj=%s", operation, depth, key.c_str());
    TraceLine(__FILE__, __LINE__, "%s: m == %lu", operation, mismatchNumber(m));
    // An earlier walk came through this key, so the two mismatches share a part of their chains
    // and their sets become one. What lies below was walked then and is not walked again. Both
    // mismatches need a set by now, which Partition provides.
    if (s_mismatch* v = GetVisitMark(key)) {
        TraceLine(__FILE__, __LINE__, "%s: already visited: %s, VisitMark=%lu", operation, key.c_str(),
                  mismatchNumber(v));
        AutoSelectSet* s = findSet(m);
        AutoSelectSet* visited = findSet(v);
        AutoSelectSet* s2 = MakeUnion(s, *visited);
        if (visited != s2)
            deleteSet(visited);
        TraceAutoselectSet(operation, v);
        TraceLine(__FILE__, __LINE__, "%s(depth=%d): quick return: %s, VisitMark=%lu", operation, depth, key.c_str(),
                  mismatchNumber(v));
        --traceDepth_;
        return false;
    }
    TraceLine(__FILE__, __LINE__, "%s: not yet visited: %s", operation, key.c_str());
    visitMark_[key] = m;
    AutoSelectSet* s = findSet(m);
    // The set is handed on from step to step, as each of them may return the set to go on with.
    if (s_mismatch* o = GetObjectMismatch(key)) {
        s = AddToAutoSelectSet(s, o);
        TraceAutoselectSet(operation, o);
    }
    if (s_mismatch* c = GetConnectMismatch(key)) {
        s = AddToAutoSelectSet(s, c);
        TraceAutoselectSet(operation, c);
        s = JoinCommonCableMismatches(s, c);
    }
    if (const AutoSelectSet* twil = GetTWILMismatches(key)) {
        // The links are copied into the set; the map keeps its own, because other interfaces of
        // the same controller interface may ask for them later.
        s = MakeUnion(s, *twil);
        TraceAutoselectSet(operation, *s->begin());
    }
    return true;
}

void AutoSelContext::CollectDown(const std::string& start, s_mismatch* m)
{
    static const char* const operation = "AutoSelContext::CollectDown";
    // The walk keeps its own stack, so that a long chain cannot exhaust the
    // program's; each entry goes through the stages a call would: below on
    // side 1, below on side 2, through a converter, done.
    std::vector<Visit> walk;
    if (enterVisit(start, m))
        walk.push_back({start, 0});
    while (!walk.empty()) {
        // The key is copied because the push_back below may move the stack's entries.
        const std::string key = walk.back().key;
        // The stage is raised at once, so the next look at this entry goes on with the next stage:
        // 0 and 1 for the two sides, 2 for the converter, 3 to finish.
        const int stage = walk.back().stage++;
        std::string next;
        bool down = false;
        if (stage == 0 || stage == 1) {
            if (const std::string* sub = Sub(key, stage + 1)) {
                next = *sub;
                down = true;
            }
        } else if (stage == 2) {
            if (IsConverterIn(key)) {
                TraceLine(__FILE__, __LINE__, "%s: is incoming parallel converter interface: %s", operation,
                          key.c_str());
                next = key;
                // A converter whose outgoing interface is the same key leads nowhere new.
                down = GetParallelOut(next) != key;
            } else {
                TraceLine(__FILE__, __LINE__, "%s: not an incoming parallel converter interface: %s", operation,
                          key.c_str());
            }
        } else {
            TraceLine(__FILE__, __LINE__, "%s(depth=%d): done: %s, VisitMark=%lu", operation, traceDepth_, key.c_str(),
                      mismatchNumber(GetVisitMark(key)));
            // Takes back the level that enterVisit added when it let this key in.
            --traceDepth_;
            walk.pop_back();
            continue;
        }
        // Keys visited before are not pushed, so the walk ends even where chains meet or loop.
        if (down && enterVisit(next, m))
            walk.push_back({next, 0});
    }
}

// Puts connection mismatches that share any part of a chain into one set. Sets start with one
// member and are merged by the walks; the checks at the end report faults in the result but change
// nothing.
void AutoSelContext::Partition()
{
    static const char* const operation = "AutoSelContext::Partition";
    // All sets must exist before the first walk, since a walk may merge with the set of any other
    // connection.
    for (const auto& [key, m] : connectMismatches_) {
        AutoSelectSet* set = newSet();
        set->insert(m);
        SetAutoSelectSet(m, set);
    }
    for (const auto& [key, m] : connectMismatches_) {
        const std::string k = GetMismatchKey(m);
        // Both sides are walked, because a connection may hang on different chains in the two
        // lists. The visit marks are shared between them, so a top that was already met just
        // merges the sets.
        for (const int n : {1, 2}) {
            const std::string top = FindNextUpTop(k, n);
            TraceLine(__FILE__, __LINE__, "%s: top(%s) is %s for mismatch %s", operation, sideName(n), top.c_str(),
                      DescribeMismatch(m));
            CollectDown(top, m);
        }
    }
    std::vector<const AutoSelectSet*> distinct;
    std::unordered_map<const AutoSelectSet*, bool> noted;
    for (const auto& [key, m] : connectMismatches_) {
        const AutoSelectSet* set = findSet(m);
        if (set == nullptr) {
            KComp_ErrMsg("%s: autoselect set not defined for mismatch %s", operation, DescribeMismatch(m));
            continue;
        }
        if (set->count(m) == 0) {
            KComp_ErrMsg("%s: mismatch is not a member of its assigned autoselect set: %s", operation,
                         DescribeMismatch(m));
            continue;
        }
        if (!noted[set]) {
            noted[set] = true;
            distinct.push_back(set);
        }
    }
    std::unordered_map<const s_mismatch*, bool> seen;
    for (const AutoSelectSet* set : distinct)
        for (const s_mismatch* member : *set) {
            if (seen[member]) {
                KComp_ErrMsg("%s: mismatch appears in more than one autoselect set: %s", operation,
                             DescribeMismatch(member));
                // One report for a set is enough; the check goes on with the next set.
                break;
            }
            seen[member] = true;
        }
    TraceLine(__FILE__, __LINE__, "%s: mismatches partitioned into %d autoselect sets", operation,
              static_cast<int>(distinct.size()));
}

// Links the members of each set through their next pointers: {3, 7, 9} gives 3 to 7, 7 to 9 and 9
// back to 3, so the whole set can be reached from whichever member is selected. Partition must
// come first, as it makes the sets.
void AutoSelContext::MakeChains()
{
    static const char* const operation = "AutoSelContext::MakeChains";
    Partition();
    for (const auto& [key, m] : connectMismatches_)
        m->next = nullptr;
    // A set met again through another of its members is linked already.
    std::unordered_map<const AutoSelectSet*, bool> linked;
    for (const auto& [key, m] : connectMismatches_) {
        const AutoSelectSet* set = findSet(m);
        TraceAutoselectSet(operation, m);
        if (set == nullptr || linked[set])
            continue;
        linked[set] = true;
        s_mismatch* head = *set->begin();
        s_mismatch* before = nullptr;
        auto link = [&](s_mismatch* from, s_mismatch* to) {
            // A member that has a link keeps it, which is why the connections' links are cleared
            // above.
            if (from->next != nullptr)
                return;
            from->next = to;
            TraceLine(__FILE__, __LINE__, "%s: autosel(%s) --> %lu", operation, DescribeMismatch(from),
                      mismatchNumber(to));
        };
        for (s_mismatch* member : *set) {
            if (before != nullptr)
                link(before, member);
            before = member;
        }
        // Closes the ring. In a set of one, head and before are the same mismatch, which then
        // points to itself.
        link(before, head);
    }
}

// The text lives in one buffer of the context and is overwritten by the next call, so a trace line
// can describe one mismatch at most. A longer text is cut to the buffer.
const char* AutoSelContext::DescribeMismatch(const s_mismatch* m)
{
    static const char* const verbs[] = {"add", "del", "mod"};
    static const char* const kinds[] = {"obj", "sub", "att", "ufi"};
    // A number beyond the table prints as "unk" instead of reading past its end.
    const char* verb = m->verb < std::size(verbs) ? verbs[m->verb] : "unk";
    const char* kind = m->kind < std::size(kinds) ? kinds[m->kind] : "unk";
    std::snprintf(description_, sizeof description_, "M(%lu: %s-%s %s: \"%s\")", mismatchNumber(m), verb, kind,
                  keyText(m->table), GetMismatchKey(m).c_str());
    return description_;
}

void AutoSelContext::TraceAutoselectSet(const char* text, const s_mismatch* m)
{
    if (m == nullptr) {
        TraceLine(__FILE__, __LINE__, "%s: TraceAutoselectSet(m == NULL)...?", text);
        return;
    }
    // The description is copied into the string right away, before another call can overwrite it.
    std::string built = std::string("AS(") + DescribeMismatch(m) + ") = { ";
    if (const AutoSelectSet* set = findSet(m)) {
        const char* separator = "";
        for (const s_mismatch* member : *set) {
            // The trace keeps no more of a line than this.
            if (built.size() > OBUTRACE_MAX)
                break;
            built += separator + std::to_string(member->id);
            separator = ", ";
        }
    }
    built += " }";
    TraceLine(__FILE__, __LINE__, "%s: %s", text, built.c_str());
}
