// The main command dispatcher: every command of the program runs through
// main_command, which runs the command's handler and then brings the
// diagram, the selection, the status bar and the menu up to date.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Runs the command; returns 1.
int32_t main_command(UINT id);
// Runs one command. `validate` asks for a validation of the model after it
// (0 at the start), `mayValidate` allows one (1 at the start).
void command_doMenuItem(UINT id, int32_t* validate, int32_t* mayValidate);
// Whether the dispatcher runs something for the command: a handler of the
// table, or the previous, a named view or a matrix set of the View menu
// (the in-house commands aside).
bool command_handles(UINT id);
// The trace name of the id, or "command item #<id>" in a static buffer.
LPCSTR command_itemName(UINT id);
// The device-attachment check after the command.
void command_checkDAIs(UINT id);
// The menu state, then the host library's check between two commands.
void command_betweenCommands();
// The id of the command being run (the latest one between commands).
uint16_t command_getCurrentCommand();
// The selection when the command being run began (the latest command's
// between commands): the object that a context-menu command works on,
// whatever the handler selects meanwhile.
tagHEADER* command_selection();

// The crop state kept across commands.
struct CommandCrop {
    int32_t cropActive = 0;         // cropped to the selection and its connected objects
    int32_t cropNested = 0;         // "Connected Objects" again while cropped
    int32_t cropFromConnection = 0; // the crop started on a switch port or channel path
    int32_t connectionShown = 0;    // the last show or hide command showed a connection
};
CommandCrop& command_crop();

// A command's handler: returns 0 when the command ends early (no after-steps
// of the handler frame and no attachment check), else 1.
typedef int32_t (*CommandHandler)(UINT id, int32_t* validate, int32_t* mayValidate);
// The handler of the id in the one table of handlers; null when it has none.
CommandHandler command_findHandler(UINT id);
// For tests: one handler of an id that the table lacks (null: none), so
// that a test can make a change through the dispatcher where no command of
// its own exists yet.
void command_setTestHandler(UINT id, CommandHandler handler);
