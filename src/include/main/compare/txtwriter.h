// The text report of a compare: a title page, per report a heading and a
// table of four columns (the object, "New Data", "Old Data", "Description")
// whose cells wrap onto further lines, and a summary of every report's
// status. Where the text goes is the subclass's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "main/compare/writer.h"

class KComp_TxtWriter : public KComp_Writer {
public:
    // The widths and the continuation indent from section "qavtrace".
    KComp_TxtWriter();

    void added(KComp_Report* ctx, KComp_Record* row) override;
    void deleted(KComp_Report* ctx, KComp_Record* row) override;
    void compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) override;
    void comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) override;
    void beginReport(KComp_Report* ctx, int32_t report, const char* keyLabel) override;
    void endReport(KComp_Report* ctx, int32_t report, const char* keyLabel) override;
    int32_t writeTitle(KComp_Report* ctx) override;
    int32_t writeSummary(KComp_Report* ctx) override;
    void vprintln(const char* format, va_list args) override;
    // Appends the text as it stands.
    virtual void write(const std::string& text) = 0;
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int32_t width(size_t column) const { return widths_[column]; }
    int32_t contIndent() const { return contIndent_; }

private:
    // A cell that is not there is written blank.
    struct Cell {
        Cell() = default;
        Cell(const char* text) : present(text != nullptr), text(text != nullptr ? text : "") {}
        Cell(std::string value) : present(true), text(std::move(value)) {}
        bool present = false;
        std::string text;
    };
    void ruleLine();
    void subRule();
    void cornerRule();
    void writeRow(const Cell& key, const Cell& newData, const Cell& oldData, const Cell& description);
    // The row's compared columns, or all of a child row, without column 0.
    void writeOneSide(KComp_Report* ctx, KComp_Record* row, bool isNew);
    // Two cells of folded child tables, through the merge compare of child rows.
    void compareChildren(KComp_Report* ctx, const KComp_Record& oldRow, const char* oldValue,
                         const KComp_Record& newRow, const char* newValue);
    // The width of a table line without its first separator.
    int32_t lineWidth() const;

    std::string columnSeparator_ = "|";
    std::string cornerMark_ = "+";
    int32_t contIndent_ = 2;
    std::array<int32_t, 4> widths_{};
    bool subRuleDone_ = false;
};
