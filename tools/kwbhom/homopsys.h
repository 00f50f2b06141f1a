// What the stand-in's handlers of the switch and operating-system families
// share: the routes of the operating-system family, and the change that
// stores a request's records and answers them back.
#pragma once

#include <string>
#include <vector>

#include "homserver.h"

void homAddOpsysRoutes(HomServer& server);
// The parameter names of a configuration: those every configuration of the
// stand-in offers, then those its device definitions carry, each once.
std::vector<std::string> homOpsysParameterNames(HomUpko& upko, const std::string& opsysId);

// An esoteric group's "EGI " record as the host answers it: its host
// fields, without the devices the stand-in keeps behind them.
HomRecord homEsotericHostFields(const HomRecord& egi);

// The records of the request, each of `type` and (adding) not yet kept or
// (changing) kept, stored and answered back in order.
HomReply homStoreEchoed(HomServer& server, const HomRequest& request, const char* type, bool adding);
