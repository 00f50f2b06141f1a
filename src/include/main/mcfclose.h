// The master configuration file at close: whether the configuration file
// is uploaded as the MCF once the files are closed, and the upload with
// what its refusal leaves in the file.
#pragma once

#include <cstdint>
#include <string>

#include "main/mcfblock.h"

// Decides the upload before the save at close (1 to upload). Where no
// upload can be made a changed or saved work file is marked as holding
// local changes; where one is made a set local-changes flag is reset and a
// shared configuration's token advanced unless a host commit gave it a new
// one.
int32_t mcfclose_decideUpload();

// What the close keeps for the upload while it closes the session and the
// file.
struct McfCloseUpload {
    bool wanted = false;
    std::string configName; // the configuration file, stored again after a refusal
    std::string upkoName;
    std::string file;       // what is uploaded; empty: nothing
    bool temporary = false; // a work copy of a production file, deleted after
    uint8_t token[MCFBLOCK_TOKEN_SIZE] = {};
};

// Before the close: the token and the file to upload (for a production file
// a temporary work copy, none when that cannot be written).
McfCloseUpload mcfclose_prepare(int32_t upload);
// After the close: the upload. A refusal is told, switches sharing off (an
// MCF never created) or marks the local changes with the token set back,
// and stores that state in the configuration file.
void mcfclose_upload(const McfCloseUpload& upload);
