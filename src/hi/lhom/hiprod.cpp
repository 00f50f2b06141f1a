#include "hi/hiprod.h"

#include "hi/conslist.h"
#include "hi/genericlist.h"

void hiReleaseProdFileResources()
{
    consList_release();
    hiGenericGroups_release();
}
