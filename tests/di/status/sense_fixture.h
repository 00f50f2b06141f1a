// Sensing against the fake host of the seam: the descriptors a test sends
// and reads back, the control-unit and entity records, and a kind or a run
// as the sensing run runs it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "di/sense.h"
#include "hi/hifind.h"
#include "statusquery.h"
#include "statusquery_fixture.h"

namespace kwbtest {

inline NodeBytes descriptor(uint8_t tag)
{
    NodeBytes d{};
    d[0] = 0xC0;
    std::memset(d.data() + 4, 'A' + tag % 26, 26);
    d[31] = tag;
    return d;
}

template <size_t N> NodeBytes bytesOf(const uint8_t (&field)[N])
{
    static_assert(N == 32);
    NodeBytes d{};
    std::memcpy(d.data(), field, N);
    return d;
}

inline std::vector<uint8_t> icuqRecord(const std::vector<std::pair<uint32_t, NodeBytes>>& entries, int64_t count = -1)
{
    std::vector<uint8_t> r = queryRecord("ICUQ", "", 192, entries.size(), count);
    for (size_t k = 0; k < entries.size(); ++k) {
        le_put32(r.data() + 32 + 192 * k, entries[k].first);
        std::memcpy(r.data() + 32 + 192 * k + 32, entries[k].second.data(), 32);
    }
    return r;
}

inline EntityEntry entity(const std::string& appl, uint8_t tag)
{
    EntityEntry e;
    e.image.appl = appl;
    e.image.descriptor = descriptor(tag);
    e.reporter = appl;
    return e;
}

// A kind run as the sensing run runs it: a warning or a host-interface
// code is shown and counts as -1.
template <class Kind> int run(Kind kind)
{
    int received = -1;
    if (!statusQuery_run(nullptr, [&] { received = kind(); }))
        return -1;
    return received;
}

class Sensing : public StatusQuerySeam {
protected:
    // Finding switches builds the device-number index over this model.
    void TearDown() override
    {
        hifind_resetLookupTables();
        StatusQuerySeam::TearDown();
    }
    void images()
    {
        image("SYSA", "APPLA", "P1", "LP1");
        image("SYSD", "APPLD", "P2");
    }
};

} // namespace kwbtest
