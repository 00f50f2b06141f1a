// The text report of an autoconfiguration run that the summary page shows
// and saves: the options, the policies and groups in effect, the discovered
// controllers and what was proposed and done for the controller in
// progress (attended) or for every controller of the run (unattended).
#pragma once

#include <string>

class NuboWizard;
struct s_NuboGroup;

// Each group found used is marked so (its `used`). Texts from the host are
// written as they stand.
std::string nubosummary_report(NuboWizard& wizard, bool attended);

// A group's lines in the report: compact (the name, then its members
// wrapped at 80 characters) or as a table of name, members and description.
std::string nubosummary_groupText(const s_NuboGroup& group, bool compact);
