// The physical side of the host processors' creation and update.
#pragma once

#include "objs/records.h"

// Every CHPID of every processor of a machine of one processor per
// partition is unbound from its path (an unnumbered path left empty goes)
// and bound to the path its view now maps it to; the channel-to-channel
// data is then marked changed, for a machine of another style too.
void machine_rebindAllHChpids(tagMACHINE* machine);
