/*
 * Collects directors, switches and controllers that hang together by cables into groups, then lays
 * each group out from left to right. A DaisyChainGroup walks the cables from a queue of sources
 * and makes a node of each subsystem or switch it reaches; a DirectorGroup starts from a root,
 * owns such chains and follows the directors they report. The shared registry records what is
 * already taken, so the walks end and a second group passes over it. The roots come first, then
 * place() with a running x that it advances, and finish() for the link lanes.
 */
#include "graf/dirgroup.h"

#include <algorithm>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "graf/boxes.h"
#include "graf/connrows.h"
#include "graf/dir.h"
#include "graf/graf.h"
#include "graf/lanepairs.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/pgparams.h"
#include "graf/placer.h"
#include "graf/sw.h"
#include "graf/visibility.h"
#include "objs/objtypes.h"

namespace {

tagHEADER* hdr(void* record)
{
    return static_cast<tagHEADER*>(record);
}

bool socketShown(const tagDIRSOC* socket)
{
    return socket && (socket->place.wMarks & VIS_SOCKET_SHOWN) != 0;
}

bool switchShown(const tagSWITCH* crossbar)
{
    return (crossbar->place.wMarks & VIS_BOX_SHOWN) != 0;
}

// The floor of 1 matters because callers use the result as a modulus; a setting of zero would
// divide by zero.
int32_t staggerLevels()
{
    return std::max(getGnStaggerLevels(), 1);
}

int32_t columnGap()
{
    return layoutParams().gnColumnGap;
}

std::vector<tagDIRLINK*> linksOf(const tagDIR* director)
{
    return placer_collect<tagDIRLINK>([&](OCL* list) { return dir_dirLinkSet(director, list); });
}

std::vector<tagCUINT*> cuIntsOf(const tagCONTROLLER* controller)
{
    return placer_collect<tagCUINT>([&](OCL* list) { return controller_cuIntSet(controller, list); });
}

// The lower ends of a cable source, in order, without the empty ones.
template <class Visit> void forEachLowerEnd(const tagHEADER* source, Visit visit)
{
    const int32_t n = logcableSrc_getnSubCmInts(source);
    for (int32_t i = 0; i < n; ++i)
        if (tagHEADER* lower = cmInt_logSub(logcableSrc_getSubCmInt(source, i)))
            visit(lower);
}

// Without page margins every x is in column 0, so two positions then compare as being in the same
// column.
int32_t pageColumnOf(int32_t x)
{
    return pgparams_marginsInEffect() ? PageParams::getInstance().xToPageColumn(x) : 0;
}

VisitedRegistry& registry()
{
    return VisitedRegistry::instance();
}

// The shown test of a cable source: a channel path, a crossbar or director
// link, or a connector.
bool sourceShown(tagHEADER* source)
{
    return source->type == TYPE_CONNECTOR || included_upperShown(source);
}

// The link's socket is the director's own control-unit port.
bool isCupLink(const tagDIRLINK* link)
{
    return link->lpDirSoc && dirSoc_isCUP(link->lpDirSoc);
}

} // namespace

// Daisy-chain nodes.

void LSNode::place(int32_t& x)
{
    // The subsystem advances x to its right edge. The left edge is read back from it instead of
    // being taken from the incoming x.
    subsystem_->place(x);
    left = subsystem_->left;
    right = x;
}

void LSNode::moveBy(int32_t dx)
{
    subsystem_->moveBy(dx);
    Moveable::moveBy(dx);
}

void SwitchNode::place(int32_t& x)
{
    x = graf_sw_place(crossbar_, x);
    left = crossbar_->place.rc.left;
    right = x;
    // Neighbouring ports take different row levels so that their rows are staggered: with three
    // levels, ports 0 to 4 get 0, 1, 2, 0, 1.
    int32_t level = 0;
    for (int32_t k = 0; k < std::min(crossbar_->lPortCount, 32); ++k) {
        assignRowsAboveEnd(hdr(crossbar_->lpPorts[k]), level);
        level = (level + 1) % staggerLevels();
    }
}

void SwitchNode::moveBy(int32_t dx)
{
    graf_sw_offset(crossbar_, dx);
    Moveable::moveBy(dx);
}

// Daisy chains.

DaisyChainGroup::DaisyChainGroup(tagCONTROLLER* controller, bool a, bool b)
{
    SourceQueue queue;
    gatherFromController(controller, queue, false);
    processQueue(queue, a, b);
    // The walk from above normally reaches the controller through one of its cables. When it made
    // no node, for instance because no cable source is shown, the controller starts the chain
    // itself. An excluded controller still adds nothing, so a chain can end up empty.
    if (nodes_.empty())
        addControllerNode(controller, queue, a, b);
}

DaisyChainGroup::DaisyChainGroup(tagSWITCH* crossbar)
{
    SourceQueue queue;
    queueSwitchSources(crossbar, queue, false);
    processQueue(queue, true, true);
    if (nodes_.empty())
        addSwitchNode(crossbar, queue);
}

// With follow off, this only queues the shown sources above the controller. With follow on, it
// also reports the directors behind those sources and crosses controller-to-controller cables,
// which is what addControllerNode needs for the members of a new node.
void DaisyChainGroup::gatherFromController(tagCONTROLLER* controller, SourceQueue& queue, bool follow)
{
    for (tagCUINT* cuInt : cuIntsOf(controller)) {
        tagHEADER* upper = cmInt_logSuper(cuInt);
        if (!upper)
            continue;
        if (upper->type != TYPE_CUINT) {
            queueCableSource(upper, queue, follow);
            continue;
        }
        // A controller-to-controller cable.
        if (!follow || registry().visitedCuInterfaces.isTaken(cuInt))
            continue;
        auto* other = reinterpret_cast<tagCUINT*>(upper);
        // Only the drawn pair depends on this test. The two interfaces are marked and the other
        // controller is tried whether or not a pair was registered.
        if (included_isIncluded(cuInt_getController(other)) && !(cuInt->cm.place.wMarks & VIS_NO_UPPER_LINE))
            registerCuChain(cuInt, other);
        // Both ends are marked before addLinkedController, which can come back into this method
        // for the other controller and would otherwise handle the same cable again from there.
        registry().visitedCuInterfaces.insert(cuInt);
        registry().visitedCuInterfaces.insert(other);
        addLinkedController(cuInt_getController(other), queue);
    }
}

void DaisyChainGroup::registerCuChain(tagCUINT* cuInt, tagCUINT* upper)
{
    // The link record may sit on either interface, so the owner is looked up first and the other
    // interface becomes the far end. The upward walk below has to start at the owner.
    tagCUINT* owner = cuInt->cm.lpTamboLink ? cuInt : upper;
    placer_expectType(owner->cm.lpTamboLink, TYPE_TAMBOLINK, __LINE__);
    tagCUINT* end = owner == cuInt ? upper : cuInt;
    // The object next to the far end on the cable, walking up from the owner.
    tagHEADER* next = hdr(owner);
    // The loop stops one object short of the far end. With two connectors between owner and end,
    // next is the second of them; with none, it stays the owner.
    for (tagHEADER* up = cmInt_superObj(owner); up && up != hdr(end); up = cmInt_superObj(up))
        next = up;
    addCuChainPair(skipHiddenPatchportsDownwards(next), hdr(end));
}

void DaisyChainGroup::queueCableSource(tagHEADER* source, SourceQueue& queue, bool follow)
{
    if (!source || !sourceShown(source))
        return;
    // The director is reported before the test for a taken source, so a link that was queued
    // earlier can still bring its director into this chain. Marking the director here keeps a
    // second link or chain from reporting it again.
    if (follow && source->type == TYPE_DIRLINK) {
        const tagDIRSOC* socket = reinterpret_cast<tagDIRLINK*>(source)->lpDirSoc;
        tagDIR* director = socket ? socket->lpDir : nullptr;
        if (director && !registry().takenDirectors.isTaken(director)) {
            registry().takenDirectors.insert(director);
            directorsFound_.push_back(director);
        }
    }
    if (registry().takenCableSources.isTaken(source))
        return;
    // The source is marked when it is queued, not when it is processed; a cable reached from
    // several lower ends therefore enters the queue once.
    registry().takenCableSources.insert(source);
    queue.push_back(source);
}

void DaisyChainGroup::queueSwitchSources(tagSWITCH* crossbar, SourceQueue& queue, bool follow)
{
    for (int32_t k = 0; k < std::min(crossbar->lPortCount, 32); ++k) {
        // The port is the lower end of its cable; the walk starts at the
        // cable's source.
        tagHEADER* source = crossbar->lpPorts[k] ? cmInt_superObj(crossbar->lpPorts[k]) : nullptr;
        if (tagHEADER* upper = source ? cableSrc_logSuper(source) : nullptr)
            queueCableSource(upper, queue, follow);
    }
}

void DaisyChainGroup::processQueue(SourceQueue& queue, bool a, bool b)
{
    // The queue grows while it is worked off, because new nodes append the sources above them. The
    // loop ends because the registry lets a source in only once.
    while (!queue.empty()) {
        tagHEADER* source = queue.front();
        queue.pop_front();
        switch (source->type) {
        case TYPE_DIRLINK:
            // The continue goes on to the next queued source, leaving this link's lower ends
            // alone, while a break only leaves the switch and goes on to them.
            if (isCupLink(reinterpret_cast<tagDIRLINK*>(source)))
                continue;
            break;
        case TYPE_LINK: {
            tagSWITCH* crossbar = reinterpret_cast<tagLINK*>(source)->lpSwitch;
            // A link can be reached from below before its switch has a node, so the sources above
            // the switch join the queue here. For a switch it takes, addSwitchNode queues them
            // itself.
            if (crossbar && !registry().takenSwitches.isTaken(crossbar))
                queueSwitchSources(crossbar, queue, false);
            break;
        }
        case TYPE_PATH:
            // One channel path is enough to mark the whole chain. DirectorGroup::place() reads the
            // mark to put the chain beside the directors instead of below them.
            fromChannelPath_ = true;
            break;
        default:
            LocalAssertFail(PLACER_SOURCE, __LINE__);
        }
        forEachLowerEnd(source, [&](tagHEADER* lower) {
            if (lower->type == TYPE_CUINT)
                addControllerNode(cuInt_getController(reinterpret_cast<tagCUINT*>(lower)), queue, a, b);
            else if (lower->type == TYPE_PORT)
                addSwitchNode(reinterpret_cast<tagPORT*>(lower)->lpSwitch, queue);
            else
                LocalAssertFail(PLACER_SOURCE, __LINE__);
        });
    }
}

void DaisyChainGroup::addControllerNode(tagCONTROLLER* controller, SourceQueue& queue, bool a, bool b)
{
    if (!included_isIncluded(controller) || registry().placedControllers.isTaken(controller))
        return;
    auto subsystem = std::make_unique<LogicalSubsystem>(controller->lpSubsystem, a, b);
    // The member list is copied before the subsystem moves into its node, as the pointer is null
    // afterwards. The whole subsystem forms one node, so the cables of all its members are
    // gathered, not just those of the controller that was reached.
    const std::vector<tagCONTROLLER*> members = subsystem->controllers();
    nodes_.push_back(std::make_unique<LSNode>(std::move(subsystem)));
    for (tagCONTROLLER* member : members)
        gatherFromController(member, queue, true);
}

void DaisyChainGroup::addLinkedController(tagCONTROLLER* controller, SourceQueue& queue)
{
    if (!included_isIncluded(controller) || registry().placedControllers.isTaken(controller))
        return;
    // A controller joins through a controller-to-controller cable only if it has no other shown
    // source. One shown channel path among its interfaces is enough to leave it for the walk that
    // comes down that path.
    for (tagCUINT* cuInt : cuIntsOf(controller)) {
        tagHEADER* upper = cmInt_logSuper(cuInt);
        if (!upper || upper->type == TYPE_CUINT)
            continue;
        // Reached from that shown end instead.
        if (sourceShown(upper))
            return;
    }
    addControllerNode(controller, queue, true, true);
}

void DaisyChainGroup::addSwitchNode(tagSWITCH* crossbar, SourceQueue& queue)
{
    if (!crossbar || !switchShown(crossbar) || registry().takenSwitches.isTaken(crossbar))
        return;
    // The switch is marked before its links are processed, since that walk can lead back to the
    // same switch and would add a second node for it.
    registry().takenSwitches.insert(crossbar);
    if (gPlacedSwitchList)
        gPlacedSwitchList = ocl_add(gPlacedSwitchList, reinterpret_cast<intptr_t>(crossbar));
    nodes_.push_back(std::make_unique<SwitchNode>(crossbar));
    // The separate queue handles everything below this switch before the caller's queue goes on,
    // so those nodes directly follow the switch in the chain and stand to its right. The links
    // enter from the highest slot down: three links are taken as 2, 1, 0.
    SourceQueue local;
    for (int32_t k = std::min(crossbar->lLinkCount, 32) - 1; k >= 0; --k) {
        tagHEADER* link = hdr(crossbar->lpLinks[k]);
        if (!link || registry().takenCableSources.isTaken(link))
            continue;
        registry().takenCableSources.insert(link);
        local.push_back(link);
    }
    processQueue(local, true, true);
    queueSwitchSources(crossbar, queue, true);
}

void DaisyChainGroup::place(int32_t& x)
{
    left = x;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Gaps go between nodes only. Nodes 50 and 30 wide from x 100 with a gap of 10 cover 100
        // to 150 and 160 to 190, and x ends at 190. An empty chain leaves x as it was.
        if (i > 0)
            x += columnGap();
        nodes_[i]->place(x);
    }
    if (!nodes_.empty())
        left = nodes_.front()->left;
    right = x;
}

void DaisyChainGroup::moveBy(int32_t dx)
{
    for (auto& node : nodes_)
        node->moveBy(dx);
    Moveable::moveBy(dx);
}

// Director groups.

void DirectorGroup::addPathRoot(tagHEADER* path, bool a, bool b)
{
    placer_expectType(path, TYPE_PATH, __LINE__);
    addBelowSource(path, a, b);
    followChainedDirectors(a, b);
}

void DirectorGroup::addDirectorRoot(tagHEADER* director, bool a, bool)
{
    // With a set, a director does not serve as a root. One with a half width of zero is passed
    // over as well, because its box would have no width.
    if (a)
        return;
    placer_expectType(director, TYPE_DIR, __LINE__);
    auto* dir = reinterpret_cast<tagDIR*>(director);
    if (dir->lHalfWidth == 0)
        return;
    addDirector(dir, true, true);
    followChainedDirectors(true, true);
}

void DirectorGroup::addSwitchRoot(tagSWITCH* crossbar)
{
    addChainFromSwitch(crossbar);
    followChainedDirectors(true, true);
}

void DirectorGroup::addControllerRoot(tagCONTROLLER* controller, bool a, bool b)
{
    if (!controller_isInternalDirectorCU(controller))
        addChainFromController(controller, a, b);
    followChainedDirectors(true, true);
}

void DirectorGroup::mergePendingDirectors(std::vector<tagHEADER*>& pending) const
{
    // Directors at the far ends of chained ports are not placed by this group; the caller gets
    // them as further candidates. Entries already in its list are not repeated, and the order of
    // the list is kept.
    for (tagDIR* director : pendingDirectors_)
        if (std::find(pending.begin(), pending.end(), hdr(director)) == pending.end())
            pending.push_back(hdr(director));
}

void DirectorGroup::addBelowSource(tagHEADER* source, bool a, bool b)
{
    switch (source->type) {
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
    case TYPE_CONNECTOR:
        break;
    default:
        LocalAssertFail(PLACER_SOURCE, __LINE__);
    }
    forEachLowerEnd(source, [&](tagHEADER* lower) {
        switch (lower->type) {
        case TYPE_CUINT: {
            tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<tagCUINT*>(lower));
            // Linkage controllers and internal director controllers get no chain of their own.
            if (controller && !controller_isLinkage(controller) && !controller_isInternalDirectorCU(controller))
                addChainFromController(controller, a, b);
            break;
        }
        case TYPE_DIRPORT: {
            const tagDIRSOC* socket = reinterpret_cast<tagDIRPORT*>(lower)->lpDirSoc;
            if (socketShown(socket))
                addDirector(socket->lpDir, a, b);
            break;
        }
        case TYPE_PORT:
            addChainFromSwitch(reinterpret_cast<tagPORT*>(lower)->lpSwitch);
            break;
        default:
            LocalAssertFail(PLACER_SOURCE, __LINE__);
        }
    });
}

void DirectorGroup::addDirector(tagDIR* director, bool a, bool b)
{
    placer_expectType(director, TYPE_DIR, __LINE__);
    if (registry().takenDirectors.isTaken(director))
        return;
    // The director is not claimed yet at this point, so that a chain below one of its links can
    // claim and report it. In a group without directors, a first link with nothing below adds none
    // and the loop tries the next; once a chain reports one, the loop stops and
    // followChainedDirectors takes the remaining links.
    for (tagDIRLINK* link : linksOf(director)) {
        if (!socketShown(link->lpDirSoc) || isCupLink(link))
            continue;
        addBelowSource(hdr(link), a, b);
        if (!directors_.empty())
            break;
    }
    // The chains below its links normally report it already.
    if (directors_.empty()) {
        registry().takenDirectors.insert(director);
        directors_.push_back(director);
    }
}

void DirectorGroup::addChain(std::unique_ptr<DaisyChainGroup> chain)
{
    // The reported directors are copied out before the move, which leaves chain null.
    directors_.insert(directors_.end(), chain->directorsFound().begin(), chain->directorsFound().end());
    chainGroups_.push_back(std::move(chain));
}

void DirectorGroup::addChainFromController(tagCONTROLLER* controller, bool a, bool b)
{
    placer_expectType(controller, TYPE_CONTROLLER, __LINE__);
    // Testing before construction avoids an empty chain group for a controller that is excluded or
    // already placed.
    if (!included_isIncluded(controller) || registry().placedControllers.isTaken(controller))
        return;
    addChain(std::make_unique<DaisyChainGroup>(controller, a, b));
}

void DirectorGroup::addChainFromSwitch(tagSWITCH* crossbar)
{
    placer_expectType(crossbar, TYPE_SWITCH, __LINE__);
    if (!switchShown(crossbar) || registry().takenSwitches.isTaken(crossbar))
        return;
    addChain(std::make_unique<DaisyChainGroup>(crossbar));
}

void DirectorGroup::followChainedDirectors(bool a, bool b)
{
    // Directors appended meanwhile are followed too: index, not iterator.
    for (size_t d = 0; d < directors_.size(); ++d) {
        // The links of a director lead to more chains below it, and those may append directors to
        // the list being walked. Chained ports lead sideways to another director, which is only
        // noted as pending.
        graf_forEachOf<tagDIRSOC>(directors_[d]->vlaDirSocs, TYPE_DIRSOC, PLACER_SOURCE, [&](tagDIRSOC* socket) {
            tagHEADER* plug = socket->lpDirPL;
            if (!plug)
                return;
            if (plug->type == TYPE_DIRLINK) {
                if (socketShown(socket) && !dirSoc_isCUP(socket))
                    addBelowSource(plug, a, b);
            } else if (plug->type == TYPE_DIRPORT) {
                auto* port = reinterpret_cast<tagDIRPORT*>(plug);
                if (socketShown(socket) && (port->cm.place.wMarks & DIRPORT_CHAINED) &&
                    !registry().visitedChainedPorts.isTaken(port))
                    followChainedPort(port);
            } else {
                LocalAssertFail(PLACER_SOURCE, __LINE__);
            }
        });
    }
}

void DirectorGroup::followChainedPort(tagDIRPORT* port)
{
    tagDIRPORT* partner = dirPort_findChainedDirPort(port);
    placer_expectType(partner, TYPE_DIRPORT, __LINE__);
    if (partner->lpDirSoc && partner->lpDirSoc->lpDir) {
        tagDIR* director = partner->lpDirSoc->lpDir;
        if (std::find(pendingDirectors_.begin(), pendingDirectors_.end(), director) == pendingDirectors_.end())
            pendingDirectors_.push_back(director);
    }
    // The end that holds the serial link is the pair's source.
    if (port->cm.lpTamboLink == nullptr)
        addDirectorPortPair(hdr(partner), hdr(port));
    else
        addDirectorPortPair(hdr(port), hdr(partner));
    // Both ends lose their line points and both are marked, so the pair is added once, whichever
    // of the two directors is followed first.
    port->cm.line.lPointCount = 0;
    partner->cm.line.lPointCount = 0;
    registry().visitedChainedPorts.insert(port);
    registry().visitedChainedPorts.insert(partner);
}

void DirectorGroup::placeDirectorRows(tagDIR* director)
{
    // Links and ports cycle through the levels separately, and hidden or empty sockets use up
    // none. With two levels, the shown sockets link, port, link give link levels 0 and 1 and port
    // level 0.
    int32_t linkLevel = 0;
    int32_t portLevel = 0;
    graf_forEachOf<tagDIRSOC>(director->vlaDirSocs, TYPE_DIRSOC, PLACER_SOURCE, [&](tagDIRSOC* socket) {
        tagHEADER* plug = socket->lpDirPL;
        if (!socketShown(socket) || !plug)
            return;
        if (plug->type == TYPE_DIRLINK) {
            assignRowsBelowSource(plug, linkLevel);
            linkLevel = (linkLevel + 1) % staggerLevels();
            if (!getShowHide())
                reinterpret_cast<tagDIRLINK*>(plug)->lConnHidden = 0;
        } else if (plug->type == TYPE_DIRPORT) {
            assignRowsAboveEnd(plug, portLevel);
            portLevel = (portLevel + 1) % staggerLevels();
            if (!getShowHide())
                reinterpret_cast<tagDIRPORT*>(plug)->lConnHidden = 0;
        } else {
            LocalAssertFail(PLACER_SOURCE, __LINE__);
        }
    });
}

void DirectorGroup::place(int32_t& x)
{
    const int32_t gap = columnGap();
    left = x;
    bool anyPlaced = false;
    // Left is taken from the first box actually placed, since a page break may have pushed it to
    // the right of the incoming x.
    auto placedAt = [&](int32_t edge) {
        if (!anyPlaced)
            left = edge;
        anyPlaced = true;
    };
    // Chains reached from channel paths lead, left of the directors.
    size_t lead = 0;
    while (lead < chainGroups_.size() && chainGroups_[lead]->fromChannelPath()) {
        chainGroups_[lead]->place(x);
        placedAt(chainGroups_[lead]->left);
        x += gap;
        ++lead;
    }
    // The left limit for spreading and the start of the lower band are kept apart. Both follow a
    // first director that a page break shifted, but after leading path chains the lower band keeps
    // starting right behind them.
    int32_t spreadLo = x;
    int32_t columnStart = x;
    for (size_t d = 0; d < directors_.size(); ++d) {
        x = graf_dir_place(directors_[d], x);
        const int32_t boxLeft = directors_[d]->place.rc.left;
        if (d == 0) {
            spreadLo = boxLeft;
            if (!anyPlaced)
                columnStart = boxLeft;
        }
        placedAt(boxLeft);
        x += gap;
        placeDirectorRows(directors_[d]);
    }
    const int32_t directorsEnd = x;
    // The other chains lie in the controller band below the directors.
    x = columnStart;
    for (size_t c = lead; c < chainGroups_.size(); ++c) {
        if (chainGroups_[c]->fromChannelPath())
            continue;
        chainGroups_[c]->place(x);
        placedAt(chainGroups_[c]->left);
        spreadLo = std::min(spreadLo, chainGroups_[c]->left);
        x += gap;
    }
    // Directors and lower chains share the same stretch of x, so the group goes on from the wider
    // band: ends at 300 and 260 give 300. Both values still include a trailing gap.
    x = std::max(directorsEnd, x);
    // Spreading is limited to groups within one page column, because moved boxes are not tested
    // against page breaks again.
    if (!directors_.empty() && pageColumnOf(spreadLo) == pageColumnOf(x - gap))
        spreadWithinColumn(spreadLo, x - gap);
    // Path chains that came after the first other chain go to the right of both bands. They are
    // placed after the spreading, which could otherwise move boxes into them.
    for (size_t c = lead; c < chainGroups_.size(); ++c) {
        if (!chainGroups_[c]->fromChannelPath())
            continue;
        chainGroups_[c]->place(x);
        placedAt(chainGroups_[c]->left);
        x += gap;
    }
    // The gap behind the last box is taken back. If nothing was placed, left equals x and there is
    // no gap to remove.
    if (left < x)
        x -= gap;
    right = x;
}

void DirectorGroup::spreadWithinColumn(int32_t lo, int32_t hi)
{
    const int32_t gapLimit = columnGap();
    int32_t widths = 0;
    for (const tagDIR* director : directors_)
        widths += director->place.rc.right - director->place.rc.left;
    // The free space is split into one gap more than there are boxes. Two directors 40 wide
    // between 0 and 200 leave 120, so the gap is 40 and the boxes land at 40 to 80 and 120 to 160.
    // A result no larger than the column gap leaves the packed layout alone.
    int32_t gap = (hi - lo - widths) / (static_cast<int32_t>(directors_.size()) + 1);
    if (gap > gapLimit) {
        int32_t cursor = lo;
        for (tagDIR* director : directors_) {
            graf_dir_offset(director, cursor + gap - director->place.rc.left);
            cursor = director->place.rc.right;
        }
    }
    std::vector<DaisyChainGroup*> below;
    widths = 0;
    // Path chains stay out of the sum: the leading ones lie left of lo and the others are not
    // placed yet. The added 1 in the divisor below also covers a group without lower chains.
    for (auto& chain : chainGroups_)
        if (!chain->fromChannelPath()) {
            below.push_back(chain.get());
            widths += chain->width();
        }
    gap = (hi - lo - widths) / (static_cast<int32_t>(below.size()) + 1);
    if (gap > gapLimit) {
        int32_t cursor = lo;
        for (DaisyChainGroup* chain : below) {
            chain->moveBy(cursor + gap - chain->left);
            cursor = chain->right;
        }
    }
}

void DirectorGroup::moveBy(int32_t dx)
{
    for (tagDIR* director : directors_)
        graf_dir_offset(director, dx);
    for (auto& chain : chainGroups_)
        chain->moveBy(dx);
    Placeable::moveBy(dx);
}

void DirectorGroup::finish()
{
    std::unique_ptr<MyLaneAssigner> assigner = newLaneAssigner();
    for (tagDIR* director : directors_)
        for (tagDIRLINK* link : linksOf(director)) {
            // A hidden link keeps its old points. The others lose theirs even when they get no
            // lane, as happens with a hidden socket or the director's own control-unit port.
            if (link->lConnHidden != 0)
                continue;
            link->line.lPointCount = 0;
            if (socketShown(link->lpDirSoc) && !isCupLink(link))
                assigner->addDirectorLink(link);
        }
    // The count is shared by all groups and only grows here: starting from 0, groups needing 3, 5
    // and 2 lanes leave it at 5.
    gnDirectorLinkLaneCount = std::max(gnDirectorLinkLaneCount, lanes_assignAndWrite(*assigner));
}
