// The switch query table: the switch types the host knows, loaded at each
// logon, with each type-model's port range, internal (control-unit) port
// and whether it is a fibre-channel switch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SWQInfo {
public:
    SWQInfo(std::string typeModel, int32_t lowPort, int32_t highPort, int32_t internalPort, bool lurke)
        : typeModel_(std::move(typeModel)), lowPort_(lowPort), highPort_(highPort), internalPort_(internalPort),
          lurke_(lurke)
    {
    }

    // Empties the table and loads it again from the host; the call's code.
    // A failed load leaves the table empty.
    static int32_t refreshAll();
    // Every entry in the host's order; valid until the next load.
    static std::vector<const SWQInfo*> getAll();
    // The first entry whose type-model text is exactly this, or null.
    static const SWQInfo* find(const std::string& typeModel);
    // Empties the table, as a new process starts.
    static void discard();

    // The type, or the type, "-" and the model when there is a model.
    const std::string& getTypeModel() const { return typeModel_; }
    int32_t getLowPort() const { return lowPort_; }
    int32_t getHighPort() const { return highPort_; }
    int32_t getInternalPort() const { return internalPort_; }
    bool isLurke() const { return lurke_; }

private:
    std::string typeModel_;
    int32_t lowPort_;
    int32_t highPort_;
    int32_t internalPort_;
    bool lurke_;
};

// "TYPE" or "TYPE-MODEL": the key of a type-model in the table.
std::string SWQInfo_typeModel(const std::string& type, const std::string& model);
