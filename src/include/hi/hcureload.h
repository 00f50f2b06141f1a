// Reading a control unit, or each of its devices, again from the host
// together with their processor attachments, loaded into the model.
#pragma once

#include <cstdint>

#include "objs/records.h"

// 0, or the code the host call raised.
int32_t HCu_reloadWithAttachments(tagHCU* cu);
// One call per device, each reply loaded before the next is sent; the first
// raised code ends the loop. A linked object that is no device is an
// internal failure.
int32_t HCu_reloadHDevsWithAttachments(tagHCU* cu);
