// The data interface's steps of the upgrade of a configuration file saved
// by an older release: each converts one kind of record in the whole model
// (fields rewritten directly, without undo entries; the model operations
// they call log as usual), and the refresh steps that reload host data
// after the resynchronisation.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/records.h"

// The version key of a saved release: major * 65536 + minor.
constexpr uint32_t diUpgrade_versionKey(uint32_t major, uint32_t minor)
{
    return (major << 16) | (minor & 0xFFFFu);
}

// The release from which files hold no unaddressed internal director links
// (the opening step that deletes them runs below it).
constexpr uint32_t DIUPGRADE_NA_DIRLINKS_GONE = diUpgrade_versionKey(110, 1500);

// The steps that run on opening, in their order, with the release below
// which each runs (order 21 is the fibre CTC structure followed by the
// SAIDs and SSIDs).
struct DiUpgradeStep {
    int32_t order;
    const char* name;
    uint32_t below; // version key
};
const std::vector<DiUpgradeStep>& diUpgrade_openingSteps();
// Runs the steps due for a file saved at the version key, in order; step 9
// only when step 7 did not run. *refreshNeeded is set when a step removed
// host objects the resynchronisation must bring back, *fctcRefresh when the
// fibre CTC data must be refreshed from the host. The orders that ran.
std::vector<int32_t> diUpgrade_runOpeningSteps(uint32_t savedKey, int32_t* refreshNeeded, int32_t* fctcRefresh);

// Gives the device positions from 0 upwards to the units in unit order, each
// unit as many as its device count, the rest -1; one column. A type whose
// units hold more positions than the table fills the table and writes a
// trace line. The number of units.
int32_t diUpgradeOneStringTypeUnitIndex(tagSTRINGTYPE* type);
void diUpgradeStringTypeUnitIndex();

// The steps on opening (see diUpgrade_openingSteps for their order).
void diUpgradeNADirLinks();
void diUpgradeUnitSerials();
void diUpgradeTerminateMachineAbbrevs();
void diUpgradeRemoveInternalCUsAndDevs();
void diUpgradeSCTCStructure();
void diUpgradeRemoveSCTCandCF();
// Sets *refreshNeeded to 1 when it deleted a host object, else leaves it.
void diCleanupOldSCTCLinkage(int32_t* refreshNeeded);
void diUpgrade_deleteNADirLinks();
void diEnsureCorrectDirSocGenders();
void diClearSubIsBack();
void diUpgradeCoupling();
void diUpgradePermanent();
void diRemoveEsLinkOnLinkageCuInt1();
void diUpgradeOrphanCables();
void diUpgradeSwcfgLocation();
void diUpgradeDupHDevsInUnit();
void diUpgradeCabinetIds();
// *changed is 1 exactly when the model holds fibre CTC host devices.
void diUpgradeFCTCStructure(int32_t* changed);
void diUpgradeSAIDsAndSSIDs();
void diUpgradeHProcsForXMP();
void diUpgradeDevOsParmValuesTo16Bytes();

// Used outside the upgrade too: before every refresh from the host, after a
// file is opened, and from the in-house menu.
void diUpgradePreResyncActions();
// Every host control unit gets its default CU address where none is set.
void diUpgradeDefCUADDs();

// After the resynchronisation: each stops at the first host error, shows it
// once and gives 0; 1 on success.
int32_t diUpgradeFetchSCTCSemiliteData();
int32_t diRefreshSwitchConfigs();
int32_t diRefreshPorts();
int32_t diRefreshHCuProcs();

// A record of an older file that a step cannot convert (file data, not a
// fault of the program): written to the trace and shown once per step run
// with the reader's message; the record stays as it was.
void diUpgrade_reportUnconvertible(const char* step, int32_t count, const char* firstRecord);
