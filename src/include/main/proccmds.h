// The processor commands: Create > Processor... (104), the processor
// context menu's Edit... (603), the channel subsystem box's Edit... (760),
// Utilities > Tolvar Support... (7201),
// Check Configuration File... (7202), Test HOM access to SCSI devices
// (7203) and Porvane Support... (7205).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 104: "NEWPROC" for a new machine, owned by the main window.
int32_t proccmd_createProcessor(UINT id, int32_t* validate, int32_t* mayValidate);
// 603: "EDITPROC" for the selected machine's first processor of the
// current UPKO, owned by the display window.
int32_t proccmd_editProcessor(UINT id, int32_t* validate, int32_t* mayValidate);
// 760: the channel subsystem dialog of the selected box's channel
// subsystem, owned by the display window.
int32_t proccmd_editChannelSubsystem(UINT id, int32_t* validate, int32_t* mayValidate);
// 7202: "CCF_DIALOG", owned by the main window.
int32_t proccmd_checkConfig(UINT id, int32_t* validate, int32_t* mayValidate);
// 7201 and 7205: "TOLVAR_LOADSAVE" and "WWPN_LOADSAVE" with the processor
// chosen in them, owned by the main window.
int32_t proccmd_tolvarSupport(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t proccmd_porvaneSupport(UINT id, int32_t* validate, int32_t* mayValidate);
// 7203: "SCSI_HT_DIALOG", owned by the main window.
int32_t proccmd_scsiTest(UINT id, int32_t* validate, int32_t* mayValidate);
