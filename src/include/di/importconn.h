// The connect engine's entry points for the import of configuration tables
// and the resolution of master-configuration-file mismatches: both run
// without a window and collect a refusal in an error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "di/conintf.h"

// Whether the CONNECT-record name ends in the patchport-side suffix
// (".back" or ".front").
bool mcf_isPatchportSide(const char* name, const char* suffix);
// The interface of the object; for a patchport the side the name's suffix
// names. None for a converter, and for a patchport whose name has neither
// suffix.
std::optional<ConnectionInterface> ciFromObjectAndName(tagPHYSOBJ* object, const char* name);

// Connects the two in whichever order the engine needs; errorText is
// emptied first and receives the refusal.
bool connectForImport(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position,
                      std::string& errorText);
void disconnectForImport(const ConnectionInterface& ci);
// Disconnects the object's interface, the hint objects' sides (the other
// side than the one given) turning an isolated chain that is left; 0 when
// the interface is unconnected afterwards or the object is a converter, -1
// when it is still connected or has no interface.
int32_t mcf_disconnect(const char* name, int32_t ignored, tagPHYSOBJ* object, tagPHYSOBJ* hint1Object,
                       int32_t hint1Side, tagPHYSOBJ* hint2Object, int32_t hint2Side);
// The cable end that holds the cable and permanent flag of the object's
// connection; a director socket answers for its plug. Null when the object
// is not connected or its kind carries no connection attributes.
tagCMINT* mcf_getConnectAttributeOwner(const char* name, int32_t ignored, tagPHYSOBJ* object);
// The cable end that owns the serial link running through the serial cable
// end; null for a parallel end or a kind that carries no link.
tagCMINT* mcf_getFiberLinkOwner(tagCMINT* cableEnd);
