// Hiding and showing the connection line of an object in the diagram: the
// objects along the connection are marked and their lines cleared, or the
// marks cleared again. Diagram state only: nothing is logged for undo.
#pragma once

#include <cstdint>

// The object: a connector (walked up with fromAbove, else down), controller
// (its connected CU interfaces), CU interface, director link, director port,
// machine (its connected paths) or channel path; other kinds change nothing.
// Afterwards the diagram is laid out again.
void connection_show(void* object, int32_t fromAbove);
// The same kinds and a crossbar port. Afterwards a director link, director
// port or path asks only for a repaint, the others for a new layout.
void connection_hide(void* object, int32_t fromAbove);
