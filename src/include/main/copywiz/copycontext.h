// What the pages of the processor, channel-subsystem and partition copy
// share: the source, the chosen target, the partition and CHPID maps and
// the scenario, with the set-up per source and the resets a change of
// target makes, so that no mapping of an earlier target survives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "di/copymap.h"
#include "objs/records.h"

struct CopyControllerRow;
struct tagHCP;

// Repeat: the copy gets connections of its own; Upgrade: the source's
// physical connections move to the copy.
constexpr int32_t COPYCTX_REPEAT = 0;
constexpr int32_t COPYCTX_UPGRADE = 1;
// A target CSS id above this is none chosen.
constexpr int32_t COPYCTX_HIGHEST_CSS_ID = 8;
constexpr int32_t COPYCTX_NO_TARGET_CSS = 1008;
constexpr uint8_t COPYCTX_NONE = 255;

struct CopyTargetLimits {
    uint8_t maxChannelSubsystems = 0;
    uint8_t additionalSubchannelSets = 0; // 0 to 3
    std::array<int32_t, 4> maxDevices{};  // subchannel sets 0 to 3
    int32_t maxPartitions = 0;
};

struct CopyNewProcessor {
    char id[9] = "";
    char description[33] = "";
    char serialNumber[11] = "";
    char shortName[3] = "";
    char typeModel[18] = ""; // type, "-", model
    char type[9] = "";
    char model[9] = "";
    int32_t configurationMode = 2; // 1 BASIC, else LPAR
    char supportLevel[65] = "";
    char networkName[9] = "";
    char cpcName[9] = "";
    char localSystemName[9] = "";
    int32_t channelSubsystemCount = 0;
    char createdCSSText[128] = "";
};

// One source CHPID, its target and the connections the target gets.
struct CopyChpidMapEntry {
    tagHCHPID* sourceChpid = nullptr;
    int32_t cssId = 0;
    int32_t chpidNumber = 0;
    uint16_t sortKey = 0;     // cssId * 256 + chpidNumber
    int32_t targetChpid = -1; // -1 not copied; below -1 the typed text was refused
    char targetText[3] = "";
    tagHPORT* sourcePort = nullptr;
    tagHPORT* targetPort = nullptr;
    int32_t isLurke = 0;
    int32_t oneByteLinkAddresses = 0;
    uint8_t dynamicSwitchId = COPYCTX_NONE;
    uint8_t switchId = COPYCTX_NONE;
    uint8_t targetSwitchId = COPYCTX_NONE;
    uint8_t portAddress = COPYCTX_NONE;
    uint8_t targetPortAddress = COPYCTX_NONE;
    char targetHasSwitchConnection = 'N';
    int32_t switchDefaultDone = 0;
    uint8_t spanningMask = 0; // bit 7 CSS 0 down to bit 0 CSS 7
    std::array<uint8_t, 8> spanOptions{};
    int32_t noControllerAssignment = 0;
    tagCUINT* controllerInterface = nullptr;
    // 0 none, 1 to 128 the number of a new interface, else an existing one.
    intptr_t targetInterface = 0;
    int32_t segmentInterfaceCount = 0;
    CopyControllerRow* candidateGroup = nullptr;
    int32_t candidateIndex = -1;
    int32_t controllerDefaultDone = 0;
    tagHCHPID* cfPartner = nullptr;
};

class CopyProcPartContext {
public:
    CopyProcPartContext() = default;
    virtual ~CopyProcPartContext() = default;
    CopyProcPartContext(const CopyProcPartContext&) = delete;
    CopyProcPartContext& operator=(const CopyProcPartContext&) = delete;

    // The set-up for a processor (XMP or not), a channel subsystem or a
    // partition; any other object is an internal failure.
    void initForSource(tagHEADER* object);
    void initForXMPProcessor();
    void initForProcessorOrCSS();
    void initForPartition();

    void resetTargetProcessor();
    void loadNewProcessorDefaults();
    void resetTargetCSS();
    void loadTargetLimits();
    void resetPartitionTarget();
    int32_t buildPartitionMap();
    void resetPartitionNames();
    int32_t buildChpidMap();
    void clearChpidTargets();
    void setConnectionsForUpgrade();
    void clearConnectionTargets();
    // One entry's target switch port and controller interface none, so that
    // the connection pages choose their defaults anew.
    static void clearConnectionsOf(CopyChpidMapEntry& entry);
    void resetScenario() { scenario = COPYCTX_REPEAT; }
    // The scenario chosen: Upgrade takes the source's connections, Repeat
    // gives them up again, each only when the state really changes.
    void chooseScenario(int32_t chosen);

    // The CHPID entries as the host copies take them.
    std::vector<ChpidMapEntry> copyEntries() const;
    // The target channel subsystem's bit (bit 7 CSS 0) when the copy goes
    // into a channel subsystem of an XMP processor, else 0.
    uint8_t targetCSSBit() const;
    // The copy goes into a channel subsystem of an existing XMP processor.
    bool copiesIntoChannelSubsystem() const
    {
        return !sourceIsXMPProcessor && !sourceIsPartition && targetIsXMPChannelSubsystem;
    }

    // Source, set once.
    bool sourceIsXMPProcessor = false;
    bool sourceIsSMPProcessor = false;
    bool sourceIsChannelSubsystem = false;
    bool sourceIsPartition = false;
    tagHPROC* sourceProcessor = nullptr;
    tagHCS* sourceCSS = nullptr;
    tagHPART* sourcePartition = nullptr;
    int32_t sourceCSSId = -1;
    int32_t sourcePartitionNumber = 0;

    // Target processor (SMP and CSS sources) or its kind (partitions).
    bool targetIsXMPChannelSubsystem = true;
    char targetProcessorId[9] = "";
    tagHPROC* targetProcessor = nullptr;
    CopyTargetLimits targetLimits;

    CopyNewProcessor newProcessor;

    // Target channel subsystem.
    int32_t targetCSSId = COPYCTX_NO_TARGET_CSS;
    char targetCSSDescription[33] = "";
    std::array<int32_t, 4> targetCSSMaxDevices{};
    char targetName[12] = "";

    // Partition target.
    tagHPROC* partitionTargetProcessor = nullptr;
    tagHCP* partitionTargetHCP = nullptr;
    char targetPartitionName[9] = "";
    char partitionTargetProcessorId[9] = "";
    int32_t partitionTargetCSSId = 0;
    char targetPartitionNumberGiven = 'N';
    int32_t targetPartitionNumber = 0;
    char targetPartitionUsage[9] = "";
    char targetPartitionDescription[33] = "";

    // Partition map.
    int32_t partitionCount = 0;
    std::vector<PartitionMapEntry> partitionMap;
    char sourceName[12] = "";
    bool partitionNamesReset = false;

    // CHPID map.
    bool chpidMapStale = false;
    int32_t mappedChpidCount = 0;
    std::vector<CopyChpidMapEntry> chpidMap;
    int32_t chpidCount = 0;
    // The target's CHPID of each of the 256 numbers, built by the CHPID
    // mapping page; emptied whenever the targets are cleared.
    std::vector<tagHCHPID*> targetChpidTable;
    int32_t scenario = COPYCTX_REPEAT;
    bool connectionsSetForUpgrade = false;
};
