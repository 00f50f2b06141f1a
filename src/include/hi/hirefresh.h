// The status message of the host refresh's steps.
#pragma once

// Pushes the step's status message, replacing the one the previous step
// pushed; a null text pops it.
void hiRefresh_setStatusMessage(const char* text);
