// The connect benchmarks' large installation at a scale s: 8 s machines of
// 256 serial paths, 255 s directors of 32 sockets, and s 10^4 serial CU
// interfaces, each paired with a path or a director socket and with two
// patchports of its own. Nothing is connected yet.
#pragma once

#include <cstdio>
#include <utility>
#include <vector>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/subsystp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace connectbench {

constexpr int kMachines = 8;
constexpr int kPathsPerMachine = 256;
constexpr int kDirectors = 255;
constexpr int kSocketsPerDirector = 32;
constexpr int kCuInts = 10000;

struct Pair {
    ConnectionInterface cu;
    ConnectionInterface upper;
    ConnectionInterface first;  // front of the upper patchport
    ConnectionInterface second; // front of the lower patchport
};

inline tagPHYSOBJ* phys(void* record)
{
    return static_cast<tagPHYSOBJ*>(record);
}

// Ends the null unit the installation was built in and frees its pools, with
// the machines and orphan lists that name its records.
inline void freeInstallation()
{
    setNMachines(0);
    undo_freeMenu();
    undo_moveInProgressToMenu();
    undo_freeMenu();
    for (auto [get, set] : {std::pair{&getOCLPCuOrphans, &setOCLPCuOrphans},
                            {&getOCLHosOrphans, &setOCLHosOrphans},
                            {&getOCLSwitchOrphans, &setOCLSwitchOrphans}}) {
        if (OCL list = get())
            ocl_del(list);
        set(nullptr);
    }
    op_freePools();
}

inline std::vector<Pair> buildInstallation(int scale)
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    const int cuInts = kCuInts * scale;
    std::vector<ConnectionInterface> uppers;
    for (int m = 0; m < kMachines * scale; ++m) {
        tagMACHINE* machine = machine_saveNew(0, "M");
        for (int p = 0; p < kPathsPerMachine; ++p)
            uppers.emplace_back(path_addToMachine(p, INTTYPE_SERIAL, machine));
    }
    for (int d = 0; uppers.size() < static_cast<size_t>(cuInts) && d < kDirectors * scale; ++d) {
        tagDIR* dir = dir_saveNew();
        for (int s = 0; s < kSocketsPerDirector && uppers.size() < static_cast<size_t>(cuInts); ++s) {
            tagDIRSOC* socket = dirSoc_create(s + 1, dir);
            reinterpret_cast<tagCMINT*>(socket->lpDirPL)->lInterfaceType = INTTYPE_SERIAL;
            uppers.emplace_back(socket);
        }
    }
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::snprintf(type->szUnitType, sizeof type->szUnitType, "3990");
    std::vector<tagPANEL*> panels;
    for (int c = 0; c < cuInts / 50; ++c) {
        char id[16];
        std::snprintf(id, sizeof id, "C%03d", c);
        tagCABINET* cabinet = cabinet_create(id, "", "", "", 1);
        panels.push_back(cabinet_addPanel(cabinet, "P", 10, 10, CABINET_BUILTIN_FORMATS[0], "", true));
    }
    std::vector<Pair> pairs;
    for (int i = 0; i < cuInts; i += 2) {
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        for (int s = 0; s < 2 && i + s < cuInts; ++s) {
            tagSEGMENT* segment = segment_createInController(controller, "S");
            tagCUINT* cu = cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, INTTYPE_SERIAL);
            const int n = i + s;
            tagPANEL* panel = panels[n / 50];
            tagCONNECTOR* upper = panel_getPatchportByIndex(panel, (n % 50) * 2);
            tagCONNECTOR* lower = panel_getPatchportByIndex(panel, (n % 50) * 2 + 1);
            pairs.push_back({ConnectionInterface(cu), uppers[n], {phys(upper), 0}, {phys(lower), 0}});
        }
    }
    return pairs;
}

} // namespace connectbench
