// Communication cable groups: controllers of a subsystem type marked
// "COMGROUP" that share one or two strings, each controller reaching one
// string. New controllers that form such a group are gathered into one
// subsystem and recabled; a group that lost a controller is cabled again.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Forms the groups of the new controllers of the list: a controller whose
// group (the controllers and strings its string attachments reach) has at
// most two strings and at most two controllers (four for the type "6663"),
// every member attached to all of the other side and every controller in
// the list, takes the controllers of its first string into its subsystem,
// which is recabled with its strings.
void resync_formComGroups(OCL controllers);
// After a controller of the subsystem was deleted: each remaining
// controller is attached again to the strings of its host CUs' devices,
// then the subsystem is recabled with the strings its controllers reach.
// 0.
int32_t resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem);
