// Loading a UPKO of the host into a new configuration file: the UPKOs
// command's load, the new configuration that the table import builds, and
// the steps both share.
#pragma once

#include <cstdint>

// The UPKOs command (1301): the UPKO and the local file chosen in the UPKO
// list, the open files closed, the new file opened for update and the UPKO's
// session opened. A UPKO without a master configuration file is built into
// the new configuration (true; `saveNow` says whether the dispatcher saves
// it at once). False when cancelled or failed, and when the UPKO's master
// configuration file was fetched instead: `getMCFSavedAs` then names the
// download for the dispatcher to open through Open (1101), and is null
// after any other end of the load.
bool filmain_loadUPKO(int32_t* saveNow);
// For the table import, with the file open for update and the UPKO's
// session open: the new configuration, in a null unit of work. On failure
// the files are closed.
bool filmain_newConfigFromUPKO();

// The new configuration of the session's UPKO before its host objects come:
// the UPKO record named, the physical descriptions and the channel-path type
// pool loaded, marked changed (the file must be open for update), and a new
// save header whose needs-refreshing flags note what this host cannot give
// yet. False when the descriptions or the pool cannot be loaded.
bool filmain_initConfigFromUPKO();
// The default diagram view, page breaks off, the serial CTC connections to
// be gathered anew and the title "Untitled".
void filmain_resetNewConfigView();
// Tells that a production UPKO is saved as a work file: 1 when told.
int32_t filmain_noteProductionUPKO();
