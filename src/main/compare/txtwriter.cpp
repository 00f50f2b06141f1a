/*
 * Lays out a compare report as text: a title, a table of four columns (key, new data, old data,
 * description) for each report, and a summary. The methods added, deleted, compared and
 * comparedPart choose what to show and pass cells to writeRow, which wraps them to the column
 * widths; all text leaves through write. A value that opens with KCOMP_SRL_OPEN holds a folded
 * child table and is unpacked instead of printed. subRule and writeRow share the flag
 * subRuleDone_, which keeps one partial rule from directly following another.
 */
#include "main/compare/txtwriter.h"

#include <cstdio>
#include <cstring>

#include "main/compare/errmsg.h"
#include "main/compare/reclist.h"
#include "main/compare/record.h"
#include "main/compare/report.h"
#include "main/compare/settings.h"
#include "objs/obufile.h"

namespace {

// Widths of the text alone; the blank on either side of it and the separators come on top.
constexpr int32_t KCOMP_DEFAULT_WIDTHS[4] = {20, 30, 30, 22};
constexpr int32_t KCOMP_DEFAULT_INDENT = 2;
// The summary's report column: group (31), " - ", object (28).
constexpr int32_t KCOMP_GROUP_WIDTH = 31;
constexpr int32_t KCOMP_OBJECT_WIDTH = 28;

std::string groupTitle(int32_t report)
{
    return std::string(KComp_Report::getReportGroupName(report)) + " Compare Reports";
}

} // namespace

KComp_TxtWriter::KComp_TxtWriter()
{
    // A negative indent would widen every piece past its column.
    contIndent_ = std::max(KComp_TraceInt("kcomp_cntindent", KCOMP_DEFAULT_INDENT), 0);
    for (size_t n = 0; n < widths_.size(); ++n) {
        const std::string key = "kcomp_cwidth" + std::to_string(n);
        widths_[n] = KComp_TraceInt(key.c_str(), KCOMP_DEFAULT_WIDTHS[n]);
        // writeRow needs room for at least one character after the indent, or a continued cell
        // would never get shorter and its loop would not end. With indent 2, a width of 2 is
        // reported and raised to 3.
        if (widths_[n] - contIndent_ < 1) {
            KComp_ErrMsg("%s: width for output column %d too small: %d", "KComp_TxtWriter::KComp_TxtWriter",
                         static_cast<int>(n), widths_[n]);
            widths_[n] = contIndent_ + 1;
        }
    }
}

void KComp_TxtWriter::vprintln(const char* format, va_list args)
{
    write(KComp_VFormat(format, args) + "\n");
}

void KComp_TxtWriter::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(KComp_VFormat(format, args));
    va_end(args);
}

// Length of a row without its first separator. The default widths add up to 102, so with a
// separator of one character this gives 102 + 4 * 3 = 114, and a whole row has 115 characters.
int32_t KComp_TxtWriter::lineWidth() const
{
    int32_t w = 0;
    for (int32_t width : widths_)
        w += width + static_cast<int32_t>(columnSeparator_.size()) + 2;
    return w;
}

void KComp_TxtWriter::ruleLine()
{
    // One separator is taken off because two are written around the dashes: in the default case
    // 113 dashes and two separators match the 115 of a row.
    const int32_t dashes = lineWidth() - static_cast<int32_t>(columnSeparator_.size());
    write(columnSeparator_ + std::string(static_cast<size_t>(dashes), '-') + columnSeparator_ + "\n");
}

// Lines up with the rows only while cornerMark_ is as long as columnSeparator_.
void KComp_TxtWriter::cornerRule()
{
    const int32_t dashes = lineWidth() - static_cast<int32_t>(cornerMark_.size());
    write(cornerMark_ + std::string(static_cast<size_t>(dashes), '-') + cornerMark_ + "\n");
}

// Rules off the last three columns and leaves the key column blank, so that what follows still
// reads as part of the key above. Callers needn't check what was written last: a second call does
// nothing until writeRow has put out a row.
void KComp_TxtWriter::subRule()
{
    if (subRuleDone_)
        return;
    const int32_t first = widths_[0] + static_cast<int32_t>(columnSeparator_.size()) + 2;
    const int32_t dashes = lineWidth() - first - static_cast<int32_t>(columnSeparator_.size());
    write(columnSeparator_ + std::string(static_cast<size_t>(widths_[0] + 2), ' ') + columnSeparator_ +
          std::string(static_cast<size_t>(dashes), '-') + columnSeparator_ + "\n");
    subRuleDone_ = true;
}

// Writes one table row on as many lines as its longest cell needs. A key of 45 characters, with
// width 20 and indent 2, goes out in pieces of 20, 18 and 7. Cuts fall where the room ends, not
// between words.
void KComp_TxtWriter::writeRow(const Cell& key, const Cell& newData, const Cell& oldData, const Cell& description)
{
    const Cell* cells[4] = {&key, &newData, &oldData, &description};
    std::string_view rest[4];
    size_t indent[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        rest[i] = cells[i]->text;
    bool first = true;
    auto anyLeft = [&rest] {
        for (const std::string_view& r : rest)
            if (!r.empty())
                return true;
        return false;
    };
    // The first pass is unconditional, so a row of four empty cells still gives one blank line.
    while (first || anyLeft()) {
        std::string line = columnSeparator_;
        for (size_t i = 0; i < 4; ++i) {
            // Indent and room together make up the column width, which keeps the separators
            // aligned on continuation lines and beside cells that have run out.
            const size_t room = static_cast<size_t>(widths_[i]) - indent[i];
            const std::string_view piece = rest[i].substr(0, room);
            rest[i].remove_prefix(piece.size());
            line += ' ';
            line.append(indent[i], ' ');
            line.append(piece);
            line.append(room - piece.size(), ' ');
            line += ' ';
            line += columnSeparator_;
            if (!rest[i].empty())
                indent[i] = static_cast<size_t>(contIndent_);
        }
        write(line + "\n");
        first = false;
    }
    subRuleDone_ = false;
}

// The flag isNew picks the data column that is filled, the second for an added row and the third
// for a deleted one. A child row gets no full rule and no heading, and simply continues the table
// after a partial rule.
void KComp_TxtWriter::writeOneSide(KComp_Report* ctx, KComp_Record* row, bool isNew)
{
    if (!isChildRow(*row)) {
        ruleLine();
        if (isNew)
            writeRow(row->getColumnValue(0), "Added", Cell(), Cell());
        else
            writeRow(row->getColumnValue(0), Cell(), "Deleted", Cell());
    }
    subRule();
    for (uint32_t column : columnsOf(ctx, *row)) {
        const char* value = row->getColumnValue(column);
        if (value[0] != KCOMP_SRL_OPEN) {
            const std::string label = getColumnLabel(*row, column);
            writeRow(Cell(), isNew ? Cell(value) : Cell(), isNew ? Cell() : Cell(value), label);
            continue;
        }
        // A folded child table: each child row with its own labels.
        try {
            KComp_RecList children(row->getOwner()->getOwner(), value);
            children.sort(0);
            for (uint32_t i = 0; i < children.numRecords(); ++i) {
                const KComp_Record* child = children.getRecord(i);
                // Sets the children apart. For the first child it writes nothing if the partial
                // rule above is still the last thing put out.
                subRule();
                for (uint32_t c = 0; c < children.numColumns(); ++c) {
                    const char* part = child->getColumnValue(c);
                    const std::string label = getColumnLabel(*child, c);
                    writeRow(Cell(), isNew ? Cell(part) : Cell(), isNew ? Cell() : Cell(part), label);
                }
            }
        } catch (const KComp_RecList::x_badfmt&) {
            // Bad folded text costs only this column's children: the report notes it and the loop
            // goes on with the next column.
            println("bad-format exception");
        }
    }
}

void KComp_TxtWriter::added(KComp_Report* ctx, KComp_Record* row)
{
    writeOneSide(ctx, row, true);
}

void KComp_TxtWriter::deleted(KComp_Report* ctx, KComp_Record* row)
{
    writeOneSide(ctx, row, false);
}

// Rows count as modified if their column counts or any of their values differ. The options then
// decide in steps: whether the pair appears at all, whether its attributes follow the heading, and
// whether equal attributes are listed.
void KComp_TxtWriter::compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow)
{
    bool modified = false;
    const uint32_t count = std::max(oldRow->numColumns(), newRow->numColumns());
    // The bounds tests come first, so that the shorter row is not asked for a column it lacks.
    for (uint32_t c = 0; c < count && !modified; ++c)
        modified = c >= oldRow->numColumns() || c >= newRow->numColumns() ||
                   std::strcmp(oldRow->getColumnValue(c), newRow->getColumnValue(c)) != 0;
    if ((modified && !ctx->GetOption(KCOMP_OPT_MODIFIED)) || (!modified && !ctx->GetOption(KCOMP_OPT_UNCHANGED)))
        return;
    const char* state = modified ? "Modified" : "Unchanged";
    ruleLine();
    writeRow(oldRow->getColumnValue(0), state, state, Cell());
    if (!modified && !ctx->GetOption(KCOMP_OPT_UNCHANGED_ATTRIBUTES))
        return;
    subRule();
    // In an unchanged pair all columns are equal, so leaving out equal ones would leave nothing to
    // list.
    const bool allColumns = !modified || ctx->GetOption(KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES);
    for (uint32_t column : columnsOf(ctx, *oldRow)) {
        const char* oldValue = oldRow->getColumnValue(column);
        const char* newValue = newRow->getColumnValue(column);
        if (oldValue == nullptr || newValue == nullptr)
            continue;
        const bool same = std::strcmp(oldValue, newValue) == 0;
        if (same && !allColumns)
            continue;
        // One folded side is enough. Since equal values were dropped above, identical child tables
        // get here only when all columns are wanted.
        if (oldValue[0] == KCOMP_SRL_OPEN || newValue[0] == KCOMP_SRL_OPEN) {
            compareChildren(ctx, *oldRow, oldValue, *newRow, newValue);
            continue;
        }
        const std::string oldLabel = getColumnLabel(*oldRow, column);
        const std::string newLabel = getColumnLabel(*newRow, column);
        // If the two rows label the column differently, both labels are shown, new before old like
        // the data columns.
        const std::string label = oldLabel == newLabel ? oldLabel : newLabel + " / " + oldLabel;
        writeRow(Cell(), newValue, same ? "(same)" : oldValue, label);
    }
}

void KComp_TxtWriter::compareChildren(KComp_Report* ctx, const KComp_Record& oldRow, const char* oldValue,
                                      const KComp_Record& newRow, const char* newValue)
{
    try {
        KComp_RecList oldChildren(oldRow.getOwner()->getOwner(), oldValue);
        KComp_RecList newChildren(newRow.getOwner()->getOwner(), newValue);
        // Both lists get the same flag and the same sort on column 0 before they are compared, so
        // the order in which the children were stored on either side doesn't matter.
        for (KComp_RecList* list : {&oldChildren, &newChildren}) {
            list->setColumnFlags(0, KCOMP_COL_CHILDLIST, true);
            list->sort(0);
        }
        oldChildren.compareWith(newChildren, ctx, KCOMP_COMPARE_PARTS);
    } catch (const KComp_RecList::x_badfmt&) {
        println("bad-format exception");
    }
}

// Unlike compared, this looks only at the columns both rows have. As soon as one differs, all of
// them are written, equal ones with (same) in the old column. A pair without differences appears
// only under KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES.
void KComp_TxtWriter::comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow)
{
    bool differs = false;
    const uint32_t count = std::min(oldRow->numColumns(), newRow->numColumns());
    for (uint32_t c = 0; c < count && !differs; ++c)
        differs = std::strcmp(oldRow->getColumnValue(c), newRow->getColumnValue(c)) != 0;
    if (!differs && !ctx->GetOption(KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES))
        return;
    subRule();
    for (uint32_t c = 0; c < count; ++c) {
        const char* oldValue = oldRow->getColumnValue(c);
        const char* newValue = newRow->getColumnValue(c);
        writeRow(Cell(), newValue, std::strcmp(oldValue, newValue) == 0 ? "(same)" : oldValue,
                 getColumnLabel(*oldRow, c));
    }
}

// No rule follows the heading row, because rows other than child rows bring their own. endReport
// draws the matching bottom edge.
void KComp_TxtWriter::beginReport(KComp_Report*, int32_t report, const char* keyLabel)
{
    print("\n\n\n%s Compare Reports - %s\n\n", KComp_Report::getReportGroupName(report),
          KComp_Report::getReportObjectName(report));
    cornerRule();
    writeRow(keyLabel, "New Data", "Old Data", "Description");
}

void KComp_TxtWriter::endReport(KComp_Report*, int32_t, const char*)
{
    cornerRule();
}

int32_t KComp_TxtWriter::writeTitle(KComp_Report* ctx)
{
    char stamp[KCOMP_TIMESTAMP_SIZE];
    print("KWB Compare Report\n");
    print("------------------\n");
    print("\n\n");
    print("Report created on: %s", obuGetCurrentTimestamp(stamp));
    print("\n\n\n");
    // A null name is printed as "not set", while a null time just drops the "modified" part.
    const struct {
        const char* title;
        const char* name;
        const char* time;
    } sides[] = {{"New Configuration: %s\n", ctx->getNewConfigName(), ctx->getNewConfigTime()},
                 {"Old Configuration: %s\n", ctx->getOldConfigName(), ctx->getOldConfigTime()}};
    for (const auto& side : sides) {
        print(side.title, side.name != nullptr ? side.name : "not set");
        if (side.time != nullptr)
            print("    modified: %s", side.time);
        print("\n");
    }
    print("\n\n\n");
    print("Selected Reports:\n");
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        if (ctx->IsReportSelected(report))
            print("%-31s - %s\n", groupTitle(report).c_str(), KComp_Report::getReportObjectName(report));
    print("\n\n");
    print("Report Options:\n");
    auto yesNo = [ctx](int32_t option) { return ctx->GetOption(option) ? "yes" : "no"; };
    print("Print added     objects: %s\n", yesNo(KCOMP_OPT_ADDED));
    print("Print deleted   objects: %s\n", yesNo(KCOMP_OPT_DELETED));
    print("Print unchanged objects: ");
    if (ctx->GetOption(KCOMP_OPT_UNCHANGED))
        print("yes, %s attributes", ctx->GetOption(KCOMP_OPT_UNCHANGED_ATTRIBUTES) ? "including" : "excluding");
    else
        print("no");
    print("\n");
    print("Print modified  objects: ");
    if (ctx->GetOption(KCOMP_OPT_MODIFIED))
        print("yes, %s unchanged attributes",
              ctx->GetOption(KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES) ? "including" : "excluding");
    else
        print("no");
    print("\n\n\n");
    return 0;
}

int32_t KComp_TxtWriter::writeSummary(KComp_Report* ctx)
{
    print("\n\n");
    print("Summary\n");
    print("-------\n\n");
    // The name part takes 31 + 3 + 28 = 62 characters, and the two blanks before Status match the
    // colon and blank in the rows below. These widths pad but don't cut, so a longer name pushes
    // its status to the right.
    print("%-*s  Status\n", KCOMP_GROUP_WIDTH + KCOMP_OBJECT_WIDTH + 3, "Report");
    print("%s---------------------\n", std::string(63, '-').c_str());
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report) {
        if (!ctx->IsReportSelected(report))
            continue;
        print("%-*s - %-*s: ", KCOMP_GROUP_WIDTH, groupTitle(report).c_str(), KCOMP_OBJECT_WIDTH,
              KComp_Report::getReportObjectName(report));
        const char* status = ctx->getReportStatus(report);
        print("%s\n", status != nullptr ? status : "not set");
    }
    return 0;
}
