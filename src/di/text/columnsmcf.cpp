// Columns of the master-configuration mismatch list, and its trace line.
#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/columns.h"
#include "di/mismatch.h"
#include "objs/imt.h"
#include "textbuf.h"

namespace {

// Splits the rows into two families. Object and subobject rows are shown by their name, while the
// remaining kinds are shown by their old and new column names and values. The column functions and
// the trace line branch on this test before they choose which fields to read.
bool isObjectKind(const s_mismatch* m)
{
    return m->kind == MISMATCH_OBJECT || m->kind == MISMATCH_SUBOBJECT;
}

// A null text matches nothing, so nullable row fields can be passed straight in. The second
// argument goes to strcmp unchecked and must not be null.
bool same(const char* text, const char* name)
{
    return text != nullptr && std::strcmp(text, name) == 0;
}

// The attribute name, and a user field's value after " / "; the user-field
// text alone when there is no name.
std::string attributeText(const s_mismatch* m)
{
    // A new column such as "ufi1=Room 5" leaves "Room 5" in field. Text that lacks the "ufi"
    // prefix or the equals sign is kept whole, and only the first equals sign splits, so
    // "ufi1=a=b" gives "a=b".
    std::string field;
    if (m->newColumn != nullptr) {
        field = m->newColumn;
        const size_t equals = field.find('=');
        if (field.compare(0, 3, "ufi") == 0 && equals != std::string::npos)
            field = field.substr(equals + 1);
    }
    // Without an old name the new column is returned uncut, with its "ufi1=" part still in place.
    // The fallback to "" matters because a std::string must not be built from a null pointer.
    if (m->oldColumn == nullptr)
        return m->newColumn != nullptr ? m->newColumn : "";
    std::string text = m->oldColumn;
    if (m->newColumn != nullptr)
        text += " / " + field;
    return text;
}

// The cable attributes of a connection, whose values line up under the
// connection's own.
bool isConnectionCableAttribute(const s_mismatch* m)
{
    if (!same(m->table, "CONNECT"))
        return false;
    // A match on either side is enough, since a row may carry only one of the two names. The
    // comparison is exact and case-sensitive.
    for (const char* name : {"Type", "Length", "Loss A", "Loss B", "Comment"})
        if (same(m->oldColumn, name) || same(m->newColumn, name))
            return true;
    return false;
}

const char* quoted(const s_mismatch* m, const char* value)
{
    // Cable attributes get six spaces and other attributes three, which puts their values one step
    // deeper. A null value is still shown, as an empty pair of quotes.
    const char* indent = isConnectionCableAttribute(m) ? "      " : "   ";
    return scratchText(formatString("%s'%s'", indent, value != nullptr ? value : ""));
}

const char* tableDisplayName(const char* table)
{
    static const struct {
        const char* table;
        const char* name;
    } names[] = {
        {"CABINET", "Cabinet"},
        {"CABLE", "Cable"},
        {"CCI", "CCI"},
        {"CDI", "CDI"},
        {"CHPID", "Channel Path ID"},
        {"CONNECT", "Connect"},
        {"CONTRLLR", "Controller"},
        {"CONVERTR", "Converter"},
        {"CU", "Control Unit"},
        {"DEVICE", "Device"},
        {"DIR", "Director"},
        {"PANEL", "Panel"},
        {"PART", "Partition"},
        {"PATCHPRT", "Patchport"},
        {"PORT", "Port"},
        {"TWILLINK", "TWIL Link"},
        {"PROC", "Processor"},
        {"SI", "SI"},
        {"STRING", "String"},
        {"TITLE", "Title and Footnotes"},
        {"UFINM", "User Field Name"},
        {"UNIT", "Unit"},
        {"XBAR", "Crossbar Switch"},
        {"XBARCFG", "XBAR CFG"},
        {"XCI", "XCI"},
        {"XCUI", "XCUI"},
    };
    // A table name that is not listed is passed through unchanged, so it still shows up in the
    // list. In that case the result is the caller's own pointer and not a literal; the "Object
    // Type" column therefore copies it with scratchText.
    for (const auto& entry : names)
        if (same(table, entry.table))
            return entry.name;
    return table != nullptr ? table : "";
}

const char* objectColumn(const s_mismatch* m)
{
    if (isObjectKind(m))
        return scratchText(m->name != nullptr ? m->name : "");
    if (m->kind != MISMATCH_ATTRIBUTE && m->kind != MISMATCH_UFINAME)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    // An attribute row needs at least one column name; the cable branch below takes newColumn
    // without a further test when oldColumn is null.
    if (m->oldColumn == nullptr && m->newColumn == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    std::string text = attributeText(m);
    if (m->parent != nullptr && m->parent->kind == MISMATCH_SUBOBJECT)
        text = "   " + text;
    // This replaces the text built above instead of adding to it. A cable row with "Length" on
    // both sides shows "   Length", not "Length / Length", and the indent stays at three spaces
    // even under a subobject parent.
    if (isConnectionCableAttribute(m))
        text = std::string("   ") + (m->oldColumn != nullptr ? m->oldColumn : m->newColumn);
    return scratchText(text);
}

const char* selectedColumn(const s_mismatch* m)
{
    // The chosen side does not hold the item: a deleted row exists only in the master
    // configuration and an added row only in the local one. This must come before the name and
    // value branches, which would otherwise show the other side's data.
    if ((m->selection == MISMATCH_SEL_LOCAL && m->verb == MISMATCH_DELETE) ||
        (m->selection == MISMATCH_SEL_MASTER && m->verb == MISMATCH_ADD))
        return columnsEmpty();
    if (isObjectKind(m))
        return m->name;
    // Old values belong to the master side and new values to the local side. A modified row with
    // old "10" and new "20" gives '10' when the master is selected and '20' for any other
    // selection, including a mixed one.
    if (m->verb == MISMATCH_DELETE || (m->verb == MISMATCH_MODIFY && m->selection == MISMATCH_SEL_MASTER))
        return quoted(m, m->oldValue);
    return quoted(m, m->newValue);
}

const char* commentColumn(const s_mismatch* m)
{
    // Attribute rows yield a null pointer here, not columnsEmpty(), just as they do in the "Object
    // Type" column.
    if (!isObjectKind(m))
        return nullptr;
    switch (m->verb) {
    case MISMATCH_ADD:
        return scratchText("Local  Configuration only");
    case MISMATCH_DELETE:
        return scratchText("Master Configuration only");
    case MISMATCH_MODIFY:
        return scratchText("modified");
    default:
        return scratchText("unknown");
    }
}

using McfText = ColumnEntry<const s_mismatch*, const char*>;
// The two configuration columns mirror each other: local reads newValue and is empty for
// deletions, master reads oldValue and is empty for additions. "Selected" follows the same
// pairing, so a change to one of the three has to be carried to the others.
const McfText kMcfTexts[] = {
    {"Object", [](const s_mismatch* m) -> const char* { return objectColumn(m); }},
    {"Object Type",
     [](const s_mismatch* m) -> const char* {
         return isObjectKind(m) ? scratchText(tableDisplayName(m->table)) : nullptr;
     }},
    {"Local Configuration",
     [](const s_mismatch* m) -> const char* {
         if (m->verb == MISMATCH_DELETE)
             return columnsEmpty();
         return isObjectKind(m) ? m->name : quoted(m, m->newValue);
     }},
    {"Master Configuration",
     [](const s_mismatch* m) -> const char* {
         if (m->verb == MISMATCH_ADD)
             return columnsEmpty();
         return isObjectKind(m) ? m->name : quoted(m, m->oldValue);
     }},
    {"Selected", [](const s_mismatch* m) -> const char* { return selectedColumn(m); }},
    {"Comment", [](const s_mismatch* m) -> const char* { return commentColumn(m); }},
    {"#", [](const s_mismatch* m) -> const char* { return scratchText(formatString("%5u", m->id)); }},
};

// N is deduced from the array, so the bound follows when a name is appended. Values past the end
// give the fallback text instead of reading outside the array.
template <size_t N> const char* nameOf(const char* const (&names)[N], uint8_t value, const char* other)
{
    return value < N ? names[value] : other;
}

} // namespace

const char* columnsMcf_text(const char* column, const s_mismatch* mismatch)
{
    LOCALASSERT(mismatch != nullptr);
    return columnValue(kMcfTexts, column, mismatch);
}

void mcfDumpMismatch(const s_mismatch* m)
{
    LOCALASSERT(m != nullptr);
    static const char* const kinds[] = {"obj", "sobj", "attr", "ufinm"};
    static const char* const selections[] = {"???", "loc", "mcf", "mix"};
    static const char* const states[] = {"default", "high", "disable"};
    static const char* const verbs[] = {"add", "del", "mod"};
    // Indexed by the verb number, like verbs above, so both arrays must keep the order add,
    // delete, modify.
    static const uint8_t verbFlags[] = {MISMATCH_RES_ADD, MISMATCH_RES_DELETE, MISMATCH_RES_MODIFY};
    std::string attribute;
    // Kinds outside the four known ones leave the attribute empty and do not assert as
    // objectColumn does, so the trace can still print such a row.
    if (isObjectKind(m))
        attribute = "---";
    else if (m->kind == MISMATCH_ATTRIBUTE || m->kind == MISMATCH_UFINAME)
        attribute = attributeText(m);
    // Only the status bit of the row's own verb counts. A deletion that has just the add bit set
    // prints "res: no" while its flags read "a--". The range test comes first because it guards
    // the array index.
    const bool resolved = m->verb < 3 && (m->pmrStatus & verbFlags[m->verb]) != 0;
    char flags[4] = "---";
    if (m->pmrStatus & MISMATCH_RES_ADD)
        flags[0] = 'a';
    if (m->pmrStatus & MISMATCH_RES_DELETE)
        flags[1] = 'd';
    if (m->pmrStatus & MISMATCH_RES_MODIFY)
        flags[2] = 'm';
    // Null names are replaced by "" because %s must not receive a null pointer. The widths are
    // minimums, so longer names push the later fields to the right and are not cut.
    imt_printf("*** %2lu - %-5s - %-8s (%-10s) - type: %-8s - res: %-3s - sel: %-3s - dstate: %-7s - verb: %-3s - "
               "pmr: %-7s ",
               static_cast<unsigned long>(m->id), nameOf(kinds, m->kind, "???"), m->name != nullptr ? m->name : "",
               attribute.c_str(), m->table != nullptr ? m->table : "", resolved ? "yes" : "no",
               m->selection >= 1 ? nameOf(selections, m->selection, "???") : "???",
               nameOf(states, m->displayState, "unknown"), nameOf(verbs, m->verb, "???"), flags);
}
