/*
 * Splits the records of the store into regions, sets of records tied together through a chain of
 * links, and tells which regions a list of changed records touches. PlantRegions::ofStore goes
 * through the record types and hands their links to a Joiner, whose finished table and parent
 * array move into the result; regionOf then only reads them. plant_reachedRegions looks up the
 * changed records in two such snapshots, one taken before a change and one after. A region number
 * is a position in its own snapshot's array, so numbers from two snapshots must not be compared.
 */
#include "graf/cmreach.h"

#include <utility>

#include "di/cmint.h"
#include "objs/objtypes.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

// Union-find over the plant's records, numbered as first met. The records
// are found in a flat table: on a large installation they are a hundred
// thousand and more, and a table of nodes read a line or two for each.
class Joiner {
public:
    // Returns the record's position in parent_, entering it as a region of its own at first sight.
    int32_t add(const void* record)
    {
        int32_t& place = index_.at(record);
        if (place == 0) {
            // The old size is pushed as the parent and the new size stored as the place, so the
            // first record gets parent 0, place 1 and position 0.
            parent_.push_back(static_cast<int32_t>(parent_.size()));
            place = static_cast<int32_t>(parent_.size());
        }
        return place - 1;
    }
    void join(const void* a, const void* b)
    {
        // With one end null the other is not entered either, so a record that must count even
        // without links needs its own add first.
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
        // The list and its element block become members too, so a change reported on either leads
        // to the owner's region.
        if (!list)
            return;
        join(owner, list);
        join(owner, list->lpPsc);
    }
    // The table of places, and each place's region: its root.
    void regions(PlantRegions::Places* places, std::vector<int32_t>* regions)
    {
        // Once flattened, each entry names its root directly and regionOf needs a single read. The
        // moves empty the Joiner, so this comes last.
        for (size_t i = 0; i < parent_.size(); ++i)
            parent_[i] = root(static_cast<int32_t>(i));
        *places = std::move(index_);
        *regions = std::move(parent_);
    }

private:
    int32_t root(int32_t i)
    {
        // Each step points an entry at its grandparent, which keeps later walks short. With the
        // chain 3, 2, 1, 0, root(3) sets the parent of 3 to 1, goes on to 1 and ends at 0.
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    // A record's place plus one; 0 while it is not met.
    PlantRegions::Places index_;
    std::vector<int32_t> parent_;
};

// Ties a source to its lower cable ends; the add gives a source without any a region of its own.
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
        // The list is tested again here because joinList accepts a null one and returns.
        for (int32_t i = 0; director->vlaDirSocs && i < vla_size(director->vlaDirSocs); ++i) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(director->vlaDirSocs, i));
            joiner.join(director, socket);
            joiner.join(socket, socket->lpDirPL);
        }
    }
    // The tie is also read from the socket's side, so a socket missing from its director's list
    // still joins.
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
        // No entry past the 32nd is read, whatever the stored count says.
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
    joiner.regions(&regions.place_, &regions.region_);
    return regions;
}

// Gives -1 for a record this snapshot has not met; places are stored one higher than positions,
// hence the subtraction.
int32_t PlantRegions::regionOf(const void* record) const
{
    const int32_t* place = place_.find(record);
    return place ? region_[static_cast<size_t>(*place - 1)] : -1;
}

// On false the two sets hold only what was gathered before the unknown record, so they must not be
// used as the full answer.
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
        // A record known to just one snapshot, such as one created in between, adds a region on
        // that side alone.
        if (then >= 0)
            reached->before.insert(then);
        if (since >= 0)
            reached->now.insert(since);
    }
    return true;
}
