// The compare's data classes in a test: the base library started in a
// hermetic root, what they traced since a mark, their fixture files, and a
// writer that records what the merge compare hands it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "main/compare/reclist.h"
#include "main/compare/record.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "main/compare/writer.h"
#include "objs/obugb.h"
#include "support/child_program.h"
#include "support/imt_text.h"
#include "support/objs_start_fixture.h"

namespace comparetest {

class CompareTest : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        kwbtest::ObjsStartedTest::SetUp();
        mark_.set();
    }
    // The texts traced since the last call, without their time stamps.
    std::vector<std::string> traced()
    {
        const std::vector<std::string> lines = mark_.linesSince();
        std::vector<std::string> texts;
        for (std::string line : lines) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t stamp = line.find(": ");
            texts.push_back(stamp == 12 ? line.substr(14) : line);
        }
        mark_.set();
        return texts;
    }
    static std::string dataFile(const std::string& name) { return std::string(KWB_COMPARE_DATA) + name; }

private:
    kwbtest::ImtMark mark_;
};

// Each call as "added K", "deleted K", "compared K K" or "comparedPart K K"
// with the rows' keys.
class RecordingWriter : public KComp_Writer {
public:
    void added(KComp_Report*, KComp_Record* row) override { calls.push_back("added " + key(row)); }
    void deleted(KComp_Report*, KComp_Record* row) override { calls.push_back("deleted " + key(row)); }
    void compared(KComp_Report*, KComp_Record* oldRow, KComp_Record* newRow) override
    {
        calls.push_back("compared " + key(oldRow) + " " + key(newRow));
    }
    void comparedPart(KComp_Report*, KComp_Record* oldRow, KComp_Record* newRow) override
    {
        calls.push_back("comparedPart " + key(oldRow) + " " + key(newRow));
    }
    void beginReport(KComp_Report*, int32_t, const char*) override {}
    void endReport(KComp_Report*, int32_t, const char*) override {}
    int32_t writeTitle(KComp_Report*) override { return 0; }
    int32_t writeSummary(KComp_Report*) override { return 0; }
    void* getOutput() override { return nullptr; }
    std::vector<std::string> calls;

private:
    static std::string key(const KComp_Record* row) { return row->getColumnValue(0); }
};

// A list of the table's columns holding these rows, in this order.
inline void fillList(KComp_RecList& list, const char* table, const std::vector<std::string>& columns,
                     const std::vector<std::vector<std::string>>& rows)
{
    list.setTableName(list.strings().add(table));
    list.setNumColumns(static_cast<uint32_t>(columns.size()));
    for (uint32_t i = 0; i < columns.size(); ++i)
        list.setColumnName(i, columns[i].c_str());
    for (const auto& values : rows) {
        auto row = std::make_unique<KComp_Record>(&list);
        for (uint32_t i = 0; i < values.size(); ++i)
            row->setColumnValue(i, values[i].c_str());
        list.addRecord(std::move(row));
    }
}

// Column 0 of every row, in list order.
inline std::vector<std::string> keysOf(const KComp_RecList& list)
{
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < list.numRecords(); ++i)
        keys.push_back(list.getRecord(i)->getColumnValue(0));
    return keys;
}

// The bundled sample exported in compare mode by our own table tool.
inline std::string exportSample(const std::string& folder)
{
    const int code = kwbtest::runChild({KWB_KWBTABLES, "export", KWB_SAMPLE_FILE, folder, "--compare"});
    return code == 0 ? "" : code < 0 ? std::string("cannot start ") + KWB_KWBTABLES : "the export failed";
}

// The bundled sample under `folder`/old and its changed copy under
// `folder`/new, both exported as above; "" when both were.
inline std::string exportSampleAndChangedCopy(const std::string& folder)
{
    std::string changed = KWB_SAMPLE_FILE;
    changed.replace(changed.rfind("sample.kwb"), 10, "sample-changed.kwb");
    const std::string old = exportSample(folder + "/old");
    if (!old.empty())
        return old;
    return kwbtest::runChild({KWB_KWBTABLES, "export", changed, folder + "/new", "--compare"}) == 0
               ? ""
               : "the changed copy's export failed";
}

// A context of the mismatch-list mode as the resolution compares: every
// report, options 0, 1 and 4.
inline KComp_Report* newMismatchContext()
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    return ctx;
}

// The text of a window writer's report, and its lines without CR LF.
inline std::string reportText(KComp_Report* ctx)
{
    OBUGB* text = static_cast<OBUGB*>(ctx->getWriter()->getOutput());
    return std::string(obuGbFirst(text), obuGbLength(text));
}

inline std::vector<std::string> reportLines(KComp_Report* ctx)
{
    const std::string text = reportText(ctx);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The table lines of the report: from its heading's corner rule to the
// closing one, both included.
inline std::vector<std::string> tableOf(KComp_Report* ctx)
{
    const std::vector<std::string> lines = reportLines(ctx);
    std::vector<std::string> table;
    bool in = false;
    for (const std::string& line : lines) {
        const bool corner = !line.empty() && line[0] == '+';
        if (corner || in)
            table.push_back(line);
        if (corner)
            in = !in;
    }
    return table;
}

inline std::string cell(const std::string& text, size_t width)
{
    return " " + text + std::string(width - text.size(), ' ') + " |";
}

inline std::string rowLine(const std::string& key, const std::string& newData, const std::string& oldData,
                           const std::string& description)
{
    return "|" + cell(key, 20) + cell(newData, 30) + cell(oldData, 30) + cell(description, 22);
}

// One row of a table file: values by catalogue column name.
using Values = std::map<std::string, std::string>;

// A table file as the export writes it: the catalogue's columns, user
// fields under their titles ("User Field NN" unless `titles` names
// another), every value quoted.
inline std::string tableText(const char* table, const std::vector<Values>& rows,
                             const std::map<int, std::string>& titles = {})
{
    const KComp_TableDesc* desc = KComp_TableInfo::findTable(table);
    std::string text = table;
    for (const KComp_ColumnDesc& c : desc->columns) {
        std::string name = c.name;
        if (name.rfind("User field ", 0) == 0) {
            const int number = std::stoi(name.substr(11));
            char prefix[32];
            std::snprintf(prefix, sizeof prefix, "ufi%02d=User Field %02d", number, number);
            const auto given = titles.find(number);
            name = given != titles.end() ? std::string(prefix, 6) + given->second : std::string(prefix);
        }
        text += ",\"" + name + "\"";
    }
    text += "\r\n";
    for (const Values& row : rows) {
        text += table;
        for (const KComp_ColumnDesc& c : desc->columns) {
            const auto value = row.find(c.name);
            text += ",\"" + (value != row.end() ? value->second : "") + "\"";
        }
        text += "\r\n";
    }
    return text;
}

// The rules of a report's table with the default widths.
inline std::string cornerRule()
{
    return "+" + std::string(113, '-') + "+";
}
inline std::string ruleLine()
{
    return "|" + std::string(113, '-') + "|";
}
inline std::string subRule()
{
    return "|" + std::string(22, ' ') + "|" + std::string(90, '-') + "|";
}

using Lines = std::vector<std::string>;

inline Lines joined(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The twenty user-field rows of an added (new side) or deleted object, the
// fields' values by number.
inline Lines userFieldRows(bool isNew, const std::map<int, std::string>& values)
{
    Lines rows;
    for (int n = 1; n <= 20; ++n) {
        char label[16];
        std::snprintf(label, sizeof label, "User Field %02d", n);
        const auto value = values.find(n);
        const std::string text = value != values.end() ? value->second : "";
        rows.push_back(rowLine("", isNew ? text : "", isNew ? "" : text, label));
    }
    return rows;
}

// The window report of the folder's "old" and "new" tables.
inline KComp_Report* compareOf(const std::string& fixture, std::vector<int32_t> reports, std::vector<int32_t> options)
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t report : reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : options)
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, (fixture + "\\old").c_str(), (fixture + "\\new").c_str(), &result);
    return ctx;
}

// Fixture tables written into the test's root as its "old" and "new"
// folders, and the window report of the two.
class FixtureFolderTest : public CompareTest {
protected:
    void write(const char* side, const char* table, const std::vector<Values>& rows,
               const std::map<int, std::string>& titles = {})
    {
        writeFile(root() + "/" + side + "/" + table + ".txt", tableText(table, rows, titles));
    }
    KComp_Report* run(std::vector<int32_t> reports, std::vector<int32_t> options)
    {
        return compareOf(root(), std::move(reports), std::move(options));
    }
};

} // namespace comparetest
