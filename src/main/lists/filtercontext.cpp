/*
 * Keeps the layout of one list, meaning the fields shown, their widths and x positions and the
 * sort order over them, and stores it in a profile together with the filter history. columns_ and
 * sortFields_ hold the same fields, one in display order and one by sort rank, with sortAscending_
 * parallel to the latter; setColumns() restores that match when the columns change. init() has to
 * run first: it sets the record type and the defaults, which load() then overrides with what it
 * can read from the profile.
 */
#include "main/filtercontext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <plat/ini.h>
#include <plat/wm.h>

#include "objs/fatal.h"

namespace {

// A column entry of the profile: field, sort position, direction.
struct StoredColumn {
    int32_t field;
    // Sort rank, 0 being the primary key. It is taken as written and only compared, so gaps and
    // repeats do no harm.
    long position;
    bool ascending;
};

// The decimal number at the text (blanks and a sign as strtol takes them);
// *end behind its last digit, at the text itself when there is none.
long profileNumber(const char* at, const char** end)
{
    char* stop = nullptr;
    // A number too big for long comes back as the limit of the type; loadWidths() then clamps it
    // and loadColumns() rejects it as a field.
    long number = std::strtol(at, &stop, 10);
    *end = stop;
    return number;
}

std::string profileKey(const char* prefix, const std::string& list, const char* suffix)
{
    return prefix + list + suffix;
}

} // namespace

std::string FilterContext::useFilterKey(const std::string& listName)
{
    return profileKey("Use ", listName, " filter");
}

void FilterContext::init(const RecordType* type, LPCSTR section, LPCSTR file, const char* listName)
{
    LOCALASSERT(type != nullptr);
    recordType_ = type;
    query_.setRecordType(type);
    const int32_t fieldCount = type->getFieldCount();
    LOCALASSERT(fieldCount <= FILTER_MAX_FIELDS);
    // The widths come before setColumns(), which adds them up into x positions.
    for (int32_t f = 0; f < fieldCount; ++f)
        fieldWidths_[f] = type->getField(f)->getDefaultWidth();
    setColumns(type->getDefaultColumnCount(), nullptr);
    // sortByField() moves a field to the front as ascending, but flips the direction of one
    // already there. So the first call is skipped when the field leads already, and the second one
    // turns it to descending. The default sort field must be among the default columns, or
    // sortPositionOf() asserts.
    if (type->getDefaultSortField() != getSortField(0))
        sortByField(type->getDefaultSortField());
    if (!type->isDefaultSortAscending())
        sortByField(type->getDefaultSortField());
    const char* name = listName != nullptr ? listName : type->getName();
    listName_.assign(name, strnlen(name, FILTER_MAX_LISTNAME));
    load(section, file);
}

void FilterContext::loadWidths(const char* text)
{
    const int32_t screen = GetSystemMetrics(SM_CXSCREEN);
    const char* at = text;
    // A text with fewer entries than fields leaves the remaining widths as they are.
    for (int32_t f = 0; f < recordType_->getFieldCount() && *at != '\0'; ++f) {
        const char* end = nullptr;
        const long width = profileNumber(at, &end);
        // Widths are held between 1 and the screen width: on a screen 1920 pixels wide,
        // "0,120,9999" gives 1, 120 and 1920. An entry without digits reads as 0 and so becomes 1.
        fieldWidths_[f] = width <= 0 ? 1 : width >= screen ? screen : static_cast<int32_t>(width);
        // The entry ends at its comma, whatever stood after its digits.
        const char* comma = std::strchr(at, ',');
        if (comma == nullptr)
            break;
        at = comma + 1;
    }
}

void FilterContext::loadColumns(const char* text)
{
    const int32_t fieldCount = recordType_->getFieldCount();
    std::vector<StoredColumn> read;
    const char* at = text;
    // Entries look like (3,1,d),(1,0,a). Reading stops at the first one that is malformed, names
    // an unknown field or repeats a field, and the entries before it still count.
    while (static_cast<int32_t>(read.size()) < fieldCount && *at == '(') {
        const char* end = nullptr;
        const long field = profileNumber(at + 1, &end);
        if (end == at + 1 || *end != ',' || field < 0 || field >= fieldCount)
            break;
        // setColumns() asserts that no field comes twice, so a repeat must not get that far.
        if (std::any_of(read.begin(), read.end(), [field](const StoredColumn& c) { return c.field == field; }))
            break;
        const char* positionAt = end + 1;
        const long position = profileNumber(positionAt, &end);
        // The terminator check on end[1] precedes the look at end[2], so a text cut short in
        // mid-entry is not read beyond its end.
        if (end == positionAt || end[0] != ',' || end[1] == '\0' || end[2] != ')')
            break;
        // Only 'a' and 'd' are written; any letter but 'd' reads as ascending.
        const bool ascending = end[1] != 'd' && end[1] != 'D';
        read.push_back({static_cast<int32_t>(field), position, ascending});
        at = end + 3;
        if (*at != ',')
            break;
        ++at;
    }
    // With no usable entry the current columns and sort order stay.
    if (read.empty())
        return;

    std::vector<int32_t> fields;
    for (const StoredColumn& c : read)
        fields.push_back(c.field);
    // The x positions computed here use the widths that loadWidths() has just read.
    setColumns(static_cast<int32_t>(fields.size()), fields.data());
    // From the highest position down, so that the lowest ends as the primary.
    std::stable_sort(read.begin(), read.end(),
                     [](const StoredColumn& a, const StoredColumn& b) { return a.position > b.position; });
    // Each pass leaves its field in front with the stored direction, by a move, a flip or both.
    // For (3,1,d),(1,0,a) field 3 is handled first and turned to descending, then field 1 goes
    // before it, which gives 1 ascending, 3 descending.
    for (const StoredColumn& c : read) {
        if (getSortField(0) != c.field)
            sortByField(c.field);
        if (isSortAscending(0) != c.ascending)
            sortByField(c.field);
    }
}

void FilterContext::load(LPCSTR section, LPCSTR file)
{
    LOCALASSERT(recordType_ != nullptr);
    char text[LIST_PROFILE_BUFFER];
    GetPrivateProfileString(section, profileKey("", listName_, " field widths").c_str(), "", text, sizeof text, file);
    loadWidths(text);
    GetPrivateProfileString(section, profileKey("", listName_, " columns").c_str(), "", text, sizeof text, file);
    loadColumns(text);
    GetPrivateProfileString(section, useFilterKey(listName_).c_str(), "", text, sizeof text, file);
    // A missing entry yields the empty default and so leaves the filter off.
    useFilter_ = text[0] == 'Y' || text[0] == 'y';
    history_.load(section, file, listName_.c_str());
    query_.parse(history_.rewind());
}

void FilterContext::save(LPCSTR section, LPCSTR file)
{
    // The name is part of every key, so without one nothing is written.
    if (listName_.empty())
        return;
    std::string widths;
    // Widths are written for all fields in record order, shown or not, so that a hidden column
    // gets its width back when it is chosen again.
    for (int32_t f = 0; f < recordType_->getFieldCount(); ++f) {
        if (f > 0)
            widths += ',';
        widths += std::to_string(fieldWidths_[f]);
    }
    WritePrivateProfileString(section, profileKey("", listName_, " field widths").c_str(), widths.c_str(), file);

    std::string columns;
    // Entries follow the display order and carry the sort rank: columns 3 and 1, sorted by 1
    // ascending and then 3 descending, become (3,1,d),(1,0,a).
    for (int32_t i = 0; i < columnCount_; ++i) {
        const int32_t position = sortPositionOf(columns_[i]);
        if (i > 0)
            columns += ',';
        columns += '(' + std::to_string(columns_[i]) + ',' + std::to_string(position) + ',' +
                   (sortAscending_[position] ? 'a' : 'd') + ')';
    }
    WritePrivateProfileString(section, profileKey("", listName_, " columns").c_str(), columns.c_str(), file);
    WritePrivateProfileString(section, useFilterKey(listName_).c_str(), useFilter_ ? "Y" : "N", file);
    history_.save(section, file, listName_.c_str());
}

// Shows the given fields in the given order, or the first n fields of the record type when the
// pointer is null. The fields must be distinct.
void FilterContext::setColumns(int32_t n, const int32_t* fields)
{
    LOCALASSERT(recordType_ != nullptr && n >= 0 && n <= FILTER_MAX_FIELDS);
    const int32_t fieldCount = recordType_->getFieldCount();
    if (fields == nullptr)
        LOCALASSERT(n <= fieldCount);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t field = fields != nullptr ? fields[i] : i;
        LOCALASSERT(field >= 0 && field < fieldCount);
        columns_[i] = field;
        // One more position than columns is kept, the last being the right edge: widths 50 and 80
        // from a start of 0 give 0, 50, 130.
        xPositions_[i + 1] = xPositions_[i] + fieldWidths_[field];
    }
    // indexOfColumn() below must search the new columns, while the sort order still has its old
    // length, hence the saved count.
    const int32_t oldCount = columnCount_;
    columnCount_ = n;

    // Drop the fields no longer shown, keeping the others' order and directions.
    int32_t kept = 0;
    // kept never overtakes s, so packing the array in place does not overwrite entries still to be
    // read.
    for (int32_t s = 0; s < oldCount; ++s) {
        if (indexOfColumn(sortFields_[s]) >= 0) {
            sortFields_[kept] = sortFields_[s];
            sortAscending_[kept] = sortAscending_[s];
            ++kept;
        }
    }
    // Newly shown fields join as the least significant keys, ascending. A sort order of 2, 5 with
    // new columns 5, 7 becomes 5, 7.
    for (int32_t i = 0; i < n; ++i) {
        if (std::find(sortFields_, sortFields_ + kept, columns_[i]) == sortFields_ + kept) {
            LOCALASSERT(kept < FILTER_MAX_FIELDS);
            sortFields_[kept] = columns_[i];
            sortAscending_[kept] = true;
            ++kept;
        }
    }
    // A field chosen twice leaves the sort order short.
    LOCALASSERT(kept == n);
}

void FilterContext::setColumnWidth(int32_t position, int32_t width)
{
    LOCALASSERT(position >= 0 && position < columnCount_ && width > 0);
    // The growth is taken before any position moves, as the old width is the difference of two
    // positions.
    const int32_t growth = width - getColumnWidth(position);
    fieldWidths_[columns_[position]] = width;
    // The loop includes the right edge at columnCount_. Widening the first of two columns from 50
    // to 60 turns 0, 50, 130 into 0, 60, 140.
    for (int32_t i = position + 1; i <= columnCount_; ++i)
        xPositions_[i] += growth;
}

int32_t FilterContext::getColumnWidth(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < columnCount_);
    return xPositions_[position + 1] - xPositions_[position];
}

int32_t FilterContext::getColumn(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < columnCount_);
    return columns_[position];
}

int32_t FilterContext::indexOfColumn(int32_t field) const
{
    const int32_t* end = columns_ + columnCount_;
    const int32_t* at = std::find(columns_, end, field);
    return at == end ? -1 : static_cast<int32_t>(at - columns_);
}

// Unlike the other getters this one accepts columnCount_, which gives the right edge of the last
// column.
int32_t FilterContext::getXPosition(int32_t position) const
{
    LOCALASSERT(position >= 0 && position <= columnCount_);
    return xPositions_[position];
}

int32_t FilterContext::getSortField(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < columnCount_);
    return sortFields_[position];
}

bool FilterContext::isSortAscending(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < columnCount_);
    return sortAscending_[position];
}

int32_t FilterContext::sortPositionOf(int32_t field) const
{
    const int32_t* end = sortFields_ + columnCount_;
    const int32_t* at = std::find(sortFields_, end, field);
    LOCALASSERT(at != end);
    return static_cast<int32_t>(at - sortFields_);
}

void FilterContext::sortByField(int32_t field)
{
    const int32_t position = sortPositionOf(field);
    if (position == 0) {
        sortAscending_[0] = !sortAscending_[0];
        return;
    }
    // The fields ahead move down one place and keep their order and directions: sorting 4, 2, 7 by
    // 7 gives 7, 4, 2. The copy runs backwards because source and target overlap.
    std::move_backward(sortFields_, sortFields_ + position, sortFields_ + position + 1);
    std::move_backward(sortAscending_, sortAscending_ + position, sortAscending_ + position + 1);
    sortFields_[0] = field;
    sortAscending_[0] = true;
}

void FilterContext::moveSortFieldToEnd(int32_t field)
{
    const int32_t position = sortPositionOf(field);
    // The direction is saved before the shift overwrites it, since here the field keeps it, unlike
    // in sortByField(). Moving 4 to the end of 4, 2, 7 gives 2, 7, 4.
    const bool ascending = sortAscending_[position];
    std::move(sortFields_ + position + 1, sortFields_ + columnCount_, sortFields_ + position);
    std::move(sortAscending_ + position + 1, sortAscending_ + columnCount_, sortAscending_ + position);
    sortFields_[columnCount_ - 1] = field;
    sortAscending_[columnCount_ - 1] = ascending;
}

std::string FilterContext::getColumnNames() const
{
    LOCALASSERT(recordType_ != nullptr);
    std::string names;
    for (int32_t i = 0; i < columnCount_; ++i) {
        if (i > 0)
            names += ", ";
        names += recordType_->getField(columns_[i])->getName();
    }
    return names;
}
