/*
 * Keeps a fixed catalogue of tables, each with its ordered columns, compound key positions and
 * status bytes, and answers lookups by table and column name. The catalogue is built on the first
 * call of tables() and not changed afterwards, so pointers into it stay valid and are handed out
 * freely. The calls that take a table name reach it through findTable, mostly by way of
 * findOrReport, which adds a message for an unknown table. A column's number is its position in
 * the list, so the order of the add calls is part of the data.
 */
#include "main/compare/tableinfo.h"

#include <cstring>
#include <utility>

#include "main/compare/errmsg.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t KCOMP_MAX_COMPOUND_KEYS = 32;
constexpr int32_t KCOMP_EXPORT_FILES = 30;
constexpr int32_t KCOMP_NOT_FOUND_INDEX = 999999;

const char* const kXbarcfgRows[] = {
    "Row 1 Channel Int.",  "Row 2 Channel Int.",  "Row 3 Channel Int.",  "Row 4 Channel Int.",  "Row 5 Channel Int.",
    "Row 6 Channel Int.",  "Row 7 Channel Int.",  "Row 8 Channel Int.",  "Row 9 Channel Int.",  "Row 10 Channel Int.",
    "Row 11 Channel Int.", "Row 12 Channel Int.", "Row 13 Channel Int.", "Row 14 Channel Int.", "Row 15 Channel Int.",
    "Row 16 Channel Int.", "Row 17 Channel Int.", "Row 18 Channel Int.", "Row 19 Channel Int.", "Row 20 Channel Int.",
    "Row 21 Channel Int.", "Row 22 Channel Int.", "Row 23 Channel Int.", "Row 24 Channel Int.", "Row 25 Channel Int.",
    "Row 26 Channel Int.", "Row 27 Channel Int.", "Row 28 Channel Int.", "Row 29 Channel Int.", "Row 30 Channel Int.",
    "Row 31 Channel Int.", "Row 32 Channel Int.",
};

// One table's columns as they are listed: name, flags, and a display name
// only where the compare shows the column under another.
class Columns {
public:
    // The display name defaults to an empty string and not to null, because the lookups read its
    // first character without a null test.
    Columns& add(const char* name, uint8_t status, const char* display = "")
    {
        columns_.push_back({name, display, status});
        return *this;
    }
    // Puts the twenty user fields at the current place in the list, so columns added later move up
    // by twenty: in PROC, Local sysname follows twelve columns and the user fields and has index
    // 32.
    Columns& userFields(uint8_t status)
    {
        for (const char* name : KComp_TableInfo::userFieldNames())
            add(name, status);
        return *this;
    }
    // Leaves the list empty, so that one builder serves table after table; otherwise each table
    // would also carry the columns of those before it.
    std::vector<KComp_ColumnDesc> take() { return std::exchange(columns_, {}); }

private:
    std::vector<KComp_ColumnDesc> columns_;
};

// Each table call closes the columns added since the one before. The numbers in braces are
// positions in that list: XBAR's {5} is Default XBARCFG, the sixth column added. A column put in
// ahead of a key column means renumbering the keys. CABINET has to stay the first table, because
// findTable takes the first entry for GeneralBox.
std::vector<KComp_TableDesc> buildCatalogue()
{
    std::vector<KComp_TableDesc> t;
    auto table = [&t](const char* name, std::vector<int32_t> keys, uint8_t object, Columns& columns) {
        t.push_back({name, std::move(keys), object, columns.take()});
    };
    Columns c;
    c.add("ID", 0).add("Description", 7).add("Model", 7).add("Serial number", 7).add("Graphical Position", 7);
    c.userFields(7).add("Container Type", 7).add("General Box Type", 7).add("Long Description", 7);
    table("CABINET", {}, 7, c);
    c.add("ID", 0).add("Type", 4).add("Length", 4).add("Loss A", 4, "dB Loss A").add("Loss B", 4, "dB Loss B");
    c.add("Comment", 4);
    table("CABLE", {}, 7, c);
    c.add("Interface name", 0, "Channel Interface ID").add("Unique Key", 0);
    c.add("Interface type", 4, "Channel Interface Type");
    table("CCI", {0, 1}, 7, c);
    c.add("Interface name", 0, "Device Interface ID").add("Unique Key", 0);
    table("CDI", {0, 1}, 3, c);
    c.add("ID", 0).add("Unique Key", 0).add("Description", 0).add("Type", 0).add("Mode", 0);
    c.add("Dynamic switch", 0).add("Physical number", 0).add("Interface type", 4).add("PCHID", 0);
    c.add("Spanned with", 0).add(">160 TCP/IP stacks", 0).add("HCA ID", 0, "HCA adapter ID");
    c.add("HCA Port", 0, "HCA adapter port").add("Maximum frame size", 0).add("IQD function", 0);
    table("CHPID", {0, 1}, 4, c);
    c.add("Source", 0).add("Source Type", 0).add("Source Unique Key", 0).add("Target", 4).add("Target Type", 0);
    c.add("Target Unique Key", 0).add("LOGLINK Target Unique Key", 0).add("Sequence", 0).add("Cable ID", 4);
    c.add("Permanent", 4);
    table("CONNECT", {0, 2, 3, 5, 6}, 7, c);
    c.add("Label", 0).add("Serial number", 0).add("Device Type", 4).add("UPKO control unit type", 0);
    c.add("PDF AbbrevId", 4).add("PDF Name", 4).add("Display class", 4).add("Installed", 4).add("Integrated", 4);
    c.add("Grouped with", 4).userFields(4);
    table("CONTRLLR", {}, 4, c);
    c.add("Label", 0).add("Unique Key", 0).add("Type", 7).add("Position", 7).add("Serial number", 7).userFields(7);
    table("CONVERTR", {1}, 7, c);
    c.add("ID", 0).add("Container", 0).add("Serial number", 0).add("Description", 0).add("Type", 0).add("SSID", 4);
    table("CU", {}, 4, c);
    c.add("ID-Suffix", 0).add("Container", 0).add("Serial number", 0).add("Description", 0).add("VOLSER", 0);
    c.add("Type", 0);
    table("DEVICE", {1}, 0, c);
    c.add("ID", 0).add("Serial number", 0).add("Description", 0).add("Model", 0).add("Controller Label", 0);
    c.add("String Label", 0).userFields(4);
    table("DIR", {}, 4, c);
    c.add("Source", 0).add("Source Type", 0).add("Source Unique Key", 0).add("Target", 0).add("Target Type", 0);
    c.add("Target Unique Key", 0).add("Transmit Loss", 4).add("Receive Loss", 4);
    table("LOGLINK", {0, 2, 3, 5}, 7, c);
    c.add("ID", 0).add("Description", 7).add("Naming format", 7).add("# of rows", 7).add("# of columns", 7);
    c.add("Sequenced Row First", 7);
    table("PANEL", {0}, 7, c);
    c.add("ID", 0).add("Description", 0).add("Number", 0).add("Usage", 0).userFields(4);
    table("PART", {0}, 4, c);
    c.add("Name", 0).add("Unique Key", 0).add("Cabinet", 0).add("Explicit Label", 7).add("Installed", 7);
    c.add("Position", 7);
    table("PATCHPRT", {1}, 7, c);
    c.add("ID", 0).add("Unique Key", 0).add("Interface type", 4).add("Name", 0);
    table("PORT", {0, 1}, 4, c);
    c.add("ID", 0).add("Grouped with", 0).add("Style", 0).add("Status", 0).add("Short name", 4);
    c.add("Serial number", 0).add("Description", 0).add("Model", 0).add("Support level", 0).add("Mode", 0);
    c.add("Network name", 0).add("CPC name", 0).userFields(4).add("Local sysname", 0, "Local system name");
    table("PROC", {}, 4, c);
    c.add("Interface name", 0, "String Interface Name").add("Unique Key", 0);
    table("SI", {0, 1}, 3, c);
    c.add("Tag", 0).add("UPKO device type", 0).add("PDF AbbrevId", 4).add("PDF Name", 4).add("Label", 4);
    c.add("Installed", 4).userFields(4);
    table("STRING", {}, 4, c);
    c.add("Title and Footnotes", 0).add("Title", 4).add("Footnote 1", 4).add("Footnote 2", 4);
    table("TITLE", {}, 4, c);
    c.add("Source interface", 0).add("Source control unit", 4).add("Target control unit", 4);
    c.add("Link address", 4).add("CUADD", 4).add("Description", 4).add("DEVN", 4).add("Primary SSID", 4);
    c.add("Secondary SSID", 4).add("Link", 4);
    table("TWILLINK", {}, 7, c);
    c.add("ID", 0).add("UFI Name", 4);
    table("UFINM", {}, 7, c);
    c.add("Tag", 0).add("Serial number", 4).add("Label", 4).add("Installed", 4).userFields(4);
    table("UNIT", {0}, 4, c);
    c.add("Label", 0).add("# of Channel Interfaces", 0, "# Channel Interfaces");
    c.add("# of Control Unit Interfaces", 0, "# CU Interfaces").add("Serial number", 4).add("Short name", 4);
    c.add("Default XBARCFG", 4).userFields(4);
    table("XBAR", {5}, 7, c);
    // The name is column 0, so the loop puts row n at index n, up to 32.
    c.add("Name", 0);
    for (const char* row : kXbarcfgRows)
        c.add(row, 4);
    table("XBARCFG", {}, 7, c);
    c.add("Interface name", 0, "Channel Interface Name").add("Unique Key", 0);
    table("XCI", {0, 1}, 3, c);
    c.add("Interface name", 0, "CU Interface Name").add("Unique Key", 0);
    table("XCUI", {0, 1}, 3, c);
    // The lookup walks the catalogue in byte order and stops early.
    for (size_t i = 1; i < t.size(); ++i)
        LOCALASSERT(std::strcmp(t[i - 1].name, t[i].name) < 0);
    return t;
}

// Null before the first hit. It points into the catalogue, which doesn't grow once built, so it
// can't be left dangling; a failed lookup leaves it as it was.
const KComp_TableDesc* g_lastFound = nullptr;

// The message carries the caller's name from operation. Null is passed on, and each caller picks
// its own fallback.
const KComp_TableDesc* findOrReport(const char* operation, const char* table)
{
    const KComp_TableDesc* desc = KComp_TableInfo::findTable(table);
    if (desc == nullptr)
        KComp_ErrMsg("%s: table name %s not found", operation, table);
    return desc;
}

const KComp_ColumnDesc* columnNamed(const KComp_TableDesc& desc, const char* column)
{
    for (const KComp_ColumnDesc& c : desc.columns)
        if (std::strcmp(c.name, column) == 0)
            return &c;
    return nullptr;
}

} // namespace

const std::vector<const char*>& KComp_TableInfo::userFieldNames()
{
    // Titles a user gives the user fields never reach the catalogue.
    static const std::vector<const char*> names = {
        "User field 1",  "User field 2",  "User field 3",  "User field 4",  "User field 5",
        "User field 6",  "User field 7",  "User field 8",  "User field 9",  "User field 10",
        "User field 11", "User field 12", "User field 13", "User field 14", "User field 15",
        "User field 16", "User field 17", "User field 18", "User field 19", "User field 20",
    };
    return names;
}

// The first list comes in by value, so the caller's own stays unchanged while the user fields and
// then the second list are appended.
std::vector<const char*> KComp_TableInfo::withUserFields(std::vector<const char*> names,
                                                         const std::vector<const char*>& after)
{
    names.insert(names.end(), userFieldNames().begin(), userFieldNames().end());
    names.insert(names.end(), after.begin(), after.end());
    return names;
}

const std::vector<KComp_TableDesc>& KComp_TableInfo::tables()
{
    static const std::vector<KComp_TableDesc> catalogue = buildCatalogue();
    return catalogue;
}

const KComp_TableDesc* KComp_TableInfo::findTable(const char* name)
{
    if (g_lastFound != nullptr && std::strcmp(g_lastFound->name, name) == 0)
        return g_lastFound;
    const std::vector<KComp_TableDesc>& all = tables();
    // A second name for the first entry. It needs its own test, since the walk would give up at
    // LOGLINK. The cached entry is named CABINET, so a repeated GeneralBox misses the cache and
    // comes through here again.
    if (std::strcmp(name, "GeneralBox") == 0) {
        g_lastFound = &all.front();
        return g_lastFound;
    }
    for (const KComp_TableDesc& desc : all) {
        const int order = std::strcmp(name, desc.name);
        if (order == 0) {
            g_lastFound = &desc;
            return g_lastFound;
        }
        // The names ascend, so a name that sorts before the current entry can't come later:
        // CUCHPID passes CU and stops at DEVICE.
        if (order < 0)
            break;
    }
    return nullptr;
}

// Returns 0 and the position, or -1 with index at 999999 if the table or the column is unknown;
// only the unknown table gives a message. In CABLE, Loss A gives 3, while its display name dB Loss
// A is not found here.
int32_t KComp_TableInfo::getColumnIndex(const char* table, const char* column, int32_t& index)
{
    index = KCOMP_NOT_FOUND_INDEX;
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::getColumnIndex", table);
    if (desc == nullptr)
        return -1;
    for (size_t i = 0; i < desc->columns.size(); ++i)
        if (std::strcmp(desc->columns[i].name, column) == 0) {
            index = static_cast<int32_t>(i);
            return 0;
        }
    return -1;
}

int32_t KComp_TableInfo::numColumns(const KComp_TableDesc& table)
{
    return static_cast<int32_t>(table.columns.size());
}

const char* KComp_TableInfo::getColumnName(const char* table, uint32_t index)
{
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::getColumnName", table);
    if (desc == nullptr)
        return nullptr;
    const int32_t count = numColumns(*desc);
    // A negative number passed by a caller arrives as a very large unsigned one, so this single
    // test refuses it too. For TITLE, with four columns, 0 to 3 pass.
    if (index >= static_cast<uint32_t>(count)) {
        KComp_ErrMsg("%s: table %s: invalid column index %lu, valid are 0..%d", "KComp_TableInfo::getColumnName", table,
                     static_cast<unsigned long>(index), count - 1);
        return nullptr;
    }
    return desc->columns[index].name;
}

// Returns 1 if the column belongs to the table's compound key, and 0 if it doesn't, if the key
// list is empty or if the table is unknown. In CONNECT, column 3 gives 1 and column 4 gives 0.
int32_t KComp_TableInfo::hasCompoundKeys(const char* table, int32_t column)
{
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::hasCompoundKeys", table);
    if (desc == nullptr)
        return 0;
    int32_t walked = 0;
    for (int32_t key : desc->compoundKeyColumns) {
        // A negative entry ends the list early. The count is compared before it is raised, so 32
        // entries are examined and a 33rd would stop the loop.
        if (key < 0 || walked++ == KCOMP_MAX_COMPOUND_KEYS)
            break;
        if (key == column)
            return 1;
    }
    return 0;
}

// An unknown table gives 0, which is also DEVICE's own value, so the result alone doesn't tell the
// two apart.
uint8_t KComp_TableInfo::getPmrObjectStatus(const char* table)
{
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::getPmrObjectStatus", table);
    return desc != nullptr ? desc->pmrObjectStatus : 0;
}

// An unknown column gives 0 as well, but without a message.
uint8_t KComp_TableInfo::getPmrAttribStatus(const char* table, const char* column)
{
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::getPmrAttribStatus", table);
    if (desc == nullptr)
        return 0;
    const KComp_ColumnDesc* c = columnNamed(*desc, column);
    return c != nullptr ? c->pmrAttribStatus : 0;
}

// Goes from display name to catalogue name, the reverse of getColumnAttribName: in CABLE, dB Loss
// A becomes Loss A. Without a match the caller's own pointer comes back, so the result may live no
// longer than that argument.
const char* KComp_TableInfo::GetTableAttribName(const char* table, const char* name)
{
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::GetTableAttribName", table);
    if (desc == nullptr)
        return name;
    // Columns without a display name are passed over, or an empty argument would match the first
    // of them.
    for (const KComp_ColumnDesc& c : desc->columns)
        if (c.displayName[0] != '\0' && std::strcmp(c.displayName, name) == 0)
            return c.name;
    return name;
}

// In CABLE, Loss A becomes dB Loss A; Length has no display name and comes back as it was passed,
// as an unknown column does.
const char* KComp_TableInfo::getColumnAttribName(const char* table, const char* column)
{
    // The system reports this lookup under the compound-key test's name.
    const KComp_TableDesc* desc = findOrReport("KComp_TableInfo::hasCompoundKeys", table);
    if (desc == nullptr)
        return column;
    const KComp_ColumnDesc* c = columnNamed(*desc, column);
    return c != nullptr && c->displayName[0] != '\0' ? c->displayName : column;
}

// Not the catalogue's size: that has 27 tables, without CUCHPID, DEVCU and DEVIMAGE, which the
// export's table list also names.
int32_t KComp_TableInfo::numExportFiles()
{
    return KCOMP_EXPORT_FILES;
}
