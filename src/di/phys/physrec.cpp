/*
 * Walks a record's 20 string slots and deletes each one set.
 */
#include "physrec.h"

#include "objs/pstring.h"

void physrec_freeUserFields(tagHEADER* (&fields)[20])
{
    for (tagHEADER*& field : fields) {
        if (field != nullptr)
            string_saveAndDelete(reinterpret_cast<tagPSTR**>(&field));
    }
}
