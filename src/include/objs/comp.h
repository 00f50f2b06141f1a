// Store notes: a complete copy of the object store at one moment (every
// pool header and every block, byte for byte), and the comparison of the
// live store with one. Working memory only; never saved. The automatic undo
// check compares through them, and the in-house menu offers a note taken by
// hand and compared later.
#pragma once

#include <cstdint>

struct StoreNote;

// Compare results; the worse result wins.
constexpr int32_t COMP_OK = 0;       // identical, bit for bit
constexpr int32_t COMP_NODRAWOK = 1; // equal but for the temporary drawing variables
constexpr int32_t COMP_FAIL = 2;     // the model differs

StoreNote* comp_noteStore();
// Compares the live store with the note, showing a message for each
// difference of the model, frees the note and returns the overall result.
int32_t comp_compareWithNote(StoreNote* note);
void comp_deleteNote(StoreNote* note); // null is ignored

// The note taken by hand: one slot for the process.
// Takes a note into the slot and says so (2650).
void comp_takeNote();
// Compares with the note in the slot and empties it (2651, 2652, or the
// failure messages); 1 unless the model differs. Without a note: a beep and
// "Cannot compare, no configuration noted.", and 0.
int32_t comp_checkNote();
void comp_freeNote();
// Frees the automatic undo check's note and, with the check on, takes it
// anew; no message.
void comp_noteAgainQuietly();
