// The compare context: the mode, the report writer and the options of one
// configuration compare.
#pragma once

#include <array>
#include <cstdint>

class KComp_Writer;

// The options, as the compare's option dialog shows them.
constexpr int32_t KCOMP_OPT_ADDED = 0;
constexpr int32_t KCOMP_OPT_DELETED = 1;
constexpr int32_t KCOMP_OPT_UNCHANGED = 2;
constexpr int32_t KCOMP_OPT_UNCHANGED_ATTRIBUTES = 3;
constexpr int32_t KCOMP_OPT_MODIFIED = 4;
constexpr int32_t KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES = 5;
constexpr int32_t KCOMP_NUM_OPTIONS = 6;

class KComp_Report {
public:
    explicit KComp_Report(int32_t mode) : mode_(mode) {}

    // Options 0 to 5; any other number is traced (and read as 0).
    int32_t GetOption(int32_t option) const;
    void SetOption(int32_t option, int32_t value);
    int32_t getMode() const { return mode_; }
    KComp_Writer* getWriter() const { return writer_; }
    void setWriter(KComp_Writer* writer) { writer_ = writer; }

private:
    KComp_Writer* writer_ = nullptr;
    int32_t mode_;
    std::array<int32_t, KCOMP_NUM_OPTIONS> options_{};
};
