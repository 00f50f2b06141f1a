// The pair that makes one structured report: a limiter that says whether an
// object belongs in a report of scope Limited, and a generator that builds
// the report's tree on it and leaves it in its result record. Each report's
// runner (graf/reports.h) creates both on the generation options, lets the
// generator build once, queues the result record and deletes the pair.
//
// Generators, limiters and result records come from the object store
// through their own allocation operators: the graphics library replaces no
// global operator, as the Java machine and the standard library share the
// process. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "objs/storealloc.h"

class ReportNode;
class ReportOptions;

// What one generated report leaves behind; owns its tree once `root` is set.
struct GeneratedReport : StoreAllocated {
    GeneratedReport() = default;
    // Deletes the tree.
    ~GeneratedReport();
    GeneratedReport(const GeneratedReport&) = delete;
    GeneratedReport& operator=(const GeneratedReport&) = delete;

    // The report's kind name ("switch", ...), a constant text.
    const char* reportName = nullptr;
    ReportNode* root = nullptr;
    int32_t objectCount = 0;
    // The pending report list's link (graf/reports.h).
    GeneratedReport* next = nullptr;
};

class ReportLimiter : public StoreAllocated {
public:
    // Kinds whose notLimited switch is set do not restrict the report.
    explicit ReportLimiter(ReportOptions* options);
    virtual ~ReportLimiter() = default;
    ReportLimiter(const ReportLimiter&) = delete;
    ReportLimiter& operator=(const ReportLimiter&) = delete;

    // The base accepts every object.
    virtual bool accepts(const void* object);

    // Bit 1 << kind for each limitation kind that does not restrict.
    int32_t unrestrictedKinds;
    ReportOptions* options;
};

class ReportGenerator : public StoreAllocated {
public:
    // Collects by the options' scope, Limited read as All; creates the
    // result record, which outlives the generator.
    explicit ReportGenerator(ReportLimiter* limiter);
    virtual ~ReportGenerator() = default;
    ReportGenerator(const ReportGenerator&) = delete;
    ReportGenerator& operator=(const ReportGenerator&) = delete;

    // Answers false; no generator overrides it.
    virtual bool query(int32_t what);

    // Work text of the builders, overwritten by each builder call.
    std::string buffer;
    int16_t scope;
    GeneratedReport* result;
    // Not owned.
    ReportLimiter* limiter;
};
