// The remote-copy links that the mismatch resolution's apply left without a
// way from their interface to their control unit.
#pragma once

// Every link whose interface reaches no interface of its control unit's
// segment is deleted, each told in a warning box "Invalid TWIL link was
// removed: <the interface's object-bar name>". Inside the caller's unit of
// work.
void KComp_RemoveInvalidTwilLinks();
