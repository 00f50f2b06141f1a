// The host's type lists: the CHPID types, the switch types and the
// control-unit types with their supported device types.
#pragma once

class HomServer;
struct HomUpko;

void homAddTypeRoutes(HomServer& server);
// The UPKO whose type lists answer: the open one, else the one the
// settings name for the time before an open; null without either.
HomUpko* homTypesUpko(HomServer& server);
