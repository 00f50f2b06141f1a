// The classification of a mismatch and the families that take it, in
// their order: the first that takes a mismatch applies it.
#include <cstring>

#include "main/mismatch/apply.h"

namespace {

// A record without a table name matches no table.
bool isTable(const s_mismatch* m, const char* table)
{
    return m->table != nullptr && std::strcmp(m->table, table) == 0;
}

bool isPatchportTable(const s_mismatch* m)
{
    return isTable(m, "PATCHPRT") || isTable(m, "GboxPort");
}

bool beginsWith(const char* text, const char* prefix)
{
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The resolution the record's kind, verb and resolvable verbs give before
// any family sees it; 1 when a family is to decide.
uint8_t classify(const s_mismatch* m)
{
    // MISMATCH_RESOLUTION_NOT_IMPLEMENTED has two roles: it is the answer for "let a family
    // decide", and it remains as the final result when no family takes the mismatch.
    const bool object = m->kind == MISMATCH_OBJECT;
    const bool subObject = m->kind == MISMATCH_SUBOBJECT;
    const bool attribute = m->kind == MISMATCH_ATTRIBUTE;
    const bool ufiName = m->kind == MISMATCH_UFINAME;
    switch (m->verb) {
    case MISMATCH_MODIFY:
        // Such a record only groups its attributes.
        if (object || subObject)
            return MISMATCH_RESOLUTION_IMPLICIT;
        // A clear bit in pmrStatus means that the verb cannot be resolved for this record. The
        // attributes of a connection then count as implicit, those of other tables as not
        // attempted.
        if ((attribute || ufiName) && (m->pmrStatus & MISMATCH_RES_MODIFY) == 0)
            return isTable(m, "CONNECT") ? MISMATCH_RESOLUTION_IMPLICIT : MISMATCH_RESOLUTION_NOT_ATTEMPTED;
        break;
    case MISMATCH_DELETE:
        // An object is judged by its own delete bit, whereas a sub-object under a deleted parent
        // needs no step of its own. A sub-object whose parent stays goes on to the families.
        if (object && (m->pmrStatus & MISMATCH_RES_DELETE) == 0)
            return MISMATCH_RESOLUTION_NOT_ATTEMPTED;
        if (subObject && m->parent != nullptr && m->parent->verb == MISMATCH_DELETE)
            return MISMATCH_RESOLUTION_IMPLICIT;
        // The attribute goes with its object.
        if (attribute)
            return MISMATCH_RESOLUTION_IMPLICIT;
        break;
    case MISMATCH_ADD:
        if (attribute) {
            // For patch ports the modify bit decides even though the verb is add, because the port
            // itself comes with its panel and just its attributes are left to set.
            if (isPatchportTable(m))
                return (m->pmrStatus & MISMATCH_RES_MODIFY) == 0 ? MISMATCH_RESOLUTION_IMPLICIT
                                                                 : MISMATCH_RESOLUTION_NOT_IMPLEMENTED;
            // An attribute of an added record depends on whether its parent can be added. Without
            // a parent it goes on to the families.
            if (m->parent != nullptr && (m->parent->pmrStatus & MISMATCH_RES_ADD) == 0)
                return MISMATCH_RESOLUTION_NOT_ATTEMPTED;
            break;
        }
        // Patch ports come and go with their panels.
        if (isPatchportTable(m))
            return MISMATCH_RESOLUTION_IMPLICIT;
        if ((m->pmrStatus & MISMATCH_RES_ADD) == 0)
            return MISMATCH_RESOLUTION_NOT_ATTEMPTED;
        break;
    default:
        break;
    }
    return MISMATCH_RESOLUTION_NOT_IMPLEMENTED;
}

bool takesUserField(const s_mismatch* m)
{
    // The name may be null; beginsWith rejects that before strchr reads it, so the order of the
    // tests matters. "ufi3=x" is taken, "ufi3" is not.
    const char* name = mcf_attributeName(m);
    return m->kind == MISMATCH_ATTRIBUTE && beginsWith(name, "ufi") && std::strchr(name, '=') != nullptr;
}

bool takesUserFieldName(const s_mismatch* m)
{
    // The table is tested just for objects; a mismatch of the kind MISMATCH_UFINAME needs only the
    // name's prefix.
    return (m->kind == MISMATCH_UFINAME || (m->kind == MISMATCH_OBJECT && isTable(m, "UFINM"))) &&
           beginsWith(m->name, "User Field ");
}

bool takesTitle(const s_mismatch* m)
{
    return isTable(m, "TITLE") && m->kind == MISMATCH_ATTRIBUTE;
}

// Families of objects take the object's mismatches or its attributes',
// families of sub-objects theirs.
bool objectOrAttribute(const s_mismatch* m)
{
    return m->kind == MISMATCH_OBJECT || m->kind == MISMATCH_ATTRIBUTE;
}

bool subObjectOrAttribute(const s_mismatch* m)
{
    return m->kind == MISMATCH_SUBOBJECT || m->kind == MISMATCH_ATTRIBUTE;
}

// The table name is a template argument, so every table gets a plain function that fits the
// pointer in Family.
template <const char* table> bool takesObjectOf(const s_mismatch* m)
{
    return isTable(m, table) && objectOrAttribute(m);
}

template <const char* table> bool takesSubObjectOf(const s_mismatch* m)
{
    return isTable(m, table) && subObjectOrAttribute(m);
}

// A string literal cannot be a template argument, so the names used that way need arrays of their
// own.
constexpr char kProc[] = "PROC";
constexpr char kChpid[] = "CHPID";
constexpr char kPort[] = "PORT";
constexpr char kController[] = "CONTRLLR";
constexpr char kChannelInterface[] = "CCI";
constexpr char kDeviceInterface[] = "CDI";
constexpr char kCu[] = "CU";
constexpr char kString[] = "STRING";
constexpr char kStringInterface[] = "SI";
constexpr char kUnit[] = "UNIT";
constexpr char kConverter[] = "CONVERTR";
constexpr char kCable[] = "CABLE";
constexpr char kConnect[] = "CONNECT";
constexpr char kCrossbar[] = "XBAR";
constexpr char kCrossbarPort[] = "XCI";
constexpr char kCrossbarLink[] = "XCUI";
constexpr char kCrossbarConfig[] = "XBARCFG";
constexpr char kRemoteCopyLink[] = "TWILLINK";

// Cabinets and general boxes share one apply function, hence one test for both tables.
bool takesContainer(const s_mismatch* m)
{
    return (isTable(m, "CABINET") || isTable(m, "GeneralBox")) && objectOrAttribute(m);
}

bool takesPanel(const s_mismatch* m)
{
    return (isTable(m, "PANEL") || isTable(m, "GboxPanel")) && subObjectOrAttribute(m);
}

bool takesPatchport(const s_mismatch* m)
{
    return isPatchportTable(m) && subObjectOrAttribute(m);
}

// Pairs a test with its action. The test gets a const record and must leave it unchanged, since
// several tests may see a mismatch before one accepts it.
struct Family {
    bool (*takes)(const s_mismatch*);
    int32_t (*apply)(s_mismatch*);
};

// The families in the order they are offered a mismatch.
const Family kFamilies[] = {
    {takesUserField, applyUfiMismatch},
    {takesUserFieldName, applyUfiNameMismatch},
    {takesObjectOf<kProc>, applyProcessorMismatch},
    {takesObjectOf<kChpid>, applyChpidMismatch},
    {takesObjectOf<kPort>, applyPortMismatch},
    {takesObjectOf<kController>, applyControllerMismatch},
    {takesSubObjectOf<kChannelInterface>, applyCCIMismatch},
    {takesSubObjectOf<kDeviceInterface>, applyCDIMismatch},
    {takesObjectOf<kCu>, applyCUMismatch},
    {takesObjectOf<kString>, applyStringMismatch},
    {takesSubObjectOf<kStringInterface>, applySIMismatch},
    {takesObjectOf<kUnit>, applyUnitMismatch},
    {takesObjectOf<kCrossbar>, applyXBARMismatch},
    {takesSubObjectOf<kCrossbarPort>, applyXCIMismatch},
    {takesSubObjectOf<kCrossbarLink>, applyXCUIMismatch},
    {takesSubObjectOf<kCrossbarConfig>, applyXBARCFGMismatch},
    {takesContainer, applyCabinetGboxMismatch},
    {takesPanel, applyPanelMismatch},
    {takesPatchport, applyPatchportMismatch},
    {takesObjectOf<kConverter>, applyConverterMismatch},
    {takesObjectOf<kCable>, applyCableMismatch},
    {takesObjectOf<kConnect>, applyConnectMismatch},
    {takesObjectOf<kRemoteCopyLink>, applyTWILMismatch},
    {takesTitle, applyTitleMismatch},
};

} // namespace

int32_t mcf_applyMismatch(s_mismatch* m)
{
    // Settled already, by a connection's pre-step or an earlier mismatch.
    if (m->resolution != MISMATCH_RESOLUTION_INITIAL)
        return 0;
    // The result is stored before a family is asked, so a mismatch settled here needs no further
    // step and one that nobody takes still has a defined resolution.
    m->resolution = classify(m);
    if (m->resolution != MISMATCH_RESOLUTION_NOT_IMPLEMENTED)
        return 0;
    // The order matters where tests overlap. An attribute of a PROC record named "ufi3=x" fits
    // both the user field test and the processor test, and goes to applyUfiMismatch because that
    // comes first.
    for (const Family& family : kFamilies)
        if (family.takes(m))
            return family.apply(m);
    // A skipped mismatch is only traced: the caller gets 0, just as for one settled by its
    // classification.
    mcf_traceSkipped("mcf_applyMismatch", m);
    return 0;
}
