// Host switch ports: what the host-object core does with them in the model.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Unlinks the port and the CHPID in the model only: no host request.
int32_t HPort_unlinkHChpid(tagHPORT* port, tagHCHPID* chpid);
