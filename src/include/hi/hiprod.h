// What a production configuration file holds besides the model: the
// host-record cache filled from the host for the records a refresh does not
// keep, the console list and the generic list; and the number of
// device-to-processor records the model implies.
#pragma once

#include <cstdint>

// Frees the console list and the generic list.
void hiReleaseProdFileResources();

// Fills the caches of a production file from the host: the CU and device
// attachments, the OS configurations, the consoles and the generics. The
// caches may grow meanwhile; the enlargement switch is restored and every
// reply released on every exit. 0, RH_RC_NOT_SUPPORTED below host feature 2,
// HI_RC_UNEXPECTED_NUMOF_OBJECTS for an attachment count that differs from
// the model, or the first failing code; on failure the production
// resources are freed and the caches keep what was copied.
int32_t hiPopulateCacheForProd();

// The device-to-processor records the host reports for the model: one per
// live attachment and, for a device of several exposures (its
// multiple-exposure or group flag 'Y'), one more per attachment and
// exposure.
struct HiDAICounts {
    uint32_t attachments = 0;
    uint32_t nonBase = 0;
    uint32_t expected() const { return attachments + nonBase; }
};
HiDAICounts hiExpectedDAICounts();
