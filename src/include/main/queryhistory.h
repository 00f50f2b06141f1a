// The last ten query texts of one object list, newest last, with a cursor
// that the filter dialog's Previous and Next buttons walk. The texts are
// kept in the profile as "<list> filter 0" (the newest), 1, 2 ...
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <plat/core.h>

constexpr int32_t QUERYHISTORY_SLOTS = 11; // one always empty: ten texts held
// The buffer of every profile read of an object list: a longer value is cut.
constexpr int32_t LIST_PROFILE_BUFFER = 1536;

class QueryHistory {
public:
    QueryHistory() = default;
    ~QueryHistory() = default;
    QueryHistory(const QueryHistory&) = delete;
    QueryHistory& operator=(const QueryHistory&) = delete;

    void clear();
    // Adds the text as the newest unless it is the newest already; the
    // eleventh text drops the oldest. The cursor goes past the newest.
    void add(const char* text);
    // A text held already becomes the newest without a second copy (the
    // cursor stays); any other is added.
    void remember(const char* text);

    // Each returns the text under the cursor after its move, or null; a
    // text stays valid until the history changes.
    const char* rewind(); // the newest
    const char* previous();
    const char* next();
    bool hasPrevious();
    bool hasNext();

    void load(LPCSTR section, LPCSTR file, const char* listName);
    void save(LPCSTR section, LPCSTR file, const char* listName);

private:
    static int32_t after(int32_t slot) { return (slot + 1) % QUERYHISTORY_SLOTS; }
    static int32_t before(int32_t slot) { return (slot + QUERYHISTORY_SLOTS - 1) % QUERYHISTORY_SLOTS; }
    void moveToNewest(int32_t slot);

    std::array<std::optional<std::string>, QUERYHISTORY_SLOTS> slots_;
    int32_t head_ = 0;
    int32_t cursor_ = 0;
};
