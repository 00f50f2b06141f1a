/*
 * Brings the records of an older saved image up to a newer layout. diUpgrade_runOpeningSteps goes
 * through kOpeningSteps in table order, runs the steps whose bound lies above the version key of
 * the image, and hands back their numbers. The conversions written out here walk whole record
 * pools and rewrite fields in place. Several depend on byte offsets of the old layout or overwrite
 * values outright, so the version test is what keeps them away from records already converted.
 */
#include "di/diupgrade.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "di/gen.h"
#include "di/hcuhost.h"
#include "di/stringtp.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "physrec.h"
#include "poolset.h"
#include "textbuf.h"

namespace {

constexpr int32_t kUpgradeTrace = 80100;

constexpr uint32_t key(uint32_t major, uint32_t minor)
{
    return diUpgrade_versionKey(major, minor);
}

// Order number, routine name and exclusive upper bound: an image saved at exactly the bound does
// not get the step. A new row also needs a case with its number in diUpgrade_runOpeningSteps,
// which picks the routine by number and not by name.
const std::vector<DiUpgradeStep> kOpeningSteps = {
    {1, "diUpgradeNADirLinks", key(55, 0)},
    {2, "diUpgradeUnitSerials", key(60, 0)},
    {3, "diUpgradeTerminateMachineAbbrevs", key(70, 0)},
    {4, "diUpgradeRemoveInternalCUsAndDevs", key(80, 10)},
    {5, "diUpgradeSCTCStructure", key(90, 20)},
    {6, "diUpgradeRemoveSCTCandCF", key(100, 30)},
    {7, "diCleanupOldSCTCLinkage", key(100, 66)},
    {8, "diUpgradeStringTypeUnitIndex", key(100, 100)},
    {9, "diCleanupOldSCTCLinkage", key(100, 110)},
    {10, "diUpgrade_deleteNADirLinks", DIUPGRADE_NA_DIRLINKS_GONE},
    {11, "diEnsureCorrectDirSocGenders", key(120, 2121)},
    {12, "diClearSubIsBack", key(120, 2315)},
    {13, "diEnsureCorrectDirSocGenders", key(120, 3732)},
    {14, "diUpgradeCoupling", key(125, 1303)},
    {15, "diUpgradePermanent", key(125, 3600)},
    {16, "diRemoveEsLinkOnLinkageCuInt1", key(135, 1314)},
    {17, "diUpgradeOrphanCables", key(135, 1316)},
    {18, "diUpgradeSwcfgLocation", key(135, 1327)},
    {19, "diUpgradeDupHDevsInUnit", key(135, 1341)},
    {20, "diUpgradeCabinetIds", key(135, 1342)},
    {21, "diUpgradeFCTCStructure", key(135, 5004)},
    {22, "diUpgradeHProcsForXMP", key(155, 1300)},
    {23, "diUpgradeDevOsParmValuesTo16Bytes", key(175, 1305)},
};

// Copies the text that an older image kept at `from` into the field, cut
// to the field and never read past the record.
template <size_t N> void copyImageText(char (&field)[N], const void* record, size_t from, size_t recordSize)
{
    const char* source = static_cast<const char*>(record) + from;
    // One byte of the field is kept for the terminator. With a 17-byte field and 10 bytes left in
    // the record, room is 10. from must not exceed recordSize, or the subtraction wraps.
    const size_t room = std::min(N - 1, recordSize - from);
    // Going through a zeroed buffer ends the text in every case and lets source and field overlap.
    char text[N] = {};
    std::memcpy(text, source, strnlen(source, room));
    std::memcpy(field, text, N);
}

} // namespace

const std::vector<DiUpgradeStep>& diUpgrade_openingSteps()
{
    return kOpeningSteps;
}

std::vector<int32_t> diUpgrade_runOpeningSteps(uint32_t savedKey, int32_t* refreshNeeded, int32_t* fctcRefresh)
{
    LOCALASSERT(refreshNeeded != nullptr && fctcRefresh != nullptr);
    std::vector<int32_t> ran;
    bool cleanedLinkage = false;
    for (const DiUpgradeStep& step : kOpeningSteps) {
        // Steps 7 and 9 are the same cleanup. A key below the bound of 7 runs it there and skips
        // 9, while a key at or above that bound but below the bound of 9 runs it only at 9.
        if (savedKey >= step.below || (step.order == 9 && cleanedLinkage))
            continue;
        ran.push_back(step.order);
        switch (step.order) {
        case 1:
            diUpgradeNADirLinks();
            break;
        case 2:
            diUpgradeUnitSerials();
            break;
        case 3:
            diUpgradeTerminateMachineAbbrevs();
            break;
        case 4:
            diUpgradeRemoveInternalCUsAndDevs();
            break;
        case 5:
            diUpgradeSCTCStructure();
            break;
        case 6:
            diUpgradeRemoveSCTCandCF();
            break;
        case 7:
        case 9:
            diCleanupOldSCTCLinkage(refreshNeeded);
            cleanedLinkage = true;
            break;
        case 8:
            diUpgradeStringTypeUnitIndex();
            break;
        case 10:
            diUpgrade_deleteNADirLinks();
            break;
        case 11:
        case 13:
            diEnsureCorrectDirSocGenders();
            break;
        case 12:
            diClearSubIsBack();
            break;
        case 14:
            diUpgradeCoupling();
            break;
        case 15:
            diUpgradePermanent();
            break;
        case 16:
            diRemoveEsLinkOnLinkageCuInt1();
            break;
        case 17:
            diUpgradeOrphanCables();
            break;
        case 18:
            diUpgradeSwcfgLocation();
            break;
        case 19:
            diUpgradeDupHDevsInUnit();
            break;
        case 20:
            diUpgradeCabinetIds();
            break;
        case 21: {
            int32_t changed = 0;
            diUpgradeFCTCStructure(&changed);
            // The flag is only raised here, so the caller has to clear it beforehand.
            if (changed)
                *fctcRefresh = 1;
            // Has no row of its own: the returned list shows it only as part of 21.
            diUpgradeSAIDsAndSSIDs();
            break;
        }
        case 22:
            diUpgradeHProcsForXMP();
            break;
        case 23:
            diUpgradeDevOsParmValuesTo16Bytes();
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return ran;
}

void diUpgrade_reportUnconvertible(const char* step, int32_t count, const char* firstRecord)
{
    if (count == 0)
        return;
    // The step name and the count go to the trace, while the message box names just the first
    // record.
    obuTrace(kUpgradeTrace, __FILE__, __LINE__, "%s: %ld record(s) left unconverted, first %s", step, count,
             firstRecord);
    std::string text = formatString(RingString(4751), oglobals_getAppName());
    text += "\n\n";
    text += firstRecord;
    gen_messageWarning(text.c_str());
}

// Rebuilds the table that maps a device position to its unit, numbering the devices unit by unit.
// Two units with 2 and 3 devices give 0, 0, 1, 1, 1 and -1 in the remaining places.
int32_t diUpgradeOneStringTypeUnitIndex(tagSTRINGTYPE* type)
{
    RECORD_CHECK(type, TYPE_STRINGTYPE);
    std::fill(std::begin(type->alDevUnit), std::end(type->alDevUnit), -1);
    type->lColumns = 1;
    const int32_t units = stringtp_getMaxUnits(type);
    const int32_t positions = static_cast<int32_t>(std::size(type->alDevUnit));
    int32_t position = 0;
    for (int32_t u = 0; u < units; ++u) {
        // The counts come from a description file: the table is never overrun.
        for (int32_t d = 0; d < stringtp_getMaxDevices(type, u); ++d) {
            // A full table ends the filling, but the full unit count is still returned.
            if (position == positions) {
                obuTrace(kUpgradeTrace, __FILE__, __LINE__, "string type %s: more than %ld device positions",
                         type->szName, positions);
                return units;
            }
            type->alDevUnit[position++] = u;
        }
    }
    return units;
}

void diUpgradeStringTypeUnitIndex()
{
    for (tagSTRINGTYPE* type : poolset_records<tagSTRINGTYPE>(TYPE_STRINGTYPE))
        diUpgradeOneStringTypeUnitIndex(type);
}

void diUpgradeTerminateMachineAbbrevs()
{
    // Offsets 48 and 49 of the image end the abbreviation at offset 46.
    for (tagMACHINE* machine : poolset_records<tagMACHINE>(TYPE_MACHINE)) {
        machine->szAbbrev[2] = '\0';
        machine->szAbbrev[3] = '\0';
    }
}

void diUpgradeSwcfgLocation()
{
    for (tagHSWITCHCONFIG* config : poolset_records<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG))
        if (config->ulLocation == 0)
            config->ulLocation = 'I';
}

void diUpgradeCabinetIds()
{
    // Older images kept the identifier at offset 61 and the description at
    // offset 44.
    for (tagCABINET* cabinet : poolset_records<tagCABINET>(TYPE_CABINET)) {
        char description[sizeof cabinet->szDescription];
        // The description waits in a local copy: stored at once, it could cover the identifier at
        // offset 61 before that is read, and szId written first could cover the old description.
        copyImageText(description, cabinet, 44, sizeof(tagCABINET));
        copyImageText(cabinet->szId, cabinet, 61, sizeof(tagCABINET));
        std::memcpy(cabinet->szDescription, description, sizeof description);
    }
}

// Sets all three kinds of identifier to -1 without looking at the old value, so a second run would
// discard any assigned since.
void diUpgradeSAIDsAndSSIDs()
{
    for (tagSUBSYSTYPE* type : poolset_records<tagSUBSYSTYPE>(TYPE_SUBSYSTYPE))
        std::fill(std::begin(type->alSAIDs), std::end(type->alSAIDs), -1);
    for (tagCUINT* cuInt : poolset_records<tagCUINT>(TYPE_CUINT))
        cuInt->lSAID = -1;
    for (tagHCU* hostCu : poolset_records<tagHCU>(TYPE_HCU))
        hostCu->lSSID = -1;
}

void diUpgradeHProcsForXMP()
{
    int32_t unconverted = 0;
    std::string first;
    for (tagHPROC* hproc : poolset_records<tagHPROC>(TYPE_HPROC)) {
        // A processor that already has an array is left as it is and reported, since replacing the
        // pointer would lose that array.
        if (hproc->vlaHCSs != nullptr) {
            if (unconverted++ == 0)
                first = "processor " + fieldText(hproc->szProcId) + " already has channel subsystems";
            continue;
        }
        hproc->vlaHCSs = vla_saveNew(0);
    }
    diUpgrade_reportUnconvertible("diUpgradeHProcsForXMP", unconverted, first.c_str());
}

void diUpgradeDevOsParmValuesTo16Bytes()
{
    // The 11 bytes of the name move from offset 23 to 31, behind the wider value.
    for (tagHDEVOSPARM* parm : poolset_records<tagHDEVOSPARM>(TYPE_HDEVOSPARM)) {
        auto* bytes = reinterpret_cast<uint8_t*>(parm);
        // The ranges 23 to 33 and 31 to 41 overlap, hence memmove, and the move must come before
        // the zeroing of 23 to 30. A second run would move the zeros over the name and destroy it.
        std::memmove(bytes + 31, bytes + 23, 11);
        std::memset(bytes + 23, 0, 8);
    }
}

void diUpgradeDefCUADDs()
{
    // A unit whose chCuAddrGiven is 'Y' is skipped and keeps its values.
    for (tagHCU* hostCu : poolset_records<tagHCU>(TYPE_HCU))
        if (hostCu->chCuAddrGiven != 'Y')
            HCu_initializeDefCUADD(hostCu);
}
