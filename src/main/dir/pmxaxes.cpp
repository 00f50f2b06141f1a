/*
 * Works out which director ports stand on the rows and which on the columns of the port matrix,
 * and in what order. Plain port lists pass from step to step: the candidates come from dircfg, a
 * filter thins them out or a selection is replaced by its related ports, and the result is split
 * over two axes and sorted. The split looks at routes first: a port that a route enters becomes a
 * column and one that it leaves becomes a row. Nothing is kept between calls, but the dircfg
 * functions take no configuration argument, so the answers follow whatever configuration dircfg
 * holds at the time.
 */
#include "main/dir/pmxaxes.h"

#include <plat/text.h>

#include <algorithm>
#include <bitset>
#include <memory>
#include <string>

#include "di/cmatrix.h"
#include "di/dircfg.h"
#include "di/dirsoc.h"
#include "di/route.h"
#include "di/routecollect.h"
#include "graf/visibility.h"
#include "main/connect/portcells.h"
#include "objs/imt.h"
#include "objs/ocl.h"
#include "objs/records_dir.h"

namespace {

using PmxPortSet = std::bitset<CMATRIX_PORTS>;

bool pmxIsPlug(const tagHEADER* element)
{
    return element != nullptr && (element->type == TYPE_DIRPORT || element->type == TYPE_DIRLINK);
}

// Guards the bitsets below, whose test and set throw on an index outside 0 to CMATRIX_PORTS - 1.
bool pmxIsPort(int32_t port)
{
    return port >= 0 && port < CMATRIX_PORTS;
}

// The port of the director whose socket holds the plug; -1 for a plug of
// another director.
int32_t pmxPortOfPlug(const tagHEADER* plug, const tagDIR* dir)
{
    const tagDIRSOC* socket = dirPL_dirSoc(plug);
    if (socket == nullptr || socket->lpDir != dir || !pmxIsPort(socket->lPortNum))
        return -1;
    return socket->lPortNum;
}

// Gives -1 for a port that is not dedicated. Callers may hand that straight to PmxAxis::add, which
// ignores it.
int32_t pmxPartnerOf(int32_t port)
{
    return dircfg_isPortDedicated(port) ? dircfg_getPortDedicated(port) : -1;
}

// An axis: its ports in the order they joined, each once.
class PmxAxis {
public:
    bool has(int32_t port) const { return pmxIsPort(port) && members_.test(static_cast<size_t>(port)); }
    // Drops invalid ports and repeats silently, so callers need no checks of their own.
    void add(int32_t port)
    {
        if (!pmxIsPort(port) || has(port))
            return;
        members_.set(static_cast<size_t>(port));
        ports_.push_back(port);
    }
    const PortList& ports() const { return ports_; }

private:
    // The set answers has() without a search while the list keeps the order; add() must change
    // both together.
    PmxPortSet members_;
    PortList ports_;
};

// The sort key of a port's text: texted before untexted, "..." after the
// other texts when it counts.
struct PmxTextKey {
    int32_t port;
    std::string text;
    int rank;
};

std::string pmxShortText(int32_t port)
{
    char text[64] = {};
    dircfg_getPortShortConnectionText(port, text, sizeof text);
    return text;
}

void pmxSortByText(PortList& ports, bool byShortText)
{
    std::vector<PmxTextKey> keys;
    keys.reserve(ports.size());
    for (int32_t port : ports) {
        std::string text = byShortText ? pmxShortText(port) : portcell_connectionText(port);
        // Rank 0 is a text, 1 the short text "..." and 2 no text. Short texts "", "..." and "B"
        // get 2, 1 and 0 and so come out as "B", "...", "". With full texts "..." is sorted like
        // any other.
        const int rank = text.empty() ? 2 : byShortText && text == "..." ? 1 : 0;
        keys.push_back(PmxTextKey{port, std::move(text), rank});
    }
    std::sort(keys.begin(), keys.end(), [](const PmxTextKey& a, const PmxTextKey& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // lstrcmpA compares by the user's locale, not by byte value. Equal texts fall back to the
        // port number, which fixes their order although std::sort is not stable.
        const int order = lstrcmpA(a.text.c_str(), b.text.c_str());
        return order != 0 ? order < 0 : a.port < b.port;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        ports[i] = keys[i].port;
}

// Every key has rank 0 here, so ports with an empty name come first, unlike untexted ports in
// pmxSortByText.
void pmxSortByName(PortList& ports)
{
    std::vector<PmxTextKey> keys;
    keys.reserve(ports.size());
    for (int32_t port : ports)
        keys.push_back(PmxTextKey{port, dircfg_getPortName(port), 0});
    std::sort(keys.begin(), keys.end(), [](const PmxTextKey& a, const PmxTextKey& b) {
        const int order = lstrcmpA(a.text.c_str(), b.text.c_str());
        return order != 0 ? order < 0 : a.port < b.port;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        ports[i] = keys[i].port;
}

// Every entry plug of the route is followed by its exit plug; a route read
// from elsewhere may break that.
bool pmxHopsArePaired(const IRoute& route, int32_t index)
{
    // Positions 0 and size - 1 are the route's ends, and the plugs between them come in pairs from
    // position 1. A route of 6 elements is checked at 1 and 3, for the pairs (1, 2) and (3, 4). An
    // entry position without a plug is accepted.
    for (int32_t k = 1; k < route.size() - 2; k += 2)
        if (pmxIsPlug(route.at(k)) && !pmxIsPlug(route.at(k + 1))) {
            imt_printf("port matrix: route %d has no exit plug after position %d; skipped", index, k);
            return false;
        }
    return true;
}

// The two route passes of the split over the sockets of the shown ports:
// channel side (entered) and control-unit side (left).
void pmxSplitByRoutes(IRouteList& routes, const tagDIR* dir, const PmxPortSet& shown, PmxPortSet& channelSide,
                      PmxPortSet& unitSide)
{
    // Turns a route element into its port, or into -1 if it is null, no plug, in another director
    // or at a port that is not shown.
    const auto shownPort = [&](const tagHEADER* element) {
        const int32_t port = pmxIsPlug(element) ? pmxPortOfPlug(element, dir) : -1;
        return port >= 0 && shown.test(static_cast<size_t>(port)) ? port : -1;
    };
    std::vector<const IRoute*> paired;
    for (int32_t r = 0; r < routes.size(); ++r)
        if (pmxHopsArePaired(*routes.at(r), r))
            paired.push_back(routes.at(r));
    for (const IRoute* route : paired) {
        for (int32_t k = 1; k < route->size() - 2; k += 2) {
            if (!pmxIsPlug(route->at(k)))
                continue;
            const int32_t entry = shownPort(route->at(k));
            const int32_t exit = shownPort(route->at(k + 1));
            if (entry < 0 || exit < 0)
                continue;
            // A hop already placed the other way round is skipped, so the first route to use a
            // link decides its direction. After a hop from 4 to 9, one from 9 to 4 changes
            // nothing, while one from 9 to 12 puts 9 on both sides.
            if (unitSide.test(static_cast<size_t>(entry)) && channelSide.test(static_cast<size_t>(exit)))
                continue;
            channelSide.set(static_cast<size_t>(entry));
            unitSide.set(static_cast<size_t>(exit));
        }
    }
    // Runs after all complete hops, for ports those did not place, such as one whose hop partner
    // is not shown. Position alone decides: odd is an entry and goes to the channel side, even is
    // an exit and goes to the unit side.
    for (const IRoute* route : paired) {
        for (int32_t k = 1; k <= route->size() - 2; ++k) {
            const int32_t port = shownPort(route->at(k));
            if (port < 0 || channelSide.test(static_cast<size_t>(port)) || unitSide.test(static_cast<size_t>(port)))
                continue;
            (k % 2 == 1 ? channelSide : unitSide).set(static_cast<size_t>(port));
        }
    }
}

} // namespace

PortList pmxaxes_candidates()
{
    OCL list = ocl_new(64);
    dircfg_getPortNumbers(&list);
    PortList ports;
    ports.reserve(static_cast<size_t>(ocl_size(list)));
    // The list's elements are port numbers themselves, not pointers to records.
    for (int32_t i = 0; i < ocl_size(list); ++i)
        ports.push_back(static_cast<int32_t>(ocl_at(list, i)));
    ocl_del(list);
    std::sort(ports.begin(), ports.end());
    return ports;
}

// A used pair is an exception when it is not permitted. An unused pair is one when its state is
// set to something other than 'D', which is not looked at if the default state is 'N', or when b
// is a's dedicated partner.
bool pmxaxes_isException(ConnectionMatrix& matrix, int32_t a, int32_t b)
{
    if (matrix.isUsed(a, b))
        return !matrix.isPermitted(a, b);
    if (dircfg_getDefConnectionState() != 'N' && dircfg_getPortConnectionState(a, b) != 'D')
        return true;
    return pmxPartnerOf(a) == b;
}

// Keeps the candidates' order. A filter value without a case of its own keeps every port, and a
// port without a socket fails both the connected and the diagram filter.
PortList pmxaxes_filter(int filter, const PortList& candidates, ConnectionMatrix& matrix)
{
    PortList kept;
    for (int32_t port : candidates) {
        const tagDIRSOC* socket = dircfg_getPortDirSoc(port);
        bool keep = true;
        switch (filter) {
        case PMX_IDC_FILTER_CONNECTED:
            keep = socket != nullptr && dirSoc_isLogicallyConnected(socket);
            break;
        case PMX_IDC_FILTER_DIAGRAM:
            keep = socket != nullptr && (socket->place.wMarks & VIS_SOCKET_SHOWN) != 0;
            break;
        case PMX_IDC_FILTER_EXCEPTIONS:
            // Compares with all candidates and not just those kept so far, so the work grows with
            // the square of their number, though it stops at a port's first exception.
            keep = std::any_of(candidates.begin(), candidates.end(),
                               [&](int32_t other) { return pmxaxes_isException(matrix, port, other); });
            break;
        default:
            break;
        }
        if (keep)
            kept.push_back(port);
    }
    return kept;
}

// Collects the candidates used together with a selected port, plus the dedicated partners, in
// ascending order. If 4 is selected, is used with 9 and 7 and is dedicated to 12, the result is 7,
// 9, 12.
PortList pmxaxes_related(const PortList& selected, const PortList& candidates, ConnectionMatrix& matrix)
{
    PmxPortSet chosen;
    for (int32_t port : selected)
        if (pmxIsPort(port))
            chosen.set(static_cast<size_t>(port));
    PmxPortSet related;
    for (int32_t s : selected) {
        for (int32_t x : candidates)
            if (!chosen.test(static_cast<size_t>(x)) && matrix.isUsed(s, x))
                related.set(static_cast<size_t>(x));
        const int32_t partner = pmxPartnerOf(s);
        if (pmxIsPort(partner))
            related.set(static_cast<size_t>(partner));
    }
    PortList out;
    for (int32_t port = 0; port < CMATRIX_PORTS; ++port)
        if (related.test(static_cast<size_t>(port)))
            out.push_back(port);
    return out;
}

void pmxaxes_splitChannelSide(const PortList& shown, bool exceptionsMode, ConnectionMatrix& matrix, PortList& rows,
                              PortList& columns)
{
    tagDIR* dir = matrix.getDir();
    OCL hostLinks = ocl_new(64);
    dir_collectHCuChpids(dir, &hostLinks, false, true);
    const std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(hostLinks, dir);
    ocl_del(hostLinks);
    pmxaxes_splitOnRoutes(*routes, shown, exceptionsMode, matrix, rows, columns);
}

void pmxaxes_splitOnRoutes(IRouteList& routes, const PortList& shown, bool exceptionsMode, ConnectionMatrix& matrix,
                           PortList& rows, PortList& columns)
{
    PmxPortSet shownSet;
    for (int32_t port : shown)
        if (pmxIsPort(port))
            shownSet.set(static_cast<size_t>(port));
    PmxPortSet channelSide;
    PmxPortSet unitSide;
    pmxSplitByRoutes(routes, matrix.getDir(), shownSet, channelSide, unitSide);
    PmxAxis rowAxis;
    PmxAxis columnAxis;
    // A port that routes both enter and leave goes on both axes. The order of shown carries over
    // to each axis.
    for (int32_t port : shown) {
        if (!pmxIsPort(port))
            continue;
        const bool entered = channelSide.test(static_cast<size_t>(port));
        const bool left = unitSide.test(static_cast<size_t>(port));
        if (entered)
            columnAxis.add(port);
        if (left)
            rowAxis.add(port);
        if (entered || left)
            continue;
        // Neither side of a route: a director link faces the control units.
        const tagDIRSOC* socket = dircfg_getPortDirSoc(port);
        const bool link = socket != nullptr && socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRLINK;
        (link ? rowAxis : columnAxis).add(port);
    }
    if (exceptionsMode) {
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                // Each exception needs a cell, so one port of the pair must be a row and the other
                // a column. If 5 and 8 are both columns only, 5 stays where it is and 8 is added
                // to the rows, and so stands on both axes.
                const int32_t a = shown[i];
                const int32_t b = shown[j];
                if (!pmxaxes_isException(matrix, a, b))
                    continue;
                if ((rowAxis.has(a) && columnAxis.has(b)) || (rowAxis.has(b) && columnAxis.has(a)))
                    continue;
                if (rowAxis.has(a))
                    columnAxis.add(b);
                else if (columnAxis.has(a))
                    rowAxis.add(b);
                else if (rowAxis.has(b))
                    columnAxis.add(a);
                else if (columnAxis.has(b))
                    rowAxis.add(a);
                else {
                    rowAxis.add(a);
                    columnAxis.add(b);
                }
            }
    } else {
        // Gives each dedicated pair its cell by adding the partner to the opposite axis: row 3
        // dedicated to 20 adds column 20. Undedicated ports yield -1, which add() ignores.
        for (int32_t port : PortList(rowAxis.ports()))
            columnAxis.add(pmxPartnerOf(port));
        for (int32_t port : PortList(columnAxis.ports()))
            rowAxis.add(pmxPartnerOf(port));
    }
    rows = rowAxis.ports();
    columns = columnAxis.ports();
}

void pmxaxes_sort(PortList& ports, int sort, bool byShortText)
{
    switch (sort) {
    case PMX_IDC_SORT_NAME:
        pmxSortByName(ports);
        break;
    case PMX_IDC_SORT_CONNECTION:
        pmxSortByText(ports, byShortText);
        break;
    default:
        std::sort(ports.begin(), ports.end());
        break;
    }
}
