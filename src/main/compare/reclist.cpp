/*
 * Holds the rows of one table with their column names, flags and widths, and compares two such
 * lists. Rows are owned by the list, while their texts lie in the list's string store, so the
 * store has to outlive the rows. Column positions are checked first, and a bad one is reported and
 * answered with an error value. Searching needs a prior sort by the same column, and comparing
 * needs both lists in key order. Changes to the row order drop the remembered search result,
 * because it is a position.
 */
#include "main/compare/reclist.h"

#include <algorithm>
#include <cstring>

#include "main/compare/errmsg.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "main/compare/writer.h"
#include "objs/fatal.h"

namespace {

constexpr size_t KCOMP_LIST_STRINGS = 1024;
// Longest value the find cache keeps, its terminator included.
constexpr size_t KCOMP_FIND_CACHE = 256;

} // namespace

KComp_RecList::KComp_RecList(void* owner) : owner_(owner)
{
    strings_.init(KCOMP_LIST_STRINGS);
}

KComp_RecList::~KComp_RecList()
{
    // Rows point into the string store, so they go first.
    records_.clear();
    strings_.release();
}

bool KComp_RecList::columnIndexOk(const char* operation, uint32_t i) const
{
    if (i < columns_.size())
        return true;
    KComp_ErrMsg("%s(%s): index %lu out of bounds, number of columns is %lu", operation, tableName_,
                 static_cast<unsigned long>(i), static_cast<unsigned long>(columns_.size()));
    return false;
}

int32_t KComp_RecList::setNumColumns(uint32_t n)
{
    // New columns start with an empty name, not null, so the name searches can compare them
    // directly. Existing rows are resized along, which keeps their column count equal to the
    // list's.
    columns_.resize(n, Column{"", 0, 0});
    for (const auto& row : records_)
        row->setNumColumns(n);
    // The remembered search stays valid unless its column has just been cut off.
    if (findValid_ && findColumn_ >= n)
        clearFindCache();
    return 0;
}

KComp_Record* KComp_RecList::getRecord(uint32_t i) const
{
    if (i >= records_.size()) {
        KComp_ErrMsg("%s: index %lu out of bounds, number of records is %lu", "KComp_RecList::getRecord",
                     static_cast<unsigned long>(i), static_cast<unsigned long>(records_.size()));
        return nullptr;
    }
    return records_[i].get();
}

const char* KComp_RecList::getColumnName(uint32_t i) const
{
    if (!columnIndexOk("KComp_RecList::getColumnName", i))
        return nullptr;
    return columns_[i].name;
}

int32_t KComp_RecList::setColumnName(uint32_t i, const char* name)
{
    if (!columnIndexOk("KComp_RecList::setColumnName", i))
        return -1;
    columns_[i].name = strings_.add(name);
    return 0;
}

// Exact, case-sensitive match; of several columns with the same name the first is found. A miss
// sets index to 0, which is also a valid position, so callers must test the return value. No error
// is reported.
int32_t KComp_RecList::getColumnIndex(const char* name, uint32_t& index) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (std::strcmp(columns_[i].name, name) == 0) {
            index = static_cast<uint32_t>(i);
            return 0;
        }
    index = 0;
    return -1;
}

// Finds the first column whose name starts with text: "Con" finds "Container Type". An empty text
// matches the first column there is. Unlike getColumnIndex, a miss leaves index as it was.
int32_t KComp_RecList::getColumnIndexByPrefix(const char* text, uint32_t& index) const
{
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (std::strncmp(columns_[i].name, text, length) == 0) {
            index = static_cast<uint32_t>(i);
            return 0;
        }
    return -1;
}

int32_t KComp_RecList::getColumnFlags(uint32_t i, uint32_t mask) const
{
    if (!columnIndexOk("KComp_RecList::getColumnFlags", i))
        return -1;
    // One set bit of the mask is enough for 1. A bad index gives -1, so the result can't be used
    // as a plain truth value.
    return (columns_[i].flags & mask) != 0 ? 1 : 0;
}

int32_t KComp_RecList::setColumnFlags(uint32_t i, uint32_t mask, bool on)
{
    if (!columnIndexOk("KComp_RecList::setColumnFlags", i))
        return -1;
    if (on)
        columns_[i].flags |= mask;
    else
        columns_[i].flags &= ~mask;
    return 0;
}

int64_t KComp_RecList::capColumnLength(uint32_t i) const
{
    if (!columnIndexOk("KComp_RecList::capColumnLength", i))
        return -1;
    return static_cast<int64_t>(columns_[i].maxLength);
}

int32_t KComp_RecList::notifyValueUpdate(const KComp_Record*, uint32_t i, const char* text)
{
    if (!columnIndexOk("KComp_RecList::notifyValueUpdate", i))
        return -1;
    // The width only grows here: a shorter text put in place of the longest one leaves the old
    // maximum standing.
    columns_[i].maxLength = std::max(columns_[i].maxLength, std::strlen(text));
    return 0;
}

// Takes ownership of the row and widens the columns for values it already holds. Columns that just
// one side has are skipped, so a row with a different column count raises no index error.
void KComp_RecList::addRecord(std::unique_ptr<KComp_Record> row)
{
    const uint32_t count = std::min(row->numColumns(), numColumns());
    for (uint32_t i = 0; i < count; ++i)
        columns_[i].maxLength = std::max(columns_[i].maxLength, std::strlen(row->getColumnValue(i)));
    records_.push_back(std::move(row));
    // The new row goes to the end, whatever its value, so find refuses to work until sort has run
    // again.
    sorted_ = false;
    clearFindCache();
}

void KComp_RecList::sortByKey()
{
    // Stable, so that rows of equal key pair up in file order on both sides.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const auto& a, const auto& b) { return a->compareKey(*b) < 0; });
    clearFindCache();
}

int32_t KComp_RecList::sort(uint32_t i)
{
    if (!columnIndexOk("KComp_RecList::sort", i))
        return -1;
    // Must be set before sorting: compareSortColumn asks the row's owner for this column while the
    // sort is running.
    sortColumn_ = i;
    std::stable_sort(records_.begin(), records_.end(),
                     [](const auto& a, const auto& b) { return a->compareSortColumn(*b) < 0; });
    sorted_ = true;
    sortedColumn_ = i;
    clearFindCache();
    return 0;
}

int32_t KComp_RecList::isSortedBy(uint32_t i) const
{
    return sorted_ && sortedColumn_ == i ? 1 : 0;
}

// Binary search with strcmp, the same order sort produces. Among equal values it returns the one
// it hits first, not the first in the list: with three rows "b" it starts at (0 + 2) / 2 and
// returns 1. A miss returns -1 and leaves index unchanged.
int32_t KComp_RecList::find(uint32_t i, const char* value, uint32_t& index)
{
    if (!columnIndexOk("KComp_RecList::find", i))
        return -1;
    if (!isSortedBy(i)) {
        KComp_ErrMsg("record list (%s) is not sorted by column \"%s\"", tableName_, columns_[i].name);
        return -1;
    }
    if (findValid_ && findColumn_ == i && findValue_ == value) {
        index = findIndex_;
        return 0;
    }
    // Signed positions, because high becomes -1 for an empty list or when the value sorts before
    // the first row; an unsigned type would wrap there.
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(records_.size()) - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const int order = std::strcmp(value, records_[static_cast<size_t>(middle)]->getColumnValue(i));
        if (order == 0) {
            index = static_cast<uint32_t>(middle);
            // Long values are found as well but not remembered, so the previous entry stays in
            // place and repeated searches for them run in full.
            if (std::strlen(value) < KCOMP_FIND_CACHE) {
                findValid_ = true;
                findColumn_ = i;
                findValue_ = value;
                findIndex_ = index;
            }
            return 0;
        }
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

// Returns the part before the first separator, or the whole text without one. If the separator
// were '.', "A.B" would give "A".
std::string KComp_RecList::copyToSeparator(const char* src) const
{
    const char* end = std::strchr(src, separator_);
    return end != nullptr ? std::string(src, static_cast<size_t>(end - src)) : std::string(src);
}

int32_t KComp_RecList::deleteRecords(uint32_t i, int32_t kind, const char* value)
{
    if (i >= columns_.size()) {
        KComp_ErrMsg("%s: index %lu out of bounds, number of columns is %lu", "KComp_RecList::deleteRecords",
                     static_cast<unsigned long>(i), static_cast<unsigned long>(columns_.size()));
        return -1;
    }
    const size_t length = std::strlen(value);
    auto doomed = [&](const std::unique_ptr<KComp_Record>& row) {
        const char* v = row->getColumnValue(i);
        switch (kind) {
        case KCOMP_DELETE_EQUAL:
            return std::strcmp(v, value) == 0;
        case KCOMP_DELETE_DIFFERENT:
            return std::strcmp(v, value) != 0;
        case KCOMP_DELETE_INSIDE:
            // Matches values below the given one, not the value itself. With "P1" and a '.' as
            // separator, "P1.2" is removed while "P1" and "P12" stay. The length test comes first
            // so that v[length] is a character of the text.
            return std::strlen(v) > length && std::strncmp(v, value, length) == 0 && v[length] == separator_;
        default:
            // An unknown kind removes nothing, and the call still returns 0.
            return false;
        }
    };
    // remove_if keeps the remaining rows in their order, so a sorted list stays sorted and only
    // the remembered position has to go. The texts of removed rows stay in the string store.
    records_.erase(std::remove_if(records_.begin(), records_.end(), doomed), records_.end());
    cursor_ = std::min(cursor_, records_.size());
    clearFindCache();
    return 0;
}

uint8_t KComp_RecList::getObjectStatus() const
{
    return KComp_TableInfo::getPmrObjectStatus(tableName_);
}

uint8_t KComp_RecList::getAttribStatus(const char* name) const
{
    // A userfield such as "ufi1=x" has no status of its own and takes that of the object.
    if (std::strncmp(name, "ufi", 3) == 0 && std::strchr(name, '=') != nullptr)
        return getObjectStatus();
    // CONNECT also shows attributes of other tables: "Loss A" is looked up under CABLE and
    // "Receive Loss" under LOGLINK. Other names fall through to the CONNECT entry.
    if (std::strcmp(tableName_, "CONNECT") == 0) {
        for (const char* cable : {"Type", "Length", "Loss A", "Loss B", "Comment"})
            if (std::strcmp(name, cable) == 0)
                return KComp_TableInfo::getPmrAttribStatus("CABLE", name);
        for (const char* link : {"Transmit Loss", "Receive Loss"})
            if (std::strcmp(name, link) == 0)
                return KComp_TableInfo::getPmrAttribStatus("LOGLINK", name);
    }
    return KComp_TableInfo::getPmrAttribStatus(tableName_, name);
}

KComp_Record* KComp_RecList::nextRecord()
{
    return cursor_ < records_.size() ? records_[cursor_++].get() : nullptr;
}

// Merges two lists in step, this one as the old side and other as the new. Both must be sorted by
// key beforehand, as this is not checked, and rows out of order would show as deleted and added.
// Old A, B, D against new B, C, D gives A deleted, B compared, C added, D compared. Both cursors
// are moved, so an iteration with nextRecord under way on either list loses its place.
int32_t KComp_RecList::compareWith(KComp_RecList& other, KComp_Report* ctx, int32_t mode)
{
    if (std::strcmp(tableName_, other.tableName_) != 0) {
        KComp_ErrMsg("can't compare list of type [%s] with list of type [%s]", tableName_, other.tableName_);
        return -1;
    }
    rewind();
    other.rewind();
    const bool printModified = ctx->GetOption(KCOMP_OPT_MODIFIED) != 0;
    const bool printUnchanged = ctx->GetOption(KCOMP_OPT_UNCHANGED) != 0;
    // Child rows present on one side are a modification of their parent.
    const bool childModified = mode == KCOMP_COMPARE_PARTS && printModified;
    const bool printAdded = ctx->GetOption(KCOMP_OPT_ADDED) != 0 || childModified;
    const bool printDeleted = ctx->GetOption(KCOMP_OPT_DELETED) != 0 || childModified;
    KComp_Writer* writer = ctx->getWriter();
    LOCALASSERT(writer != nullptr);
    KComp_Record* o = nextRecord();
    KComp_Record* n = other.nextRecord();
    while (o != nullptr || n != nullptr) {
        // A side that has run out counts as greater, so the rest of the other list is written as
        // deleted or added. Repeated keys pair one to one: two old rows A against one new A give
        // one comparison and one deletion.
        const int order = o == nullptr ? 1 : n == nullptr ? -1 : o->compareKey(*n);
        if (order < 0) {
            if (printDeleted)
                writer->deleted(ctx, o);
            o = nextRecord();
        } else if (order > 0) {
            if (printAdded)
                writer->added(ctx, n);
            n = other.nextRecord();
        } else {
            // Equal keys say nothing about the other columns. The writer gets both rows and the
            // choice between modified and unchanged is not made here.
            if (printModified || printUnchanged) {
                if (mode == KCOMP_COMPARE_ROWS)
                    writer->compared(ctx, o, n);
                else if (mode == KCOMP_COMPARE_PARTS)
                    writer->comparedPart(ctx, o, n);
            }
            o = nextRecord();
            n = other.nextRecord();
        }
    }
    return 0;
}
