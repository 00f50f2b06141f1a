/*
 * Turns the rows reported by a compare into one ordered list of mismatch records. An added,
 * deleted or compared row yields an object record followed by records for its attributes, which
 * point back to it as their parent; a column holding a nested list is compared as a list of its
 * own under that object. Ownership and order are kept apart: records_ owns the records, while
 * mismatches_ only orders them. beginReport has to come before the rows, because column filters,
 * table names and extra fields all depend on the current report.
 */
#include "main/compare/listwriter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "main/compare/reclist.h"
#include "main/compare/record.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"

namespace {

// The reports whose columns the list filters.
constexpr int32_t KCOMP_REPORT_SWITCHES = 3;
constexpr int32_t KCOMP_REPORT_CABINETS = 12;
constexpr int32_t KCOMP_REPORT_GENERAL_BOXES = 15;
constexpr int32_t KCOMP_REPORT_CABLES = 18;
constexpr int32_t KCOMP_REPORT_CONVERTERS = 19;
constexpr int32_t KCOMP_REPORT_TWIL_LINKS = 20;
constexpr int32_t KCOMP_REPORT_CONNECTIONS = 22;

// Two nulls do not count as the same, so a missing name never matches anything.
bool same(const char* text, const char* other)
{
    return text != nullptr && other != nullptr && std::strcmp(text, other) == 0;
}

bool isOneOf(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (same(name, n))
            return true;
    return false;
}

bool isEmpty(const char* value)
{
    return value == nullptr || value[0] == '\0';
}

// A loss as the export writes it ("1.250"); 0 when empty or no number.
float lossOf(const char* value)
{
    return isEmpty(value) ? 0.0f : std::strtof(value, nullptr);
}

// A missing column stays null in the record instead of becoming a text.
const char* textOf(KComp_Report* ctx, const char* value)
{
    return value != nullptr ? ctx->findOrAddText(value) : nullptr;
}

// Decides whether an added or deleted row is written at all: with every column filtered out, not
// even the object record appears.
bool anyReportable(KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other)
{
    for (uint32_t c = 0; c < row.numColumns(); ++c)
        if (KComp_ListWriter::isReportable(ctx, row, other, c))
            return true;
    return false;
}

bool differs(const KComp_Record& oldRow, const KComp_Record& newRow, uint32_t column)
{
    // A column the new row lacks counts as a difference. This test comes first so that the new row
    // is never asked for a column it does not have.
    return column >= newRow.numColumns() ||
           std::strcmp(oldRow.getColumnValue(column), newRow.getColumnValue(column)) != 0;
}

} // namespace

// The messages must go while the records still exist; records_ itself is released after this body.
// Destroying mismatches_ frees its nodes, not the records.
KComp_ListWriter::~KComp_ListWriter()
{
    // The apply's messages are its own allocations.
    for (const auto& m : records_)
        delete[] m->message;
    mismatches_.destroy();
}

s_mismatch* KComp_ListWriter::newMismatch()
{
    // Each record is allocated on its own, so its address survives growth of the vector. The list
    // and the parent fields keep that bare address.
    records_.push_back(std::make_unique<s_mismatch>());
    s_mismatch* m = records_.back().get();
    m->selection = MISMATCH_SEL_LOCAL;
    m->resolution = MISMATCH_RESOLUTION_INITIAL;
    m->displayState = MISMATCH_DSTATE_DEFAULT;
    // Ids start one above lastId_ and follow creation, not position: a deleted object placed ahead
    // of its twin has the higher id although it comes earlier in the list.
    m->id = ++lastId_;
    return m;
}

s_mismatch* KComp_ListWriter::findMismatch(uint8_t kind, uint8_t verb, const char* table, const char* name)
{
    // Returns the first match in list order, comparing table and name by text. A null table or
    // name finds nothing.
    for (KComp_List::Node* node = mismatches_.first(); node != nullptr; node = node->next) {
        auto* m = static_cast<s_mismatch*>(node->element);
        if (m->kind == kind && m->verb == verb && same(m->table, table) && same(m->name, name))
            return m;
    }
    return nullptr;
}

const char* KComp_ListWriter::tableName(KComp_Report* ctx, const KComp_Record& row)
{
    const char* table = row.getTableName();
    // Panels and patchports get names of their own in the general box report, so the same table is
    // recorded differently there than in other reports.
    if (ctx->getCurrentReport() == KCOMP_REPORT_GENERAL_BOXES) {
        if (same(table, "PANEL"))
            return "GboxPanel";
        if (same(table, "PATCHPRT"))
            return "GboxPort";
    }
    return table;
}

// Filters by the current report, with other being the new row in a comparison and null for a row
// on one side only. The choice may rest on the row's values as well as on the column, so the same
// column can be reported for one row and dropped for another.
bool KComp_ListWriter::isReportable(KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other,
                                    uint32_t column)
{
    const char* name = row.getColumnName(column);
    switch (ctx->getCurrentReport()) {
    case KCOMP_REPORT_SWITCHES:
        return !same(name, "Controller Label");
    case KCOMP_REPORT_CABINETS:
        return !isOneOf(name, {"General Box Type", "ID", "Long Description", "Name"});
    case KCOMP_REPORT_GENERAL_BOXES:
        return ctx->isReportColumn(column) != 0 && !isOneOf(name, {"ID", "Model", "Name", "Serial number"});
    case KCOMP_REPORT_CABLES:
        // A cable in use on either side is dropped for every column, so such a row, when added or
        // deleted, leaves no record.
        if (same(row.getColumnValueByName("Used / Unused"), "used") ||
            (other != nullptr && same(other->getColumnValueByName("Used / Unused"), "used")))
            return false;
        return !isOneOf(name, {"Source", "Source Type", "Target", "Target Type", "Permanent", "Used / Unused"});
    case KCOMP_REPORT_CONVERTERS:
        // A port row, known by the value of its first column, has no reportable column at all.
        return !KComp_isConverterPort(row.getColumnValue(0)) && !same(name, "Position");
    case KCOMP_REPORT_CONNECTIONS: {
        if (isOneOf(name, {"LOGLINK Target Unique Key", "Sequence"}))
            return false;
        // A connection has no cable when both its cable id and its type are empty or missing.
        auto uncabled = [](const KComp_Record* r) {
            return isEmpty(r->getColumnValueByName("Cable ID")) && isEmpty(r->getColumnValueByName("Type"));
        };
        // One cabled side is enough to report the cable columns. With a cable id on the old row
        // and none on the new one, the removal of the cable still shows.
        if (!uncabled(&row) || (other != nullptr && !uncabled(other)))
            return true;
        static const std::initializer_list<const char*> cable = {"Cable ID", "Comment", "Length",
                                                                 "Loss A",   "Loss B",  "Type"};
        // Both names are tested because the two rows may title the same position differently.
        return !isOneOf(name, cable) && (other == nullptr || !isOneOf(other->getColumnName(column), cable));
    }
    default:
        return true;
    }
}

void KComp_ListWriter::fillExtras(s_mismatch* m, KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other)
{
    switch (ctx->getCurrentReport()) {
    case KCOMP_REPORT_TWIL_LINKS:
        m->targetType = textOf(ctx, row.getColumnValueByName("Target control unit"));
        m->target = textOf(ctx, row.getColumnValueByName("Link address"));
        break;
    case KCOMP_REPORT_CONNECTIONS: {
        // The target comes from the new row when there is one, the master target from the row
        // passed first. If a connection moved from A to B, target is B and masterTarget is A; for
        // a row on one side only, both are the same.
        const KComp_Record& target = other != nullptr ? *other : row;
        m->targetType = textOf(ctx, target.getColumnValueByName("Target Type"));
        m->target = textOf(ctx, target.getColumnValueByName("Target"));
        m->sourceType = textOf(ctx, row.getColumnValueByName("Source Type"));
        m->masterTargetType = textOf(ctx, row.getColumnValueByName("Target Type"));
        m->masterTarget = textOf(ctx, row.getColumnValueByName("Target"));
        m->transmitLoss = lossOf(row.getColumnValueByName("Transmit Loss"));
        m->receiveLoss = lossOf(row.getColumnValueByName("Receive Loss"));
        break;
    }
    default:
        break;
    }
}

// Successive calls insert ahead of the same element, so an object and its attributes keep their
// order: object, first attribute, second attribute, then the twin.
void KComp_ListWriter::place(s_mismatch* m)
{
    if (insertBefore_ != nullptr)
        mismatches_.insertBefore(m, insertBefore_);
    else
        mismatches_.append(m);
}

// Builds the record without listing it; the caller decides where it goes. In a comparison the
// name, table and status are those of the old row.
s_mismatch* KComp_ListWriter::objectRecord(KComp_Report* ctx, const KComp_Record& row, const KComp_Record* other,
                                           uint8_t verb)
{
    s_mismatch* m = newMismatch();
    const bool child = isChildRow(row);
    m->kind = child ? MISMATCH_SUBOBJECT : MISMATCH_OBJECT;
    m->verb = verb;
    m->table = ctx->findOrAddText(tableName(ctx, row));
    m->pmrStatus = row.getOwner()->getObjectStatus();
    m->parent = row.getOwner()->getParentMismatch();
    // A deleted object's name is a text of its own.
    m->name = verb == MISMATCH_DELETE ? ctx->addText(row.getColumnValue(0)) : ctx->findOrAddText(row.getColumnValue(0));
    fillExtras(m, ctx, row, other);
    return m;
}

// For an addition or deletion oldRow is simply the one row there is, and newRow may be null since
// only a modification reads it. The table and name are shared with the object record, not looked
// up again.
s_mismatch* KComp_ListWriter::attributeRecord(KComp_Report* ctx, const s_mismatch* object, const KComp_Record& oldRow,
                                              const KComp_Record* newRow, uint32_t column, uint8_t verb)
{
    s_mismatch* m = newMismatch();
    m->kind = verb == MISMATCH_MODIFY && same(object->table, "UFINM") ? MISMATCH_UFINAME : MISMATCH_ATTRIBUTE;
    m->verb = verb;
    m->table = object->table;
    m->name = object->name;
    m->parent = object;
    const char* name = oldRow.getColumnName(column);
    const char* value = ctx->findOrAddText(oldRow.getColumnValue(column));
    switch (verb) {
    case MISMATCH_ADD:
        // The single row is the new one here, so its value fills the new fields and the old ones
        // stay unset.
        m->newColumn = ctx->findOrAddText(name);
        m->newValue = value;
        break;
    case MISMATCH_DELETE:
        m->oldColumn = ctx->findOrAddText(name);
        m->oldValue = value;
        break;
    default: {
        m->oldColumn = ctx->findOrAddText(name);
        m->oldValue = value;
        const char* newName = newRow->getColumnName(column);
        // The new column name is set only when it differs from the old one.
        if (!same(newName, name))
            m->newColumn = ctx->findOrAddText(newName);
        m->newValue = ctx->findOrAddText(newRow->getColumnValue(column));
        break;
    }
    }
    // The flags are the catalogue's, under the column's catalogue name.
    m->pmrStatus = oldRow.getOwner()->getAttribStatus(KComp_TableInfo::GetTableAttribName(oldRow.getTableName(), name));
    fillExtras(m, ctx, oldRow, newRow);
    return m;
}

// Compares the nested lists held in one column of two rows. Without a second row, the other list
// is built from the owner alone, with no value to read. rowIsNew then picks the sides: for an
// added object its children stand on the new side, for a deleted one on the old side.
void KComp_ListWriter::compareChildren(KComp_Report* ctx, s_mismatch* parent, const KComp_Record& row, uint32_t column,
                                       const KComp_Record* otherRow, bool rowIsNew)
{
    try {
        KComp_RecList children(row.getOwner()->getOwner(), row.getColumnValue(column));
        std::unique_ptr<KComp_RecList> others =
            otherRow != nullptr
                ? std::make_unique<KComp_RecList>(otherRow->getOwner()->getOwner(), otherRow->getColumnValue(column))
                : std::make_unique<KComp_RecList>(row.getOwner()->getOwner());
        // Without a second row both lists take their table name from the same column.
        const KComp_Record* named[] = {&row, otherRow != nullptr ? otherRow : &row};
        KComp_RecList* lists[] = {&children, others.get()};
        for (size_t i = 0; i < 2; ++i) {
            lists[i]->setTableName(ctx->findOrAddText(named[i]->getColumnName(column)));
            lists[i]->setParentMismatch(parent);
            // A list without columns has no column 0 to flag or sort by.
            if (lists[i]->numColumns() > 0) {
                lists[i]->setColumnFlags(0, KCOMP_COL_CHILDLIST, true);
                lists[i]->sort(0);
            }
        }
        KComp_RecList& oldList = rowIsNew ? *others : children;
        KComp_RecList& newList = rowIsNew ? children : *others;
        oldList.compareWith(newList, ctx, KCOMP_COMPARE_PARTS);
    } catch (const KComp_RecList::x_badfmt&) {
        println("bad-format exception");
    }
}

void KComp_ListWriter::writeOneSide(KComp_Report* ctx, KComp_Record* row, uint8_t verb)
{
    if (!anyReportable(ctx, *row, nullptr))
        return;
    s_mismatch* object = objectRecord(ctx, *row, nullptr, verb);
    const bool deleted = verb == MISMATCH_DELETE;
    // Only a top-level deletion looks for a twin. A deleted child row leaves insertBefore_ alone,
    // so it is placed at the spot set for the object being written.
    const bool twinSearch = deleted && object->kind == MISMATCH_OBJECT;
    if (twinSearch) {
        // A cabinet turned general box, or back: the deleted one first.
        const char* twin = same(object->table, "CABINET")      ? "GeneralBox"
                           : same(object->table, "GeneralBox") ? "CABINET"
                                                               : nullptr;
        // When cabinet X is deleted and general box X is already listed as added, the deletion
        // goes right ahead of that addition. Without such an entry insertBefore_ is null and place
        // appends.
        insertBefore_ = twin != nullptr ? findMismatch(MISMATCH_OBJECT, MISMATCH_ADD, twin, object->name) : nullptr;
    }
    if (deleted)
        place(object);
    else
        mismatches_.append(object);
    for (uint32_t column : columnsOf(ctx, *row)) {
        if (!isReportable(ctx, *row, nullptr, column))
            continue;
        // The first character tells a nested list from a plain value; a list gets records for its
        // children instead of an attribute record.
        if (row->getColumnValue(column)[0] == KCOMP_SRL_OPEN) {
            compareChildren(ctx, object, *row, column, nullptr, !deleted);
            continue;
        }
        s_mismatch* attribute = attributeRecord(ctx, object, *row, nullptr, column, verb);
        if (deleted)
            place(attribute);
        else
            mismatches_.append(attribute);
    }
    // Reset only by the call that set it; a later deletion would otherwise land ahead of an
    // unrelated twin.
    if (twinSearch)
        insertBefore_ = nullptr;
}

void KComp_ListWriter::added(KComp_Report* ctx, KComp_Record* row)
{
    writeOneSide(ctx, row, MISMATCH_ADD);
}

void KComp_ListWriter::deleted(KComp_Report* ctx, KComp_Record* row)
{
    writeOneSide(ctx, row, MISMATCH_DELETE);
}

void KComp_ListWriter::compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow)
{
    bool modified = false;
    for (uint32_t c = 0; c < oldRow->numColumns() && !modified; ++c)
        modified = isReportable(ctx, *oldRow, newRow, c) && differs(*oldRow, *newRow, c);
    // Unchanged and modified rows each need their own option, and without it the row leaves no
    // trace.
    if ((!modified && !ctx->GetOption(KCOMP_OPT_UNCHANGED)) || (modified && !ctx->GetOption(KCOMP_OPT_MODIFIED)))
        return;
    s_mismatch* object = objectRecord(ctx, *oldRow, newRow, MISMATCH_MODIFY);
    mismatches_.append(object);
    // An unchanged row that gets this far is written with all its reportable columns, as it has no
    // changed ones to show.
    const bool allColumns = !modified || ctx->GetOption(KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES);
    const bool connections = ctx->getCurrentReport() == KCOMP_REPORT_CONNECTIONS;
    for (uint32_t column : columnsOf(ctx, *oldRow)) {
        // Such a column counted as a change above, but there is no new value to put beside the old
        // one.
        if (column >= newRow->numColumns())
            continue;
        const bool equal = !differs(*oldRow, *newRow, column);
        // A connection's cable is named even where it stayed.
        if (equal && !allColumns && !(connections && same(oldRow->getColumnName(column), "Cable ID")))
            continue;
        if (!isReportable(ctx, *oldRow, newRow, column))
            continue;
        const char* oldValue = oldRow->getColumnValue(column);
        const char* newValue = newRow->getColumnValue(column);
        // Checked on both sides, since a list may stand against a plain or empty value. The old
        // row is passed first with rowIsNew false, which keeps old and new in their places.
        if (oldValue[0] == KCOMP_SRL_OPEN || newValue[0] == KCOMP_SRL_OPEN) {
            compareChildren(ctx, object, *oldRow, column, newRow, false);
            continue;
        }
        mismatches_.append(attributeRecord(ctx, object, *oldRow, newRow, column, MISMATCH_MODIFY));
    }
}

// Handles a pair of rows as parts of a larger object. Unlike compared, it does not ask for the
// modified or unchanged option. With the all-attributes option an equal part still gets its object
// record, but no attributes below it.
void KComp_ListWriter::comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow)
{
    std::vector<uint32_t> changed;
    for (uint32_t c = 0; c < oldRow->numColumns(); ++c)
        if (isReportable(ctx, *oldRow, newRow, c) && differs(*oldRow, *newRow, c))
            changed.push_back(c);
    if (changed.empty() && !ctx->GetOption(KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES))
        return;
    s_mismatch* object = objectRecord(ctx, *oldRow, newRow, MISMATCH_MODIFY);
    // Set whatever objectRecord concluded from the row, so a part is always listed as a subobject.
    object->kind = MISMATCH_SUBOBJECT;
    mismatches_.append(object);
    // Equal columns give no record, whatever the options say.
    for (uint32_t column : changed)
        mismatches_.append(attributeRecord(ctx, object, *oldRow, newRow, column, MISMATCH_MODIFY));
}

void KComp_ListWriter::beginReport(KComp_Report* ctx, int32_t report, const char*)
{
    ctx->setCurrentReport(report);
}

bool KComp_isConverterPort(const char* name)
{
    // Only the first six characters count, so any port number may follow: "S->P #12" matches. A
    // null name is no port.
    return name != nullptr && (std::strncmp(name, "S->P #", 6) == 0 || std::strncmp(name, "P->S #", 6) == 0);
}
