// Record pointers of any kind, as the chain walks pass them around.
#pragma once

#include "objs/objhdr.h"
#include "objs/vla.h"

inline tagHEADER* cmrec_hdr(const void* record)
{
    return const_cast<tagHEADER*>(static_cast<const tagHEADER*>(record));
}

// The record's type code; TYPE_FREE for null.
inline OBJTYPEID cmrec_type(const void* record)
{
    return record != nullptr ? static_cast<const tagHEADER*>(record)->type : TYPE_FREE;
}

template <class T> T* cmrec_as(const void* record)
{
    return const_cast<T*>(static_cast<const T*>(record));
}

// The elements of a record array as a run of record pointers; their number.
inline int32_t cmrec_vlaHeads(tagVLA* array, tagHEADER* const** heads)
{
    static_assert(sizeof(intptr_t) == sizeof(tagHEADER*));
    if (array == nullptr || vla_size(array) == 0) {
        *heads = nullptr;
        return 0;
    }
    *heads = static_cast<tagHEADER* const*>(vla_addrOfArray(array));
    return vla_size(array);
}
