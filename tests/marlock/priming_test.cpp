// Utilities > Prime the UPKO with "Sensed" data... in the program: on a copy
// of the bundled sample standalone, where nothing is sensed, the
// introduction stops with 5352.
#include <string>

#include <plat/prsht.h>

#include "main/cmdids.h"
#include "main/host/priming.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "program_fixture.h"

namespace primingprogram {
namespace {

class PrimingProgram : public marlocktest::ProgramTest {
protected:
    void command()
    {
        user.whenIdle([this] { user.command(state().mainWindow, IDM_UTIL_PRIME_WITH_SENSED_DATA); });
    }
};

TEST_F(PrimingProgram, StandaloneWithNothingSensedTheIntroductionStops)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command();
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
        picture("12345");
        d.click(ID_WIZNEXT);
        d.cancel();
    });
    user.answerBox(IDOK, {RingString(MSGID_PRIMING_IS_NOT_POSSIBLE_WHEN), std::nullopt, std::nullopt});
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
} // namespace primingprogram
