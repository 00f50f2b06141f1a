// The field access that the table appliers share: catalogue indexes found
// once by table and field name, the given values of a record, and the
// physical descriptions a controller or string record asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/traccess.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "textbuf.h"

// The flag bit of a controller, string or unit that is not installed.
constexpr uint16_t IMPORT2_NOT_INSTALLED = 0x1;

// The catalogue index of the field; a name the catalogue lacks is an
// internal failure.
inline int32_t import2_field(LPCSTR tableName, LPCSTR fieldName)
{
    const int32_t field = ieFindField(tableName, fieldName);
    LOCALASSERT(field >= 0);
    return field;
}

inline bool import2_given(const ieTableRecord* record, int32_t field)
{
    return traccess_given(record, field) != 0;
}

// The text of a given field, null when it is not given.
inline LPCSTR import2_givenText(const ieTableRecord* record, int32_t field)
{
    return import2_given(record, field) ? traccess_text(record, field) : nullptr;
}

// A given text that is not empty, else null.
inline LPCSTR import2_filledText(const ieTableRecord* record, int32_t field)
{
    LPCSTR text = import2_givenText(record, field);
    return text != nullptr && text[0] != '\0' ? text : nullptr;
}

// The create routine of a table whose objects only the UPKO makes: the
// record is refused with the pattern filled with its key; no object.
inline void* import2_refuseMissing(LPCSTR pattern, const ieTableRecord* record)
{
    ieErrMgr_recordError(formatString(pattern, record->keyText).c_str(), record);
    return nullptr;
}

// The fields that name a record's physical description, and the lookups of
// one kind of description (controller or string types).
struct Import2PdfFields {
    int32_t name;
    int32_t abbrevId;
    int32_t unitType;
};
template <class Type> struct Import2PdfLookup {
    Type* (*find)(const char* name);
    Type* (*findByAbbrevId)(const char* id);
    int32_t (*unitTypeSet)(OCL* list, const char* unitType);
};
inline constexpr Import2PdfLookup<tagSUBSYSTYPE> kImport2SubsysTypes{subsystp_find, subsystp_findByAbbrevId,
                                                                     subsystp_unitTypeSet};
inline constexpr Import2PdfLookup<tagSTRINGTYPE> kImport2StringTypes{stringtp_find, stringtp_findByAbbrevId,
                                                                     stringtp_unitTypeSet};

// The candidate descriptions in the order the record asks for them: the one
// named, else the one of the abbreviated id (each warned about when
// missing), else those of the unit type and, for a "model-variant" text,
// those of the model (always, or only when the full text names none); given
// `namedOut`, those of the unit type also behind a named one, which
// *namedOut gives (null when none is named or it does not exist), for the
// caller that may pass over a description; then always those of the unit
// type "Default". Each group keeps its own sorted order, so that a named
// description stays first whatever its rank.
template <class Type>
std::vector<Type*> import2_pdfCandidates(const Import2PdfLookup<Type>& lookup, const Import2PdfFields& fields,
                                         const ieTableRecord* record, bool modelAlways, Type** namedOut = nullptr)
{
    std::vector<Type*> candidates;
    const auto addUnitType = [&](const std::string& unitType) {
        OclTemplate<Type> set(8);
        lookup.unitTypeSet(set.getOclRef(), unitType.c_str());
        for (int32_t i = 0; i < set.size(); ++i)
            candidates.push_back(set.at(i));
        return set.size();
    };
    // The description named, or the warning that the default one stands in.
    const auto named = [&](Type* found, const char* field, const std::string& refusal) {
        if (namedOut != nullptr)
            *namedOut = found;
        if (found != nullptr)
            candidates.push_back(found);
        else
            ieErrMgr_fieldWarning(field, (refusal + " The default physical description was used instead.").c_str(),
                                  record);
    };
    bool namedOne = true;
    if (LPCSTR name = import2_filledText(record, fields.name)) {
        named(lookup.find(name), "PDF Name", formatString("A PDF named '%s' does not exist.", name));
    } else if (LPCSTR id = import2_filledText(record, fields.abbrevId)) {
        named(lookup.findByAbbrevId(id), "PDF AbbrevId",
              formatString("A PDF with an abbreviated id of '%s' does not exist.", id));
    } else {
        namedOne = false;
    }
    if (LPCSTR unitType = import2_filledText(record, fields.unitType); unitType && (!namedOne || namedOut != nullptr)) {
        const std::string full = unitType;
        const size_t dash = full.find('-');
        const int32_t found = addUnitType(full);
        if (dash != std::string::npos && (modelAlways || found == 0))
            addUnitType(full.substr(0, dash));
    }
    addUnitType("Default");
    return candidates;
}
