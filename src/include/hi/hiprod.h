// What a production configuration file holds besides its host-record
// caches: the console list and the generic list.
#pragma once

// Frees the console list and the generic device groups.
void hiReleaseProdFileResources();
