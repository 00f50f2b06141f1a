#include "graf/cmreach.h"

#include "di/cmint.h"
#include "objs/objtypes.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

// Union-find over the plant's records, numbered as first met.
class Joiner {
public:
    int32_t add(const void* record)
    {
        const auto [at, added] = index_.try_emplace(record, static_cast<int32_t>(parent_.size()));
        if (added)
            parent_.push_back(at->second);
        return at->second;
    }
    void join(const void* a, const void* b)
    {
        if (!a || !b)
            return;
        const int32_t ra = root(add(a));
        const int32_t rb = root(add(b));
        if (ra != rb)
            parent_[rb] = ra;
    }
    // A list held by the owner, with its block of elements.
    void joinList(const void* owner, const tagVLA* list)
    {
        if (!list)
            return;
        join(owner, list);
        join(owner, list->lpPsc);
    }
    std::unordered_map<const void*, int32_t> regions()
    {
        std::unordered_map<const void*, int32_t> result;
        result.reserve(index_.size());
        for (const auto& [record, i] : index_)
            result.emplace(record, root(i));
        return result;
    }

private:
    int32_t root(int32_t i)
    {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    std::unordered_map<const void*, int32_t> index_;
    std::vector<int32_t> parent_;
};

void joinHeads(Joiner& joiner, tagHEADER* source)
{
    joiner.add(source);
    for (int32_t i = 0, n = logcableSrc_getnSubCmInts(source); i < n; ++i)
        joiner.join(source, logcableSrc_getSubCmInt(source, i));
}

void joinUpper(Joiner& joiner, tagHEADER* end)
{
    joiner.add(end);
    joiner.join(end, cmInt_superObj(end));
}

void joinDirectors(Joiner& joiner)
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        auto* director = reinterpret_cast<tagDIR*>(record);
        joiner.add(director);
        joiner.joinList(director, director->vlaDirSocs);
        for (int32_t i = 0; director->vlaDirSocs && i < vla_size(director->vlaDirSocs); ++i) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(director->vlaDirSocs, i));
            joiner.join(director, socket);
            joiner.join(socket, socket->lpDirPL);
        }
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC))
        joiner.join(record, reinterpret_cast<tagDIRSOC*>(record)->lpDir);
    for (tagHEADER* record : op_recordsOf(TYPE_DIRLINK)) {
        auto* link = reinterpret_cast<tagDIRLINK*>(record);
        joinHeads(joiner, record);
        joiner.join(link, link->lpDirSoc);
        joiner.joinList(link, link->vlaSubs);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        joinUpper(joiner, record);
        joiner.join(record, reinterpret_cast<tagDIRPORT*>(record)->lpDirSoc);
    }
}

void joinSwitches(Joiner& joiner)
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* box = reinterpret_cast<tagSWITCH*>(record);
        joiner.add(box);
        for (int32_t i = 0; i < box->lPortCount && i < 32; ++i)
            joiner.join(box, box->lpPorts[i]);
        for (int32_t i = 0; i < box->lLinkCount && i < 32; ++i)
            joiner.join(box, box->lpLinks[i]);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_PORT)) {
        joinUpper(joiner, record);
        joiner.join(record, reinterpret_cast<tagPORT*>(record)->lpSwitch);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_LINK)) {
        auto* link = reinterpret_cast<tagLINK*>(record);
        joinHeads(joiner, record);
        joiner.join(link, link->lpSwitch);
        for (int32_t i = 0; i < link->lPortCount && i < 32; ++i)
            joiner.join(link, link->lpPorts[i]);
    }
}

} // namespace

PlantRegions PlantRegions::ofStore()
{
    Joiner joiner;
    for (tagHEADER* record : op_recordsOf(TYPE_PATH))
        joinHeads(joiner, record);
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT))
        joinUpper(joiner, record);
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        joinUpper(joiner, record);
        joiner.join(record, reinterpret_cast<tagCONNECTOR*>(record)->lpLower);
    }
    // A serial link holds the cable ends of one serial connection.
    for (tagHEADER* record : op_recordsOf(TYPE_TAMBOLINK)) {
        const tagVLA* members = reinterpret_cast<tagTAMBOLINK*>(record)->vlaMembers;
        joiner.add(record);
        joiner.joinList(record, members);
        for (int32_t i = 0; members && i < vla_size(members); ++i)
            joiner.join(record, reinterpret_cast<const void*>(vla_get(members, i)));
    }
    joinDirectors(joiner);
    joinSwitches(joiner);
    PlantRegions regions;
    regions.region_ = joiner.regions();
    return regions;
}

int32_t PlantRegions::regionOf(const void* record) const
{
    const auto found = region_.find(record);
    return found == region_.end() ? -1 : found->second;
}

bool plant_reachedRegions(const PlantRegions& before, const PlantRegions& now,
                          const std::vector<const tagHEADER*>& changed, ReachedRegions* reached)
{
    reached->before.clear();
    reached->now.clear();
    for (const tagHEADER* record : changed) {
        const int32_t then = before.regionOf(record);
        const int32_t since = now.regionOf(record);
        if (then < 0 && since < 0)
            return false;
        if (then >= 0)
            reached->before.insert(then);
        if (since >= 0)
            reached->now.insert(since);
    }
    return true;
}
