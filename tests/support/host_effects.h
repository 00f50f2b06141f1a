// The model effect of the fake host's working copies and updates of host
// switches and ports, as the host-object library would apply the host's
// reply: fields copied into the objects (and into the host's store and the
// local record cache, so that a later copy starts from them), a new switch
// made with the ports the host's store lists for it, port connections moved
// pairwise and devices attached to their control unit.
#pragma once

#include "support/fake_host.h"

namespace kwbtest {

// Installs the effects on the fake host.
void applyUpdatesInModel(FakeHost& fake);

} // namespace kwbtest
