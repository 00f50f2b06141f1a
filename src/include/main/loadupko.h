// Loading a UPKO of the host into a new configuration file: the UPKOs
// command's load, and the new configuration that the table import builds.
#pragma once

#include <cstdint>

// The UPKOs command (1301): the UPKO and the local file chosen in the UPKO
// list, the open files closed, the new file opened for update and the UPKO's
// session opened. A UPKO without a master configuration file is built into
// the new configuration (true; `saveNow` says whether the dispatcher saves
// it at once). False when cancelled or failed, and when the UPKO's master
// configuration file was fetched instead: `getMCFSavedAs` then names the
// download for the dispatcher to open through Open (1101).
bool filmain_loadUPKO(int32_t* saveNow);
