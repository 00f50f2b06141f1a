// The automatic selection of physical mismatches: the connection chains of
// the local configuration (side 1, "LOCAL") and of the master configuration
// (side 2, "MCF"), and the auto-select sets of the mismatches that lie on
// one chain, share a cable or are remote-copy links of a chained controller
// interface. Each set's members are linked into a ring through their `next`.
// The physical connections report of a mismatch-list compare builds the one
// current context; deleting the compare context deletes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "di/mismatch.h"

class KComp_List;
class KComp_RecList;

// Sets are ordered by the records' numbers, which identify them.
struct AutoSelById {
    bool operator()(const s_mismatch* a, const s_mismatch* b) const { return a->id < b->id; }
};
using AutoSelectSet = std::set<s_mismatch*, AutoSelById>;

class AutoSelContext {
public:
    // Invalid connection lists or chains; the text was reported already.
    struct AutoSelException {
        explicit AutoSelException(const char*) {}
    };

    // Side 1 is the local configuration, side 2 the master's.
    AutoSelContext(KComp_List* mismatches, KComp_RecList& local, KComp_RecList& master);
    ~AutoSelContext();
    AutoSelContext(const AutoSelContext&) = delete;
    AutoSelContext& operator=(const AutoSelContext&) = delete;

    // Partitions the mismatches into sets and links their rings.
    void MakeChains();

    // The key operations that trace their anomalies.
    static void NormalizeConverterInterface(std::string& key, std::string& mark);
    static std::string& GetSerialOut(std::string& key);
    static std::string& GetParallelOut(std::string& key);
    static std::string& GetParallelIn(std::string& key);
    static std::string& RemoveSISuffix(std::string& key);
    std::string& GetOtherSideOfConverter(int side, std::string& key) const;

    // The chain queries; none is a null pointer.
    const std::string* LookupNextDnConnect(int side, const std::string& key) const;
    const std::string* LookupNextUpConnect(int side, const std::string& key) const;
    bool IsPermanentConnect(int side, const std::string& key) const;
    // Whether neither side of the patch port leads, through patch ports
    // only, to a connection with any other interface.
    bool IsPatchportChainOpen(int side, const std::string& name);
    const std::string* Sub(const std::string& key, int side);
    std::string FindNextUpTop(const std::string& key, int side);

    // The set of a mismatch, none when it is in no set.
    const AutoSelectSet* GetAutoSelectSet(const s_mismatch* m) const;
    // "M(<id>: <verb>-<kind> <table>: "<key>")", in the one description buffer.
    const char* DescribeMismatch(const s_mismatch* m);
    void TraceLine(const char* file, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));

private:
    struct Side {
        std::map<std::string, std::string> nextDnConnect;
        std::map<std::string, std::string> nextUpConnect;
        std::set<std::string> permanent;
        std::map<std::string, std::string> nextDn;
        std::map<std::string, std::string> nextUp;
        // The tops FindNextUpTop found.
        std::unordered_map<std::string, std::string> topOf;
    };
    // A CollectDown call still on the walk: its key and how far it got.
    struct Visit {
        std::string key;
        int stage;
    };

    Side& side(int n) { return sides_[n == 1 ? 0 : 1]; }
    const Side& side(int n) const { return sides_[n == 1 ? 0 : 1]; }
    static const char* sideName(int n) { return n == 1 ? "LOCAL" : "MCF"; }
    // Reported through the compare's message routine, then thrown.
    [[noreturn]] static void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The connection maps and the eight steps of the chain build.
    void MapConnections(KComp_RecList& list, int n);
    void BuildNextDnChains(int n);
    void NextDnSetConnectors(int n);
    void NextDnAdjustPatchportTargets(int n);
    void NextDnBreakCircles(int n);
    void FindLogLinks(int n);
    void NextDnTopBottom(int n);
    void NextDnSetNextUp(int n);
    void NextDnValidate(int n);
    std::string FindConnectChainSource(int n, const std::string& start);
    std::string FindConnectChainTarget(int n, const std::string& start);
    std::string followConnections(int n, const std::string& start, const std::map<std::string, std::string>& links,
                                  const char* operation);
    void ReverseDownLinks(int n, const std::string& a, const std::string& z);
    std::set<std::string> CollectNextDnTops(int n) const;
    void traceLogLinkEnd(const char* step, const std::string& key);

    // The sets.
    void ClassifyMismatches();
    void AddTWILMismatch(s_mismatch* m);
    void Partition();
    void CollectDown(const std::string& key, s_mismatch* m);
    bool enterVisit(const std::string& key, s_mismatch* m);
    AutoSelectSet* newSet();
    void deleteSet(AutoSelectSet* set);
    AutoSelectSet* findSet(const s_mismatch* m) const;
    void SetAutoSelectSet(s_mismatch* m, AutoSelectSet* set);
    AutoSelectSet* AddToAutoSelectSet(AutoSelectSet* s, s_mismatch* m);
    AutoSelectSet* MakeUnion(AutoSelectSet* r, const AutoSelectSet& o);
    s_mismatch* GetObjectMismatch(const std::string& key);
    s_mismatch* GetConnectMismatch(const std::string& key);
    const AutoSelectSet* GetTWILMismatches(const std::string& key);
    AutoSelectSet* JoinCommonCableMismatches(AutoSelectSet* s, s_mismatch* m);
    const char* GetCableOfMismatch(int n, const s_mismatch* m) const;
    s_mismatch* GetMismatchOfCable(int n, const std::string& cable) const;
    s_mismatch* GetVisitMark(const std::string& key) const;
    void TraceAutoselectSet(const char* text, const s_mismatch* m);

    KComp_List* mismatches_;
    int traceDepth_ = 0;
    char description_[1024] = {};
    Side sides_[2];
    std::unordered_map<std::string, s_mismatch*> visitMark_;
    std::unordered_map<const s_mismatch*, AutoSelectSet*> setOf_;
    // Every set made, until it is deleted.
    std::unordered_map<AutoSelectSet*, std::unique_ptr<AutoSelectSet>> sets_;
    // Sets a member of which has since been given another set.
    std::unordered_set<AutoSelectSet*> mayPointElsewhere_;
    std::map<std::string, s_mismatch*> objectMismatches_;
    std::map<std::string, s_mismatch*> connectMismatches_;
    std::map<std::string, std::unique_ptr<AutoSelectSet>> twilMismatches_;
    std::unordered_map<const s_mismatch*, const char*> localCableOf_;
    std::unordered_map<const s_mismatch*, const char*> masterCableOf_;
    std::map<std::string, s_mismatch*> localCableUser_;
    std::map<std::string, s_mismatch*> masterCableUser_;
};

// A trace line of class 70000 without indentation, for the key operations,
// which need no context.
void AutoSel_Trace(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The mismatch key: a connection's source interface, else the table and name.
std::string GetMismatchKey(const s_mismatch* m);

// The one current context, none while no mismatch-list compare is alive.
AutoSelContext* currentAutoSelContext();
// Deletes the current context, if any, and clears it.
void AutoSel_DeleteCurrent();
