/*
 * Fills the host's records for processors, channel subsystems, partitions and channel paths from
 * plain values, cutting each text to its field. The functions only write into the record they are
 * given and send nothing; the one host query is the EC level lookup, whose result a caller can
 * pass on to the processor record.
 */
#include "hostrecs.h"

#include <cstring>

#include "di/dierror.h"
#include "hi/hiframe.h"
#include "hi/procsupport.h"
#include "hostfield.h"
#include "objs/oglobals.h"

bool hostrecs_lookUpECLevel(char* ecLevel, const char* type, const char* model, const char* supportLevel, HWND owner)
{
    // The buffer must be at least as large as the record's EC level field. It is cleared first, so
    // a call that skips the lookup leaves an empty text and still returns true.
    std::memset(ecLevel, 0, sizeof LHPRI{}.szECLevel);
    if (getRunningStandalone() || type == nullptr || type[0] == '\0')
        return true;
    // A missing model or support level is passed as an empty text, so the lookup can run on the
    // type alone.
    return diHISucceeded(owner, hiSupportLevelToECLevel(type, model != nullptr ? model : "",
                                                        supportLevel != nullptr ? supportLevel : "", ecLevel));
}

void hostrecs_fillPRI(LHPRI* record, const char* procId, const char* description, const char* serial, const char* type,
                      const char* model, const char* ecLevel, const char* supportLevel, uint32_t configMode,
                      uint32_t numberOfCSs, const char* networkName, const char* cpcName, const char* localSystemName)
{
    record->ulConfigMode = static_cast<int32_t>(configMode);
    hostfield_put(record->szProcUnit, type);
    hostfield_put(record->szProcModel, model);
    hostfield_put(record->szECLevel, ecLevel);
    hostfield_put(record->szDescription, description);
    hostfield_put(record->szSerial, serial);
    hostfield_put(record->szNetwork, networkName);
    hostfield_put(record->szSystem, cpcName);
    // The id is written to the field for the new id, so on an existing processor this is where a
    // rename is carried.
    hostfield_put(record->szNewProcId, procId);
    hostfield_put(record->szSupportLevel, supportLevel);
    record->ulNumCSS = static_cast<int32_t>(numberOfCSs);
    hostfield_put(record->szLocalSystem, localSystemName);
}

void hostrecs_fillCSSI(LHCSSI* record, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                       int32_t maxDevs2, int32_t maxDevs3)
{
    record->ulCssId = static_cast<int32_t>(cssId);
    hostfield_put(record->szDescription, description);
    record->aulMaxDevs[0] = maxDevs0;
    record->aulMaxDevs[1] = maxDevs1;
    record->aulMaxDevs[2] = maxDevs2;
    record->aulMaxDevs[3] = maxDevs3;
}

void hostrecs_fillPAI(LHPAI* record, const char* partName, const char* description, uint32_t imageNumPresent,
                      uint32_t imageNum, const char* usage)
{
    record->eImageNumPresent = static_cast<int32_t>(imageNumPresent);
    record->ulImageNum = static_cast<int32_t>(imageNum);
    hostfield_put(record->szUsage, usage);
    hostfield_put(record->szDescription, description);
    hostfield_put(record->szNewName, partName);
}

void hostrecs_fillCPICluster(LHCPI* record, uint32_t managed, const char* ioCluster)
{
    // A nonzero answer leaves all three fields untouched.
    if (hi_rhomSupports(16) != 0)
        return;
    record->eManaged = static_cast<int32_t>(managed);
    // The flag is derived from the text so that the two cannot disagree: an empty name gives 'N',
    // any other 'Y'. The name must not be null.
    record->eIOClusterPresent = ioCluster[0] != '\0' ? 'Y' : 'N';
    hostfield_put(record->szIOCluster, ioCluster);
}
