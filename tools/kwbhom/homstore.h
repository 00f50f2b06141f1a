// The stand-in host's configuration data sets (UPKOs): per UPKO its record
// families by record type, each record in local form under its host key.
// The store is loaded from and saved to a file of its own; everything read
// from the file or handed in by a request is checked before it is kept.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hi/rhkey.h"

using HomRecord = std::vector<uint8_t>;

struct HomUpko {
    // Record type ("PRI ") -> host key bytes -> record.
    std::map<std::string, std::map<std::string, HomRecord>> families;
    bool operator==(const HomUpko&) const = default;
};

// What a switch keeps of its own, beside any UPKO: its matrix files, each
// an "IFSI" record with one "ISCI" record per port, and its active matrix
// (local form). The switch is reached through the device of its control
// unit port (`device`, as the requests name it).
constexpr uint32_t HOM_IFSI_SIZE = 144;
constexpr uint32_t HOM_IFSI_ID = 48;
constexpr uint32_t HOM_MATRIX_ID_LEN = 8;
constexpr uint32_t HOM_ISCI_SIZE = 128;
struct HomMatrixFile {
    HomRecord ifsi;
    std::vector<HomRecord> ports;
    bool operator==(const HomMatrixFile&) const = default;
};
struct HomSwitchMemory {
    uint32_t device = 0;
    std::vector<HomRecord> active;
    std::vector<HomMatrixFile> files;
    bool operator==(const HomSwitchMemory&) const = default;
};
// Why a matrix record cannot be kept in a switch's memory, or empty: an
// "IFSI" of its size naming a matrix; an "ISCI" of its size naming a port
// address, none twice in one matrix. Requests and the store file alike.
std::string homMatrixFileRefusal(const HomRecord& ifsi);
std::string homMatrixPortsRefusal(const std::vector<HomRecord>& ports);

// The store's own key of the records the host keys do not name (switch
// and port configurations, generics); false for other types or a record
// shorter than its key fields.
bool homLocalKeyOf(const uint8_t* record, uint32_t length, std::string& key);

class HomStore {
public:
    // Upper bound of a UPKO name, the width of HRB_USE_UPKO.
    static constexpr uint32_t UPKO_NAME_MAX = 44;

    bool operator==(const HomStore&) const = default;

    void clear()
    {
        upkos_.clear();
        switches_.clear();
    }
    bool empty() const { return upkos_.empty() && switches_.empty(); }
    // Names are kept without their trailing blanks.
    HomUpko& define(const std::string& name) { return upkos_[trimmed(name)]; }
    HomUpko* find(const std::string& name);
    bool erase(const std::string& name) { return upkos_.erase(trimmed(name)) > 0; }
    std::vector<std::string> names() const;
    // The switches' own memories by switch number.
    std::map<uint32_t, HomSwitchMemory>& switches() { return switches_; }
    const std::map<uint32_t, HomSwitchMemory>& switches() const { return switches_; }

    // Keeps a record (local form) under its key, replacing one of the same
    // key; false with the reason when the record has no key or is shorter
    // than its key fields.
    static bool keyOf(const uint8_t* record, uint32_t length, std::string& key, std::string& error);
    static bool put(HomUpko& upko, const uint8_t* record, uint32_t length, std::string& error);

    // The file: false with a message, and then an empty store.
    bool save(const std::string& path, std::string& error) const;
    bool load(const std::string& path, std::string& error);
    std::vector<uint8_t> image() const;
    bool read(const uint8_t* bytes, size_t size, std::string& error);

    static std::string trimmed(const std::string& name);

private:
    std::map<std::string, HomUpko> upkos_;
    std::map<uint32_t, HomSwitchMemory> switches_;
};
