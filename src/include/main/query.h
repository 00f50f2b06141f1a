// The filter of an object list: up to eight conditions on fields of the
// list's record type, joined by "and" (binding tighter) and "or". Outside
// the list a query lives as its stored text, "(<field>,<operator>,"<value>")"
// per condition with the connector between them, e.g.
// (2,=,"Ta*")and(0,<>,"01").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "di/pattern.h"
#include "main/recordtype.h"

enum QueryOperator : int32_t { QO_EQUAL = 0, QO_NOTEQUAL, QO_LESS, QO_LESSEQUAL, QO_GREATER, QO_GREATEREQUAL };
enum QueryConnector : int32_t { QC_AND = 0, QC_OR = 1, QC_END = 2 };

constexpr int32_t QUERY_OPERATOR_COUNT = 6;
constexpr int32_t QUERY_MAX_CONDITIONS = 8;
constexpr int32_t QUERY_MAX_VALUE = 256;

class QueryCondition {
public:
    QueryCondition(const RecordField* field, QueryOperator op, QueryConnector connector);
    ~QueryCondition();
    QueryCondition(const QueryCondition&) = delete;
    QueryCondition& operator=(const QueryCondition&) = delete;

    // "=", "<>", "<", "<=", ">", ">="; "and", "or", ".".
    static const char* operatorText(QueryOperator op);
    static const char* connectorText(QueryConnector connector);

    // Keeps at most 256 characters and derives what the field's kind
    // compares: the wildcard pattern ignoring case, the yes/no or the number.
    // An invalid real leaves the number as it was.
    void setValue(const char* text);
    bool matches(const void* object) const;

    const RecordField* getField() const { return field_; }
    QueryOperator getOperator() const { return operator_; }
    const char* getText() const { return text_.c_str(); }
    QueryConnector getConnector() const { return connector_; }
    void setConnector(QueryConnector connector);

private:
    bool matchesText(const void* object) const;
    bool matchesNumber(double value) const;

    const RecordField* field_;
    QueryOperator operator_;
    float number_ = 0;
    std::string text_;
    PATTERN pattern_{};
    QueryConnector connector_;
};

class QueryDefinition {
public:
    QueryDefinition() = default;
    ~QueryDefinition() { clear(); }
    QueryDefinition(const QueryDefinition&) = delete;
    QueryDefinition& operator=(const QueryDefinition&) = delete;

    void clear() { conditions_.clear(); }
    // Another record type drops the conditions.
    void setRecordType(const RecordType* type);
    const RecordType* getRecordType() const { return recordType_; }

    // A ninth condition is an internal failure.
    QueryCondition* addCondition(const RecordField* field, QueryOperator op, QueryConnector connector);
    int32_t getConditionCount() const { return static_cast<int32_t>(conditions_.size()); }
    QueryCondition* getCondition(int32_t index) const;

    // Replaces the conditions by those of a stored text (null: none). The
    // text is read up to its first part that does not fit; a text with no
    // readable condition gives the match-all condition, field 0 "=" "*".
    void parse(const char* text);
    // The stored text of the conditions.
    std::string toText() const;
    // True when every condition of at least one and-group holds.
    bool matches(const void* object) const;

private:
    int32_t indexOfField(const RecordField* field) const;

    const RecordType* recordType_ = nullptr;
    std::vector<std::unique_ptr<QueryCondition>> conditions_;
};
