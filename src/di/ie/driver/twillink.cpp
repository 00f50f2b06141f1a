// The TWILLINK table: each record names a remote-copy link from a CU
// interface to a secondary control unit; the missing links are made, those
// that stand take the record's attributes.
#include "di/twillink.h"

#include <cstring>
#include <optional>
#include <unordered_map>

#include "di/cuint.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/route.h"
#include "di/traccess.h"
#include "di/twilconn.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "textbuf.h"

namespace {

constexpr const char* kTwilTable = "TWILLINK";
// More than this many links between two logical control units refuse the
// next one.
constexpr int32_t kTwilMostLinksBefore = 7;
constexpr uint32_t kTwilByteMax = 0xFF;
constexpr uint32_t kTwilDevnMax = 0xFFFF;

struct TwillinkFields {
    int32_t source;
    int32_t sourceCu;
    int32_t targetCu;
    int32_t linkAddress;
    int32_t cuadd;
    int32_t description;
    int32_t devn;
};

const TwillinkFields& twillinkFields()
{
    static const TwillinkFields fields{ieFindField(kTwilTable, "Source interface"),
                                       ieFindField(kTwilTable, "Source control unit"),
                                       ieFindField(kTwilTable, "Target control unit"),
                                       ieFindField(kTwilTable, "Link address"),
                                       ieFindField(kTwilTable, "CUADD"),
                                       ieFindField(kTwilTable, "Description"),
                                       ieFindField(kTwilTable, "DEVN")};
    return fields;
}

std::string twillinkUnreadable(LPCSTR fieldName, LPCSTR text, uint32_t highest)
{
    return formatString("Field %s contains unrecognizable data: '%s'. Expecting a hex value between %lX and %lX.",
                        fieldName, text, 0UL, static_cast<unsigned long>(highest));
}

// The hexadecimal value of a non-empty text; none when it cannot be read or
// lies above the highest value the message offers.
std::optional<int32_t> twillinkHex(LPCSTR text, uint32_t highest)
{
    const uint32_t value = aToUnsignedLong(text);
    if (value == 0xFFFFFFFFu || value > highest)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// A given CUADD or DEVN: the empty text unsets it (-1), an unreadable one
// is a warning on the field and leaves it. True when it changed.
bool twillinkNumber(const ieTableRecord* record, int32_t field, LPCSTR fieldName, uint32_t highest, int32_t current,
                    tagCUINTCU* link, void (*set)(tagCUINTCU*, int32_t))
{
    if (traccess_given(record, field) == 0)
        return false;
    LPCSTR text = traccess_text(record, field);
    std::optional<int32_t> value = -1;
    if (text[0] != '\0')
        value = twillinkHex(text, highest);
    if (!value) {
        ieErrMgr_fieldWarning(fieldName, twillinkUnreadable(fieldName, text, highest).c_str(), record);
        return false;
    }
    if (*value == current)
        return false;
    set(link, *value);
    return true;
}

// The host CUs by number, the first in pool order of each as HCu_find has
// it, taken once for the step: none is made or deleted while it runs, and
// a table of links would otherwise search every CU twice per record.
using TwillinkCus = std::unordered_map<uint32_t, tagHCU*>;

TwillinkCus twillinkCusByNumber()
{
    TwillinkCus cus;
    for (tagHEADER* record : op_recordsOf(TYPE_HCU)) {
        auto* hcu = reinterpret_cast<tagHCU*>(record);
        cus.emplace(hcu->ulCuNumber, hcu);
    }
    return cus;
}

// The host CU of a record's field and its control unit; none, with the
// record refused, when there is no such CU or it is in no controller, since
// a link joins control units.
tagHCU* twillinkCu(const TwillinkCus& cus, const ieTableRecord* record, int32_t field)
{
    const auto number = static_cast<uint32_t>(traccess_int(record, field));
    const auto found = cus.find(number);
    tagHCU* hcu = found != cus.end() ? found->second : nullptr;
    if (hcu == nullptr)
        ieErrMgr_recordError(
            formatString("A %s object with the identifier '%4.4X' does not exist.", "CU", number).c_str(), record);
    else if (hcu->lpCtrlunit == nullptr)
        ieErrMgr_recordError(
            formatString("The CU '%4.4X' is not in a controller, so it has no remote-copy links.", number).c_str(),
            record);
    else
        return hcu;
    return nullptr;
}

// The link of the record, found or made with its route; none, with the
// record refused, when it cannot be had. *created tells a new one.
tagCUINTCU* twillinkLink(const ieTableRecord* record, tagCUINT* cuInt, tagHCU* source, tagHCU* target,
                         int32_t linkAddress, bool* created)
{
    tagCUINTCU* link = cuIntCu_find(cuInt, target, linkAddress);
    if (link != nullptr) {
        if (!ieUpdated_contains(link))
            return link;
        import_refuseUpdatedAgain(link, record);
        return nullptr;
    }
    if (HCuPair_getLinkCount(source, target) > kTwilMostLinksBefore) {
        ieErrMgr_recordError("The maximum number of links between the two LCUs has been reached.", record);
        return nullptr;
    }
    link = cuIntCu_create(cuInt, target->lpCtrlunit);
    if (linkAddress != link->lDLA)
        cuIntCu_setDLA(link, linkAddress);
    if (!cuIntCu_hasARoute(link)) {
        ieErrMgr_recordError("There is no physical route for this link.", record);
        cuIntCu_delete(link);
        return nullptr;
    }
    *created = true;
    return link;
}

// Whether the record changed the link's source CU or an attribute.
bool twillinkUpdate(const ieTableRecord* record, tagCUINTCU* link, tagHCU* source)
{
    const TwillinkFields& f = twillinkFields();
    bool updated = cuIntCu_rejoinToSourceCu(link, source->lpCtrlunit);
    updated |= twillinkNumber(record, f.cuadd, "CUADD", kTwilByteMax, link->lCUADD, link, cuIntCu_setCUADD);
    if (traccess_given(record, f.description) != 0) {
        LPCSTR text = traccess_text(record, f.description);
        if (std::strncmp(text, link->szDescription, sizeof link->szDescription) != 0) {
            cuIntCu_setDescription(link, text);
            updated = true;
        }
    }
    updated |= twillinkNumber(record, f.devn, "DEVN", kTwilDevnMax, link->lDEVN, link, cuIntCu_setDEVN);
    return updated;
}

} // namespace

void import_applyTwillinkTable()
{
    const TwillinkFields& f = twillinkFields();
    int32_t created = 0;
    int32_t updated = 0;
    impconn_setTwilLinkCounts(0, 0);
    // The CCI keys are found below their controllers.
    ieHashTbl_populate(IETABLE_CONTROLLER);
    ieUpdated_reset();
    const TwillinkCus cus = twillinkCusByNumber();
    const int32_t count = tmgr_recordCount(IETABLE_TWILLINK);
    // The links made and taken out here are in no key: each controller's
    // interface keys are checked once for its records.
    ieHash_startReading();
    for (int32_t i = 0; i < count; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_TWILLINK, i);
        ieProgress_step();
        int32_t failed = 1;
        auto* cuInt = static_cast<tagCUINT*>(
            import_findObjectWithMsg(IETABLE_CUINT, traccess_text(record, f.source), record, true, &failed));
        if (failed != 0)
            continue;
        tagHCU* source = twillinkCu(cus, record, f.sourceCu);
        tagHCU* target = source != nullptr ? twillinkCu(cus, record, f.targetCu) : nullptr;
        if (target == nullptr)
            continue;
        int32_t linkAddress = -1;
        LPCSTR addressText = traccess_text(record, f.linkAddress);
        if (traccess_given(record, f.linkAddress) != 0 && addressText[0] != '\0') {
            const std::optional<int32_t> address = twillinkHex(addressText, kTwilByteMax);
            if (!address) {
                ieErrMgr_recordError(twillinkUnreadable("Link address", addressText, kTwilByteMax).c_str(), record);
                continue;
            }
            linkAddress = *address;
        }
        bool made = false;
        tagCUINTCU* link = twillinkLink(record, cuInt, source, target, linkAddress, &made);
        if (link == nullptr)
            continue;
        if (twillinkUpdate(record, link, source) && !made)
            ++updated;
        if (made)
            ++created;
        ieUpdated_mark(link, record->fileIndex, record->lineNumber);
    }
    ieHash_endReading();
    impconn_setTwilLinkCounts(created, updated);
}
