// The LH records of processors, channel subsystems and partitions as their
// creation, update and copy for the dialogs fill them.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/lhrec.h"

// The EC level of the values into ecLevel (9 bytes), cleared standalone or
// without a type. A failed lookup is the host's (a dropped connection):
// shown over the owner, and false.
bool hostrecs_lookUpECLevel(char* ecLevel, const char* type, const char* model, const char* supportLevel, HWND owner);
// Every field of the processor record but its key and the three XMP
// numbers; procId goes in as the new id.
void hostrecs_fillPRI(LHPRI* record, const char* procId, const char* description, const char* serial, const char* type,
                      const char* model, const char* ecLevel, const char* supportLevel, uint32_t configMode,
                      uint32_t numberOfCSs, const char* networkName, const char* cpcName, const char* localSystemName);
void hostrecs_fillCSSI(LHCSSI* record, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                       int32_t maxDevs2, int32_t maxDevs3);
// partName goes in as the new name.
void hostrecs_fillPAI(LHPAI* record, const char* partName, const char* description, uint32_t imageNumPresent,
                      uint32_t imageNum, const char* usage);
// The managed indicator and cluster name ('Y'/'N' each) of a CHPID
// record, only for a host that knows them (HOM function level 16).
void hostrecs_fillCPICluster(LHCPI* record, uint32_t managed, const char* ioCluster);
