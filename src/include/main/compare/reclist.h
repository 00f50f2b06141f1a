// The rows of one exported table (or of a child list folded into one cell):
// column names and flags, lookups by column and value, deletion, sorting,
// and the merge compare that walks two key-sorted lists side by side and
// hands added, deleted and matching rows to the context's report writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/compare/record.h"
#include "main/compare/strbuf.h"

class KComp_Report;
struct s_mismatch;

// Column flag bits.
constexpr uint32_t KCOMP_COL_COMPOUND = 1;
constexpr uint32_t KCOMP_COL_CHILDLIST = 2;

// The bytes of a serialised child list.
constexpr char KCOMP_SRL_OPEN = 0x02;
constexpr char KCOMP_SRL_NEXT = 0x03;
constexpr char KCOMP_SRL_CLOSE = 0x04;

// The merge compare's kinds: rows of a table, rows of a child list.
constexpr int32_t KCOMP_COMPARE_ROWS = 1;
constexpr int32_t KCOMP_COMPARE_PARTS = 2;

// Kinds of deleteRecords.
constexpr int32_t KCOMP_DELETE_EQUAL = 0;
constexpr int32_t KCOMP_DELETE_DIFFERENT = 1;
constexpr int32_t KCOMP_DELETE_INSIDE = 2;

class KComp_RecList {
public:
    // A serialised child list that does not parse.
    struct x_badfmt {};

    explicit KComp_RecList(void* owner);
    // Parsed from a serialised child list, rows in text order, unsorted.
    KComp_RecList(void* owner, const char* text);
    virtual ~KComp_RecList();
    KComp_RecList(const KComp_RecList&) = delete;
    KComp_RecList& operator=(const KComp_RecList&) = delete;

    uint32_t numColumns() const { return static_cast<uint32_t>(columns_.size()); }
    int32_t setNumColumns(uint32_t n);
    uint32_t numRecords() const { return static_cast<uint32_t>(records_.size()); }
    KComp_Record* getRecord(uint32_t i) const;
    const char* getColumnName(uint32_t i) const;
    virtual int32_t setColumnName(uint32_t i, const char* name);
    int32_t getColumnIndex(const char* name, uint32_t& index) const;
    int32_t getColumnIndexByPrefix(const char* text, uint32_t& index) const;
    int32_t getColumnFlags(uint32_t i, uint32_t mask) const;
    int32_t setColumnFlags(uint32_t i, uint32_t mask, bool on);
    int64_t capColumnLength(uint32_t i) const;
    int32_t notifyValueUpdate(const KComp_Record* row, uint32_t i, const char* text);
    // Takes the row; clears the sorted state and the find cache.
    void addRecord(std::unique_ptr<KComp_Record> row);
    // Stable, by column 0; leaves the sorted flag as it is.
    void sortByKey();
    // Stable, by column i, which becomes the column find searches.
    int32_t sort(uint32_t i);
    int32_t isSortedBy(uint32_t i) const;
    int32_t find(uint32_t i, const char* value, uint32_t& index);
    // The text up to, not including, its first separator character.
    std::string copyToSeparator(const char* src) const;
    int32_t deleteRecords(uint32_t i, int32_t kind, const char* value);
    uint8_t getObjectStatus() const;
    uint8_t getAttribStatus(const char* name) const;
    void rewind() { cursor_ = 0; }
    KComp_Record* nextRecord();
    // This list is the old side, `other` the new one, both sorted by key.
    int32_t compareWith(KComp_RecList& other, KComp_Report* ctx, int32_t mode);
    // The handle itself is kept, not a copy of its text.
    void setTableName(const char* handle) { tableName_ = handle; }
    const char* getTableName() const { return tableName_; }
    void setParentMismatch(s_mismatch* mismatch) { parentMismatch_ = mismatch; }
    s_mismatch* getParentMismatch() const { return parentMismatch_; }
    void* getOwner() const { return owner_; }
    char getSeparator() const { return separator_; }
    uint32_t getSortColumn() const { return sortColumn_; }
    KComp_StringBuffer& strings() { return strings_; }

private:
    struct Column {
        const char* name;
        uint32_t flags;
        size_t maxLength;
    };
    bool columnIndexOk(const char* operation, uint32_t i) const;
    void clearFindCache() { findValid_ = false; }

    KComp_StringBuffer strings_;
    const char* tableName_ = "";
    char separator_ = '.';
    void* owner_;
    std::vector<Column> columns_;
    std::vector<std::unique_ptr<KComp_Record>> records_;
    size_t cursor_ = 0;
    bool sorted_ = false;
    uint32_t sortedColumn_ = 0;
    uint32_t sortColumn_ = 0;
    bool findValid_ = false;
    uint32_t findColumn_ = 0;
    std::string findValue_;
    uint32_t findIndex_ = 0;
    s_mismatch* parentMismatch_ = nullptr;
};
