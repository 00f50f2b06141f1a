// The registry of the system images of the active clowder, as the
// I/O-operations hosts report them: where each image runs (processor and
// partition), how it was started, whether its Skelda function answers and
// under which Sarnet application name, which performance data server it
// reports and its Skelda status. Rebuilt only by OSystem::refreshAll; the
// pointers handed out point into the registry and live until the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/nodedesc.h"
#include "hi/homcall.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The Skelda status of an image as one image reports it.
struct OSystemStatusInfo {
    // The Sarnet application name of the image described.
    std::string applName;
    // 0x40 reset off, 0x20 Sarnet communication initialized (the primary
    // system) or session established (the others), 0x10 backout in progress.
    uint32_t statusBits = 0;
    // 1 in sync, 2 out of sync, 3 no valid hardware token, else invalid.
    uint32_t activationStatus = 0;
    // The node-element descriptor of the image's processor.
    BaseDescriptor physicalData{};

    // The texts of the set bits first, then those of the clear ones, each
    // group in the order reset, Sarnet, backout.
    std::vector<std::string> getStatusStrings(bool primary) const;
    std::string getResetString() const;
    std::string getSarnetString(bool primary) const;
    std::string getBackoutString() const;
};

class OSystem {
public:
    std::string applName;
    std::string clowderName;
    std::string systemName;
    std::string processorId;
    std::string partitionId; // empty when the processor runs without partitions
    std::string osConfig;
    std::string edt;
    uint32_t mode = 0;
    bool tokenMatch = false;
    std::string activeUpkoName;
    std::string skeldaRelease;
    bool primary = false;
    bool performanceServerKnown = false;
    std::string performanceServerHost;
    std::string performanceServerAddress;
    uint32_t performanceServerPort = 0;
    OSystemStatusInfo status;

    // Rebuilds the registry from the activity status of the hosts and, with
    // queryEntities, the entity-host query that names the Skelda hosts; the
    // failures of the latter are shown only with reportEntityErrors.
    static void refreshAll(HWND owner, bool queryEntities, bool reportEntityErrors);

    static std::vector<OSystem*> getAll();
    // The images with an application name and a known processor or
    // partition, in registry order.
    static std::vector<OSystem*> getSkeldaSystems();
    // The Skelda systems ordered by their bracketed display names.
    static std::vector<OSystem*> getEligibleFocusHosts();
    static OSystem* getPrimarySystem();
    // By system name, exactly.
    static OSystem* find(const std::string& systemName);
    // The first image on a host partition (its processor's and its own
    // name) or a host processor (its name, no partition). Any other object
    // is an internal failure.
    static OSystem* find(const tagHEADER* hpp);
    static OSystem* findSarnetAppl(const std::string& applName);

    // Null clears the focus host; an image without an application name or
    // a processor is an internal failure. Kept by name across refreshes.
    static void setFocusHost(const OSystem* image);
    static OSystem* getFocusHost();

    // The clowder of the first image; empty for an empty registry.
    static const std::string& getActiveClowderName();
    // Adds the machines and physical partitions of the active clowder's
    // images (with withIOClusterPartitions their I/O-cluster partitions as
    // well), each once, to the lists, which must be empty.
    static void getActiveClowderInfo(bool withIOClusterPartitions, OCL* machines, OCL* lpars);
    // A machine (40), partition (39) or channel path (42, by its machine);
    // null or any other type is an internal failure.
    static bool isInActiveClowder(const tagMACHINE* machine);
    static bool isInActiveClowder(const tagLPAR* lpar);
    static bool isInActiveClowder(const tagPATH* path);

    // What the last refreshAll got: the activity status, whether it asked
    // the entity hosts, and whether they answered.
    static bool isSASIDataAvailable();
    static bool isQEHIssued();
    static bool isQEHDataAvailable();

    // The host processor (36) or partition (34) the image runs on, or null.
    tagHEADER* getHPP() const;
    // By "IDENTIFYSKELDAHOSTSBY": 1 application name, 2 clowder.system,
    // 3 system name, other values nothing.
    std::string getName() const;
    // "", "Basic", "LPAR", "Hollo Guest", "Pre-SP5.1" for 4 and above.
    const std::string& getSystemMode() const;
    // Asks the hosts in askHosts about this image; appends their entries.
    // False after a message when the image does not answer or the query
    // failed.
    bool getStatusInfo(HWND owner, const std::vector<OSystem*>& askHosts, std::vector<OSystemStatusInfo>& infos);

    bool hasPerformanceServer() const { return performanceServerKnown; }
    const std::string& getPerformanceServerHost() const { return performanceServerHost; }
    const std::string& getPerformanceServerAddress() const { return performanceServerAddress; }
    uint32_t getPerformanceServerPort() const { return performanceServerPort; }

    // The refresh's own steps, which the tests' loader also runs on records
    // it builds: the images of the activity-status pairs replace the
    // registry; the entity-host record gives them their Skelda names and
    // status (false, changing nothing, when its entries do not fit it).
    static void registerImages(const std::vector<SASIwithSLI>& pairs);
    static bool applyEntities(const uint8_t* ihq);
    static void setStatusFlags(bool sasiData, bool qehIssued, bool qehData);
};

bool machine_isInActiveClowder(tagMACHINE* machine);
bool lpar_isInActiveClowder(tagLPAR* lpar);
bool path_isInActiveClowder(tagPATH* path);
