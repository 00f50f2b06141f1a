/*
 * Finds the directors that are chained to one another through their ports. forEachChain walks the
 * sockets of a director and reports pairs of port and partner director, and the queries differ in
 * what they collect from these pairs. A counter of cache clears is kept alongside and takes no
 * part in the search.
 */
#include "di/dirchain.h"

#include <algorithm>

#include "cmrec.h"
#include "di/dirsoc.h"
#include "hi/hswitch.h"
#include "physrec.h"
#include "relset.h"

namespace {

int32_t& portPortCacheClears()
{
    static int32_t calls = 0;
    return calls;
}

bool isLurke(const tagDIR* dir)
{
    return dir->lpHSwitch != nullptr && HSwitch_isLurke(dir->lpHSwitch);
}

// Calls visit with every port of the director and the director of the port
// it is chained to, where both are of one kind.
template <class Visit> void forEachChain(const tagDIR* dir, Visit visit)
{
    PHYSREC_CHECK(dir, TYPE_DIR);
    const bool lurke = isLurke(dir);
    rel_forEach<tagDIRSOC>(dir->vlaDirSocs, [&](tagDIRSOC* socket) {
        if (cmrec_type(socket->lpDirPL) != TYPE_DIRPORT)
            return;
        auto* port = cmrec_as<tagDIRPORT>(socket->lpDirPL);
        const tagDIRPORT* partner = dirPort_findChainedDirPort(port);
        if (partner == nullptr)
            return;
        PHYSREC_CHECK(partner->lpDirSoc, TYPE_DIRSOC);
        tagDIR* other = partner->lpDirSoc->lpDir;
        PHYSREC_CHECK(other, TYPE_DIR);
        // Pairs of mixed kinds are left out, so a search that starts at a director for which
        // isLurke holds stays among such directors.
        if (isLurke(other) == lurke)
            visit(port, other);
    });
}

} // namespace

void dir_clearPortPortCache()
{
    ++portPortCacheClears();
}

int32_t dir_clearPortPortCacheCalls()
{
    return portPortCacheClears();
}

void dir_resetPortPortCacheCalls()
{
    portPortCacheClears() = 0;
}

// Duplicates are sought only among the entries this call adds. The result is the size of the whole
// vector: with 2 entries before and 1 found it is 3.
int32_t dir_getChainedDirs(const tagDIR* dir, std::vector<tagDIR*>* dirs)
{
    const size_t first = dirs->size();
    forEachChain(dir, [&](tagDIRPORT*, tagDIR* other) {
        if (std::find(dirs->begin() + static_cast<std::ptrdiff_t>(first), dirs->end(), other) == dirs->end())
            dirs->push_back(other);
    });
    return static_cast<int32_t>(dirs->size());
}

int32_t dir_getDirPortsToDir(const tagDIR* dir, const tagDIR* other, std::vector<tagDIRPORT*>* ports)
{
    PHYSREC_CHECK(other, TYPE_DIR);
    forEachChain(dir, [&](tagDIRPORT* port, tagDIR* partnerDir) {
        if (partnerDir == other)
            ports->push_back(port);
    });
    return static_cast<int32_t>(ports->size());
}

int32_t dir_dirSet(const tagDIR* dir, OCL* list)
{
    PHYSREC_CHECK(dir, TYPE_DIR);
    std::vector<tagDIR*> related;
    if (isLurke(dir)) {
        // The fabric: every director reached through chains, this one first.
        related.push_back(const_cast<tagDIR*>(dir));
        // The vector grows during the loop, so it is walked by index, as push_back can invalidate
        // iterators. Skipping known directors ends the loop even when the chains form a ring.
        for (size_t i = 0; i < related.size(); ++i) {
            std::vector<tagDIR*> chained;
            dir_getChainedDirs(related[i], &chained);
            for (tagDIR* other : chained)
                if (std::find(related.begin(), related.end(), other) == related.end())
                    related.push_back(other);
        }
    } else {
        // Here only direct partners count, and dir itself is not put in first.
        dir_getChainedDirs(dir, &related);
    }
    RelList out(list, ocl_size(*list) == 0 ? RelList::APPEND : RelList::SET);
    for (const tagDIR* other : related)
        out.add(other);
    return out.size();
}
