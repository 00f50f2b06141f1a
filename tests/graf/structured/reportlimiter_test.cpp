// The limitation tests every limiter makes: which object stands for an
// object of each type, and how its kind's list and the unrestricted kinds
// decide.
#include "di/cabinet.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "elements_fixture.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {
namespace {

// Checks how ReportLimiter decides whether an object lies within the limitation. An object is
// first traced to the one that stands for it, such as a port to its director; that one's kind is
// then either unrestricted or has its list searched. limitationMatch() returns the bit of the
// matching kind, or 0 for no match. The limiter is built from the options, so a test sets these
// first and then makes a new limiter.
constexpr uint16_t SERIAL_TO_PARALLEL = 6537;

class ReportLimiterTest : public ReportElementsTest {
protected:
    void SetUp() override
    {
        ReportElementsTest::SetUp();
        // Every kind starts out limited, so with empty lists nothing matches until a test lists an
        // object or lifts a kind's limit.
        for (bool& notLimited : options().notLimited)
            notLimited = false;
    }

    // Returns entry 0 without any type check: T must be what the list holds, and the list must not
    // be empty.
    template <typename T> static T* first(const tagVLA* list) { return reinterpret_cast<T*>(vla_get(list, 0)); }
    const tagSEGMENT* segment() const { return first<tagSEGMENT>(plant_.controllers[0]->vlaSegments); }

    int32_t matchOf(const void* object) { return ReportLimiter(&options()).limitationMatch(object); }
};

TEST_F(ReportLimiterTest, EachTypeIsLimitedByTheObjectThatStandsForItOnItsKindsList)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Both objects are made for rows that expect 0: neither the converter nor a path without a
    // CHPID leads to an object that could be listed.
    tagCONNECTOR* converter = connector_saveNew(SERIAL_TO_PARALLEL);
    tagPATH* unbound = path_addToMachine(0x7F, 2, plant_.machines[0]);
    PlacedModel::closeUnit();
    const tagDIR* director = plant_.directors[1];
    const tagHPROC* procA = chpid(0, 0x10)->lpChpidProc;
    const tagCONTROLLER* controller = plant_.controllers[0];
    struct Row {
        const char* object;
        const void* record;
        const void* standsFor; // null: never within a limitation
        ReportLimitKind kind;
        int32_t bit;
    };
    // Take the channel path: it stands for its processor, so it gives 0 with empty lists, 1 once
    // procA is listed and 1 again when processors are unrestricted. Rows with a null standsFor
    // expect 0 even for an unrestricted kind, as there is no object whose kind could count.
    const Row rows[] = {
        {"patchport", cabinet_getPatchport(plant_.cabinet, 0), plant_.cabinet, LIMIT_CABINETS, 8},
        {"converter", converter, nullptr, LIMIT_CABINETS, 0},
        {"controller", controller, controller, LIMIT_CONTROLLERS, 4},
        {"CU interface", first<tagCUINT>(first<tagCA>(segment()->vlaCAs)->vlaCuInts), controller, LIMIT_CONTROLLERS, 4},
        {"device interface", first<tagDEVINT>(first<tagDA>(segment()->vlaDAs)->vlaDevInts), controller,
         LIMIT_CONTROLLERS, 4},
        {"director link", dir_findDirSoc(director, 0x18)->lpDirPL, director, LIMIT_SWITCHES, 2},
        {"director port", dir_findDirSoc(director, 0)->lpDirPL, director, LIMIT_SWITCHES, 2},
        {"host processor", procA, procA, LIMIT_PROCESSORS, 1},
        {"crossbar link", plant_.crossbar->lpLinks[0], plant_.crossbar, LIMIT_CROSSBARS, 0x10},
        {"channel path", path(0, 0x10), procA, LIMIT_PROCESSORS, 1},
        {"path without a CHPID", unbound, nullptr, LIMIT_PROCESSORS, 0},
        {"crossbar port", plant_.crossbar->lpPorts[0], plant_.crossbar, LIMIT_CROSSBARS, 0x10},
        {"cabinet", plant_.cabinet, plant_.cabinet, LIMIT_CABINETS, 8},
        {"host control unit", first<tagCTRLUNIT>(segment()->vlaCtrlunits)->lpHCu, nullptr, LIMIT_PROCESSORS, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(matchOf(row.record), 0) << row.object << " with empty lists";
        if (row.standsFor != nullptr) {
            options().limitObjects[row.kind] = {static_cast<tagHEADER*>(const_cast<void*>(row.standsFor))};
            EXPECT_EQ(matchOf(row.record), row.bit) << row.object << " listed";
            options().limitObjects[row.kind].clear();
        }
        // The list is empty again here, so a match can come only from the lifted limit. The flag
        // is then reset to keep the next row independent.
        options().notLimited[row.kind] = true;
        EXPECT_EQ(matchOf(row.record), row.bit) << row.object << " unrestricted";
        options().notLimited[row.kind] = false;
    }
}

TEST_F(ReportLimiterTest, TheListIsSearchedByIdentityAndNotAtAllForAnUnrestrictedKind)
{
    const tagCONTROLLER* other = plant_.controllers[1];
    options().limitObjects[LIMIT_CONTROLLERS] = {const_cast<tagHEADER*>(&other->hdr)};
    const ReportLimiter limited(&options());
    // Both are controllers, but only the listed record itself matches; being of the same type is
    // not enough.
    EXPECT_EQ(limited.limitationMatch(plant_.controllers[0]), 0);
    EXPECT_EQ(limited.limitationMatch(other), LIMIT_BIT_CONTROLLERS);
    // A stale record standing where a list search would read it.
    const std::vector<tagHEADER*> unread = {nullptr};
    options().notLimited[LIMIT_CONTROLLERS] = true;
    const ReportLimiter unrestricted(&options());
    // The bit passed in decides: with the same list and object, the unrestricted controllers give
    // their bit, 4, and the still limited switches give 0.
    EXPECT_EQ(unrestricted.isListed(unread, plant_.controllers[0], LIMIT_BIT_CONTROLLERS), LIMIT_BIT_CONTROLLERS);
    EXPECT_EQ(unrestricted.isListed(unread, plant_.controllers[0], LIMIT_BIT_SWITCHES), 0);
}

TEST_F(ReportLimiterTest, UnrestrictedKindsAreTheUnlimitedSwitchesAndTheKindsTheLimiterAdds)
{
    options().notLimited[LIMIT_SWITCHES] = true;
    options().notLimited[LIMIT_CROSSBARS] = true;
    // Switches (2) and crossbars (0x10) make 0x12. The processor limiter's kinds bring in cabinets
    // (8) for 0x1a, and the HOS limiter's kinds bring in processors (1) as well for 0x1b.
    EXPECT_EQ(ReportLimiter(&options()).unrestrictedKinds, 0x12);
    EXPECT_EQ(ReportLimiter(&options(), PROC_LIMITER_KINDS).unrestrictedKinds, 0x1a);
    EXPECT_EQ(ReportLimiter(&options(), HOS_LIMITER_KINDS).unrestrictedKinds, 0x1b);
    // Cabinets are limited here and their list is empty, so limitationMatch() would give 0, yet
    // accepts() of the plain limiter is true. The two must not be taken for the same test.
    EXPECT_TRUE(ReportLimiter(&options()).accepts(plant_.cabinet));
}

} // namespace
} // namespace kwbtest
