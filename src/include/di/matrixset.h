// Matrix sets: named snapshots of the switch configuration the diagram
// shows on every switch (the current configuration of each director, the
// shown configuration of each crossbar switch), saved with the
// configuration file.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// A new set named by the first 32 characters of name, with three empty
// lists and a time stamp of 0; created through the undo log.
tagMATRIXSET* matrixSet_saveNew(LPCSTR name);
// Logs the set, destroys its lists and deletes it.
void matrixSet_destroy(tagMATRIXSET* set);
// Appends every set, in pool order, to the list, which must exist; the
// list's size afterwards. Adding may move the list: its handle comes back
// in *list.
int32_t matrixSet_allSet(OCL* list);
// The first set, in pool order, whose name equals name exactly (case
// counts); null when none does.
tagMATRIXSET* matrixSet_find(LPCSTR name);

// False (traced) when some set lists its crossbars and their configuration
// indexes unevenly, or an index its crossbar does not hold, as only a
// damaged file does. The crossbars' own counts must have been checked.
bool matrixSets_choicesAgree();

// True when every director's current configuration is the set's one for it
// (none when the set has none) and every crossbar switch shows the set's
// index for it (-1 when the set does not list the switch).
bool matrixSet_isCurrent(const tagMATRIXSET* set);
// Unless the set is current: logs it, gives it new lists of the current
// configurations and shown indexes, and stamps it with the current time.
void matrixSet_save(tagMATRIXSET* set);
// Makes the set's choice current on every director and crossbar switch and
// stamps the set with the current time. The directors and switches change
// only their view settings, which are not logged (the set is); the caller
// refreshes the diagram.
void matrixSet_restore(tagMATRIXSET* set);
// After configuration index of the crossbar switch was deleted: every set
// that saved that index for the switch forgets the switch, every set that
// saved a higher one lowers it by one.
void matrixSets_deleteXBarConfig(const tagSWITCH* crossbar, int32_t index);
