// The host's configuration package record ("DPI ") of the benchmarks that
// fill a UPKO with packages: the index-th package, named "P" and seven
// digits, all of one user and target UPKO.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "hi/rhali.h"
#include "support/upko_builder.h"

inline std::string bench_packageName(int64_t index)
{
    char name[16];
    std::snprintf(name, sizeof name, "P%07d", static_cast<int>(index % 10000000));
    return name;
}

inline HomRecord bench_packageRecord(const std::string& name)
{
    HomRecord dpi = kwbtest::UpkoBuilder::record("DPI ", RH_DPI_SIZE);
    kwbtest::UpkoBuilder::text(dpi, 8, 8, name.c_str());
    kwbtest::UpkoBuilder::text(dpi, 16, 32, "a package of the benchmark");
    kwbtest::UpkoBuilder::text(dpi, 48, 8, "PLAN1");
    kwbtest::UpkoBuilder::text(dpi, 64, 37, "SYS1.UPKO05");
    return dpi;
}
