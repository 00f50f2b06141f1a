// kwbsample: writes the bundled sample configuration, a small plant: two
// processors with channel paths, a controller, a string and a crossbar
// switch not yet connected, a cable, the UPKO record, chart texts and a user
// field. A FILE whose name ends in ".kwbz" or ".kwrz" is written compressed.
//
//   kwbsample FILE
#include <cstdio>

#include <plat/text.h>

#include "../toolstore.h"

#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/vla.h"

namespace {

template <typename T> T* make(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

void processor(const char* name, int32_t index)
{
    auto* m = make<tagMACHINE>(TYPE_MACHINE);
    lstrcpyn(m->szAbbrev, name, sizeof m->szAbbrev);
    m->vlaDomains = vla_saveNew(1);
    m->vlaPaths = vla_saveNew(2);
    m->vlaFloatingPaths = vla_saveNew(1);
    m->lVisible = 1;
    for (int32_t n = 0; n < 2; ++n) {
        auto* path = make<tagPATH>(TYPE_PATH);
        path->lpMachine = m;
        path->vlaPathHChpids = vla_saveNew(1);
        path->lNumber = 0x10 + n;
        vla_append(m->vlaPaths, reinterpret_cast<intptr_t>(path));
    }
    setLPMachine(m, index);
}

void controller()
{
    auto* type = make<tagSUBSYSTYPE>(TYPE_SUBSYSTYPE);
    lstrcpy(type->szName, "DASD subsystem");
    auto* subsystem = make<tagSUBSYSTEM>(TYPE_SUBSYSTEM);
    subsystem->lpSubsysType = type;
    subsystem->vlaControllers = vla_saveNew(1);
    auto* c = make<tagCONTROLLER>(TYPE_CONTROLLER);
    lstrcpy(c->szName, "DASD1");
    c->lpSubsystem = subsystem;
    c->vlaSegments = vla_saveNew(1);
    c->lpUserFields[0] = &string_saveAndAddCut("Room 12")->hdr;
    vla_append(subsystem->vlaControllers, reinterpret_cast<intptr_t>(c));
    addOCLPCuOrphans(&c->hdr);
}

void string()
{
    auto* type = make<tagSTRINGTYPE>(TYPE_STRINGTYPE);
    lstrcpy(type->szName, "Tape string");
    auto* s = make<tagHOS>(TYPE_HOS);
    lstrcpy(s->szName, "TAPE1");
    s->lpStringType = type;
    s->vlaHosInts = vla_saveNew(1);
    s->vlaUnits = vla_saveNew(1);
    addOCLHosOrphans(&s->hdr);
}

void crossbar()
{
    auto* sw = make<tagSWITCH>(TYPE_SWITCH);
    lstrcpy(sw->szName, "XBAR1");
    addOCLSwitchOrphans(&sw->hdr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwbsample FILE\nA FILE ending in .kwbz or .kwrz is written compressed.\n");
        return 2;
    }
    toolstore_start();
    savehdr_initNew();
    processor("P1", 0);
    processor("P2", 1);
    setNMachines(2);
    controller();
    string();
    crossbar();
    auto* cable = make<tagCABLE>(TYPE_CABLE);
    lstrcpy(cable->szName, "C0001");
    lstrcpy(cable->szComment, "spare");
    lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, "SAMPLE");
    setChartTitle("Sample plant");
    setChartFoot1("Bundled with the system");
    lstrcpy(getSZUserFieldTitle(0), "Location");
    uint32_t bytes = 0;
    return toolstore_save(argv[1], &bytes) ? 0 : 1;
}
