// The fields that the UPKO creation and production dialogs share: the data
// set name, completed as typed and checked against the source's, and the
// volume, taken from its combo box.
#pragma once

#include <string>

#include <plat/core.h>

#include "main/upkocreate.h"

// The name field takes 47 characters and the volume 9, both empty; the
// volume list is shown in the fixed system font.
void upkofields_initNameAndVolume(HWND dialog, int nameId, int volumeId);
// The proposal in the name field: as it stands on a hypervisor host, else
// in quotes, so that no qualifier is put in front. Nothing for none.
void upkofields_showProposal(HWND dialog, int nameId, const char* proposal);
// The completed name; one too long, equal to `source` or empty is told to
// the user (a warning) and refused.
bool upkofields_readName(HWND dialog, int nameId, const char* source, std::string* name);
// The volume upper-cased, up to its first blank (a chosen list entry
// carries its catalogue behind the serial); UPKOCREATE_VOLUME_SIZE bytes.
void upkofields_readVolume(HWND dialog, int volumeId, char* volume);
// A warning owned by the dialog.
void upkofields_warn(HWND dialog, const char* text);
// A hypervisor name's first and third parts around `middle` (" PRODUPKO ",
// " WORKUPKO "): the name of the UPKO made from it, without a trailing blank
// when the name has no third part.
std::string upkofields_holloSibling(const char* name, const char* middle);
