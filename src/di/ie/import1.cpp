#include "di/import.h"

// The driver's state comes with its apply loop; until then there is none
// to start or end.
void import_init() {}

void import_terminate() {}
