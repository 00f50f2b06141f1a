/*
 * Holds a record filter as a list of conditions and tests objects against it. The record type is
 * set first, because fields are looked up in it by position; addCondition then appends a
 * condition, and setValue on the returned condition supplies what to compare with. Testing an
 * object walks the conditions in groups, and each condition reads the object through its field.
 * toText writes the conditions as one line for storing.
 */
#include "main/query.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "di/gentext.h"
#include "objs/fatal.h"

namespace {

// Indexed by QueryOperator, so the order must follow the enum. toText stores these texts and the
// parser compares against them, so a changed text makes stored queries unreadable.
constexpr const char* kQueryOperatorTexts[QUERY_OPERATOR_COUNT] = {"=", "<>", "<", "<=", ">", ">="};
// QC_END reads as "."; toText writes a connector just between two conditions, so that of the last
// one is left out.
constexpr const char* kQueryConnectorTexts[] = {"and", "or", "."};

// An order result against the operator; "=" and "<>" included.
bool queryHolds(QueryOperator op, int order)
{
    switch (op) {
    case QO_EQUAL:
        return order == 0;
    case QO_NOTEQUAL:
        return order != 0;
    case QO_LESS:
        return order < 0;
    case QO_LESSEQUAL:
        return order <= 0;
    case QO_GREATER:
        return order > 0;
    case QO_GREATEREQUAL:
        return order >= 0;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

} // namespace

QueryCondition::QueryCondition(const RecordField* field, QueryOperator op, QueryConnector connector)
    : field_(field), operator_(op), connector_(connector)
{
    LOCALASSERT(field != nullptr && op >= 0 && op < QUERY_OPERATOR_COUNT);
    setConnector(connector);
    // An empty pattern from the start lets setValue and the destructor free pattern_ without
    // asking whether a value was ever set.
    pattern_initialize("", 0, &pattern_);
}

QueryCondition::~QueryCondition()
{
    pattern_free(&pattern_);
}

const char* QueryCondition::operatorText(QueryOperator op)
{
    LOCALASSERT(op >= 0 && op < QUERY_OPERATOR_COUNT);
    return kQueryOperatorTexts[op];
}

const char* QueryCondition::connectorText(QueryConnector connector)
{
    LOCALASSERT(connector >= QC_AND && connector <= QC_END);
    return kQueryConnectorTexts[connector];
}

void QueryCondition::setConnector(QueryConnector connector)
{
    LOCALASSERT(connector >= QC_AND && connector <= QC_END);
    connector_ = connector;
}

void QueryCondition::setValue(const char* text)
{
    LOCALASSERT(text != nullptr);
    // The cut at QUERY_MAX_VALUE is what makes the fixed buffer in toText large enough.
    text_.assign(text, strnlen(text, QUERY_MAX_VALUE));
    switch (field_->getKind()) {
    case FieldKind::Text:
    case FieldKind::Enumeration:
        pattern_free(&pattern_);
        pattern_initialize(text_.c_str(), 0, &pattern_);
        break;
    case FieldKind::YesNo:
        // The first letter decides: "yes" gives 1, while "no" and an empty text give 0.
        number_ = text_[0] == 'Y' || text_[0] == 'y' ? 1 : 0;
        break;
    case FieldKind::Integer:
        // Leading digits as atoi reads them; strtol keeps a long run of
        // digits from overflowing.
        number_ = static_cast<float>(std::strtol(text_.c_str(), nullptr, 10));
        break;
    case FieldKind::Real:
        // The dialog checks its input; an invalid stored value keeps the number.
        gen_validateFloat(text_.c_str(), &number_);
        break;
    }
}

bool QueryCondition::matchesText(const void* object) const
{
    const char* value = field_->getTextValue(object);
    // For "=" and "<>" the value is a pattern; the ordering operators compare it literally,
    // ignoring case.
    switch (operator_) {
    case QO_EQUAL:
        return pattern_matches(value, &pattern_) != 0;
    case QO_NOTEQUAL:
        return pattern_matches(value, &pattern_) == 0;
    default:
        return queryHolds(operator_, strcasecmp(value, text_.c_str()));
    }
}

bool QueryCondition::matchesNumber(double value) const
{
    const double number = number_;
    return queryHolds(operator_, value < number ? -1 : value > number ? 1 : 0);
}

bool QueryCondition::matches(const void* object) const
{
    switch (field_->getKind()) {
    case FieldKind::Text:
    case FieldKind::Enumeration:
        return matchesText(object);
    case FieldKind::YesNo:
        LOCALASSERT(operator_ == QO_EQUAL || operator_ == QO_NOTEQUAL);
        // The 1 means unequal and says nothing about order, hence the limit to two operators
        // above.
        return queryHolds(operator_, field_->getBoolValue(object) == static_cast<int32_t>(number_) ? 0 : 1);
    case FieldKind::Integer:
    case FieldKind::Real:
        return matchesNumber(field_->getNumericValue(object));
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

void QueryDefinition::setRecordType(const RecordType* type)
{
    // The conditions point to fields of the old type, which indexOfField would not find in the new
    // one.
    if (type != recordType_)
        clear();
    recordType_ = type;
}

QueryCondition* QueryDefinition::addCondition(const RecordField* field, QueryOperator op, QueryConnector connector)
{
    LOCALASSERT(getConditionCount() < QUERY_MAX_CONDITIONS);
    // The condition is held by unique_ptr, so the returned pointer stays valid when the vector
    // grows.
    conditions_.push_back(std::make_unique<QueryCondition>(field, op, connector));
    return conditions_.back().get();
}

QueryCondition* QueryDefinition::getCondition(int32_t index) const
{
    LOCALASSERT(index >= 0 && index < getConditionCount());
    return conditions_[static_cast<size_t>(index)].get();
}

int32_t QueryDefinition::indexOfField(const RecordField* field) const
{
    for (int32_t i = 0; i < recordType_->getFieldCount(); ++i) {
        if (recordType_->getField(i) == field)
            return i;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// Field 2 > 5 and field 0 = A* becomes (2,>,"5")and(0,=,"A*"), with the quotes as
// gen_cvtStringToQuoted writes them.
std::string QueryDefinition::toText() const
{
    LOCALASSERT(recordType_ != nullptr);
    std::string text;
    // Every character of the value may be a doubled quote, plus the two quotes.
    char quoted[2 * QUERY_MAX_VALUE + 3];
    for (size_t i = 0; i < conditions_.size(); ++i) {
        const QueryCondition& condition = *conditions_[i];
        if (i > 0)
            text += QueryCondition::connectorText(conditions_[i - 1]->getConnector());
        gen_cvtStringToQuoted(condition.getText(), quoted, sizeof quoted);
        text += '(';
        text += std::to_string(indexOfField(condition.getField()));
        text += ',';
        text += QueryCondition::operatorText(condition.getOperator());
        text += ',';
        text += quoted;
        text += ')';
    }
    return text;
}

// "and" binds tighter than "or": for a and b or c, the first group is conditions 0 to 1 and the
// second is condition 2, and one group that holds is enough. Without conditions nothing matches.
bool QueryDefinition::matches(const void* object) const
{
    const size_t count = conditions_.size();
    bool passed = false;
    size_t first = 0;
    while (first < count) {
        // The group runs to the first condition not joined by "and" to the next.
        size_t last = first;
        while (last + 1 < count && conditions_[last]->getConnector() == QC_AND)
            ++last;
        bool groupHolds = true;
        for (size_t i = first; i <= last && groupHolds; ++i)
            groupHolds = conditions_[i]->matches(object);
        passed = passed || groupHolds;
        first = last + 1;
    }
    return passed;
}
