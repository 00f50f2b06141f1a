// The catalogue of the exported tables the configuration compare knows: per
// table its column names in file order, the names the compare shows them
// under, its compound-key columns and the verbs the physical mismatch
// resolution may resolve for a whole object and per column. Fixed once it is
// built; lookups are by table name, byte-wise.
#pragma once

#include <cstdint>
#include <vector>

// Resolution flag bits of objects and attributes.
constexpr uint8_t KCOMP_PMR_ADDED = 1;
constexpr uint8_t KCOMP_PMR_DELETED = 2;
constexpr uint8_t KCOMP_PMR_MODIFIED = 4;

struct KComp_ColumnDesc {
    const char* name;
    // The name the compare shows the column under; empty where it has none.
    const char* displayName;
    uint8_t pmrAttribStatus;
};

struct KComp_TableDesc {
    const char* name;
    std::vector<int32_t> compoundKeyColumns;
    uint8_t pmrObjectStatus;
    std::vector<KComp_ColumnDesc> columns;
};

class KComp_TableInfo {
public:
    // The description, or none; "GeneralBox" gives CABINET's. No message.
    static const KComp_TableDesc* findTable(const char* name);
    // 0 and the first column of that exact name; -1 when the table or the
    // column is missing. The index is 999999 until found.
    static int32_t getColumnIndex(const char* table, const char* column, int32_t& index);
    static int32_t numColumns(const KComp_TableDesc& table);
    static const char* getColumnName(const char* table, uint32_t index);
    static int32_t hasCompoundKeys(const char* table, int32_t column);
    static uint8_t getPmrObjectStatus(const char* table);
    // Of the first column of that exact name; 0 when none has it.
    static uint8_t getPmrAttribStatus(const char* table, const char* column);
    // The column whose display name is `name`; else `name` itself.
    static const char* GetTableAttribName(const char* table, const char* name);
    // The column's display name where it has one; else the name itself.
    static const char* getColumnAttribName(const char* table, const char* column);
    // The exported table files a folder's modification time is probed in.
    static int32_t numExportFiles();
    // The compare's own names of the twenty user fields, "User field 1" on.
    static const std::vector<const char*>& userFieldNames();
    // The names, the twenty user fields, then the names after them.
    static std::vector<const char*> withUserFields(std::vector<const char*> names,
                                                   const std::vector<const char*>& after = {});
    // The catalogue in its order (for walks over every table).
    static const std::vector<KComp_TableDesc>& tables();
};
