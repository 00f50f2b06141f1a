// The host's type lists: the CHPID types, the switch types and the
// control-unit types with their supported device types.
#pragma once

class HomServer;

void homAddTypeRoutes(HomServer& server);
