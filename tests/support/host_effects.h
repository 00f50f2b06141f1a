// The model effect of the fake host's new switches and its updates of host
// switches, switch configurations, ports and CHPIDs, as the host-object library
// would apply the host's reply: fields copied into the objects (and into
// the host's store and the local record cache, so that a later copy starts
// from them), a new switch made with the ports the host's store lists for
// it, a new configuration joined to its switch, port connections moved
// pairwise and devices attached to their control unit.
#pragma once

#include <memory>

#include "support/fake_host.h"

namespace kwbtest {

// Installs the effects on the fake host.
void applyUpdatesInModel(FakeHost& fake);
// Effects that work as `real` but hand back `other` as the first object of
// every update: a host whose reply is another object than the one sent.
std::shared_ptr<FakeHost::ModelEffects> handingBack(std::shared_ptr<FakeHost::ModelEffects> real, void* other);

} // namespace kwbtest
