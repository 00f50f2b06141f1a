#include "di/twilconn.h"

#include <plat/text.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "di/cuint.h"
#include "di/reach.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/utilwin.h"
#include "physrec.h"

namespace {

constexpr int32_t kTwilWaitCursor = 32514; // the system wait cursor

TWILConnectionList*& twilInstance()
{
    static TWILConnectionList* instance = nullptr;
    return instance;
}

uint64_t& twilFreed()
{
    static uint64_t freed = 0;
    return freed;
}

// A connection's key: the CU numbers of the first CUs of its two groups.
using LCUPair = std::pair<uint32_t, uint32_t>;

LCUPair pairOf(const LCUInfo& primary, const LCUInfo& secondary)
{
    LOCALASSERT(!primary.getCus().empty() && !secondary.getCus().empty());
    return {primary.getCus().front()->ulCuNumber, secondary.getCus().front()->ulCuNumber};
}

bool holds(const std::vector<tagHCU*>& cus, const tagHCU* hcu)
{
    return std::find(cus.begin(), cus.end(), hcu) != cus.end();
}

// The CUs of the CU's group (joined to it by shared devices), in no order.
std::vector<tagHCU*> groupCusOf(const tagHCU* hcu)
{
    OclTemplate<tagHCU> cus(8);
    HCu_getLCUInfo(hcu, cus.getOclRef(), nullptr);
    return cus.toVector();
}

// A link's target CU, null for one without a target control unit.
const tagHCU* targetOf(const tagCUINTCU* link)
{
    return link->lpCtrlunit != nullptr ? cuIntCu_getHCu(link) : nullptr;
}

void sortByLinkText(std::vector<tagCUINTCU*>& links)
{
    std::vector<std::pair<std::string, tagCUINTCU*>> keyed;
    keyed.reserve(links.size());
    for (tagCUINTCU* link : links)
        keyed.emplace_back(cuIntCu_getLink(link), link);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return lstrcmpA(a.first.c_str(), b.first.c_str()) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        links[i] = keyed[i].second;
}

// In-house a list that outlived one of its link records is a fault of its
// user: every link it holds must still be a live remote-copy link.
void checkLinksLive(const TWILConnectionList& list)
{
    std::unordered_set<const tagHEADER*> live;
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU))
        live.insert(record);
    for (int32_t i = 0; i < list.size(); ++i)
        for (const tagCUINTCU* link : list.at(i)->getLinks())
            LOCALASSERT(live.count(&link->hdr) != 0);
}

} // namespace

uint32_t TWILConnection::getDEVN() const
{
    return links_.empty() ? 0xFFFFFFFFu : static_cast<uint32_t>(links_.front()->lDEVN);
}

std::string TWILConnection::getDescription() const
{
    if (links_.empty())
        return {};
    const char* text = links_.front()->szDescription;
    return std::string(text, strnlen(text, sizeof links_.front()->szDescription - 1));
}

TWILConnectionList* TWILConnectionList::getInstance()
{
    TWILConnectionList*& instance = twilInstance();
    // A list of an earlier store holds links that are gone: a close frees
    // them all at once, without deleting each.
    if (instance != nullptr && instance->pools_ != op_poolsGeneration())
        deleteInstance();
    if (instance == nullptr) {
        instance = new TWILConnectionList();
        instance->pools_ = op_poolsGeneration();
        instance->refresh();
    } else if (getInHouse()) {
        checkLinksLive(*instance);
    }
    return instance;
}

void TWILConnectionList::deleteInstance()
{
    TWILConnectionList*& instance = twilInstance();
    if (instance != nullptr)
        ++twilFreed();
    delete instance;
    instance = nullptr;
}

uint64_t TWILConnectionList::freedCount()
{
    return twilFreed();
}

void TWILConnectionList::refresh()
{
    ScopedCursor wait(kTwilWaitCursor);
    std::map<LCUPair, TWILConnection*> byPair;
    for (const std::unique_ptr<TWILConnection>& connection : connections_) {
        byPair.emplace(pairOf(connection->primary_, connection->secondary_), connection.get());
        connection->links_.clear();
    }
    const LCUInfoList& groups = LCUInfoList::getInstance();
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
        auto* link = reinterpret_cast<tagCUINTCU*>(record);
        const tagHCU* source = cuIntCu_getSourceHCu(link);
        const tagHCU* target = targetOf(link);
        const LCUInfo* primary = source != nullptr ? groups.find(source) : nullptr;
        const LCUInfo* secondary = target != nullptr ? groups.find(target) : nullptr;
        if (primary == nullptr || secondary == nullptr)
            continue;
        const LCUPair key = pairOf(*primary, *secondary);
        auto found = byPair.find(key);
        if (found == byPair.end()) {
            connections_.push_back(std::make_unique<TWILConnection>(*primary, *secondary));
            found = byPair.emplace(key, connections_.back().get()).first;
        }
        found->second->links_.push_back(link);
    }
    for (size_t i = connections_.size(); i-- > 0;) {
        if (connections_[i]->links_.empty()) {
            connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
            ++twilFreed();
        } else
            sortByLinkText(connections_[i]->links_);
    }
}

int32_t TWILConnectionList::find(const tagHCU* primary, const tagHCU* secondary) const
{
    for (int32_t i = 0; i < size(); ++i) {
        const TWILConnection& connection = *connections_[static_cast<size_t>(i)];
        if (holds(connection.primary_.getCus(), primary) && holds(connection.secondary_.getCus(), secondary))
            return i;
    }
    return -1;
}

const TWILConnection* TWILConnectionList::at(int32_t i) const
{
    LOCALASSERT(i >= 0 && i < size());
    return connections_[static_cast<size_t>(i)].get();
}

int32_t HCuPair_getLinkCount(const tagHCU* cu1, const tagHCU* cu2)
{
    RECORD_CHECK(cu1, TYPE_HCU);
    RECORD_CHECK(cu2, TYPE_HCU);
    // Only the groups' CUs count here: an import asks this for every link it
    // adds, and a group's device texts were most of each answer.
    const std::vector<tagHCU*> from = groupCusOf(cu1);
    const std::vector<tagHCU*> to = groupCusOf(cu2);
    int32_t count = 0;
    for (const tagHCU* cu : from) {
        OCL links = ocl_new(32);
        HCu_getSourceCuIntCus(cu, &links);
        for (int32_t i = 0; i < ocl_size(links); ++i) {
            const tagHCU* target = targetOf(reinterpret_cast<const tagCUINTCU*>(ocl_at(links, i)));
            if (target != nullptr && holds(to, target))
                ++count;
        }
        ocl_del(links);
    }
    return count;
}
