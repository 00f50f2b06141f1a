#include "di/portportcache.h"

#include <memory>
#include <unordered_set>

#include "cmrec.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "hi/hswitch.h"
#include "physrec.h"
#include "relset.h"

namespace {

std::unique_ptr<const PortPortCache>& current()
{
    static std::unique_ptr<const PortPortCache> cache;
    return cache;
}

const std::vector<tagDIR*> kNoDirs;
const std::vector<tagDIRPORT*> kNoPorts;

} // namespace

const PortPortCache& PortPortCache::get()
{
    if (current() == nullptr)
        current().reset(new PortPortCache());
    return *current();
}

void PortPortCache::drop()
{
    current().reset();
}

bool PortPortCache::isLurke(const tagDIR* dir)
{
    return dir->lpHSwitch != nullptr && HSwitch_isLurke(dir->lpHSwitch);
}

PortPortCache::PortPortCache()
{
    RelTemp all;
    dir_allSet(all.handle());
    std::vector<tagDIR*> dirs;
    dirs.reserve(static_cast<size_t>(ocl_size(all.get())));
    rel_forEachIn<tagDIR>(all.get(), [&](tagDIR* dir) { dirs.push_back(dir); });
    // Every director has an entry, chained or not, so that a missing one
    // tells a director made after the build.
    for (tagDIR* dir : dirs)
        dirs_[dir];
    for (tagDIR* dir : dirs)
        addChains(dir);
    formFabrics(dirs);
    for (const std::vector<tagDIR*>& fabric : fabrics_)
        findDuplicates(fabric);
}

void PortPortCache::addChains(tagDIR* dir)
{
    const bool lurke = isLurke(dir);
    DirEntry& entry = dirs_[dir];
    rel_forEach<tagDIRSOC>(dir->vlaDirSocs, [&](tagDIRSOC* socket) {
        if (cmrec_type(socket->lpDirPL) != TYPE_DIRPORT)
            return;
        auto* port = cmrec_as<tagDIRPORT>(socket->lpDirPL);
        const tagDIRPORT* partner = dirPort_findChainedDirPort(port);
        if (partner == nullptr)
            return;
        RECORD_CHECK(partner->lpDirSoc, TYPE_DIRSOC);
        tagDIR* other = partner->lpDirSoc->lpDir;
        RECORD_CHECK(other, TYPE_DIR);
        if (isLurke(other) != lurke)
            return;
        std::vector<tagDIRPORT*>& ports = chains_[{dir, other}];
        if (ports.empty())
            entry.chained.push_back(other);
        ports.push_back(port);
    });
}

void PortPortCache::formFabrics(const std::vector<tagDIR*>& dirs)
{
    for (tagDIR* dir : dirs) {
        if (dirs_[dir].fabric >= 0)
            continue;
        const auto index = static_cast<int32_t>(fabrics_.size());
        fabrics_.emplace_back();
        std::vector<tagDIR*>& fabric = fabrics_.back();
        dirs_[dir].fabric = index;
        fabric.push_back(dir);
        // Breadth first through the fabric as it grows; a director joins
        // once, when it is first reached.
        for (size_t i = 0; i < fabric.size(); ++i)
            for (tagDIR* other : dirs_[fabric[i]].chained) {
                DirEntry& entry = dirs_[other];
                if (entry.fabric >= 0)
                    continue;
                entry.fabric = index;
                fabric.push_back(other);
            }
    }
}

void PortPortCache::findDuplicates(const std::vector<tagDIR*>& fabric)
{
    std::unordered_map<uint32_t, tagHEADER*> byAddress;
    std::unordered_set<const tagHEADER*> listed(duplicates_.begin(), duplicates_.end());
    auto list = [&](tagHEADER* plug) {
        if (listed.insert(plug).second)
            duplicates_.push_back(plug);
    };
    for (const tagDIR* dir : fabric) {
        const tagHSWITCH* hswitch = dir->lpHSwitch;
        if (hswitch == nullptr || hswitch->eSwitchAddrPresent != 'Y')
            continue;
        rel_forEach<tagHPORT>(hswitch->vlaHPorts, [&](const tagHPORT* hport) {
            // A host port without a socket has no plug to report.
            if (hport->lpDirSoc == nullptr || hport->lpDirSoc->lpDirPL == nullptr)
                return;
            tagHEADER* plug = hport->lpDirSoc->lpDirPL;
            const uint32_t address = (hswitch->ulSwitchAddr << 8) | hport->ulPortNum;
            auto [at, added] = byAddress.emplace(address, plug);
            if (added)
                return;
            list(at->second);
            list(plug);
        });
    }
}

const std::vector<tagDIR*>& PortPortCache::chainedDirs(const tagDIR* dir) const
{
    auto found = dirs_.find(dir);
    return found != dirs_.end() ? found->second.chained : kNoDirs;
}

const std::vector<tagDIRPORT*>& PortPortCache::dirPortsToDir(const tagDIR* a, const tagDIR* b) const
{
    auto found = chains_.find({a, b});
    return found != chains_.end() ? found->second : kNoPorts;
}

const std::vector<tagDIR*>* PortPortCache::fabricOf(const tagDIR* dir) const
{
    auto found = dirs_.find(dir);
    if (found == dirs_.end() || found->second.fabric < 0)
        return nullptr;
    return &fabrics_[static_cast<size_t>(found->second.fabric)];
}
