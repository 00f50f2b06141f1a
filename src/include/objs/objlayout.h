// In-memory layout of the fixed-size records, as far as the pools need it:
// slot sizes and the places of the user fields and the diagram's visible word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/objhdr.h"
#include "objs/records.h"

// Slot size in memory of a fixed-size record; 0 for a code without one.
constexpr uint32_t objFixedRecordSize(OBJTYPEID type)
{
    switch (type) {
    case TYPE_DIR:
        return sizeof(tagDIR);
    case TYPE_DIRASSOC:
        return sizeof(tagDIRASSOC);
    case TYPE_DIRLINK:
        return sizeof(tagDIRLINK);
    case TYPE_DIRPORT:
        return sizeof(tagDIRPORT);
    case TYPE_DIRSOC:
        return sizeof(tagDIRSOC);
    case TYPE_HCHPID:
        return sizeof(tagHCHPID);
    case TYPE_HCHPIDPART:
        return sizeof(tagHCHPIDPART);
    case TYPE_HCU:
        return sizeof(tagHCU);
    case TYPE_HCUCHPID:
        return sizeof(tagHCUCHPID);
    case TYPE_HCUPROC:
        return sizeof(tagHCUPROC);
    case TYPE_HDEV:
        return sizeof(tagHDEV);
    case TYPE_HDEVOS:
        return sizeof(tagHDEVOS);
    case TYPE_HDEVOSPARM:
        return sizeof(tagHDEVOSPARM);
    case TYPE_HDEVOSTEMP:
        return sizeof(tagHDEVOSTEMP);
    case TYPE_HEDT:
        return sizeof(tagHEDT);
    case TYPE_HESOTERIC:
        return sizeof(tagHESOTERIC);
    case TYPE_HOPSYS:
        return sizeof(tagHOPSYS);
    case TYPE_HDEVPROC:
        return sizeof(tagHDEVPROC);
    case TYPE_HUPKO:
        return sizeof(tagHUPKO);
    case TYPE_HPART:
        return sizeof(tagHPART);
    case TYPE_HPORT:
        return sizeof(tagHPORT);
    case TYPE_HPROC:
        return sizeof(tagHPROC);
    case TYPE_HSWITCH:
        return sizeof(tagHSWITCH);
    case TYPE_HSWITCHCONFIG:
        return sizeof(tagHSWITCHCONFIG);
    case TYPE_HCHPIDTYPE:
        return sizeof(tagHCHPIDTYPE);
    case TYPE_HCS:
        return sizeof(tagHCS);
    case TYPE_NAMEDVIEW:
        return sizeof(tagNAMEDVIEW);
    case TYPE_CA:
        return sizeof(tagCA);
    case TYPE_CABLE:
        return sizeof(tagCABLE);
    case TYPE_CONNECTOR:
        return sizeof(tagCONNECTOR);
    case TYPE_CONTROLLER:
        return sizeof(tagCONTROLLER);
    case TYPE_CTRLUNIT:
        return sizeof(tagCTRLUNIT);
    case TYPE_CUINT:
        return sizeof(tagCUINT);
    case TYPE_DA:
        return sizeof(tagDA);
    case TYPE_DEVICE:
        return sizeof(tagDEVICE);
    case TYPE_DEVINT:
        return sizeof(tagDEVINT);
    case TYPE_DOMAIN:
        return sizeof(tagDOMAIN);
    case TYPE_TAMBOLINK:
        return sizeof(tagTAMBOLINK);
    case TYPE_HOS:
        return sizeof(tagHOS);
    case TYPE_HOSINT:
        return sizeof(tagHOSINT);
    case TYPE_LINK:
        return sizeof(tagLINK);
    case TYPE_LPAR:
        return sizeof(tagLPAR);
    case TYPE_MACHINE:
        return sizeof(tagMACHINE);
    case TYPE_OLDPANEL:
        return sizeof(tagOLDPANEL);
    case TYPE_PATH:
        return sizeof(tagPATH);
    case TYPE_PORT:
        return sizeof(tagPORT);
    case TYPE_SEGMENT:
        return sizeof(tagSEGMENT);
    case TYPE_STRINGTYPE:
        return sizeof(tagSTRINGTYPE);
    case TYPE_SUBSYSTEM:
        return sizeof(tagSUBSYSTEM);
    case TYPE_SUBSYSTYPE:
        return sizeof(tagSUBSYSTYPE);
    case TYPE_SWITCH:
        return sizeof(tagSWITCH);
    case TYPE_UNIT:
        return sizeof(tagUNIT);
    case TYPE_VIEW:
        return sizeof(tagVIEW);
    case TYPE_MATRIXSET:
        return sizeof(tagMATRIXSET);
    case TYPE_CABINET:
        return sizeof(tagCABINET);
    case TYPE_PANEL:
        return sizeof(tagPANEL);
    case TYPE_CUINTCU:
        return sizeof(tagCUINTCU);
    case TYPE_PCS:
        return sizeof(tagPCS);
    case TYPE_VLA:
        return sizeof(tagVLA);
    default:
        return 0;
    }
}

// Offset in memory of the 20 user-field pointers; 0 for a type without them.
constexpr uint32_t objUserFieldsOffset(OBJTYPEID type)
{
    switch (type) {
    case TYPE_CONNECTOR:
        return offsetof(tagCONNECTOR, lpUserFields);
    case TYPE_CONTROLLER:
        return offsetof(tagCONTROLLER, lpUserFields);
    case TYPE_DIR:
        return offsetof(tagDIR, lpUserFields);
    case TYPE_HOS:
        return offsetof(tagHOS, lpUserFields);
    case TYPE_OLDPANEL:
        return offsetof(tagOLDPANEL, lpUserFields);
    case TYPE_SWITCH:
        return offsetof(tagSWITCH, lpUserFields);
    case TYPE_UNIT:
        return offsetof(tagUNIT, lpUserFields);
    case TYPE_CABINET:
        return offsetof(tagCABINET, lpUserFields);
    default:
        return 0;
    }
}

constexpr int OBJ_USER_FIELD_COUNT = 20;

// The diagram keeps a controller's or a string's rectangle non-empty while
// the record is shown; the pools count such records by this word.
constexpr uint32_t OBJ_VISIBLE_WORD_OFFSET = offsetof(tagCONTROLLER, place.rc.right);
static_assert(OBJ_VISIBLE_WORD_OFFSET == offsetof(tagHOS, place.rc.right),
              "controllers and strings keep one layout here");
