#include "discrepancylist.h"

#include <cstddef>
#include <memory>

#include "di/disclst.h"
#include "objs/fatal.h"

namespace disclst {
namespace {

constexpr int32_t kInitialRows = 128;

void checkColumn(int32_t column)
{
    LOCALASSERT(column == 0 || column == 1);
}

DiscrepancyList* live(DiscrepancyList* list)
{
    LOCALASSERT(list != nullptr && list->isValid());
    return list;
}

} // namespace
} // namespace disclst

using namespace disclst;

DiscrepancyList::DiscrepancyList() : rows_(ocl_new(kInitialRows)), stamp_(kLiveStamp)
{
    spacebuf_new(&space_);
}

DiscrepancyList::~DiscrepancyList()
{
    destroy();
}

void DiscrepancyList::destroy()
{
    if (rows_ != nullptr)
        ocl_del(rows_);
    rows_ = nullptr;
    if (space_ != nullptr)
        spacebuf_delete(&space_);
    stamp_ = 0;
    resolved_ = 0;
}

DiscrepancyRow& DiscrepancyList::rowAt(int32_t row) const
{
    LOCALASSERT(row >= 0 && row < countObjects());
    return *reinterpret_cast<DiscrepancyRow*>(ocl_at(rows_, row));
}

LPCSTR DiscrepancyList::copy(LPCSTR text)
{
    return spacebuf_allocString(&space_, text != nullptr ? text : "");
}

int32_t DiscrepancyList::addObject(void* object)
{
    // The space buffer hands out unaligned bytes: the row is placed on its
    // own alignment within a slightly larger piece.
    size_t room = sizeof(DiscrepancyRow) + alignof(DiscrepancyRow) - 1;
    void* bytes = spacebuf_allocBytes(&space_, static_cast<int32_t>(room));
    void* aligned = std::align(alignof(DiscrepancyRow), sizeof(DiscrepancyRow), bytes, room);
    LOCALASSERT(aligned != nullptr);
    auto* row = new (aligned) DiscrepancyRow{object, nullptr, {nullptr, nullptr}, -1};
    rows_ = ocl_add(rows_, reinterpret_cast<intptr_t>(row));
    return countObjects() - 1;
}

void DiscrepancyList::setObjectText(int32_t row, LPCSTR text)
{
    rowAt(row).objectText = copy(text);
}

int32_t DiscrepancyList::setColumnText(int32_t row, int32_t column, LPCSTR text)
{
    DiscrepancyRow& r = rowAt(row);
    checkColumn(column);
    r.columnText[column] = copy(text);
    return column;
}

void DiscrepancyList::setAcceptedColumn(int32_t row, int32_t column)
{
    rowAt(row).acceptedColumn = column;
}

int32_t DiscrepancyList::countObjects() const
{
    return ocl_size(rows_);
}

void* DiscrepancyList::getObject(int32_t row) const
{
    return rowAt(row).object;
}

LPCSTR DiscrepancyList::getObjectText(int32_t row) const
{
    return rowAt(row).objectText;
}

LPCSTR DiscrepancyList::getColumnText(int32_t row, int32_t column) const
{
    const DiscrepancyRow& r = rowAt(row);
    checkColumn(column);
    return r.columnText[column];
}

int32_t DiscrepancyList::getAcceptedColumn(int32_t row) const
{
    return rowAt(row).acceptedColumn;
}

void DiscrepancyList::advanceResolved()
{
    while (static_cast<int32_t>(resolved_) < countObjects() && getAcceptedColumn(static_cast<int32_t>(resolved_)) != -1)
        ++resolved_;
}

int32_t disclst_addObject(DiscrepancyList* list, void* object)
{
    return live(list)->addObject(object);
}

void disclst_setObjectText(DiscrepancyList* list, int32_t row, LPCSTR text)
{
    live(list)->setObjectText(row, text);
}

int32_t disclst_setColumnText(DiscrepancyList* list, int32_t row, int32_t column, LPCSTR text)
{
    return live(list)->setColumnText(row, column, text);
}

int32_t disclst_setAcceptedColumn(DiscrepancyList* list, const int32_t* rows, int32_t count, int32_t column)
{
    live(list);
    checkColumn(column);
    LOCALASSERT(count == 0 || rows != nullptr);
    for (int32_t i = 0; i < count; ++i)
        if (list->getAcceptedColumn(rows[i]) == -1)
            list->setAcceptedColumn(rows[i], column);
    return count;
}

int32_t disclst_resetAccepted(DiscrepancyList* list, const int32_t* rows, int32_t count)
{
    live(list);
    LOCALASSERT(count == 0 || rows != nullptr);
    for (int32_t i = 0; i < count; ++i)
        list->setAcceptedColumn(rows[i], -1);
    return count;
}

int32_t disclst_countObjects(DiscrepancyList* list)
{
    return live(list)->countObjects();
}

void* disclst_getObject(DiscrepancyList* list, int32_t row)
{
    return live(list)->getObject(row);
}

LPCSTR disclst_getObjectText(DiscrepancyList* list, int32_t row)
{
    return live(list)->getObjectText(row);
}

LPCSTR disclst_getColumnText(DiscrepancyList* list, int32_t row, int32_t column)
{
    return live(list)->getColumnText(row, column);
}

int32_t disclst_getAcceptedColumn(DiscrepancyList* list, int32_t row)
{
    return live(list)->getAcceptedColumn(row);
}

BOOL disclst_resolveDiscrepancies(DiscrepancyList* list, HWND window)
{
    return live(list)->resolve(window) ? TRUE : FALSE;
}

void disclst_delete(DiscrepancyList* list)
{
    delete live(list);
}
