#include "di/sort.h"

#include "di/join.h"
#include "objs/records.h"

namespace {

template <class T> const T* as(intptr_t value)
{
    return reinterpret_cast<const T*>(value);
}

int32_t compareUnsigned(uint32_t a, uint32_t b)
{
    return (a > b) - (a < b);
}

// Records with the larger stamp first.
template <typename Record, int32_t Record::*stamp> void sortNewestFirst(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) -> int32_t {
        int32_t x = as<Record>(a)->*stamp;
        int32_t y = as<Record>(b)->*stamp;
        return (x < y) - (x > y);
    });
}

} // namespace

void sort_HDevSetById(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) -> int32_t {
        if (a == 0 || b == 0)
            return (a == 0) - (b == 0);
        return compareUnsigned(as<tagHDEV>(a)->ulDevId, as<tagHDEV>(b)->ulDevId);
    });
}

void sort_HCuSetById(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareUnsigned(as<tagHCU>(a)->ulCuNumber, as<tagHCU>(b)->ulCuNumber);
    });
}

void sort_pathSetByID(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) -> int32_t {
        int32_t x = as<tagPATH>(a)->lNumber;
        int32_t y = as<tagPATH>(b)->lNumber;
        return (x > y) - (x < y);
    });
}

void sort_dirSocsByNumber(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return dirSoc_comparePortNumbers(as<tagDIRSOC>(a)->lPortNum, as<tagDIRSOC>(b)->lPortNum);
    });
}

void sort_cableLIFOSet(OCL list)
{
    sortNewestFirst<tagCABLE, &tagCABLE::lTimeStamp>(list);
}

void sort_namedViewsMRU(OCL list)
{
    sortNewestFirst<tagNAMEDVIEW, &tagNAMEDVIEW::lLastUse>(list);
}

void sort_matrixSetsMRU(OCL list)
{
    sortNewestFirst<tagMATRIXSET, &tagMATRIXSET::lTimeStamp>(list);
}
