// The text report of an autoconfiguration run that the summary page shows
// and saves: the options, the policies and groups in effect, the discovered
// controllers and what was proposed and done for the controller in
// progress (attended) or for every controller of the run (unattended).
#pragma once

#include <string>

class NuboWizard;

// Each group found used is marked so (its `used`). Texts from the host are
// written as they stand.
std::string nubosummary_report(NuboWizard& wizard, bool attended);
