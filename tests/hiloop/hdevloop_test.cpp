// Devices with their attachments (a compressed group among them), the OS
// tree and a switch with its ports read over loopback and loaded into host
// objects: the model then says what the stand-in's store says.
#include "hiloop_fixture.h"

#include "support/devfamily_store.h"

namespace kwbtest {
namespace {

class DevFamiliesOverLoopback : public HiLoopback {};

TEST_F(DevFamiliesOverLoopback, TheSeededStoreReadIsTheModel)
{
    skipEndCheck(); // the seed attaches devices to processors without control units
    devstore::seed(store(), UPKO);
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    openForUpdate();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    devstore::readAll();
    devstore::expectModelEqualsStore(store(), UPKO);
}

} // namespace
} // namespace kwbtest
