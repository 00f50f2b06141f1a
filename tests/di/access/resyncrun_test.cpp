// One resynchronisation run made twice, each time in a process of its own,
// leaves the same model: nothing it walks depends on where the heap put a
// record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "di/comgroup.h"
#include "di/connect.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/procassign.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/resynclinks.h"
#include "di/view.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "resync_fixture.h"
#include "support/imt_text.h"

extern char** environ;

namespace {

// The variable carries the output path from runAlone to the child process. The disabled case
// asserts that it is set, so starting that case by hand without it fails at once.
constexpr char kOutVar[] = "KWB_RESYNC_RUN_OUT";
constexpr uint32_t kRunChpidType = 3;

// run builds and resynchronises one model, dump turns the result into text, and runAlone gets the
// same text from a child process. Texts are compared because pointers from two processes cannot
// be.
class ResyncRun : public kwbtest::ResyncTest {
protected:
    // The run: processors on machines, deletions, CHPIDs and CUs cabled to
    // ports, a communication group formed.
    void run()
    {
        std::vector<tagHPROC*> procs;
        // The serials alternate and start with the higher one: P0 and P2 carry S2, P1 and P3 carry
        // S1. The test expects P1 and P3 on machine 1, so a change of this order also changes the
        // text it looks for.
        for (const char* serial : {"S2", "S1", "S2", "S1"}) {
            procs.push_back(host.proc(("P" + std::to_string(procs.size())).c_str()));
            std::strcpy(procs.back()->szSerial, serial);
            markAdded(procs.back());
        }
        int32_t count = 0;
        // A failed assertion leaves only run, not the case that called it. In the child the
        // failure still shows in the exit status, which runAlone checks.
        ASSERT_EQ(resync_assignProcessors(&count), 1);
        tagDIR* dir = director(1, {0x10, 0x11, 0x12, 0x13});
        OCL& portChpid = hiRefresh_newLinkSets().hportHChpid;
        OCL& cuPort = hiRefresh_newLinkSets().hcuHPort;
        for (int32_t i = 0; i < 2; ++i) {
            // The CHPIDs are 0x20 on P0 and 0x21 on P1, so they sit on processors with different
            // serials. They take ports 0x10 and 0x11, and the CUs below take 0x12 and 0x13, so no
            // port is cabled twice.
            tagHCHPID* chpid =
                host.chpid(procs[static_cast<size_t>(i)], 0x20 + static_cast<uint32_t>(i), 0, kRunChpidType);
            path(chpid);
            dirPort(dir, 0x10 + i);
            newLink(portChpid, socketOf(dir, 0x10 + i)->lpHPort, chpid);
        }
        tagSUBSYSTYPE* type = subsystemType("3745", 1);
        std::vector<tagCONTROLLER*> controllers;
        tagHOS* shared = hos_saveNew(stringtp_saveNew());
        OCL group = ocl_new(4);
        for (int32_t i = 0; i < 2; ++i) {
            controllers.push_back(controller(subsystem_saveNew(type)));
            tagHCU* cu = host.cu(0x100 + static_cast<uint32_t>(i));
            HCu_joinToSegment(cu, segment(controllers.back(), 0));
            dirPort(dir, 0x12 + i);
            newLink(cuPort, cu, socketOf(dir, 0x12 + i)->lpHPort);
            // Both controllers are connected to the one shared string through an interface each,
            // which ties them together for the communication group formed at the end.
            hosInt_physConnect(hosInt_addToHos(shared, "H"), devInt(segment(controllers.back(), 0)));
            // The set returned by ocl_add replaces the old handle, so the result has to be stored
            // back on each pass.
            group = ocl_add(group, reinterpret_cast<intptr_t>(controllers.back()));
        }
        // This device is put on a string before it is marked, so the deletion meets a device that
        // also has a physical side.
        tagHDEV* gone = host.dev(0x0A000000);
        string({gone});
        markDeleted(gone);
        resync_processDeletions(nullptr);
        resync_connectNewHPortHChpidLinks();
        resync_connectNewHCuHPortLinks();
        resync_formComGroups(group);
        ocl_del(group);
    }
    static std::string nameOf(const void* object) { return object != nullptr ? nameObjectBarTextPtr(object) : "-"; }
    // What the run decided, by the names of the objects.
    static std::string dump()
    {
        // Names and counts are written, never addresses, which differ between processes. Nothing
        // is sorted here: objects appear in the order the walk yields them, so an order that
        // followed the heap would show up as a difference.
        std::ostringstream out;
        for (int32_t m = 0; m < getNMachines(); ++m) {
            OclTemplate<tagHPROC> procs(4);
            machine_HProcSet(getLPMachine(m), procs.getOclRef());
            out << "machine " << m << ":";
            for (int32_t i = 0; i < procs.size(); ++i)
                out << " " << procs.at(i)->szProcId;
            out << "\n";
        }
        std::vector<tagHEADER*> sockets;
        getAllObjectsOfType(TYPE_DIRSOC, sockets);
        for (tagHEADER* socket : sockets) {
            const ConnectionInterface ci(reinterpret_cast<tagDIRSOC*>(socket));
            out << nameOf(socket) << " -> "
                << (ci.hasLogicalConnection() ? nameOf(ci.getLogicalConnection().getObject()) : "-") << "\n";
        }
        std::vector<tagHEADER*> strings;
        getAllObjectsOfType(TYPE_HOS, strings);
        for (tagHEADER* hos : strings) {
            OclTemplate<tagCONTROLLER> controllers(4);
            hos_controllerSet(reinterpret_cast<tagHOS*>(hos), controllers.getOclRef());
            out << "string of " << vla_size(reinterpret_cast<tagHOS*>(hos)->vlaHosInts) << " interfaces:";
            for (int32_t i = 0; i < controllers.size(); ++i)
                out << " " << nameOf(controllers.at(i)) << " in a subsystem of "
                    << vla_size(controllers.at(i)->lpSubsystem->vlaControllers);
            out << "\n";
        }
        return out.str();
    }
    // This test program run once more in a process of its own for one case.
    static std::string runAlone(const std::string& out)
    {
        // readlink adds no terminator. The zeroed buffer and the one byte held back from the size
        // supply it.
        char self[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        EXPECT_GT(length, 0);
        std::string filter = "--gtest_filter=ResyncRun.DISABLED_OneRunIntoAFile";
        std::string disabled = "--gtest_also_run_disabled_tests";
        std::vector<char*> argv{self, filter.data(), disabled.data(), nullptr};
        // The variable must be set before the spawn, because the child receives a copy of environ
        // at that moment. It is removed again once the child has started.
        setenv(kOutVar, out.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's own test report goes to /dev/null so that it does not mix with this
        // program's output.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // An earlier case may have left this process in a folder since removed.
        const std::string folder = ::testing::TempDir();
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, self, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        unsetenv(kOutVar);
        int status = 0;
        // The file is read only after the child has ended, when its text is complete. A child
        // killed by a signal counts as failed too, and if it wrote no file the returned text is
        // empty.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run alone failed";
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(out.c_str());
        return text.str();
    }
};

// The prefix keeps this case out of ordinary runs; runAlone starts it by its full name together
// with the switch for disabled cases.
TEST_F(ResyncRun, DISABLED_OneRunIntoAFile)
{
    const char* out = std::getenv(kOutVar);
    ASSERT_NE(out, nullptr);
    run();
    std::ofstream(out) << dump();
}

TEST_F(ResyncRun, TwoProcessesMakeTheSameModel)
{
    const std::string first = runAlone(kwbtest::processTempPath("resyncrun1.txt"));
    const std::string second = runAlone(kwbtest::processTempPath("resyncrun2.txt"));
    // Two empty texts would also be equal, so the first is checked for a known line before the
    // comparison.
    EXPECT_NE(first.find("machine 1: P1 P3"), std::string::npos) << first;
    EXPECT_EQ(first, second);
    // The third run happens in the parent, whose heap has a different past from that of a fresh
    // child.
    run();
    EXPECT_EQ(dump(), first) << "and this process makes it too";
}

} // namespace
