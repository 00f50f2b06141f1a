/*
 * Keeps one process-wide connection list, built on first use, and hands out pointers into its
 * rows.
 */
#include "di/listrows.h"

#include "objs/fatal.h"

TWILConnectionList& TWILConnectionList::getInstance()
{
    static TWILConnectionList list;
    return list;
}

const TwilConnection* TWILConnectionList::get(int32_t i) const
{
    LOCALASSERT(i >= 0 && i < getCount());
    return &rows_[static_cast<size_t>(i)];
}
