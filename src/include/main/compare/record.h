// One row of an exported table: a text handle per column, the texts living
// in the owning record list's string buffer. Comparisons are byte-wise, with
// an unset slot reading as the empty text.
#pragma once

#include <cstdint>
#include <vector>

class KComp_RecList;

class KComp_Record {
public:
    // A row of the owner's column count, every slot empty.
    explicit KComp_Record(KComp_RecList* owner);

    // New slots are empty; slots dropped by shrinking are gone.
    void setNumColumns(uint32_t n);
    uint32_t numColumns() const { return static_cast<uint32_t>(values_.size()); }
    // The value, "" for an unset slot; none (reported) for a bad index.
    const char* getColumnValue(uint32_t i) const;
    // The value of the owner's column of that exact name; none without one.
    const char* getColumnValueByName(const char* name) const;
    // Copies the text into the owner's strings and tells the owner; a bad
    // index is reported and stores nothing.
    void setColumnValue(uint32_t i, const char* text);
    const char* getColumnName(uint32_t i) const;
    int compareKey(const KComp_Record& other) const;
    int compareSortColumn(const KComp_Record& other) const;
    // The owner's table, except "GeneralBox" for a CABINET row whose
    // "Container Type" is "Yes".
    const char* getTableName() const;
    KComp_RecList* getOwner() const { return owner_; }

private:
    const char* valueOrEmpty(uint32_t i) const;

    KComp_RecList* owner_;
    std::vector<const char*> values_;
};
