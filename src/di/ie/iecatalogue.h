// The field catalogue as constant data, for the code that derives from it
// at compile time (the record layouts); everyone else reads it through
// ieCatalogue().
#pragma once

#include <array>
#include <cstddef>

#include "di/ie.h"

namespace iecat {

inline constexpr const char* kTableNames[IETABLE_COUNT] = {
    "CABINET", "CABLE", "CCI",    "TWILLINK", "CDI",  "CHPID",   "CONNECT", "CONTRLLR", "CONVERTR", "CU",
    "CUCHPID", "DEVCU", "DEVICE", "DEVIMAGE", "DIR",  "LOGLINK", "PANEL",   "PART",     "PATCHPRT", "PORT",
    "PROC",    "SI",    "STRING", "UFINM",    "UNIT", "XBAR",    "XBARCFG", "XCI",      "XCUI",     "TITLE",
};

inline constexpr const char* KEY = "Key";
inline constexpr const char* TITLE_KEY = "key";
inline constexpr const char* REQUIRED = "Required";
inline constexpr const char* OPTIONAL = "optional";
inline constexpr const char* IMPORT_ONLY = "IO";
inline constexpr const char* EXPORT_ONLY = "EO";

// One line of the catalogue as written down: a field, or a run of `count`
// like fields numbered from 1 between the name and the suffix.
struct FieldLine {
    int32_t table;
    const char* name;
    const char* kind;
    IeCheck check;
    int32_t width;
    int32_t low;
    int32_t high;
    int32_t xlate;
    const char* defaultText;
    int32_t count;
    const char* suffix;
};

constexpr FieldLine text(int32_t table, const char* name, const char* kind, int32_t width,
                         const char* defaultText = nullptr)
{
    return {table, name, kind, IeCheck::Text, width, 0, 0, IE_NO_XLATE, defaultText, 1, ""};
}
constexpr FieldLine list(int32_t table, const char* name, const char* kind, int32_t width, int32_t xlate,
                         const char* defaultText)
{
    return {table, name, kind, IeCheck::List, width, 0, 0, xlate, defaultText, 1, ""};
}
constexpr FieldLine yesNo(int32_t table, const char* name, const char* kind, const char* defaultText = nullptr)
{
    return {table, name, kind, IeCheck::YesNo, 0, 0, 1, IE_NO_XLATE, defaultText, 1, ""};
}
constexpr FieldLine number(IeCheck check, int32_t table, const char* name, const char* kind, int32_t low, int32_t high,
                           const char* defaultText)
{
    return {table, name, kind, check, 0, low, high, IE_NO_XLATE, defaultText, 1, ""};
}
constexpr FieldLine decimal(int32_t table, const char* name, const char* kind, int32_t low, int32_t high,
                            const char* defaultText = nullptr)
{
    return number(IeCheck::Decimal, table, name, kind, low, high, defaultText);
}
constexpr FieldLine hex(int32_t table, const char* name, const char* kind, int32_t low, int32_t high,
                        const char* defaultText = nullptr)
{
    return number(IeCheck::Hex, table, name, kind, low, high, defaultText);
}
constexpr FieldLine real(int32_t table, const char* name, const char* kind, int32_t low, int32_t high,
                         const char* defaultText = nullptr)
{
    return number(IeCheck::Real, table, name, kind, low, high, defaultText);
}
constexpr FieldLine run(FieldLine first, int32_t count, const char* suffix = "")
{
    first.count = count;
    first.suffix = suffix;
    return first;
}

inline constexpr FieldLine kFieldLines[] = {
    // CABINET
    text(IETABLE_CABINET, "ID", KEY, 16),
    text(IETABLE_CABINET, "Short Name", IMPORT_ONLY, 2, ""),
    text(IETABLE_CABINET, "Description", OPTIONAL, 32, ""),
    text(IETABLE_CABINET, "Model", OPTIONAL, 64, ""),
    text(IETABLE_CABINET, "Naming format", IMPORT_ONLY, 79, ""),
    text(IETABLE_CABINET, "Label", IMPORT_ONLY, 16, ""),
    text(IETABLE_CABINET, "Serial number", OPTIONAL, 16, ""),
    list(IETABLE_CABINET, "Graphical Position", OPTIONAL, 15, 0, "Central"),
    decimal(IETABLE_CABINET, "# of Panel Spaces", IMPORT_ONLY, 1, 64, "1"),
    decimal(IETABLE_CABINET, "# of Groups per Panel", IMPORT_ONLY, 1, 18, "1"),
    decimal(IETABLE_CABINET, "# of Ports per Group", IMPORT_ONLY, 1, 12, "1"),
    yesNo(IETABLE_CABINET, "Sequenced Row First", IMPORT_ONLY, "Yes"),
    run(text(IETABLE_CABINET, "User field ", OPTIONAL, 254, ""), 20),
    yesNo(IETABLE_CABINET, "Container Type", OPTIONAL, "No"),
    text(IETABLE_CABINET, "General Box Type", OPTIONAL, 32, ""),
    text(IETABLE_CABINET, "Long Description", OPTIONAL, 254, ""),
    // CABLE
    text(IETABLE_CABLE, "ID", KEY, 16),
    list(IETABLE_CABLE, "Type", OPTIONAL, 3, 1, "SMJ"),
    text(IETABLE_CABLE, "Length", OPTIONAL, 5, ""),
    real(IETABLE_CABLE, "Loss A", OPTIONAL, 0, 9999, "0"),
    real(IETABLE_CABLE, "Loss B", OPTIONAL, 0, 9999, "0"),
    text(IETABLE_CABLE, "Comment", OPTIONAL, 32, ""),
    // CCI
    text(IETABLE_CUINT, "Interface name", KEY, 32),
    text(IETABLE_CUINT, "Unique Key", EXPORT_ONLY, 44),
    list(IETABLE_CUINT, "Interface type", OPTIONAL, 8, 2, "Serial"),
    // TWILLINK
    text(IETABLE_TWILLINK, "Source interface", REQUIRED, 32),
    hex(IETABLE_TWILLINK, "Source control unit", REQUIRED, 0x0, 0xFFFF),
    hex(IETABLE_TWILLINK, "Target control unit", REQUIRED, 0x0, 0xFFFF),
    text(IETABLE_TWILLINK, "Link address", OPTIONAL, 4, ""),
    text(IETABLE_TWILLINK, "CUADD", OPTIONAL, 2, ""),
    text(IETABLE_TWILLINK, "Description", OPTIONAL, 80, ""),
    text(IETABLE_TWILLINK, "DEVN", OPTIONAL, 4, ""),
    text(IETABLE_TWILLINK, "Primary SSID", EXPORT_ONLY, 4),
    text(IETABLE_TWILLINK, "Secondary SSID", EXPORT_ONLY, 4),
    text(IETABLE_TWILLINK, "Link", EXPORT_ONLY, 8),
    // CDI
    text(IETABLE_CDI, "Interface name", KEY, 32),
    text(IETABLE_CDI, "Unique Key", EXPORT_ONLY, 44),
    // CHPID
    text(IETABLE_CHPID, "ID", KEY, 13),
    text(IETABLE_CHPID, "Unique Key", EXPORT_ONLY, 44),
    text(IETABLE_CHPID, "Description", OPTIONAL, 32, ""),
    text(IETABLE_CHPID, "Type", EXPORT_ONLY, 8),
    text(IETABLE_CHPID, "Mode", EXPORT_ONLY, 8),
    text(IETABLE_CHPID, "Dynamic switch", EXPORT_ONLY, 2),
    hex(IETABLE_CHPID, "Physical number", OPTIONAL, 0x0, 0x1FF, ""),
    list(IETABLE_CHPID, "Interface type", OPTIONAL, 8, 3, "Serial"),
    text(IETABLE_CHPID, "PCHID", EXPORT_ONLY, 3),
    text(IETABLE_CHPID, "Spanned with", EXPORT_ONLY, 45),
    text(IETABLE_CHPID, ">160 TCP/IP stacks", EXPORT_ONLY, 3),
    text(IETABLE_CHPID, "HCA ID", EXPORT_ONLY, 2),
    text(IETABLE_CHPID, "HCA Port", EXPORT_ONLY, 1),
    text(IETABLE_CHPID, "Maximum frame size", EXPORT_ONLY, 2),
    text(IETABLE_CHPID, "IQD function", EXPORT_ONLY, 18),
    // CONNECT
    text(IETABLE_CONNECT, "Source", KEY, 32),
    list(IETABLE_CONNECT, "Source Type", OPTIONAL, 8, 4, "CHPID"),
    text(IETABLE_CONNECT, "Source Unique Key", EXPORT_ONLY, 44),
    text(IETABLE_CONNECT, "Target", REQUIRED, 32),
    list(IETABLE_CONNECT, "Target Type", OPTIONAL, 8, 5, "CCI"),
    text(IETABLE_CONNECT, "Target Unique Key", EXPORT_ONLY, 44),
    text(IETABLE_CONNECT, "LOGLINK Target Unique Key", EXPORT_ONLY, 44),
    decimal(IETABLE_CONNECT, "Sequence", EXPORT_ONLY, 1, 99),
    text(IETABLE_CONNECT, "Cable ID", OPTIONAL, 17, ""),
    yesNo(IETABLE_CONNECT, "Permanent", OPTIONAL, "No"),
    // CONTRLLR
    text(IETABLE_CONTROLLER, "Label", KEY, 16),
    text(IETABLE_CONTROLLER, "Serial number", OPTIONAL, 10, ""),
    text(IETABLE_CONTROLLER, "Device Type", OPTIONAL, 14, ""),
    text(IETABLE_CONTROLLER, "UPKO control unit type", OPTIONAL, 17, ""),
    text(IETABLE_CONTROLLER, "PDF AbbrevId", OPTIONAL, 8, ""),
    text(IETABLE_CONTROLLER, "PDF Name", OPTIONAL, 64, ""),
    list(IETABLE_CONTROLLER, "Display class", OPTIONAL, 20, 6, "Other"),
    yesNo(IETABLE_CONTROLLER, "Installed", OPTIONAL, "Yes"),
    yesNo(IETABLE_CONTROLLER, "Integrated", OPTIONAL, "No"),
    text(IETABLE_CONTROLLER, "Grouped with", OPTIONAL, 16, ""),
    run(text(IETABLE_CONTROLLER, "User field ", OPTIONAL, 254, ""), 20),
    // CONVERTR
    text(IETABLE_CONVERTER, "Label", KEY, 16),
    text(IETABLE_CONVERTER, "Unique Key", EXPORT_ONLY, 44),
    list(IETABLE_CONVERTER, "Type", OPTIONAL, 20, 7, "Parallel -> Serial"),
    list(IETABLE_CONVERTER, "Position", OPTIONAL, 6, 8, "Top"),
    text(IETABLE_CONVERTER, "Serial number", OPTIONAL, 16, ""),
    run(text(IETABLE_CONVERTER, "User field ", OPTIONAL, 254, ""), 20),
    // CU
    hex(IETABLE_CU, "ID", KEY, 0x0, 0xFFFF),
    text(IETABLE_CU, "Container", OPTIONAL, 32, ""),
    text(IETABLE_CU, "Serial number", EXPORT_ONLY, 10),
    text(IETABLE_CU, "Description", OPTIONAL, 32, ""),
    text(IETABLE_CU, "Type", EXPORT_ONLY, 17),
    text(IETABLE_CU, "SSID", OPTIONAL, 10, ""),
    // CUCHPID
    hex(IETABLE_CUCHPID, "CU ID", EXPORT_ONLY, 0x0, 0xFFFF),
    text(IETABLE_CUCHPID, "CHP ID", EXPORT_ONLY, 13),
    hex(IETABLE_CUCHPID, "DLA", EXPORT_ONLY, 0x0, 0xFF),
    yesNo(IETABLE_CUCHPID, "DLA Set", EXPORT_ONLY),
    // DEVCU
    text(IETABLE_DEVCU, "Device ID", EXPORT_ONLY, 20),
    hex(IETABLE_DEVCU, "CU ID", EXPORT_ONLY, 0x0, 0xFFFF),
    // DEVICE
    text(IETABLE_DEVICE, "ID-Suffix", KEY, 20),
    text(IETABLE_DEVICE, "Container", OPTIONAL, 32, ""),
    text(IETABLE_DEVICE, "Serial number", OPTIONAL, 10, ""),
    text(IETABLE_DEVICE, "Description", OPTIONAL, 32, ""),
    text(IETABLE_DEVICE, "VOLSER", OPTIONAL, 6, ""),
    text(IETABLE_DEVICE, "Type", EXPORT_ONLY, 17),
    text(IETABLE_DEVICE, "TWIL Usage", EXPORT_ONLY, 1),
    // DEVIMAGE
    text(IETABLE_DEVIMAGE, "Dev ID", OPTIONAL, 20, ""),
    text(IETABLE_DEVIMAGE, "Image ID", OPTIONAL, 19, ""),
    list(IETABLE_DEVIMAGE, "Link type", OPTIONAL, 1, 9, "A"),
    // DIR
    hex(IETABLE_SWITCH, "ID", KEY, 0x0, 0xFF),
    text(IETABLE_SWITCH, "Serial number", OPTIONAL, 10, ""),
    text(IETABLE_SWITCH, "Description", OPTIONAL, 32, ""),
    text(IETABLE_SWITCH, "Model", EXPORT_ONLY, 17),
    text(IETABLE_SWITCH, "Controller Label", OPTIONAL, 16, ""),
    text(IETABLE_SWITCH, "String Label", OPTIONAL, 22, ""),
    run(text(IETABLE_SWITCH, "User field ", OPTIONAL, 254, ""), 20),
    // LOGLINK
    text(IETABLE_LOGLINK, "Source", KEY, 32),
    list(IETABLE_LOGLINK, "Source Type", OPTIONAL, 8, 10, "CHPID"),
    text(IETABLE_LOGLINK, "Source Unique Key", EXPORT_ONLY, 44),
    text(IETABLE_LOGLINK, "Target", REQUIRED, 32),
    list(IETABLE_LOGLINK, "Target Type", OPTIONAL, 8, 11, "CCI"),
    text(IETABLE_LOGLINK, "Target Unique Key", EXPORT_ONLY, 44),
    real(IETABLE_LOGLINK, "Transmit Loss", OPTIONAL, 0, 9999, "0"),
    real(IETABLE_LOGLINK, "Receive Loss", OPTIONAL, 0, 9999, "0"),
    // PANEL
    text(IETABLE_PANEL, "ID", KEY, 19),
    text(IETABLE_PANEL, "Description", OPTIONAL, 32, ""),
    text(IETABLE_PANEL, "Naming format", OPTIONAL, 79, ""),
    decimal(IETABLE_PANEL, "# of rows", OPTIONAL, 1, 99, "1"),
    decimal(IETABLE_PANEL, "# of columns", OPTIONAL, 1, 99, "1"),
    yesNo(IETABLE_PANEL, "Sequenced Row First", OPTIONAL, "Yes"),
    // PART
    text(IETABLE_PARTITION, "ID", KEY, 19),
    text(IETABLE_PARTITION, "Description", OPTIONAL, 32, ""),
    text(IETABLE_PARTITION, "Number", EXPORT_ONLY, 1),
    text(IETABLE_PARTITION, "Usage", EXPORT_ONLY, 8),
    run(text(IETABLE_PARTITION, "User field ", OPTIONAL, 254, ""), 20),
    // PATCHPRT
    text(IETABLE_PATCHPORT, "Name", KEY, 16),
    text(IETABLE_PATCHPORT, "Unique Key", EXPORT_ONLY, 44),
    text(IETABLE_PATCHPORT, "Cabinet", OPTIONAL, 16, ""),
    text(IETABLE_PATCHPORT, "Explicit Label", OPTIONAL, 16, ""),
    yesNo(IETABLE_PATCHPORT, "Installed", OPTIONAL, "Yes"),
    list(IETABLE_PATCHPORT, "Position", OPTIONAL, 25, 12, ""),
    // PORT
    text(IETABLE_PORT, "ID", KEY, 5),
    text(IETABLE_PORT, "Unique Key", EXPORT_ONLY, 44),
    list(IETABLE_PORT, "Interface type", OPTIONAL, 8, 13, "LED"),
    text(IETABLE_PORT, "Name", OPTIONAL, 24, ""),
    // PROC
    text(IETABLE_PROCESSOR, "ID", KEY, 8),
    text(IETABLE_PROCESSOR, "Grouped with", OPTIONAL, 8, ""),
    list(IETABLE_PROCESSOR, "Style", OPTIONAL, 7, 14, "Corvell"),
    list(IETABLE_PROCESSOR, "Status", OPTIONAL, 9, 15, "Primary"),
    text(IETABLE_PROCESSOR, "Short name", OPTIONAL, 2, ""),
    text(IETABLE_PROCESSOR, "Serial number", OPTIONAL, 10, ""),
    text(IETABLE_PROCESSOR, "Description", OPTIONAL, 32, ""),
    text(IETABLE_PROCESSOR, "Model", EXPORT_ONLY, 17),
    text(IETABLE_PROCESSOR, "Support level", EXPORT_ONLY, 64),
    text(IETABLE_PROCESSOR, "Mode", EXPORT_ONLY, 8),
    text(IETABLE_PROCESSOR, "Network name", EXPORT_ONLY, 8),
    text(IETABLE_PROCESSOR, "CPC name", EXPORT_ONLY, 8),
    run(text(IETABLE_PROCESSOR, "User field ", OPTIONAL, 254, ""), 20),
    text(IETABLE_PROCESSOR, "Local sysname", EXPORT_ONLY, 8),
    // SI
    text(IETABLE_SI, "Interface name", KEY, 32),
    text(IETABLE_SI, "Unique Key", EXPORT_ONLY, 44),
    // STRING
    text(IETABLE_STRING, "Tag", KEY, 21),
    text(IETABLE_STRING, "UPKO device type", OPTIONAL, 17, ""),
    text(IETABLE_STRING, "PDF AbbrevId", OPTIONAL, 8, ""),
    text(IETABLE_STRING, "PDF Name", OPTIONAL, 64, ""),
    text(IETABLE_STRING, "Label", OPTIONAL, 16, ""),
    yesNo(IETABLE_STRING, "Installed", OPTIONAL, "Yes"),
    run(text(IETABLE_STRING, "User field ", OPTIONAL, 254, ""), 20),
    // UFINM
    text(IETABLE_UFINM, "ID", KEY, 15),
    text(IETABLE_UFINM, "UFI Name", EXPORT_ONLY, 33),
    // UNIT
    text(IETABLE_UNIT, "Tag", KEY, 25),
    text(IETABLE_UNIT, "Serial number", OPTIONAL, 10, ""),
    text(IETABLE_UNIT, "Label", OPTIONAL, 16, ""),
    yesNo(IETABLE_UNIT, "Installed", OPTIONAL, "Yes"),
    run(text(IETABLE_UNIT, "User field ", OPTIONAL, 254, ""), 20),
    // XBAR
    text(IETABLE_XBAR, "Label", KEY, 16),
    decimal(IETABLE_XBAR, "# of Channel Interfaces", OPTIONAL, 1, 32, "1"),
    decimal(IETABLE_XBAR, "# of Control Unit Interfaces", OPTIONAL, 1, 32, "1"),
    text(IETABLE_XBAR, "Serial number", OPTIONAL, 16, ""),
    text(IETABLE_XBAR, "Short name", OPTIONAL, 2, ""),
    text(IETABLE_XBAR, "Default XBARCFG", OPTIONAL, 48, ""),
    run(text(IETABLE_XBAR, "User field ", OPTIONAL, 254, ""), 20),
    // XBARCFG
    text(IETABLE_XBARCFG, "Name", KEY, 48),
    run(text(IETABLE_XBARCFG, "Row ", OPTIONAL, 4, ""), 32, " Channel Int."),
    // XCI
    text(IETABLE_XBARPORT, "Interface name", KEY, 32),
    text(IETABLE_XBARPORT, "Unique Key", EXPORT_ONLY, 44),
    // XCUI
    text(IETABLE_XCUI, "Interface name", KEY, 32),
    text(IETABLE_XCUI, "Unique Key", EXPORT_ONLY, 44),
    // TITLE
    text(IETABLE_TITLE, "Title and Footnotes", TITLE_KEY, 65),
    text(IETABLE_TITLE, "Title", OPTIONAL, 65, ""),
    text(IETABLE_TITLE, "Footnote 1", OPTIONAL, 65, ""),
    text(IETABLE_TITLE, "Footnote 2", OPTIONAL, 65, ""),
};

constexpr int32_t fieldCount()
{
    int32_t count = 0;
    for (const FieldLine& line : kFieldLines)
        count += line.count;
    return count;
}
static_assert(fieldCount() == IE_FIELD_COUNT);

constexpr void appendText(char* name, int32_t& length, const char* text)
{
    for (; *text != '\0'; ++text) {
        if (length + 1 >= IE_FIELD_NAME_SIZE)
            throw "a field name is longer than its slot";
        name[length++] = *text;
    }
    name[length] = '\0';
}

constexpr void appendNumber(char* name, int32_t& length, int32_t number)
{
    char digits[12] = {};
    int32_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    char text[12] = {};
    for (int32_t i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    appendText(name, length, text);
}

constexpr bool sameText(const char* a, const char* b)
{
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

constexpr IeValue valueOf(IeCheck check)
{
    switch (check) {
    case IeCheck::Text:
    case IeCheck::List:
        return IeValue::Text;
    case IeCheck::Real:
        return IeValue::Real32;
    default:
        return IeValue::Int32;
    }
}

// What the export writes follows from the check, unless the field is read
// on import only.
constexpr IeExport exportOf(const FieldLine& line)
{
    if (sameText(line.kind, IMPORT_ONLY))
        return IeExport::None;
    switch (line.check) {
    case IeCheck::Text:
    case IeCheck::List:
        return IeExport::QuotedText;
    case IeCheck::YesNo:
        return IeExport::YesNo;
    case IeCheck::Decimal:
        return IeExport::Decimal;
    case IeCheck::Hex:
        return IeExport::Hex;
    case IeCheck::Real:
        return IeExport::Real3;
    }
    return IeExport::None;
}

constexpr std::array<ieCatalogueField, IE_FIELD_COUNT> expand()
{
    std::array<ieCatalogueField, IE_FIELD_COUNT> fields{};
    size_t next = 0;
    for (const FieldLine& line : kFieldLines) {
        for (int32_t number = 1; number <= line.count; ++number) {
            ieCatalogueField& field = fields[next++];
            field.tableName = kTableNames[line.table];
            field.tableId = line.table;
            int32_t length = 0;
            appendText(field.fieldName, length, line.name);
            if (line.count > 1) {
                appendNumber(field.fieldName, length, number);
                appendText(field.fieldName, length, line.suffix);
            }
            field.kind = line.kind;
            field.value = valueOf(line.check);
            field.width = line.width;
            field.check = line.check;
            field.low = line.low;
            field.high = line.high;
            field.xlate = line.xlate;
            field.defaultText = line.defaultText;
            field.exportAs = exportOf(line);
        }
    }
    return fields;
}

inline constexpr std::array<ieCatalogueField, IE_FIELD_COUNT> kCatalogue = expand();

// The catalogue index of the table's field, found while compiling: a name
// the table does not have is not a constant expression.
consteval int32_t fieldIndex(int32_t table, const char* name)
{
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].tableId == table && sameText(kCatalogue[i].fieldName, name))
            return static_cast<int32_t>(i);
    throw "no such field";
}

} // namespace iecat
