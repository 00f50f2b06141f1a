// Reply records of the hosts' activity status ("SASI", "SLI ") and of the
// entity-host query ("IHQ ") in local form (little-endian, ASCII,
// blank-padded), as the call layer hands them on, built from what a test
// says of each system image.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "objs/lebytes.h"

namespace kwbtest {

struct ImageFacts {
    std::string system = {};
    std::string clowder = "PLEX1";
    std::string processor = {};
    std::string partition = {}; // empty: the processor runs without partitions
    std::string appl = {};      // empty: the image is not a responding Skelda host
    uint32_t mode = 2;
    std::string release = "R3";
    uint32_t statusBits = 0;
    uint32_t activationStatus = 1;
    std::string serverHost = {}; // empty: no performance server
    std::string serverAddress = {};
    uint32_t serverPort = 0;
    std::string osConfig = "OS01";
    std::string edt = "01";
    std::string activeUpko = "UPKO1";
    bool tokenMatch = true;
    std::array<uint8_t, 32> descriptor{}; // of the image's processor, as sent
};

inline void putText(std::vector<uint8_t>& r, size_t at, const std::string& text, size_t width)
{
    std::memset(r.data() + at, ' ', width);
    std::memcpy(r.data() + at, text.data(), text.size() < width ? text.size() : width);
}

inline std::vector<uint8_t> statusRecord(const char* type, uint32_t length)
{
    std::vector<uint8_t> r(length);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, length);
    return r;
}

inline std::vector<uint8_t> sasiRecord(const ImageFacts& f, bool announceServer)
{
    std::vector<uint8_t> r = statusRecord("SASI", 196);
    putText(r, 8, f.clowder, 8);
    putText(r, 16, f.system, 8);
    putText(r, 24, f.processor, 8);
    putText(r, 32, f.partition, 8);
    putText(r, 40, f.osConfig, 8);
    putText(r, 48, f.edt, 2);
    le_put32(r.data() + 56, f.mode);
    r[74] = announceServer ? 'Y' : 'N';
    r[75] = f.tokenMatch ? 'Y' : 'N';
    putText(r, 140, f.activeUpko, 16);
    return r;
}

inline std::vector<uint8_t> sliRecord(const ImageFacts& f)
{
    std::vector<uint8_t> r = statusRecord("SLI ", 200);
    putText(r, 8, f.serverHost, 64);
    putText(r, 72, f.serverAddress, 40);
    le_put32(r.data() + 112, f.serverPort);
    return r;
}

// The activity-status reply: each SASI, followed by its SLI when the image
// has a server and `withSLIs` is set.
inline std::vector<std::vector<uint8_t>> activityStatusRecords(const std::vector<ImageFacts>& images,
                                                               bool withSLIs = true)
{
    std::vector<std::vector<uint8_t>> records;
    for (const ImageFacts& f : images) {
        records.push_back(sasiRecord(f, !f.serverHost.empty()));
        if (withSLIs && !f.serverHost.empty())
            records.push_back(sliRecord(f));
    }
    return records;
}

// One entity-host entry: image `f` as the image of application `reporter`
// reports it.
struct EntityEntry {
    ImageFacts image;
    std::string reporter;
};

// An "IHQ " record of 640 bytes answered by the host of that clowder and
// system; `count` overrides the entry count written at offset 12.
inline std::vector<uint8_t> ihqRecord(const std::string& clowder, const std::string& system,
                                      const std::vector<EntityEntry>& entries, int64_t count = -1)
{
    std::vector<uint8_t> r = statusRecord("IHQ ", 640);
    le_put32(r.data() + 12, static_cast<uint32_t>(count >= 0 ? count : static_cast<int64_t>(entries.size())));
    putText(r, 40, clowder, 8);
    putText(r, 48, system, 8);
    for (size_t k = 0; k < entries.size() && k < 4; ++k) {
        const size_t at = 64 + 144 * k;
        const ImageFacts& f = entries[k].image;
        putText(r, at, f.appl, 8);
        putText(r, at + 8, f.clowder, 8);
        putText(r, at + 16, f.system, 8);
        putText(r, at + 24, f.release, 4);
        le_put32(r.data() + at + 28, f.statusBits);
        std::memcpy(r.data() + at + 32, f.descriptor.data(), f.descriptor.size());
        putText(r, at + 64, entries[k].reporter, 8);
        le_put32(r.data() + at + 116, f.activationStatus);
    }
    return r;
}

// Each image with an application name reporting on itself.
inline std::vector<EntityEntry> selfReports(const std::vector<ImageFacts>& images)
{
    std::vector<EntityEntry> entries;
    for (const ImageFacts& f : images)
        if (!f.appl.empty())
            entries.push_back({f, f.appl});
    return entries;
}

} // namespace kwbtest
