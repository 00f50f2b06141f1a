// The members of the object collection lists that the host operations on
// OS configurations take: each checked to be of its type.
#pragma once

#include "hi/hobj.h"
#include "objs/ocl.h"

template <typename T> T* setMemberOf(OCL set, int32_t index, uint32_t type)
{
    return reinterpret_cast<T*>(HObj_check(reinterpret_cast<void*>(ocl_at(set, index)), type));
}
