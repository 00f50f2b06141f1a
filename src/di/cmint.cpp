/*
 * Changes a cable end's interface type, saving the record before the write.
 */
#include "di/cmint.h"

#include "physrec.h"

void cmInt_setType(tagCMINT* cableEnd, int32_t type)
{
    LOCALASSERT(cableEnd != nullptr);
    physrec_save(cableEnd);
    cableEnd->lInterfaceType = type;
}
