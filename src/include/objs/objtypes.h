// The record types in pool order: one constant description per pool.
#pragma once

#include <cstdint>

#include "objs/objhdr.h"
#include "objs/objlayout.h"
#include "objs/psc.h"
#include "objs/pstring.h"

struct PoolDesc {
    OBJTYPEID type;
    const char* enumName;
    const char* poolName;      // at most 15 characters
    uint32_t declaredPerBlock; // what block sizing starts from
    uint32_t imageSize;        // bytes of the record's image in the configuration file
    uint32_t recordSize;       // bytes of the record's slot in memory, header included
};

constexpr uint32_t objRecordSize(OBJTYPEID type)
{
    if (pscIsClassCode(type))
        return pscRecordSize(static_cast<int>(type - TYPE_PSC____16));
    if (pstrIsClassCode(type))
        return pstrRecordSize(static_cast<int>(type - TYPE_PSTR___16));
    return objFixedRecordSize(type);
}

#define OBJ_POOL(type, name, perBlock, image)                                                                          \
    PoolDesc                                                                                                           \
    {                                                                                                                  \
        type, #type, name, perBlock, image, objRecordSize(type)                                                        \
    }

// Pool order: codes 2 to 26, then 30, 27, 28, 31, 29, then 32 to 80. A
// pool's position here is its pool index, which record references carry.
inline constexpr PoolDesc op_poolDescs[OBJ_POOL_COUNT] = {
    OBJ_POOL(TYPE_CA, "CA", 4096, 92),
    OBJ_POOL(TYPE_CABLE, "Cable", 1024, 96),
    OBJ_POOL(TYPE_CONNECTOR, "Connector", 16384, 476),
    OBJ_POOL(TYPE_CONTROLLER, "Controller", 512, 300),
    OBJ_POOL(TYPE_CTRLUNIT, "Ctrlunit", 16384, 40),
    OBJ_POOL(TYPE_CUINT, "CuInt", 8192, 216),
    OBJ_POOL(TYPE_DA, "DA", 4096, 76),
    OBJ_POOL(TYPE_DEVICE, "Device", 2048, 32),
    OBJ_POOL(TYPE_DEVINT, "DevInt", 8192, 84),
    OBJ_POOL(TYPE_DIR, "Dir", 64, 272),
    OBJ_POOL(TYPE_DIRASSOC, "DirAssoc", 16384, 28),
    OBJ_POOL(TYPE_DIRLINK, "DirLink", 16384, 148),
    OBJ_POOL(TYPE_DIRPORT, "DirPort", 16384, 176),
    OBJ_POOL(TYPE_DIRSOC, "DirSoc", 16384, 92),
    OBJ_POOL(TYPE_DOMAIN, "Domain", 16384, 28),
    OBJ_POOL(TYPE_TAMBOLINK, "TamboLink", 16384, 28),
    OBJ_POOL(TYPE_HCHPID, "HChpid", 16384, 264),
    OBJ_POOL(TYPE_HCHPIDPART, "HChpidPart", 16384, 36),
    OBJ_POOL(TYPE_HCU, "HCu", 16384, 244),
    OBJ_POOL(TYPE_HCUCHPID, "HCuChpid", 16384, 56),
    OBJ_POOL(TYPE_HCUPROC, "HCuProc", 16384, 124),
    OBJ_POOL(TYPE_HDEV, "HDev", 16384, 204),
    OBJ_POOL(TYPE_HDEVOS, "HDevOS", 16384, 40),
    OBJ_POOL(TYPE_HDEVOSPARM, "HDevOSParm", 192, 44),
    OBJ_POOL(TYPE_HDEVOSTEMP, "HDevOSTemp", 64, 60),
    OBJ_POOL(TYPE_HDEVPROC, "HDevProc", 16384, 44),
    OBJ_POOL(TYPE_HEDT, "HEDT", 32, 64),
    OBJ_POOL(TYPE_HESOTERIC, "HEsoteric", 64, 40),
    OBJ_POOL(TYPE_HUPKO, "HUpko", 16, 384),
    OBJ_POOL(TYPE_HOPSYS, "HOpsys", 16, 88),
    OBJ_POOL(TYPE_HOS, "Hos", 512, 268),
    OBJ_POOL(TYPE_HOSINT, "HosInt", 2048, 188),
    OBJ_POOL(TYPE_HPART, "HPart", 16384, 136),
    OBJ_POOL(TYPE_HPORT, "HPort", 2048, 184),
    OBJ_POOL(TYPE_HPROC, "HProc", 16384, 324),
    OBJ_POOL(TYPE_HSWITCH, "HSwitch", 64, 172),
    OBJ_POOL(TYPE_LINK, "Link", 256, 608),
    OBJ_POOL(TYPE_LPAR, "Lpar", 16384, 268),
    OBJ_POOL(TYPE_MACHINE, "Machine", 16384, 112),
    OBJ_POOL(TYPE_OLDPANEL, "OldPanel", 32, 476),
    OBJ_POOL(TYPE_PATH, "Path", 16384, 424),
    OBJ_POOL(TYPE_PORT, "Port", 256, 324),
    OBJ_POOL(TYPE_PSC____16, "PSC____16", 16384, pscImageSize(0)),
    OBJ_POOL(TYPE_PSC____32, "PSC____32", 16384, pscImageSize(1)),
    OBJ_POOL(TYPE_PSC____64, "PSC____64", 16384, pscImageSize(2)),
    OBJ_POOL(TYPE_PSC___128, "PSC___128", 16384, pscImageSize(3)),
    OBJ_POOL(TYPE_PSC___256, "PSC___256", 16384, pscImageSize(4)),
    OBJ_POOL(TYPE_PSC___512, "PSC___512", 16384, pscImageSize(5)),
    OBJ_POOL(TYPE_PSC__1024, "PSC__1024", 16384, pscImageSize(6)),
    OBJ_POOL(TYPE_PSC__2048, "PSC__2048", 16384, pscImageSize(7)),
    OBJ_POOL(TYPE_PSC__4096, "PSC__4096", 16384, pscImageSize(8)),
    OBJ_POOL(TYPE_PSC__8192, "PSC__8192", 16384, pscImageSize(9)),
    OBJ_POOL(TYPE_PSC_16384, "PSC_16384", 16384, pscImageSize(10)),
    OBJ_POOL(TYPE_PSC_32768, "PSC_32768", 16384, pscImageSize(11)),
    OBJ_POOL(TYPE_PSC_65536, "PSC_65536", 16384, pscImageSize(12)),
    OBJ_POOL(TYPE_PSC131072, "PSC131072", 16384, pscImageSize(13)),
    OBJ_POOL(TYPE_PSC262144, "PSC262144", 16384, pscImageSize(14)),
    OBJ_POOL(TYPE_PSTR___16, "PSTR___16", 1024, pstrImageSize(0)),
    OBJ_POOL(TYPE_PSTR___32, "PSTR___32", 512, pstrImageSize(1)),
    OBJ_POOL(TYPE_PSTR___64, "PSTR___64", 256, pstrImageSize(2)),
    OBJ_POOL(TYPE_PSTR__128, "PSTR__128", 128, pstrImageSize(3)),
    OBJ_POOL(TYPE_PSTR__256, "PSTR__256", 64, pstrImageSize(4)),
    OBJ_POOL(TYPE_SEGMENT, "Segment", 1024, 100),
    OBJ_POOL(TYPE_STRINGTYPE, "StringType", 128, 1984),
    OBJ_POOL(TYPE_SUBSYSTEM, "Subsystem", 512, 48),
    OBJ_POOL(TYPE_SUBSYSTYPE, "SubsysType", 128, 6220),
    OBJ_POOL(TYPE_SWITCH, "Switch", 32, 1132),
    OBJ_POOL(TYPE_UNIT, "Unit", 1024, 252),
    OBJ_POOL(TYPE_VIEW, "View", 16384, 1244),
    OBJ_POOL(TYPE_VLA, "Vla", 16384, 16),
    OBJ_POOL(TYPE_NAMEDVIEW, "NamedView", 2, 388),
    OBJ_POOL(TYPE_HSWITCHCONFIG, "HSwitchConfig", 256, 17528),
    OBJ_POOL(TYPE_MATRIXSET, "MatrixSet", 2, 64),
    OBJ_POOL(TYPE_CABINET, "Cabinet", 32, 668),
    OBJ_POOL(TYPE_PANEL, "Panel", 256, 212),
    OBJ_POOL(TYPE_HCHPIDTYPE, "HChpidType", 32, 200),
    OBJ_POOL(TYPE_CUINTCU, "CuIntCu", 256, 128),
    OBJ_POOL(TYPE_HCS, "HCS", 256, 164),
    OBJ_POOL(TYPE_PCS, "PCS", 256, 92),
};

#undef OBJ_POOL

// Pool index of a type code; an unknown code is an internal failure.
int32_t op_poolIndexOfType(OBJTYPEID type);
// Type code of a pool index; an index outside 0 to 78 is an internal failure.
OBJTYPEID op_typeOfPoolIndex(int32_t index);
const char* op_poolName(int32_t index);
// The largest slot size of all pools (every image is smaller).
uint32_t op_maxRecordSize();
