// The report compares of single tables and the steps every report compare
// shares: reading both sides, finding columns, naming the compared columns.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/compare/errmsg.h"
#include "main/compare/expfile.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "main/compare/writer.h"
#include "plat/text.h"

namespace {

constexpr size_t KCOMP_USER_FIELD_PREFIX = 10;

bool beginsIgnoringCase(const char* text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (std::strlen(text) < length)
        return false;
    const std::string head(text, length);
    return lstrcmpi(head.c_str(), prefix) == 0;
}

// The number after "User Field", 0 when none follows; bounded.
int32_t userFieldNumber(const char* name)
{
    const char* at = name + KCOMP_USER_FIELD_PREFIX;
    while (*at == ' ')
        ++at;
    int32_t number = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        if (number < 1000)
            number = number * 10 + (*at - '0');
    return number;
}

} // namespace

int32_t KComp_Report::readExpFile(int32_t report, KComp_ExpFileReader& reader, const char* folder, const char* file)
{
    const std::string path = std::string(folder) + "\\" + file;
    const int32_t opened = reader.open(path.c_str());
    if (opened != 0) {
        setReportStatus(report, "failed: can't open file %s\\%s", folder, file);
        return opened;
    }
    const int32_t read = reader.read();
    if (read != 0) {
        setReportStatus(report, "failed: read/format error on file %s\\%s", folder, file);
        return read;
    }
    return 0;
}

int32_t KComp_Report::readBothExpFiles(int32_t report, KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList,
                                       const char* file)
{
    const int32_t result = readExpFile(report, oldList, oldDir_, file);
    return result != 0 ? result : readExpFile(report, newList, newDir_, file);
}

int32_t KComp_Report::needColIndex(int32_t report, const KComp_RecList& list, const char* column, uint32_t& index)
{
    if (list.getColumnIndex(column, index) == 0)
        return 0;
    if (beginsIgnoringCase(column, "User Field")) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "ufi%02d=", static_cast<int>(userFieldNumber(column)));
        if (list.getColumnIndexByPrefix(prefix, index) == 0)
            return 0;
    }
    if (beginsIgnoringCase(column, "User Field 0")) {
        const std::string plain = "User field " + std::to_string(userFieldNumber(column));
        if (list.getColumnIndex(plain.c_str(), index) == 0)
            return 0;
    }
    KComp_ErrMsg("%s: column \"%s\" not found in list \"%s\"", "KComp_Report::needColIndex", column,
                 list.getTableName());
    setReportStatus(report, "failed: required column \"%s\" not found in list %s", column, list.getTableName());
    return -1;
}

int32_t KComp_Report::needTableColIndex(int32_t report, const char* file, const char* table, const char* column,
                                        uint32_t& index)
{
    int32_t position = 0;
    if (KComp_TableInfo::getColumnIndex(table, column, position) != 0) {
        setReportStatus(report, "failed: required column \"%s\" not found in file %s\\%s", column, oldDir_, file);
        return -1;
    }
    index = static_cast<uint32_t>(position);
    return 0;
}

int32_t KComp_Report::setReportColumns(int32_t report, const KComp_RecList& oldList,
                                       const std::vector<const char*>& names)
{
    columns_.clear();
    for (const char* name : names) {
        uint32_t index = 0;
        if (needColIndex(report, oldList, name, index) != 0)
            return -1;
        columns_.push_back(index);
    }
    return 0;
}

int32_t KComp_Report::cmpTable(const TableReport& table, const Prepare& prepare, const Prepare& afterBegin,
                               const Prepare& written)
{
    KComp_ExpFileReader oldList(writer_);
    KComp_ExpFileReader newList(writer_);
    int32_t result = readBothExpFiles(table.report, oldList, newList, table.file);
    if (result != 0)
        return result;
    const uint32_t read = oldList.numColumns();
    for (KComp_ExpFileReader* list : {&oldList, &newList}) {
        list->setNumColumns(read + static_cast<uint32_t>(table.added.size()));
        for (uint32_t i = 0; i < table.added.size(); ++i)
            list->setColumnName(read + i, table.added[i]);
    }
    for (const auto& [from, to] : table.renames) {
        uint32_t index = 0;
        if (needColIndex(table.report, oldList, from, index) != 0)
            return -1;
        oldList.setColumnName(index, to);
        newList.setColumnName(index, to);
    }
    if (setReportColumns(table.report, oldList, table.columns) != 0)
        return -1;
    if (prepare && (result = prepare(oldList, newList)) != 0)
        return result;
    writer_->beginReport(this, table.report, table.keyHeading);
    if (afterBegin && (result = afterBegin(oldList, newList)) != 0)
        return result;
    if ((result = oldList.compareWith(newList, this, KCOMP_COMPARE_ROWS)) != 0)
        return result;
    writer_->endReport(this, table.report, table.keyHeading);
    setReportStatus(table.report, "successfully written");
    return written ? written(oldList, newList) : 0;
}

int32_t KComp_Report::cmpProc()
{
    static const TableReport table{
        0,
        "proc.txt",
        {},
        {{"Local sysname", "Local system name"}},
        KComp_TableInfo::withUserFields({"ID", "Mode", "Model", "Support level", "Serial number", "Short name", "Style",
                                         "Status", "Grouped with", "Network name", "CPC name", "Local system name",
                                         "Description"}),
        "Processor"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpPart()
{
    static const TableReport table{1,
                                   "part.txt",
                                   {},
                                   {},
                                   KComp_TableInfo::withUserFields({"ID", "Number", "Usage", "Description"}),
                                   "Proc.[CssId.]Part"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpChpid()
{
    static const TableReport table{2,
                                   "chpid.txt",
                                   {},
                                   {{"HCA ID", "HCA adapter ID"}, {"HCA Port", "HCA adapter port"}},
                                   {"ID", "PCHID", "Type", "Mode", "Dynamic switch", "Interface type", "Spanned with",
                                    ">160 TCP/IP stacks", "HCA adapter ID", "HCA adapter port", "Description",
                                    "Physical number", "Maximum frame size", "IQD function"},
                                   "Proc.[CssId.]CHPID"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpDir()
{
    static const TableReport table{3,
                                   "dir.txt",
                                   {},
                                   {},
                                   KComp_TableInfo::withUserFields({"ID", "Model", "Serial number", "Description",
                                                                    "Controller Label", "String Label"}),
                                   "Switch"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpPort()
{
    static const TableReport table{4, "port.txt", {}, {}, {"ID", "Name", "Interface type"}, "Switch.Port"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpCu()
{
    static const TableReport table{
        6, "cu.txt", {}, {}, {"ID", "Type", "Serial number", "Container", "Description", "SSID"}, "Control Unit"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpUnit()
{
    static const TableReport table{
        8, "unit.txt", {}, {}, KComp_TableInfo::withUserFields({"Tag", "Serial number", "Label", "Installed"}), "Unit"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpDevice()
{
    static const TableReport table{
        9,       "device.txt", {}, {}, {"ID-Suffix", "Type", "Serial number", "Container", "VOLSER", "Description"},
        "Device"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpXbarcfg()
{
    static const TableReport table = [] {
        TableReport t{11, "xbarcfg.txt", {}, {}, {"Name"}, "Crossbar Config"};
        for (const KComp_ColumnDesc& c : KComp_TableInfo::findTable("XBARCFG")->columns)
            if (std::strcmp(c.name, "Name") != 0)
                t.columns.push_back(c.name);
        return t;
    }();
    return cmpTable(table);
}

int32_t KComp_Report::cmpConvertr()
{
    static const TableReport table{19,
                                   "convertr.txt",
                                   {},
                                   {},
                                   KComp_TableInfo::withUserFields({"Label", "Type", "Position", "Serial number"}),
                                   "Converter"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpTwillink()
{
    static const TableReport table{20,
                                   "twillink.txt",
                                   {},
                                   {},
                                   {"Source interface", "Source control unit", "Target control unit", "Link address",
                                    "CUADD", "Description", "DEVN", "Primary SSID", "Secondary SSID", "Link"},
                                   "TWIL Source"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpUfinm()
{
    static const TableReport table{21, "ufinm.txt", {}, {}, {"ID", "UFI Name"}, "ID"};
    return cmpTable(table);
}

int32_t KComp_Report::cmpTitle()
{
    static const TableReport table{
        23, "title.txt", {}, {}, {"Title and Footnotes", "Title", "Footnote 1", "Footnote 2"}, "Title and Footnotes"};
    return cmpTable(table);
}
