#include "graf/dirlayout.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "graf/bands.h"
#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "graf/visibility.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr const char* SNK_SOURCE = "snake4";

// The sizing table: up to 31 slots and beyond.
struct SizeRow {
    int32_t slotLimit;
    int32_t plugPitch;
    int32_t fillPercent;
};
constexpr SizeRow SIZE_ROWS[] = {{31, 7, 88}, {INT32_MAX, 7, 95}};
// The ellipse is 85 % as high as it is wide.
constexpr int32_t HEIGHT_PERCENT = 85;
constexpr int32_t GROUP = 4;

struct SocketLayout {
    int32_t hotY = 0;
    int32_t labelX = 0;
};

// The sockets' points of one build by each socket's slot in its pool. The
// walks meet a director's sockets one after another, and those lie side by
// side in the pool: a table hashed by address scattered them, and on a
// large installation it outgrew the cache, a miss at nearly every socket.
// Fresh pools start without any points, as a table of addresses would.
class SocketLayouts {
public:
    // Every socket without points, with room for the pool's slots.
    void clear()
    {
        const PoolHdr* pool = op_getPoolHdr(TYPE_DIRSOC);
        rows_.assign(size_t(pool->blockCount) * pool->recordsPerBlock, SocketLayout{});
        generation_ = op_poolsGeneration();
    }
    // The reference lasts until the next socket beyond the room.
    SocketLayout& at(const tagDIRSOC* socket)
    {
        if (generation_ != op_poolsGeneration())
            clear();
        const size_t row = op_slotPosition(&socket->hdr);
        if (row >= rows_.size())
            rows_.resize(row + 1);
        return rows_[row];
    }
    // Null for a socket without a row; one that got no points reads 0.
    const SocketLayout* find(const tagDIRSOC* socket) const
    {
        if (generation_ != op_poolsGeneration())
            return nullptr;
        const size_t row = op_slotPosition(&socket->hdr);
        return row < rows_.size() ? &rows_[row] : nullptr;
    }

private:
    std::vector<SocketLayout> rows_;
    uint64_t generation_ = 0;
};

std::unordered_map<const tagDIR*, DirLayout> g_dirs;
SocketLayouts g_sockets;

template <class Visit> void forEachSocket(const tagDIR* director, Visit visit)
{
    graf_forEachOf<tagDIRSOC>(director->vlaDirSocs, TYPE_DIRSOC, SNK_SOURCE, visit);
}

bool plugShownAt(const tagDIRSOC* socket)
{
    return (socket->place.wMarks & VIS_SOCKET_SHOWN) != 0;
}

// A plug is a director link or a director port; anything else in a socket
// is an internal failure. (A socket without a plug yet has no row.)
bool isLink(const tagHEADER* plug)
{
    if (plug->type != TYPE_DIRLINK && plug->type != TYPE_DIRPORT)
        LocalAssertFail(SNK_SOURCE, __LINE__);
    return plug->type == TYPE_DIRLINK;
}

DIAGPLACE& plugPlace(const tagDIRSOC* socket)
{
    return *dgm_place(socket->lpDirPL);
}

void setHalfAxes(tagDIR* director, int32_t w)
{
    director->lHalfWidth = w >> 1;
    director->lHalfHeight = HEIGHT_PERCENT * w / 100 / 2;
}

int32_t rimCentreX(const tagDIR* director)
{
    const RECT& rc = director->place.rc;
    return rc.left + (rc.right - rc.left) / 2;
}

void clearPlug(tagDIRSOC* socket)
{
    if (socket->lpDirPL)
        dgmRect(plugPlace(socket)) = RECT{0, 0, 0, 0};
    socket->lHotX = 0;
    g_sockets.at(socket).hotY = 0;
}

using Row = std::vector<tagDIRSOC*>;

void placeInRow(tagDIRSOC* socket, int32_t x, int32_t p)
{
    RECT& rc = dgmRect(plugPlace(socket));
    rc.left = x;
    rc.right = x + p;
    socket->place.wMarks &= static_cast<uint16_t>(~DIRSOC_CENTRE_GROUP);
}

// Lays a row of four or more out in groups of four with a gap after each,
// a group beginning at the middle plug; returns whether a group had to move
// past a page boundary.
bool layoutGroups(tagDIR* director, const Row& row)
{
    const int32_t p = dir_layout(director).plugPitch;
    const int32_t count = int32_t(row.size());
    int32_t c = rimCentreX(director);
    const int32_t h = count / 2;
    const int32_t k = h + (h - 1) / GROUP;
    int32_t x = c - int32_t((k + 0.5) * p);
    // A middle plug at a group's start begins the first group whole: phase 0,
    // so that the first group is tested against the page breaks as one.
    int32_t phase = (GROUP - h % GROUP) % GROUP;
    int32_t shifts = 0;
    bool moved = false;
    for (int32_t i = 0; i < count; ++i) {
        // Tested where a group begins: the rest of a group lies inside the
        // span its first plug was tested with.
        const int32_t run = std::min(GROUP - phase, count - i);
        while ((i == 0 || phase == 0) && snk_pageBreakShiftX(x, x + run * p) != 0) {
            x += p;
            c += p / 2;
            ++shifts;
            moved = true;
        }
        placeInRow(row[size_t(i)], x, p);
        x += p;
        phase = (phase + 1) % GROUP;
        if (phase == 0)
            x += p;
    }

    RECT& box = director->place.rc;
    box.right += shifts * p;
    setHalfAxes(director, box.right - box.left);
    box.top = -director->lHalfHeight;
    box.bottom = director->lHalfHeight;
    c = rimCentreX(director);
    for (int32_t o = h % GROUP; o < count; o += GROUP) {
        const int32_t l = dgmRect(plugPlace(row[size_t(o)])).left;
        if (l < c + p / 2 && l + GROUP * p > c - p / 2) {
            for (int32_t i = o; i < std::min(o + GROUP, count); ++i)
                row[size_t(i)]->place.wMarks |= DIRSOC_CENTRE_GROUP;
            break;
        }
    }
    return moved;
}

// The plugs on the rim: ports on the upper arc, links mirrored onto the
// lower one, each with the point where its line meets the ellipse.
void fitToRim(const tagDIR* director, const Row& row)
{
    const int32_t p = dir_layout(director).plugPitch;
    const int32_t c = rimCentreX(director);
    const int32_t ax = director->lHalfWidth;
    const int32_t ay = director->lHalfHeight;
    for (tagDIRSOC* socket : row) {
        RECT& rc = dgmRect(plugPlace(socket));
        const int32_t nearEnd = std::abs(rc.right - c) < std::abs(rc.left - c) ? rc.right : rc.left;
        const int32_t e = ellipse_yAtX(ax, ay, nearEnd - c);
        rc.top = -e;
        rc.bottom = p - e;
        socket->lHotX = rc.left + (rc.right - rc.left) / 2;
        int32_t& hotY = g_sockets.at(socket).hotY;
        hotY = -ellipse_yAtX(ax, ay, socket->lHotX - c);
        if (isLink(socket->lpDirPL)) {
            rc.bottom = -rc.top;
            rc.top = rc.bottom - p;
            hotY = -hotY;
        }
    }
}

// Returns whether plugs moved over a page break.
bool layoutRow(tagDIR* director, const Row& row)
{
    const int32_t count = int32_t(row.size());
    bool moved = false;
    if (count < GROUP) {
        const int32_t p = dir_layout(director).plugPitch;
        int32_t x = rimCentreX(director) - ((2 * count - 1) * p) / 2;
        for (tagDIRSOC* socket : row) {
            placeInRow(socket, x, p);
            x += 2 * p;
        }
    } else {
        moved = layoutGroups(director, row);
    }
    fitToRim(director, row);
    return moved;
}

// The shorter row takes the longer row's positions about the middle,
// mirrored onto its own arc.
void mirrorRow(const Row& shorter, const Row& longer)
{
    const size_t m = shorter.size();
    const size_t big = longer.size();
    for (size_t i = 0; i < m; ++i) {
        tagDIRSOC* to = shorter[i];
        const tagDIRSOC* from = longer[big / 2 + i - m / 2];
        const RECT& src = dgmRect(plugPlace(from));
        RECT& dst = dgmRect(plugPlace(to));
        dst.left = src.left;
        dst.right = src.right;
        dst.top = -src.bottom;
        dst.bottom = -src.top;
        to->lHotX = from->lHotX;
        const int32_t mirroredY = -g_sockets.at(from).hotY;
        g_sockets.at(to).hotY = mirroredY;
        to->place.wMarks = static_cast<uint16_t>((to->place.wMarks & ~DIRSOC_CENTRE_GROUP) |
                                                 (from->place.wMarks & DIRSOC_CENTRE_GROUP));
    }
}

} // namespace

void snk_sizeDirectors()
{
    g_dirs.clear();
    g_sockets.clear();
    OCL directors = ocl_new(16);
    dir_allSet(&directors);
    for (int32_t i = 0, n = ocl_size(directors); i < n; ++i)
        snk_sizeDirector(reinterpret_cast<tagDIR*>(ocl_at(directors, i)));
    ocl_del(directors);
}

void snk_sizeDirector(tagDIR* director)
{
    int32_t links = 0;
    int32_t ports = 0;
    forEachSocket(director, [&](const tagDIRSOC* socket) {
        if (!plugShownAt(socket) || !socket->lpDirPL)
            return;
        ++(isLink(socket->lpDirPL) ? links : ports);
    });
    const int32_t n = std::max(links, ports);
    if (n > 0 || (director->place.wMarks & VIS_BOX_SHOWN)) {
        snk_setDirectorSize(director, n);
        return;
    }
    director->lHalfWidth = 0;
    director->lHalfHeight = 0;
    g_dirs[director].plugPitch = 0;
}

void snk_setDirectorSize(tagDIR* director, int32_t n)
{
    // A slot for the central gap and one after every four plugs each side.
    int32_t extra = n - 1;
    if (n >= GROUP) {
        const int32_t h = n / 2;
        extra = 1 + (h - 1) / GROUP + (n - h - 1) / GROUP;
    }
    const int32_t slots = n + extra;
    const SizeRow& row = slots <= SIZE_ROWS[0].slotLimit ? SIZE_ROWS[0] : SIZE_ROWS[1];
    const int32_t w =
        std::max(slots * 100 * row.plugPitch / row.fillPercent, int32_t(2.5 * layoutParams().gnInterfacePitch));
    setHalfAxes(director, w);
    g_dirs[director].plugPitch = row.plugPitch;
}

void snk_layoutDirectorPorts(tagDIR* director)
{
    Row links;
    Row ports;
    forEachSocket(director, [&](tagDIRSOC* socket) {
        if (!plugShownAt(socket) || !socket->lpDirPL || director->lHalfWidth <= 0) {
            clearPlug(socket);
            return;
        }
        (isLink(socket->lpDirPL) ? links : ports).push_back(socket);
    });
    // A director without a rim has nothing to lay out; it is not placed.
    if (director->lHalfWidth <= 0)
        return;
    const bool portsLonger = ports.size() >= links.size();
    const Row& longer = portsLonger ? ports : links;
    const Row& shorter = portsLonger ? links : ports;
    if (layoutRow(director, longer))
        mirrorRow(shorter, longer);
    else
        layoutRow(director, shorter);
}

void snk_shiftDirectors()
{
    OCL directors = ocl_new(16);
    dir_allSet(&directors);
    for (int32_t i = 0, n = ocl_size(directors); i < n; ++i) {
        auto* director = reinterpret_cast<tagDIR*>(ocl_at(directors, i));
        if (dgm_isPlaced(director->place))
            snk_shiftDirector(director);
    }
    ocl_del(directors);
}

void snk_shiftDirector(tagDIR* director)
{
    director->place.rc.top += gnSwitchBandY;
    director->place.rc.bottom += gnSwitchBandY;
    const int32_t p = dir_layout(director).plugPitch;
    forEachSocket(director, [&](tagDIRSOC* socket) {
        if (!plugShownAt(socket) || !socket->lpDirPL)
            return;
        RECT& rc = dgmRect(plugPlace(socket));
        rc.top += gnSwitchBandY;
        rc.bottom = rc.top + p;
        g_sockets.at(socket).hotY += gnSwitchBandY;
        dirPL_placeLabel(socket->lpDirPL);
    });
}

void dirPL_placeLabel(tagHEADER* plug)
{
    isLink(plug);
    tagDIRSOC* socket = dirPL_dirSoc(plug);
    if (!socket || !socket->lpDir)
        LocalAssertFail(SNK_SOURCE, __LINE__);
    // The label is written at the attach point and aligned away from the
    // rim by where that lies against the director's middle.
    g_sockets.at(socket).labelX = socket->lHotX;
    const tagDIR* director = socket->lpDir;
    DirLayout& layout = g_dirs[director];
    // The title stands centred on the centre line, in the upper half.
    layout.titleX = director->lHalfWidth;
    layout.titleY = director->lHalfHeight;
    layout.portLabelHeight = layoutParams().gnUnit;
}

const DirLayout& dir_layout(const tagDIR* director)
{
    static const DirLayout none;
    const auto found = g_dirs.find(director);
    return found == g_dirs.end() ? none : found->second;
}

void dir_setPortLabelHeight(const tagDIR* director, int32_t height)
{
    g_dirs[director].portLabelHeight = height;
}

POINT dirSoc_attachPoint(const tagDIRSOC* socket)
{
    const SocketLayout* found = g_sockets.find(socket);
    return POINT{socket->lHotX, found ? found->hotY : 0};
}

int32_t dirSoc_labelX(const tagDIRSOC* socket)
{
    const SocketLayout* found = g_sockets.find(socket);
    return found ? found->labelX : 0;
}
