// The links the refresh's start saved and broke, each list with a hash of
// its pairs beside it so that a read link is matched without a search.
#pragma once

#include "hi/hirefresh.h"
#include "objs/op.h"

// The live objects of every host type a refresh walks, in ascending type
// code and pool order; 0 as soon as the callback gives 0, else 1.
int32_t hiRefresh_forAllObjects(OBJCALLBACK callback, void* data);

enum class SavedKind { PortChpid, CFPair, PortPort };

// Appends the pool triple {first, second} to the kind's saved list.
void hiRefresh_saveLink(SavedKind kind, void* first, void* second);
bool hiRefresh_isSaved(SavedKind kind, const void* first, const void* second);
// The saved lists and their hashes gone.
void hiRefresh_freeSavedLinks();
