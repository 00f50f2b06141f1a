#include "di/ie.h"

#include <array>
#include <cstring>
#include <string>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/safestr.h"

namespace {

struct TableFlags {
    int32_t table;
    int32_t exportEnabledDefault;
    int32_t importIgnored;
};

// Every other table is exported by default and read on import.
constexpr TableFlags kUnlikeTables[] = {
    {IETABLE_CUCHPID, 0, 1},  {IETABLE_DEVCU, 0, 1}, {IETABLE_DEVIMAGE, 0, 1},
    {IETABLE_XBARPORT, 1, 1}, {IETABLE_XCUI, 1, 1},
};

struct Descriptors {
    std::array<ieTableDesc, IETABLE_COUNT> tables{};
    bool built = false;
    OCL filter = nullptr;
};

Descriptors& descriptors()
{
    static Descriptors d;
    return d;
}

void fill(ieTableDesc& table, const ieCatalogueField& field)
{
    safe_lstrcpy(table.name, field.tableName, IE_TABLE_NAME_SIZE);
    table.tableId = field.tableId;
    table.columnMap.clear();
    table.missing.clear();
    table.headerFile = 0;
    table.headerLine = 0;
    table.exportEnabledDefault = 1;
    table.importIgnored = 0;
    for (const TableFlags& unlike : kUnlikeTables) {
        if (unlike.table == field.tableId) {
            table.exportEnabledDefault = unlike.exportEnabledDefault;
            table.importIgnored = unlike.importIgnored;
        }
    }
}

Descriptors& built()
{
    Descriptors& d = descriptors();
    if (!d.built)
        ieLoadCatalogue();
    return d;
}

OCL* validList(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    return list;
}

bool filteredOut(const Descriptors& d, int32_t tableId)
{
    return d.filter != nullptr && (tableId >= ocl_size(d.filter) || ocl_at(d.filter, tableId) == 0);
}

// A header column "ufiNN=title" stands for the user field NN; the digits
// stop at the first other character. Only a digit after "ufi" makes it one:
// the export's own "UFI Name" column is that field.
std::string lookupName(LPCSTR fieldName)
{
    if (lstrlen(fieldName) < 4 || lstrcmpi(std::string(fieldName, 3).c_str(), "ufi") != 0 || fieldName[3] < '0' ||
        fieldName[3] > '9')
        return fieldName;
    int32_t number = 0;
    for (LPCSTR digit = fieldName + 3; *digit >= '0' && *digit <= '9'; ++digit)
        number = number < 100000 ? number * 10 + (*digit - '0') : number;
    return "User Field " + std::to_string(number);
}

} // namespace

bool ie_sameText(LPCSTR a, LPCSTR b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (ie_asciiLower(*a) != ie_asciiLower(*b))
            return false;
    return *a == *b;
}

void ieLoadCatalogue()
{
    // The constants are checked once, before the first table is used.
    static const bool sound = ie_firstCatalogueFault(ieCatalogue()) < 0;
    LOCALASSERT(sound);
    Descriptors& d = descriptors();
    int32_t made = 0;
    LPCSTR last = "";
    for (const ieCatalogueField& field : ieCatalogue()) {
        if (lstrcmp(field.tableName, last) == 0)
            continue;
        LOCALASSERT(made < IETABLE_COUNT && field.tableId == made);
        fill(d.tables[made++], field);
        last = field.tableName;
    }
    LOCALASSERT(made == IETABLE_COUNT);
    d.built = true;
}

ieTableDesc* ieGetTableDesc(int32_t tableId)
{
    Descriptors& d = descriptors();
    LOCALASSERT(d.built);
    if (tableId < 0 || tableId >= IETABLE_COUNT)
        return nullptr;
    return &d.tables[tableId];
}

ieTableDesc* ieFindTable(LPCSTR tableName)
{
    Descriptors& d = descriptors();
    LOCALASSERT(d.built);
    // Files hold runs of one table: the last one found is tried first (by
    // each thread that reads files).
    thread_local size_t last = 0;
    // As the export writes it, the name is the table's own, byte for byte.
    if (std::strcmp(d.tables[last].name, tableName) == 0 || ie_sameText(d.tables[last].name, tableName))
        return filteredOut(d, d.tables[last].tableId) ? nullptr : &d.tables[last];
    for (size_t i = 0; i < d.tables.size(); ++i) {
        if (ie_sameText(d.tables[i].name, tableName)) {
            last = i;
            return filteredOut(d, d.tables[i].tableId) ? nullptr : &d.tables[i];
        }
    }
    return nullptr;
}

void ieSetTableFilter(OCL filter)
{
    descriptors().filter = filter;
}

int32_t ieFindField(LPCSTR tableName, LPCSTR fieldName)
{
    const std::string name = lookupName(fieldName);
    const std::span<const ieCatalogueField> fields = ieCatalogue();
    // The rows of a table share its name: it is compared once per table,
    // not for each of the catalogue's rows at every header column.
    LPCSTR rowTable = nullptr;
    bool inTable = false;
    for (size_t index = 0; index < fields.size(); ++index) {
        if (fields[index].tableName != rowTable) {
            rowTable = fields[index].tableName;
            inTable = lstrcmpi(rowTable, tableName) == 0;
        }
        if (inTable && lstrcmpi(fields[index].fieldName, name.c_str()) == 0)
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t ieGetTableNames(OCL* list)
{
    validList(list);
    for (ieTableDesc& table : built().tables)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(&table));
    return ocl_size(*list);
}

int32_t ieGetTableExportEnabledDefaults(OCL* list)
{
    validList(list);
    for (const ieTableDesc& table : built().tables)
        *list = ocl_add(*list, table.exportEnabledDefault);
    return ocl_size(*list);
}

int32_t ieAddTableToFlagsOcl(LPCSTR tableName, OCL* list)
{
    validList(list);
    const Descriptors& d = built();
    while (ocl_size(*list) < IETABLE_COUNT)
        *list = ocl_add(*list, 0);
    for (const ieTableDesc& table : d.tables)
        if (lstrcmp(table.name, tableName) == 0)
            ocl_put(*list, table.tableId, 1);
    return ocl_size(*list);
}
