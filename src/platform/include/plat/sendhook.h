// A watcher of stream sends: diagnosis and tests see how a caller hands
// its bytes to the socket layer, one call at a time.
#pragma once

#include "plat/wsdefs.h"

// Called with the socket and the length of every send, before it is made.
using PlatSendHook = void (*)(plat_ws::SOCKET s, int length);

// Installs the hook (null: none) and gives the one it replaces.
PlatSendHook plat_setSendHook(PlatSendHook hook);
// The socket layer's report of one send.
void plat_noteSend(plat_ws::SOCKET s, int length);
