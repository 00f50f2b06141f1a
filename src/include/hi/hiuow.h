// The host side of the user's units of work. A unit's first host update
// opens a host change (INITCHANGE); the change stays pending while the unit
// is offered on the Undo menu and is committed when the next unit ends, or
// with the start of the next unit's change in one request. Codes are
// host-interface codes (low 16 bits the error).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The host change itself: opened, committed, backed out. Backing out in
// standalone mode is an internal failure.
uint32_t hiInitChange();
uint32_t hiCommit();
uint32_t hiBackout();

// Makes sure the unit in progress has an open host change; every sending
// operation calls it before its first request. In in-house mode a missing or
// null unit is an internal failure.
uint32_t hiUOWBeginHOMUpdate();
// The same, before the data set is made a production data set.
uint32_t hiPrepareUOWForMakeProd();
// Commits and frees the menu unit, then makes the unit in progress the menu
// unit; its host change, if any, is then pending.
uint32_t hiUOWEnd();
// Backs out the host change of the unit in progress and frees every live
// update handle; the local undo is the caller's.
uint32_t hiUOWBackout();
// Commits the menu unit's host change (only with `send`; without, the change
// is left to the next request's combined commit), frees the menu unit and
// greys the Undo item.
uint32_t hiUOWCommitMenuUOW(int32_t send);
// The user's Undo: backs out the menu unit's host change. No menu unit, or a
// unit in progress, is an internal failure.
uint32_t hiUOWBackoutMenuUOW();
// 1 when the menu unit has a host change pending commit.
int32_t hiHOMCommitIsPending();
// 1 when the unit in progress has opened a host change.
int32_t hiHOMUpdateWasMade();

// A test hook over the five unit-of-work entries: their log
// ("hiUOWEnd", "hiUOWCommitMenuUOW(1)", ...) and a failure that an entry
// returns, by its name, in place of its work until cleared (code 0).
const std::vector<std::string>& hiuow_calls();
void hiuow_clear();
void hiuow_setFailure(const std::string& name, uint32_t code);
// Also told of every call (null: nobody), so that a test can put the calls
// in one log with those of other stand-ins. Returns the previous one.
typedef void (*HiUowObserver)(const std::string& call);
HiUowObserver hiuow_setObserver(HiUowObserver observer);
