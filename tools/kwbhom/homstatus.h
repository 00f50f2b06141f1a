// The stand-in host's status table: the system images of its clowder, one
// fact a line, and its answers to the activity-status query (a "SASI" per
// image, its "SLI " behind it when the image has a performance server and
// the request asks for them) and to the entity-host query (an "IHQ " per
// asked image, or one of every responding image reporting on itself).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HomImage {
    std::string system, clowder, appl, processor, partition, release;
    uint32_t mode = 0;
    bool skelda = false;
    uint32_t statusBits = 0;
    bool server = false;
    std::string serverName, serverAddress;
    uint32_t serverPort = 0;
};

struct HomStatusTable {
    std::vector<HomImage> images;
    std::string primary; // system name of the image that answers
};

// Reads the table; false with "FILE:LINE: what" in `error` for the first
// line it cannot read.
bool homReadStatusTable(const std::string& file, HomStatusTable& table, std::string& error);

class HomServer;
void homAddStatusRoutes(HomServer& server);
