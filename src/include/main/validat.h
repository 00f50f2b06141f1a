// In-house checks of the model's consistency that tell their findings in
// message boxes (when asked to) and answer false, leaving the model as it
// was.
#pragma once

struct tagHOS;

// Every string holding coupling-facility or serial CTC devices holds only
// those.
bool validat_stringsConsistent(bool showMessages);
// Every host device of the string carries the coupling-facility flag.
bool validate_hosContainsCFOnly(const tagHOS* hos, bool showMessages);
// Every host device of the string is a serial CTC device.
bool validate_hosContainsXCTCOnly(const tagHOS* hos, bool showMessages);
