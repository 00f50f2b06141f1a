// What the stand-in's handlers of the switch and operating-system families
// share: the routes of the operating-system family, and the change that
// stores a request's records and answers them back.
#pragma once

#include "homserver.h"

void homAddOpsysRoutes(HomServer& server);

// The records of the request, each of `type` and (adding) not yet kept or
// (changing) kept, stored and answered back in order.
HomReply homStoreEchoed(HomServer& server, const HomRequest& request, const char* type, bool adding);
