// Field table of the named view.
#include "fieldtab_def.h"

#include "objs/records_namedview.h"

namespace {

// The kinds of record a named view may list explicitly.
constexpr TypeSet kViewKinds =
    typeSet(TYPE_CA, TYPE_CONNECTOR, TYPE_CONTROLLER, TYPE_CTRLUNIT, TYPE_CUINT, TYPE_DA, TYPE_DEVINT, TYPE_DIR,
            TYPE_DIRLINK, TYPE_DIRPORT, TYPE_HOS, TYPE_HOSINT, TYPE_LINK, TYPE_LPAR, TYPE_MACHINE, TYPE_PATH, TYPE_PORT,
            TYPE_SEGMENT, TYPE_SUBSYSTEM, TYPE_UNIT, TYPE_CABINET, TYPE_PCS);

// Image offsets must run on without gap or overlap, or the tiling check below stops the build.
// szName starts at 12 and the next row at 45, so the text takes 33 bytes; alViewFlags fills 48 to
// 72, which is six 4-byte integers. An RF_PAD row has the same offset as the row after it, so it
// takes no image bytes and only accounts for padding in the memory struct.
constexpr RecField kNAMEDVIEWFields[] = {
    RF_HDR(tagNAMEDVIEW),
    RF_VAL(tagNAMEDVIEW, RFK_TEXT, 12, szName),
    RF_VAL(tagNAMEDVIEW, RFK_RESERVED, 45, abReserved45),
    RF_VAL(tagNAMEDVIEW, RFK_U16, 46, wCtrlClasses),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 48, alViewFlags),
    RF_PAD(tagNAMEDVIEW, 72, abPad72),
    RF_VLA(tagNAMEDVIEW, 72, vlaSubsExcept1, 0, typeSet(TYPE_SUBSYSTEM)),
    RF_VLA(tagNAMEDVIEW, 76, vlaSubsExcept2, 0, typeSet(TYPE_SUBSYSTEM)),
    RF_VLA(tagNAMEDVIEW, 80, vlaMachines, 0, typeSet(TYPE_MACHINE)),
    RF_VLA(tagNAMEDVIEW, 84, vlaLpars, 0, typeSet(TYPE_LPAR)),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 88, lLastUse),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 92, lInitial),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 96, lPrevious),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 100, lViewFlag1006),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 104, lViewFlag1007),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 108, lExplicitLists),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 112, lZoom),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 116, lHPage),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 120, lVPage),
    RF_PAD(tagNAMEDVIEW, 124, abPad124),
    // The selection lists are absent in a view that saved no position.
    RF_VLA(tagNAMEDVIEW, 124, vlaExplicit1, RFF_NULLABLE, kViewKinds),
    RF_VAL(tagNAMEDVIEW, RFK_I32, 128, lExplicit2),
    RF_PAD(tagNAMEDVIEW, 132, abPad132),
    RF_VLA(tagNAMEDVIEW, 132, vlaExplicit2, RFF_NULLABLE, kViewKinds),
    RF_VAL(tagNAMEDVIEW, RFK_RESERVED, 136, abReserved136),
    RF_PAD(tagNAMEDVIEW, 388, abPad388),
};

} // namespace

// 388 is the size of the stored image, which is where the last row ends, while sizeof gives the
// size in memory. Without extern a constexpr array would have internal linkage and other sources
// could not link to it.
extern constexpr RecTable fieldtab_namedview[] = {
    {"TYPE_NAMEDVIEW", TYPE_NAMEDVIEW, 388, sizeof(tagNAMEDVIEW), kNAMEDVIEWFields, std::size(kNAMEDVIEWFields)},
};
extern constexpr uint32_t fieldtab_namedviewCount = std::size(fieldtab_namedview);

// The helper yields the index of the first bad table, or the table count when there is none. With
// one table here, 1 passes and 0 stops the build.
static_assert(fieldtab_firstUntiled(fieldtab_namedview) == std::size(fieldtab_namedview),
              "a table does not tile its record");
static_assert(fieldtab_firstUntypedArray(fieldtab_namedview) == std::size(fieldtab_namedview),
              "an array reference does not say what the array holds");
