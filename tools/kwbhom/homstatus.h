// The stand-in host's status table: the system images of its clowder, one
// fact a line, and its answers to the activity-status query (a "SASI" per
// image, its "SLI " behind it when the image has a performance server and
// the request asks for them), to the entity-host query (an "IHQ " per
// asked image, or one of every responding image reporting on itself), and
// to the CHPID, port, device and switch queries (an "ICHQ", "ISIQ",
// "IDDQ" or "ISEQ" per asked host that has lines for the asked objects,
// none for a host without), and to the device-relation query (one "IDRQ"
// with the paths of the asked hosts). The "sense" lines give those answers
// their node descriptors, port names and VOLSERs, add the objects that only
// they name, and answer the control-unit query ("ICUQ"); the entity-host
// query scoped to "THIS-SYS" is answered like one without lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "homstore.h"

// A whole unsigned 32-bit number in C notation (decimal, 0x hex, 0 octal),
// as the status table and the settings write them.
bool homParseNumber(const std::string& text, uint32_t& value);

struct HomImage {
    std::string system, clowder, appl, processor, partition, release;
    uint32_t mode = 0;
    bool skelda = false;
    uint32_t statusBits = 0;
    bool server = false;
    std::string serverName, serverAddress;
    uint32_t serverPort = 0;
};

// What the host of `appl` reports of one of its CHPIDs; several lines of
// one number (of several channel subsystems) are several entries.
struct HomChpidStatus {
    std::string appl, processor;
    uint32_t css = 0, chpid = 0, configStatus = 0, errorStatus = 0, txrx = 0, type = 0;
    std::string typeText;
};

// What the host of `appl` reports of a port of the switch behind its device
// `device`: the TX/RX type goes into bits 24-26 of the status word, and a
// connected port sets the word's connected bit.
struct HomPortStatus {
    std::string appl;
    uint32_t device = 0, port = 0, status = 0, txrx = 0, type = 0;
    bool connected = false;
    uint32_t connectedPort = 0;
};

// What the host of `appl` reports of its device `device` (16 bits).
struct HomDeviceStatus {
    std::string appl;
    uint32_t device = 0, scpState = 0, group = 0;
};

// A path of the device `device` over `chpid` as the host of `appl` reports
// it: its error status and its SCP path bits.
struct HomPathStatus {
    std::string appl;
    uint32_t device = 0, chpid = 0, errorStatus = 0, scpBits = 0;
};

// What the host of `appl` reports of the switch behind its device
// `device` (16 bits), with the switch's id and its installed ports where the
// line gives them.
struct HomSwitchStatus {
    std::string appl;
    uint32_t device = 0, opStatus = 0, scpState = 0, switchId = 0, ports = 0;
};

// A CHPID with a logical path established to the control unit `cu` as the
// host of `appl` reports it.
struct HomLpeStatus {
    std::string appl;
    uint32_t cu = 0, chpid = 0;
};

// What the hardware of an object reports through the host of `appl`, for
// sensing: `kind` is one of "processor", "chpid", "switch", "port", "cu"
// and "device"; the key is the processor's name (ignored: the image names
// it), the CHPID, switch device (16 bits), control-unit or device number
// (16 bits), or for a port "<switch device>/<port>". The attached
// descriptor, the port name and the VOLSER follow where the kind has them.
struct HomSensed {
    std::string appl, kind;
    uint32_t key = 0, port = 0;
    uint8_t descriptor[32] = {};
    uint8_t attached[32] = {};
    std::string portName, volser;
};

struct HomStatusTable {
    std::vector<HomImage> images;
    std::string primary; // system name of the image that answers
    std::vector<HomChpidStatus> chpids;
    std::vector<HomPortStatus> ports;
    std::vector<HomDeviceStatus> devices;
    std::vector<HomPathStatus> paths;
    std::vector<HomSwitchStatus> switches;
    std::vector<HomLpeStatus> lpes;
    std::vector<HomSensed> sensed;
    // Each object's first sense line by kind, application, key and port.
    std::map<std::tuple<std::string, std::string, uint32_t, uint32_t>, size_t> sensedAt;
};

// The lists of a scoped query: the names of its scope record and the
// numbers of its objects record (the "CII " records of kind 26 and of the
// request's object code), as the log shows them.
struct HomQueryLists {
    std::vector<std::string> scope;
    std::vector<uint32_t> objects;
};
HomQueryLists homQueryLists(uint32_t objectCode, const std::vector<HomRecord>& records);

// Reads the table; false with "FILE:LINE: what" in `error` for the first
// line it cannot read.
bool homReadStatusTable(const std::string& file, HomStatusTable& table, std::string& error);

class HomServer;
struct HomRequest;
struct HomReply;
void homAddStatusRoutes(HomServer& server);
// The answers of the status queries, for tests that watch them.
HomReply homChpidQuery(HomServer& server, const HomRequest& request);
HomReply homPortQuery(HomServer& server, const HomRequest& request);
HomReply homDeviceQuery(HomServer& server, const HomRequest& request);
HomReply homDevicePathQuery(HomServer& server, const HomRequest& request);
HomReply homSwitchQuery(HomServer& server, const HomRequest& request);
HomReply homControlUnitQuery(HomServer& server, const HomRequest& request);
