// kwbsample: writes the bundled sample configuration: the realistic plant
// of kwbplant with the UPKO record, chart texts and a user field. A FILE
// whose name ends in ".kwbz" or ".kwrz" is written compressed.
//
// With --changed it writes the sample's changed copy instead (kwbplant's
// changeSamplePlant), the new side of the compare's golden report.
//
// With --road it writes the online road's production configuration
// instead: the sample's two machines with their host processors bound to
// them (PROCB's channel subsystems to the machine's) and nothing else of
// the host, recording the UPKO "ROAD.UPKO01" with
// a time stamp older than the one the stand-in host gives every UPKO, so
// that the open finds the UPKO changed and resynchronises from it.
//
// With --large it writes the tests' large installation of a factor (1 to
// 4) as a production configuration instead: every machine shown, and the
// host's CU and device attachments in the file's cache as a resync leaves
// them, so that the program opens it standalone.
//
//   kwbsample FILE
//   kwbsample --changed FILE
//   kwbsample --road FILE
//   kwbsample --large FACTOR FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <plat/text.h>

#include "../toolstore.h"

#include "di/bind.h"
#include "di/hiwrap.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/llcache.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "sampleplant.h"
#include "support/fake_host.h"
#include "support/large_install.h"

namespace {

// The packed-decimal half of the time stamp (00YYDDDF HHMMSShh): 2025 day
// 100 at noon, a year before the stand-in's.
constexpr uint8_t ROAD_STAMP[8] = {0x00, 0x25, 0x10, 0x0F, 0x12, 0x00, 0x00, 0x00};
constexpr size_t STAMP_READABLE = 8;

int usage()
{
    std::fprintf(stderr, "usage: kwbsample FILE | kwbsample --changed FILE | kwbsample --road FILE\n"
                         "       kwbsample --large FACTOR FILE (FACTOR 1 to 4)\n"
                         "A FILE ending in .kwbz or .kwrz is written compressed.\n");
    return 2;
}

int writeSample(const char* path, bool changed)
{
    kwbplant::SamplePlant plant = kwbplant::buildSamplePlant();
    plant.controllers.front()->lpUserFields[0] = &string_saveAndAddCut("Room 12")->hdr;
    lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, "SAMPLE");
    setChartTitle("Sample plant");
    setChartFoot1("Bundled with the system");
    lstrcpy(getSZUserFieldTitle(0), "Location");
    if (changed)
        kwbplant::changeSamplePlant(plant);
    uint32_t bytes = 0;
    return toolstore_save(path, &bytes) ? 0 : 1;
}

// A processor bound to its machine, a processor of several channel
// subsystems with each of them bound to one of the machine's (as the host
// gives channel subsystems only of such processors).
void roadProcessor(const char* id, const char* system, const char* unit, uint32_t channelSubsystems)
{
    auto* host = reinterpret_cast<tagHPROC*>(HObj_saveNew(TYPE_HPROC));
    lstrcpyn(host->szProcId, id, sizeof host->szProcId);
    lstrcpyn(host->szSystem, system, sizeof host->szSystem);
    lstrcpyn(host->szProcUnit, unit, sizeof host->szProcUnit);
    host->eMultiCSS = channelSubsystems != 0 ? 'Y' : 'N';
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
    for (uint32_t css = 0; css < channelSubsystems; ++css) {
        auto* cs = reinterpret_cast<tagHCS*>(HObj_saveNew(TYPE_HCS));
        cs->ulCssId = css;
        HObjs_link(host, cs);
        HCS_bindToNewPCS(cs);
    }
    HProc_bindToMachine(host, machine);
}

BOOL saveCache(HFILE file, uint32_t dataBytes, void*)
{
    return di_hiCacheSave(file, dataBytes);
}

int writeRoad(const char* path)
{
    // The sample's processors (kwbplant).
    roadProcessor("PROCA", "SYSA", "2964", 0);
    roadProcessor("PROCB", "SYSB", "2965", 2);
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    lstrcpy(upko->szUpkoName, "ROAD.UPKO01");
    std::memcpy(upko->abUpkoToken + STAMP_READABLE, ROAD_STAMP, sizeof ROAD_STAMP);
    setConfigIsProd(1);
    // The cache section, empty: the open fills it from the host.
    lh_initCaches();
    setChartTitle("Road plant");
    setChartFoot1("Resynchronised from the host");
    uint32_t bytes = 0;
    return rdwrt_saveFile(path, TRUE, saveCache, nullptr, &bytes) ? 0 : 1;
}

int writeLarge(int32_t factor, const char* path)
{
    kwbtest::HostModel host;
    const kwbtest::LargeInstallation large =
        kwbtest::buildLargeInstallation(host, factor, kwbtest::everyTableOptions());
    // A planner's view shows the machines.
    for (tagMACHINE* machine : large.machines)
        machine->lVisible = 1;
    // The attachments' records as the host gives them, into the caches the
    // file carries.
    kwbtest::FakeHost records;
    host.fillHost(records);
    lh_initCaches();
    const bool enlarge = lh_setEnlargeAllowed(true);
    for (const LHCAI& attachment : records.cuProcs)
        lh_addLHCAI(&attachment);
    for (const LHDAI& attachment : records.devProcs)
        lh_addLHDAI(&attachment);
    lh_setEnlargeAllowed(enlarge);
    lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, "LARGE.UPKO01");
    setConfigIsProd(1);
    setChartTitle("Large installation");
    uint32_t bytes = 0;
    return rdwrt_saveFile(path, TRUE, saveCache, nullptr, &bytes) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool road = argc == 3 && std::strcmp(argv[1], "--road") == 0;
    const bool changed = argc == 3 && std::strcmp(argv[1], "--changed") == 0;
    const bool large = argc == 4 && std::strcmp(argv[1], "--large") == 0;
    const int32_t factor = large ? std::atoi(argv[2]) : 0;
    // An option it does not know is no file name (--help wrote a file so
    // named); a file whose name starts with '-' is still written as ./-name.
    const bool unknownOption = argc == 2 && argv[1][0] == '-';
    if ((argc != 2 && !road && !changed && !large) || unknownOption || (large && (factor < 1 || factor > 4)))
        return usage();
    toolstore_start();
    savehdr_initNew();
    chpidTypeSet_createBuiltIn();
    if (road)
        return writeRoad(argv[2]);
    if (large)
        return writeLarge(factor, argv[3]);
    return changed ? writeSample(argv[2], true) : writeSample(argv[1], false);
}
