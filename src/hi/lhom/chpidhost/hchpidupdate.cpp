// Updates of CHPID records as they stand: new descriptions of many CHPIDs
// in one request, and the change of a CHPID's link-address format.
#include <cstring>
#include <vector>

#include "chpidlinks.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/status.h"

namespace {

constexpr uint32_t QUAL_TWO_BYTE_LA = 109;
constexpr uint32_t QUAL_ONE_BYTE_LA = 110;
// Where a CPI record in local form names its CHPID.
constexpr uint32_t CPI_CHPID = 8;
constexpr uint32_t CPI_PROC = 12;
constexpr uint32_t CPI_CSS = 108;
// The CSS number is the last field read: 108 + 4 = 112 bytes is the shortest record that holds it
// whole.
constexpr uint32_t CPI_NAMED_BY = CPI_CSS + 4;

// Builds the record from the model's CHPID and then replaces the description, so the model's text
// is not sent. A null description is sent as empty.
LHCPI recordWithDescription(const tagHCHPID* chpid, const char* description)
{
    LHCPI record{};
    HChpid_toLHCPI(&record, chpid);
    copyLHText(record.szProcId, chpidhost::procOf(chpid)->szProcId);
    record.eIOClusterPresent = record.szIOCluster[0] != '\0' ? 'Y' : 'N';
    putLHText(record.szDescription, description != nullptr ? description : "");
    return record;
}

// The CHPID is named by its number, and its path by the processor's name at level 0 and the CSS
// number at level 1.
void nameChpid(uint8_t* hrb, uint32_t chpid, const char* procId, uint32_t cssId)
{
    le_put32(hrb + HRB_OBJ_NR, chpid);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_CSS, nullptr, cssId);
}

} // namespace

// Objects and descriptions are paired by index. Entries that are null or no CHPID are skipped and
// stay in the list for the caller.
int32_t hiHChpids_updateDescriptions(OCL objects, OCL descriptions, const char* statusText)
{
    const int32_t n = ocl_size(objects);
    LOCALASSERT(n == ocl_size(descriptions));
    std::vector<LHCPI> records;
    for (int32_t i = 0; i < n; ++i) {
        const auto* object = reinterpret_cast<const tagHOBJ*>(ocl_at(objects, i));
        if (object == nullptr || object->hdr.type != TYPE_HCHPID)
            continue;
        records.push_back(recordWithDescription(reinterpret_cast<const tagHCHPID*>(object),
                                                reinterpret_cast<const char*>(ocl_at(descriptions, i))));
        // The entry is zeroed rather than removed, so the indexes of both lists go on matching.
        ocl_put(objects, i, 0);
    }
    if (records.empty())
        return 0;
    msgstack_pushMessage(statusText);
    // Takes the status text down on each way out, after the reply has been processed.
    struct Pop {
        ~Pop() { msgstack_popMessage(); }
    } pop;
    rhCtxt* ctxt = nullptr;
    const auto rc =
        static_cast<int32_t>(rhCPI_updateMultiple(&ctxt, records.data(), static_cast<uint32_t>(records.size())));
    HIRHReplyLoader reply(ctxt);
    return hiImpUpd_processReply(ctxt, reply.judge(rc, LHT_CPI, records.size()));
}

// Fetches the CHPID's record from the host and sends the same bytes back with a code for the
// wanted format, so fields this program does not know are not lost.
int32_t HChpid_changeLAFormat(tagHCHPID* chpid, bool toTwoByte)
{
    const tagHPROC* proc = chpidhost::procOf(chpid);
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    // The host calls report failure by throwing a code, which becomes the return value below.
    try {
        HOMCall get(HRB_GET, HRB_CHPID, "get CPI", 0);
        nameChpid(get.getHRB(), chpid->ulChpid, proc->szProcId, chpid->ulCssId);
        le_put32(get.getHRB() + HRB_SCOPE, 1);
        get.issueCall(0);
        const std::vector<const uint8_t*> found = get.getOutputObjects("CPI ");
        if (found.size() != 1)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
        // These bytes are not copied yet, so the first call stays in scope until they are in the
        // second.
        const uint8_t* own = found[0];
        const uint32_t length = le_get32(own + 4);
        // Checked before the fields are read, as a shorter record would be read past its end.
        if (length < CPI_NAMED_BY)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
        HOMCall change(HRB_UPDATE, HRB_CHPID, "Change LA Format", 0);
        // The extra byte stays zero and ends a name that fills all its characters.
        char procId[HRB_NAME_LEN + 1] = {};
        std::memcpy(procId, own + CPI_PROC, HRB_NAME_LEN);
        // The update names the CHPID as the fetched record does, not as the model does.
        nameChpid(change.getHRB(), le_get32(own + CPI_CHPID), procId, le_get32(own + CPI_CSS));
        change.addQueryCode(toTwoByte ? QUAL_TWO_BYTE_LA : QUAL_ONE_BYTE_LA);
        std::memcpy(change.appendObject("CPI ", static_cast<int32_t>(length)), own, length);
        // An update: a production file refuses it.
        const auto rc = static_cast<int32_t>(change.issueCall(1));
        HIRHReplyLoader reply(change.takeReplyContext());
        // A failure to load the reply takes precedence over the call's own code.
        if (const int32_t loaded = reply.load())
            return loaded;
        return rc;
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}
