// The remote-copy link table: each record names a link between two
// controllers that copy to each other.
#pragma once

// Every TWILLINK record under the driver's progress message; the links are
// not made yet, and the records are read and left.
void import_applyTwillinkTable();
