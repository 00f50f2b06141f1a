// The registry of the host system images of the clowder, as the status
// queries see it. A narrow stand-in until the live status fills it from the
// I/O-operations hosts: the images are registered by hand (tests, later the
// refresh) and answer by their names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "objs/records.h"

class OSystem {
public:
    // The image's name, its access-method (Sarnet) application name, whether
    // it runs the Skelda I/O-operations function, and its host processor
    // (null when the registry does not know it).
    std::string name;
    std::string sarnetAppl;
    bool skelda = false;
    tagHPROC* hpp = nullptr;

    // Adds a copy to the registry; the registered image.
    static const OSystem* add(const OSystem& image);
    // Empties the registry.
    static void clearAll();

    // The images that run the Skelda function, in registration order: each
    // with the name by which the hosts are addressed (its application name).
    static void getSkeldaSystems(std::vector<std::pair<std::string, const OSystem*>>& systems);
    // The image of the application name (case-insensitive), or null.
    static const OSystem* findSarnetAppl(const std::string& appl);
    static tagHPROC* getHPP(const OSystem* image);
    static const std::string& getName(const OSystem* image);
};
