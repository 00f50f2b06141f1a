// kwbsample: writes the bundled sample configuration: the realistic plant
// of kwbplant with the UPKO record, chart texts and a user field. A FILE
// whose name ends in ".kwbz" or ".kwrz" is written compressed.
//
//   kwbsample FILE
#include <cstdio>

#include <plat/text.h>

#include "../toolstore.h"

#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "sampleplant.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwbsample FILE\nA FILE ending in .kwbz or .kwrz is written compressed.\n");
        return 2;
    }
    toolstore_start();
    savehdr_initNew();
    chpidTypeSet_createBuiltIn();
    kwbplant::SamplePlant plant = kwbplant::buildSamplePlant();
    plant.controllers.front()->lpUserFields[0] = &string_saveAndAddCut("Room 12")->hdr;
    lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, "SAMPLE");
    setChartTitle("Sample plant");
    setChartFoot1("Bundled with the system");
    lstrcpy(getSZUserFieldTitle(0), "Location");
    uint32_t bytes = 0;
    return toolstore_save(argv[1], &bytes) ? 0 : 1;
}
