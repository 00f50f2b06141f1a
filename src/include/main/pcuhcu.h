// The controller and control-unit dialogs' lists kept between dialogs.
// Stand-in until those dialogs are built: records its call in the call log.
#pragma once

// Frees the two cached lists of the controller dialogs.
void pcuhcu_freeCachedLists();
