// Reading a stored query text. The text comes from the profile (and may be
// hand-edited or cut by the read), so it is read strictly and reading stops
// at the first part that does not fit, keeping the conditions before it.
#include "main/query.h"

#include <cstring>
#include <string_view>

#include "di/gentext.h"
#include "objs/fatal.h"

namespace {

// Decimal digits only, below the limit; -1 otherwise.
int32_t queryFieldIndex(std::string_view digits, int32_t limit)
{
    if (digits.empty())
        return -1;
    int32_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
        if (index >= limit)
            return -1;
    }
    return index;
}

int32_t queryOperatorOf(std::string_view text)
{
    for (int32_t op = 0; op < QUERY_OPERATOR_COUNT; ++op) {
        if (text == QueryCondition::operatorText(static_cast<QueryOperator>(op)))
            return op;
    }
    return -1;
}

// Behind the closing quote of a quoted value starting at `at` (a doubled
// quote stands for one); null when it has none. A value not in quotes
// ends where it starts.
const char* queryValueEnd(const char* at)
{
    const char quote = *at;
    if (quote != '"' && quote != '\'')
        return at;
    for (const char* p = at + 1; *p != '\0'; ++p) {
        if (*p == quote) {
            if (p[1] != quote)
                return p + 1;
            ++p;
        }
    }
    return nullptr;
}

} // namespace

void QueryDefinition::parse(const char* text)
{
    LOCALASSERT(recordType_ != nullptr);
    clear();
    const std::string copy = text != nullptr ? text : "";
    const char* open = std::strchr(copy.c_str(), '(');
    QueryConnector pending = QC_END;
    while (open != nullptr && open[1] != '\0' && getConditionCount() < QUERY_MAX_CONDITIONS) {
        const char* at = open + 1;
        const char* comma = std::strchr(at, ',');
        if (comma == nullptr)
            break;
        const int32_t index =
            queryFieldIndex(std::string_view(at, static_cast<size_t>(comma - at)), recordType_->getFieldCount());
        if (index < 0)
            break;
        const RecordField* field = recordType_->getField(index);
        at = comma + 1;
        comma = std::strchr(at, ',');
        if (comma == nullptr)
            break;
        const int32_t op = queryOperatorOf(std::string_view(at, static_cast<size_t>(comma - at)));
        if (op < 0 || (field->getKind() == FieldKind::YesNo && op != QO_EQUAL && op != QO_NOTEQUAL))
            break;
        at = comma + 1;
        const char* valueEnd = queryValueEnd(at);
        if (valueEnd == nullptr)
            break;

        if (getConditionCount() > 0)
            conditions_.back()->setConnector(pending);
        char value[QUERY_MAX_VALUE + 1];
        gen_cvtQuotedToString(at, value, sizeof value);
        addCondition(field, static_cast<QueryOperator>(op), QC_END)->setValue(value);

        const char* close = std::strchr(valueEnd, ')');
        open = close != nullptr ? std::strchr(close, '(') : nullptr;
        if (open == nullptr)
            break;
        const std::string_view connector(close + 1, static_cast<size_t>(open - close - 1));
        if (connector == "and")
            pending = QC_AND;
        else if (connector == "or")
            pending = QC_OR;
        else
            break;
    }
    if (getConditionCount() == 0)
        addCondition(recordType_->getField(0), QO_EQUAL, QC_END)->setValue("*");
}
