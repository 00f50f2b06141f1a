// Which ports of the switch configuration being edited the port matrix
// editor shows, on which axis and in which order: the filters, the related
// ports of a selection, the channel-side split of the routes through the
// director, the exceptions and the sorts. Ports are the switch's numbers;
// states and names come from the open edit session.
#pragma once

#include <cstdint>
#include <vector>

class ConnectionMatrix;
class IRouteList;

// The filter, sort and view buttons of the editor.
constexpr int PMX_IDC_SORT_ADDRESS = 1003;
constexpr int PMX_IDC_SORT_CONNECTION = 1004;
constexpr int PMX_IDC_SORT_NAME = 1005;
constexpr int PMX_IDC_VIEW_CHANNEL = 1006;
constexpr int PMX_IDC_VIEW_SYMMETRICAL = 1007;
constexpr int PMX_IDC_FILTER_ALL = 3024;
constexpr int PMX_IDC_FILTER_CONNECTED = 3025;
constexpr int PMX_IDC_FILTER_DIAGRAM = 3026;
constexpr int PMX_IDC_FILTER_EXCEPTIONS = 3028;

using PortList = std::vector<int32_t>;

// The installed ports of the edited switch but its control unit port,
// ascending.
PortList pmxaxes_candidates();
// A used pair that is not permitted; an unused one with an explicit state
// under a default other than 'N', or whose first port is dedicated to the
// second.
bool pmxaxes_isException(ConnectionMatrix& matrix, int32_t a, int32_t b);
// The candidates the filter keeps, in their order; any other filter keeps
// all of them.
PortList pmxaxes_filter(int filter, const PortList& candidates, ConnectionMatrix& matrix);
// The candidates not selected that share a used pair with a selected port,
// and the selected ports' dedicated partners, ascending.
PortList pmxaxes_related(const PortList& selected, const PortList& candidates, ConnectionMatrix& matrix);
// The channel-side view: the shown ports whose sockets the routes through
// the director enter become columns, those they leave rows; exceptions are
// shown crosswise in exceptions mode, else dedicated partners join the
// other axis.
void pmxaxes_splitChannelSide(const PortList& shown, bool exceptionsMode, ConnectionMatrix& matrix, PortList& rows,
                              PortList& columns);
// The same over the routes given; a route with an entry plug not followed
// by a plug is left out with a trace.
void pmxaxes_splitOnRoutes(IRouteList& routes, const PortList& shown, bool exceptionsMode, ConnectionMatrix& matrix,
                           PortList& rows, PortList& columns);
// By address, by name (equal names by address) or by connection text, a
// texted port before one without, equal texts by address; by the short
// connection text instead when asked, where "..." follows every other text.
void pmxaxes_sort(PortList& ports, int sort, bool byShortText);
