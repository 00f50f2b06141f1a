// Within this library, beside op_freePools and op_allocPools (objs/op.h):
// the store emptied for the next file in one step, as the reader resets it
// after every refused file.
#pragma once

// The pools as op_freePools and then op_allocPools leave them, the
// last-resort reserve kept where it is held rather than given back and
// taken anew.
void op_clearPools();
