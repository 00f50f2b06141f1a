// The configuration's UPKO details as the reports show them, in the
// structured header and on the printed title page.
#pragma once

#include "hi/hiupko.h"

// "Production", "Validated Work", "Work", "Empty" by the type letter (and
// the validated flag), or "" for any other letter.
const char* report_upkoTypeText(const HIUPKOINFO& info);
// The details of the configuration's UPKO: from the host online (no
// message), from the configuration's own copy standalone unless that needs
// refreshing. False when there are none.
bool report_upkoDetails(const char* name, HIUPKOINFO& info);
