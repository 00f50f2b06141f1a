// The host side of the user's units of work. Stand-ins until the host
// update engine's units are built: each keeps the local undo slots as the
// real one will, returns 0 (success) unless a failure code was set for it,
// and records its call in a log of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Commits the menu unit's host updates, frees it and makes the unit in
// progress the menu unit.
uint32_t hiUOWEnd();
// Backs out the host updates of the unit in progress.
uint32_t hiUOWBackout();
// Commits the menu unit's host updates and, with `freeMenu`, frees it.
uint32_t hiUOWCommitMenuUOW(int32_t freeMenu);
// Backs out the menu unit's host updates.
uint32_t hiUOWBackoutMenuUOW();
// Opens the host change of the unit in progress before a direct update.
uint32_t hiUOWBeginHOMUpdate();

// The seam's log ("hiUOWEnd", "hiUOWCommitMenuUOW(1)", ...) and the failure
// a stand-in returns, by its name, until cleared (code 0).
const std::vector<std::string>& hiuow_calls();
void hiuow_clear();
void hiuow_setFailure(const std::string& name, uint32_t code);
// Also told of every call (null: nobody), so that a test can put the calls
// in one log with those of other stand-ins. Returns the previous one.
typedef void (*HiUowObserver)(const std::string& call);
HiUowObserver hiuow_setObserver(HiUowObserver observer);
