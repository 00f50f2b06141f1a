// The remote-copy link table's step of the import.
#include "di/twillink.h"

void import_applyTwillinkTable() {}
