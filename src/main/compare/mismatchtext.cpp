/*
 * Turns mismatch records into text for debug and summary output. Small helpers each produce one
 * piece of a line, such as the kind, the columns or the values, and the public functions join the
 * pieces in a fixed layout. The list functions walk a KComp_List whose elements must be s_mismatch
 * records; they read the records and change nothing. Fields that may be null come out as empty
 * text or are left out of the line.
 */
#include "main/compare/mismatchtext.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "main/compare/list.h"

namespace {

// Runs snprintf twice: the first call measures, the second fills a string of that size. A failed
// measurement gives an empty string. Formats with fewer than five %s leave the spare arguments
// unused, which is why these default to "".
std::string formatted(const char* format, const char* a, const char* b = "", const char* c = "", const char* d = "",
                      const char* e = "")
{
    const int length = std::snprintf(nullptr, 0, format, a, b, c, d, e);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, a, b, c, d, e);
    return text;
}

const char* kindWord(const s_mismatch* m)
{
    switch (m->kind) {
    case MISMATCH_OBJECT:
        return "object";
    case MISMATCH_SUBOBJECT:
        return "subobject";
    case MISMATCH_ATTRIBUTE:
        return "attribute";
    case MISMATCH_UFINAME:
        return "userfield name";
    default:
        return "unknown mismatch kind";
    }
}

const char* statusText(uint8_t resolution)
{
    // The status value is the index here, so the order of the texts must follow the numbering: 3
    // gives "succeeded", and 7 or more falls to the unknown text.
    static const char* const texts[] = {"initial",  "not-implemented", "not-attempted", "succeeded",
                                        "implicit", "failed",          "mcf-selected"};
    return resolution < std::size(texts) ? texts[resolution] : "unknown resolution status";
}

std::string quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

const char* orEmpty(const char* text)
{
    // Null must not reach a %s or a std::string, so optional fields pass through here first.
    return text != nullptr ? text : "";
}

// The columns: " old / new" or the one there is; empty without either.
std::string columnsText(const s_mismatch* m)
{
    if (m->oldColumn != nullptr && m->newColumn != nullptr)
        return std::string(" ") + m->oldColumn + " / " + m->newColumn;
    if (m->oldColumn != nullptr)
        return std::string(" ") + m->oldColumn;
    return m->newColumn != nullptr ? std::string(" ") + m->newColumn : std::string();
}

// The values: "old" --> "new", or the one there is; empty without either.
std::string valuesText(const s_mismatch* m)
{
    if (m->oldValue != nullptr && m->newValue != nullptr)
        return quoted(m->oldValue) + " --> " + quoted(m->newValue);
    if (m->oldValue != nullptr)
        return quoted(m->oldValue);
    return m->newValue != nullptr ? quoted(m->newValue) : std::string();
}

} // namespace

std::string KComp_MismatchDebugLine(const s_mismatch* m)
{
    static const char* const verbs[] = {"added", "deleted", "modified"};
    const char* verb = m->verb < std::size(verbs) ? verbs[m->verb] : "unknown mismatch verb";
    // One position per permitted action, a dash where the bit is clear: add and modify without
    // delete give "a-m".
    char mark[] = "---";
    if ((m->pmrStatus & MISMATCH_RES_ADD) != 0)
        mark[0] = 'a';
    if ((m->pmrStatus & MISMATCH_RES_DELETE) != 0)
        mark[1] = 'd';
    if ((m->pmrStatus & MISMATCH_RES_MODIFY) != 0)
        mark[2] = 'm';
    std::string line = formatted("r:%-15s %-14s %-8s %s: %-8s ", statusText(m->resolution), kindWord(m), verb, mark,
                                 orEmpty(m->table)) +
                       quoted(orEmpty(m->name));
    const std::string columns = columnsText(m);
    if (!columns.empty())
        line += formatted("%-26s:", columns.c_str());
    const std::string values = valuesText(m);
    if (!values.empty())
        line += " " + values;
    // The table is compared as text, not by pointer. The second key is written just after the
    // first, so a target without a targetType does not show.
    if (m->kind == MISMATCH_OBJECT && m->targetType != nullptr && std::string(orEmpty(m->table)) == "CONNECT") {
        line += "\nextkey1=" + quoted(m->targetType);
        if (m->target != nullptr)
            line += "\nextkey2=" + quoted(m->target);
    }
    return line;
}

std::string KComp_MismatchSummaryLine(const s_mismatch* m)
{
    // The verbs are padded to 13 characters each so that the text after them lines up; the %-12s
    // below is a minimum width and does not cut them.
    static const char* const verbs[] = {"inserted into", "removed  from", "modified in  "};
    const char* verb = m->verb < std::size(verbs) ? verbs[m->verb] : "unknown mismatch verb";
    std::string line = formatted("%-14s %-12s master configuration: %-10s: %-22s ", kindWord(m), verb,
                                 orEmpty(m->table), quoted(orEmpty(m->name)).c_str());
    if (m->oldColumn != nullptr && m->newColumn != nullptr)
        line += formatted(" %s / %s", m->oldColumn, m->newColumn);
    else if (m->oldColumn != nullptr || m->newColumn != nullptr)
        line += formatted(" %-26s", m->oldColumn != nullptr ? m->oldColumn : m->newColumn);
    const std::string values = valuesText(m);
    if (!values.empty())
        line += ": " + values;
    return line;
}

std::string KComp_MismatchDebugList(KComp_List* mismatches)
{
    std::string list;
    for (KComp_List::Node* node = mismatches->first(); node != nullptr; node = node->next)
        list += KComp_MismatchDebugLine(static_cast<const s_mismatch*>(node->element)) + "\n";
    return list;
}

std::string KComp_MismatchRings(KComp_List* mismatches)
{
    std::string rings;
    // Holds the records already printed as part of a line, so that a ring of three gives one line
    // and not three.
    std::unordered_set<const s_mismatch*> shown;
    for (KComp_List::Node* node = mismatches->first(); node != nullptr; node = node->next) {
        const auto* m = static_cast<const s_mismatch*>(node->element);
        // A record without a successor starts no line, which also lets the loop below follow next
        // before testing it.
        if (m->next == nullptr || shown.count(m) != 0)
            continue;
        std::string line = "ring: " + std::to_string(m->id);
        // A ring that runs into another ends at the first record met again.
        const s_mismatch* at = m;
        shown.insert(m);
        do {
            // With 1 -> 2 -> 3 -> 1 the line reads "ring: 1 -> 2 -> 3 -> 1". A later record 4 that
            // points to 2 gives "ring: 4 -> 2", as 2 was printed before. A chain whose last record
            // has no successor ends at that record. The walk must end, since going on takes a
            // record not yet in the set.
            at = at->next;
            line += " -> " + std::to_string(at->id);
        } while (at != m && at->next != nullptr && shown.insert(at).second);
        rings += line + "\n";
    }
    return rings;
}
