// The bundled sample's installation: a realistic plant of the size a
// planner meets first. Two processors (PROCA of one channel subsystem with
// three partitions, PROCB of two channel subsystems with two partitions
// each), 48 CHPIDs with their access lists (shared, spanned, four parallel;
// a spanned one has an instance and a path in each channel subsystem),
// two directors of 40 sockets, six DASD controllers of two segments behind
// both directors, two tape controllers behind a 4 x 4 crossbar switch and a
// DASD controller cabled straight to eight CHPIDs; 16 control units with
// their CU-CHPID attachments and 344 devices, the DASD volumes with VOLSERs;
// a cabinet with a 2 x 8 patch panel through which eight CHPID cables run;
// every cable labelled with an id and a length, joined by the connect
// engine. The processors run in LPAR mode.
// Needs started pools, a unit of work (a null one will do) and the
// built-in CHPID types; makes the machines the first two of the list.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/records.h"

namespace kwbplant {

struct SamplePlant {
    std::vector<tagMACHINE*> machines;
    std::vector<tagDIR*> directors;
    tagSWITCH* crossbar = nullptr;
    tagCABINET* cabinet = nullptr;
    // The DASD controllers behind the directors, the tape controllers and
    // the one cabled direct, in that order.
    std::vector<tagCONTROLLER*> controllers;
    // The strings of the control units, in the order they were made.
    std::vector<tagHOS*> strings;
    // Host CHPIDs, each with its path: a spanned one counts once for each
    // of its instances.
    int32_t chpids = 0;
    int32_t controlUnits = 0;
    int32_t attachments = 0;
    int32_t devices = 0;
    int32_t cables = 0;
};

SamplePlant buildSamplePlant();

// Makes the sample's changed copy, one change for each report of the
// compare it is to show: the chart title, user field 2's title, cable
// C0002's length, DASD02's serial number, PROCB's short name, a new
// cabinet CAB02 with one 2 x 4 panel, and the last unit of the last string
// deleted with its devices. The sample's chart texts and titles must be
// set first; through the model's own calls, in the caller's unit of work.
void changeSamplePlant(SamplePlant& plant);

// Hangs the cable end below the source as its last head, as the connect
// engine does, but without the engine's orphan lists and serial links; for
// the builders of other installations (the sample is joined by the engine).
void hangBelow(void* source, void* head);

} // namespace kwbplant
