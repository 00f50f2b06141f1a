/*
 * Stores one row as pointers to texts kept in the owning list's string store, so a row must not be
 * used after its list. A null pointer marks a column not yet set and reads as empty text. Names,
 * the sort column and the table name come from the owner, and a new value is reported back to it
 * so that the column width follows.
 */
#include "main/compare/record.h"

#include <cstring>

#include "main/compare/errmsg.h"
#include "main/compare/reclist.h"

KComp_Record::KComp_Record(KComp_RecList* owner) : owner_(owner), values_(owner->numColumns(), nullptr) {}

void KComp_Record::setNumColumns(uint32_t n)
{
    values_.resize(n, nullptr);
}

const char* KComp_Record::valueOrEmpty(uint32_t i) const
{
    // Covers both an unset column and one beyond the row without an error message, so the compare
    // functions work even on a row with no columns.
    const char* value = i < values_.size() ? values_[i] : nullptr;
    return value != nullptr ? value : "";
}

const char* KComp_Record::getColumnValue(uint32_t i) const
{
    if (i >= values_.size()) {
        KComp_ErrMsg("%s: index %lu out of bounds, number of columns is %lu", "KComp_Record::getColumnValue",
                     static_cast<unsigned long>(i), static_cast<unsigned long>(values_.size()));
        return nullptr;
    }
    return valueOrEmpty(i);
}

const char* KComp_Record::getColumnValueByName(const char* name) const
{
    uint32_t index = 0;
    // An unknown name gives null without a message; an existing but unset column gives "".
    if (owner_->getColumnIndex(name, index) != 0)
        return nullptr;
    return getColumnValue(index);
}

void KComp_Record::setColumnValue(uint32_t i, const char* text)
{
    if (i >= values_.size()) {
        KComp_ErrMsg("%s: index %lu out of bounds, number of columns is %lu", "KComp_Record::setColumnValue",
                     static_cast<unsigned long>(i), static_cast<unsigned long>(values_.size()));
        return;
    }
    // The replaced text stays in the store until the list releases it, so pointers fetched earlier
    // still show the old value.
    values_[i] = owner_->strings().add(text);
    owner_->notifyValueUpdate(this, i, values_[i]);
}

const char* KComp_Record::getColumnName(uint32_t i) const
{
    return owner_->getColumnName(i);
}

int KComp_Record::compareKey(const KComp_Record& other) const
{
    return std::strcmp(valueOrEmpty(0), other.valueOrEmpty(0));
}

int KComp_Record::compareSortColumn(const KComp_Record& other) const
{
    const uint32_t column = owner_->getSortColumn();
    return std::strcmp(valueOrEmpty(column), other.valueOrEmpty(column));
}

const char* KComp_Record::getTableName() const
{
    const char* table = owner_->getTableName();
    // A cabinet row whose "Container Type" is exactly "Yes" goes by another table name; without
    // that column it stays a CABINET.
    if (std::strcmp(table, "CABINET") == 0) {
        const char* container = getColumnValueByName("Container Type");
        if (container != nullptr && std::strcmp(container, "Yes") == 0)
            return "GeneralBox";
    }
    return table;
}
