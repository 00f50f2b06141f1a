// The switched fabric behind the stand-in host: the storage controllers
// that a discovery finds, with their switch connections, the CHPIDs that
// reach them and their logical subsystems, kept in a text file of the
// stand-in's own (`fabric=FILE`), and the discovery session that answers
// from it: the controllers of the last discovery in order and, while a
// change is open, the last proposal of each controller.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct HomFabricRange {
    uint32_t device = 0;
    uint32_t count = 0;
    std::string type;
    uint32_t unitAddress = 0;
    bool operator==(const HomFabricRange&) const = default;
};

// A logical subsystem: one control unit with its device ranges.
struct HomFabricLss {
    uint32_t cuadd = 0;
    uint32_t cu = 0;
    std::string type;
    std::string lpAccess;
    std::string osAccess;
    bool exists = false; // defined in the UPKO already
    std::string description;
    std::vector<HomFabricRange> ranges;
    bool operator==(const HomFabricLss&) const = default;
};

struct HomFabricChpid {
    std::string proc;
    uint32_t css = 0;
    uint32_t chpid = 0;
    bool operator==(const HomFabricChpid&) const = default;
};

struct HomFabricSwitchPort {
    uint32_t switchAddress = 0;
    uint32_t port = 0;
    bool operator==(const HomFabricSwitchPort&) const = default;
};

struct HomFabricController {
    // The node descriptor, as the host sends it (type and sequence are
    // zero-padded on the wire).
    std::string type, model, manufacturer, plant, sequence;
    bool isNew = false;
    std::vector<HomFabricSwitchPort> switches;
    std::vector<HomFabricChpid> chpids;
    std::vector<HomFabricLss> lss;
    bool operator==(const HomFabricController&) const = default;
};

struct HomFabric {
    std::vector<HomFabricController> controllers;
    bool operator==(const HomFabric&) const = default;
};

// The highest control-unit number.
constexpr uint32_t HOM_CU_MAX = 0xFFFE;

// Upper bounds of what a fabric file may hold, so that no record the
// stand-in writes from it outgrows its layout.
constexpr uint32_t HOM_FABRIC_RANGES_MAX = 64;
constexpr uint32_t HOM_FABRIC_SWITCHES_MAX = 64;
constexpr uint32_t HOM_FABRIC_CHPIDS_MAX = 8; // per channel subsystem

// Reads the text; false with "NAME:LINE: what" and the fabric left empty.
bool homParseFabric(const std::string& text, const std::string& name, HomFabric& fabric, std::string& error);
bool homLoadFabric(const std::string& path, HomFabric& fabric, std::string& error);
std::string homFabricText(const HomFabric& fabric);
bool homSaveFabric(const std::string& path, const HomFabric& fabric, std::string& error);

// Status bits of a proposed control unit (LSRI_CU_STATUS) and device range
// (LSRI_DV_STATUS), and the change requests of the workstation.
constexpr uint8_t HOM_PROPOSE = 0x80;
constexpr uint8_t HOM_INITIAL = 0x40;
constexpr uint8_t HOM_ADDED = 0x20;
constexpr uint8_t HOM_DELETED = 0x10;
constexpr uint8_t HOM_PROCESSED = 0x08;

// A proposal as the stand-in keeps it between requests: per logical
// subsystem of the controller (in fabric order) its status and what the
// workstation changed.
struct HomProposedRange {
    uint8_t status = 0;
    uint32_t count = 0;
    std::string description;
    std::string osAccess;
    bool operator==(const HomProposedRange&) const = default;
};
struct HomProposedLss {
    uint8_t status = 0;
    uint32_t cu = 0;
    std::string description;
    std::string lpAccess;
    std::vector<HomProposedRange> ranges;
    bool operator==(const HomProposedLss&) const = default;
};
struct HomProposal {
    std::vector<HomProposedLss> lss;
    bool operator==(const HomProposal&) const = default;
};

struct HomDiscovery {
    bool open = false;
    // Fabric indexes of the controllers of the last discovery, in order.
    std::vector<size_t> order;
    // By fabric index: the last proposal of each controller.
    std::map<size_t, HomProposal> pending;
};
