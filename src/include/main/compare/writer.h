// What a configuration compare's results go to: the merge compare of the
// record lists and the compare engine drive every report writer through
// these operations.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

class KComp_Record;
class KComp_Report;

class KComp_Writer {
public:
    virtual ~KComp_Writer() = default;
    // A row only the new side has.
    virtual void added(KComp_Report* ctx, KComp_Record* row) = 0;
    // A row only the old side has.
    virtual void deleted(KComp_Report* ctx, KComp_Record* row) = 0;
    // A row of equal key on both sides; comparedPart for child rows.
    virtual void compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) = 0;
    virtual void comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) = 0;
    virtual void beginReport(KComp_Report* ctx, int32_t report, const char* keyLabel) = 0;
    virtual void endReport(KComp_Report* ctx, int32_t report, const char* keyLabel) = 0;
    virtual int32_t writeTitle(KComp_Report* ctx) = 0;
    virtual int32_t writeSummary(KComp_Report* ctx) = 0;
    virtual void* getOutput() = 0;
    // One formatted line; into the in-memory trace unless a writer has a
    // report of its own.
    virtual void vprintln(const char* format, va_list args);
    void println(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The row's column name; of a user-field column ("ufi07=Owner") the
    // title after the first "=".
    static std::string getColumnLabel(const KComp_Record& row, uint32_t column);
    // A row of a folded child list (flag bit 2 on its list's column 0).
    static bool isChildRow(const KComp_Record& row);
    // The columns a row writes: the report's compared columns without
    // column 0, or every column of a child row.
    static std::vector<uint32_t> columnsOf(KComp_Report* ctx, const KComp_Record& row);
};
