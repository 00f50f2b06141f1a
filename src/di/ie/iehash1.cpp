#include "di/iehash.h"

// The index is built with its lookups; until then the import frame starts
// and ends an index that holds nothing.
void ieHashTbl_init() {}

void ieHashTbl_terminate() {}
