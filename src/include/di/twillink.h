// The remote-copy link table: each record names a link from a CU interface
// to a secondary control unit, with the primary control unit it copies
// from.
#pragma once

// Every TWILLINK record in input order under the driver's progress message:
// its CU interface and both control units found, then its link (of the
// interface to the target with the link address) updated, or made when the
// pair of logical control units has fewer than 8 links and the new link a
// physical route; its source control unit, CUADD, description and device
// number taken from the record. A link met before is refused with the
// earlier record's file and line. The counts of the links made and of
// those changed are kept for impconn_getTwilLinksCreated and
// impconn_getTwilLinksUpdated.
void import_applyTwillinkTable();
