// The persistent state of one named object list: its record type, the
// columns shown with their widths and x positions, the sort keys with their
// directions, whether the filter is in use, the query and its history. Kept
// in the profile under keys that begin with the list's name.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/query.h"
#include "main/queryhistory.h"
#include "main/recordtype.h"

constexpr int32_t FILTER_MAX_FIELDS = 100;
constexpr int32_t FILTER_MAX_LISTNAME = 64;

class FilterContext {
public:
    FilterContext() = default;
    ~FilterContext() = default;
    FilterContext(const FilterContext&) = delete;
    FilterContext& operator=(const FilterContext&) = delete;

    // Binds the list to the type and to its name (the type's name when
    // none is given), takes the type's default columns and sort, then
    // reads what the profile holds.
    void init(const RecordType* type, LPCSTR section, LPCSTR file, const char* listName);
    // The profile key of the list's use-filter setting, "Y" or "N".
    static std::string useFilterKey(const std::string& listName);
    void load(LPCSTR section, LPCSTR file);
    void save(LPCSTR section, LPCSTR file);

    // The first n fields when fields is null. Fields no longer shown leave
    // the sort order, new ones sort last, ascending.
    void setColumns(int32_t n, const int32_t* fields);
    void setColumnWidth(int32_t position, int32_t width);
    int32_t getColumnWidth(int32_t position) const;
    int32_t getColumnCount() const { return columnCount_; }
    int32_t getColumn(int32_t position) const;
    int32_t indexOfColumn(int32_t field) const;
    // Entry position to position + 1 is the column's extent; entry count
    // the total width.
    int32_t getXPosition(int32_t position) const;

    int32_t getSortField(int32_t position) const;
    bool isSortAscending(int32_t position) const;
    // The primary key reverses; any other field becomes primary, ascending.
    void sortByField(int32_t field);
    void moveSortFieldToEnd(int32_t field);

    // The columns' display names joined by ", "; empty when none is shown.
    std::string getColumnNames() const;

    const RecordType* getRecordType() const { return recordType_; }
    const char* getListName() const { return listName_.c_str(); }
    QueryDefinition& getQuery() { return query_; }
    const QueryDefinition& getQuery() const { return query_; }
    QueryHistory& getQueryHistory() { return history_; }
    bool getUseFilter() const { return useFilter_; }
    void setUseFilter(bool use) { useFilter_ = use; }

private:
    int32_t sortPositionOf(int32_t field) const;
    void loadWidths(const char* text);
    void loadColumns(const char* text);

    const RecordType* recordType_ = nullptr;
    std::string listName_;
    QueryDefinition query_;
    QueryHistory history_;
    bool useFilter_ = false;
    int32_t columnCount_ = 0;
    int32_t fieldWidths_[FILTER_MAX_FIELDS] = {};
    int32_t sortFields_[FILTER_MAX_FIELDS] = {};
    bool sortAscending_[FILTER_MAX_FIELDS] = {};
    int32_t columns_[FILTER_MAX_FIELDS] = {};
    int32_t xPositions_[FILTER_MAX_FIELDS + 1] = {};
};
