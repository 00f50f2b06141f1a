// The attributes with which a device is defined to an OS configuration, and
// the shared templates that hold each distinct set of them once: every
// device-OS link names its template, which counts the links to it and goes
// away with the last one.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/records.h"

constexpr uint32_t HDEVOSATTRS_MAX_PARMS = 128;

struct HDevOSAttrsEntry {
    char szParmName[11];
    char szParmValue[17]; // "Yes" or "No" for a yes/no parameter
    int32_t bValueList;
    int32_t bRequired;
    int32_t bFeature;
    int32_t bYesNo;
    char szParmDescription[45];
    char szHelpPanelId[11];
    int32_t bUpdate; // set this parameter in the update
    uint32_t ulUserWord;
};

struct HDevOSAttrs {
    char szDevUnit[9];
    char szDevModel[5];
    char szGenericId[9];
    uint32_t ulErrorParm; // the entry the host rejected
    uint32_t ulNumParm;
    uint32_t ulSCHS;
    int32_t bUpdateSCHS;
    HDevOSAttrsEntry aEntries[HDEVOSATTRS_MAX_PARMS];
};

// The bytes of the three texts and of every entry's name and value, each up
// to its terminator, summed as signed bytes four to a word, with the count
// of entries and the subchannel set. Speeds up the template search only.
uint32_t HDevOSAttrs_calcChecksum(const HDevOSAttrs* attrs);
// The attributes of a device-OS record, its Y/N indicators as truth values.
// A count above 128 is an internal failure.
void HDevOSTemp_attrsFromLHODI(const LHODI* record, HDevOSAttrs* attrs);
// The same for a record from the host (or the model), with its subchannel
// set: HI_RC_UNEXPECTED_OUTPUT for more entries than a record holds, else 0.
int32_t HDevOSTemp_checkedAttrsFromLHODI(const LHODI* record, HDevOSAttrs* attrs);
// The first template, in pool order, with the attributes' checksum, texts,
// parameters in their order and subchannel set; null when none has them.
tagHDEVOSTEMP* HDevOSTemp_find(const HDevOSAttrs* attrs);
// A new template with one parameter object per entry, linked to it; no
// device-OS link refers to it yet.
tagHDEVOSTEMP* HDevOSTemp_create(const HDevOSAttrs* attrs);
// Unlinks and deletes the parameters, last first, then the template, which
// no link may refer to any more.
void HDevOSTemp_destroy(tagHDEVOSTEMP* temp);

// Rebuilds the parameter templates of every device-OS record. Stand-in
// until the rebuild is built: records "hiUpgradeHDevOSTemplates" in the call
// log.
void hiUpgradeHDevOSTemplates();
