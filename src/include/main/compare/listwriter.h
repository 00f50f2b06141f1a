// The writer of the mismatch-list mode: instead of a text, the list of
// mismatch records that the physical mismatch resolution works on. Each
// object gets a record, then its attributes and child rows; a deleted
// object goes right before the added object of the same name and the other
// kind of cabinet. The writer owns its records and frees them with itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "di/mismatch.h"
#include "main/compare/list.h"
#include "main/compare/writer.h"

class KComp_RecList;

// Whether a converter's row names one of its ports ("S->P #1", "P->S #1")
// rather than the converter.
bool KComp_isConverterPort(const char* name);

class KComp_ListWriter : public KComp_Writer {
public:
    KComp_ListWriter() = default;
    ~KComp_ListWriter() override;

    void added(KComp_Report* ctx, KComp_Record* row) override;
    void deleted(KComp_Report* ctx, KComp_Record* row) override;
    void compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) override;
    void comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) override;
    void beginReport(KComp_Report* ctx, int32_t report, const char* keyLabel) override;
    void endReport(KComp_Report*, int32_t, const char*) override {}
    int32_t writeTitle(KComp_Report*) override { return 0; }
    int32_t writeSummary(KComp_Report*) override { return 0; }
    // The mismatch list (KComp_List of s_mismatch).
    void* getOutput() override { return &mismatches_; }

    // A zero-filled record numbered one above the last, selected for the
    // local side; not yet in the list.
    s_mismatch* newMismatch();
    // The first record of the list with this kind, verb, table and name.
    s_mismatch* findMismatch(uint8_t kind, uint8_t verb, const char* table, const char* name);
    // Whether the current report shows the row's column in the list; other
    // is the row of the other side, when there is one.
    static bool isReportable(KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other, uint32_t column);
    // The connection and remote-copy fields of the current report.
    static void fillExtras(s_mismatch* m, KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other);
    // Builds the current auto-select context over the writer's mismatches
    // and the two connection tables, and links the rings of its sets; -1
    // when the tables or their chains are invalid (no context is made).
    int32_t BuildAutoSelectChains(KComp_RecList& local, KComp_RecList& master);
    // The record's table: the row's, with a general box's panels and ports
    // named as such in the general-box report.
    static const char* tableName(KComp_Report* ctx, const KComp_Record& row);

private:
    void writeOneSide(KComp_Report* ctx, KComp_Record* row, uint8_t verb);
    s_mismatch* objectRecord(KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other, uint8_t verb);
    s_mismatch* attributeRecord(KComp_Report* ctx, const s_mismatch* object, const KComp_Record& oldRow,
                                const KComp_Record* newRow, uint32_t column, uint8_t verb);
    // Appended, or for a deleted one before the record it is to precede.
    void place(s_mismatch* m);
    // The child list of a cell compared under its record: against the
    // other side's, or against none for an added or deleted row.
    void compareChildren(KComp_Report* ctx, s_mismatch* parent, const KComp_Record& row, uint32_t column,
                         const KComp_Record* otherRow, bool rowIsNew);

    KComp_List mismatches_;
    std::vector<std::unique_ptr<s_mismatch>> records_;
    uint32_t lastId_ = 0;
    s_mismatch* insertBefore_ = nullptr;
};
