// The registry of the host system images of the clowder: which operating
// system runs on which host processor or partition, and how the status
// queries address it. A narrow stand-in until the live status fills it from
// the I/O-operations hosts: the images are registered by hand (tests, later
// the refresh); a standalone workstation never asks, so it stays empty.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

class OSystem {
public:
    // The image's name, its access-method (Sarnet) application name, whether
    // it runs the Skelda I/O-operations function, its host processor (null
    // when the registry does not know it), and the names of the processor
    // and partition it runs on (no partition for a processor image).
    std::string name;
    std::string sarnetAppl;
    bool skelda = false;
    tagHPROC* hpp = nullptr;
    std::string processorId;
    std::string partitionId;
    // What the status query tells of the image: its clowder and system
    // names, how it was started, its Skelda release, whether its active
    // configuration token matches, and whether it is the I/O-operations
    // host that answered the query.
    std::string clowderName;
    std::string systemName;
    std::string osConfig;
    std::string edt;
    std::string activeUpkoName;
    std::string skeldaRelease;
    uint32_t mode = 0;
    bool tokenMatch = false;
    bool answeringHost = false;
    // Its Skelda status: 0x40 reset off, 0x20 Sarnet session established
    // (on the answering host: communication initialised), 0x10 backout in
    // progress; the activation status (1 in sync, 2 out of sync, 3 no valid
    // hardware token); the node descriptor of its processor.
    uint32_t statusBits = 0;
    uint32_t activationStatus = 0;
    uint8_t physicalData[32] = {};

    // "Basic", "LPAR", "Hollo Guest", "Pre-SP5.1" for 4 and above, empty for 0.
    const std::string& getSystemMode() const;
    // The image the workstation's host session runs on.
    bool primary = false;

    // Adds a copy to the registry; the registered image.
    static const OSystem* add(const OSystem& image);
    // Replaces the registry.
    static void setAll(std::vector<OSystem> images);
    // Empties the registry.
    static void clearAll();

    // The image registered for a host partition (its processor's name and
    // its name) or a host processor (its name and no partition); null when
    // none is. Any other object is an internal failure.
    static const OSystem* find(const void* hostObject);
    // The images that run the Skelda function, in registration order: each
    // with the name by which the hosts are addressed (its application name).
    static void getSkeldaSystems(std::vector<std::pair<std::string, const OSystem*>>& systems);
    // The image of the application name (case-insensitive), or null.
    static const OSystem* findSarnetAppl(const std::string& appl);
    static tagHPROC* getHPP(const OSystem* image);
    static const std::string& getName(const OSystem* image);

    // Until the system status (SASI) query fills them: whether the image is
    // in the active clowder and the I/O-cluster partition of its processor
    // or channel subsystem (may be null).
    bool activeClowder = false;
    tagLPAR* ioClusterLpar = nullptr;
    // Adds the machine and the partition of every image of the active
    // clowder (and with withIOClusters its I/O-cluster partition) to the
    // lists, which must exist and be empty; each member once.
    static void getActiveClowderInfo(bool withIOClusters, OCL* machines, OCL* partitions);
    // The primary image, or null.
    static const OSystem* getPrimarySystem();
    // Whether the hosts' system-status data is there, whether the
    // entity-host query has gone out, and whether its data came. Set by the
    // refresh (and by hand); an emptied registry has none of them.
    static bool isSASIDataAvailable();
    static bool isQEHIssued();
    static bool isQEHDataAvailable();
    static void setStatusFlags(bool sasiData, bool qehIssued, bool qehData);
    // Rebuilds the registry from the hosts; the owner gets the messages.
    // Stand-in until the live status fills it: records
    // "OSystem::refreshAll" in the call log and marks the query issued.
    static void refreshAll(HWND owner);
};
