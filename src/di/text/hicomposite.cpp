/*
 * Composes one-line texts for a CHPID, a partition and a control unit from parts that the caller
 * picks with flag bits. The order of the parts is fixed by the code, not by the flags. The text is
 * collected in a Composite and copied to the caller's buffer by copyOut as the last step, so the
 * returned length is that of the possibly shortened copy. partitionText serves both HPart_text and
 * the partition lists inside HChpid_text.
 */
#include <string>

#include "di/hitext.h"
#include "di/sort.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/vla.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace {

// This bit changes the separator rather than choosing a part; it is the top bit of the 16 that
// Composite keeps.
constexpr uint32_t kTabs = 0x8000;

// A composite text grows here, unbounded, and is cut only when it is copied
// into the caller's buffer: host texts of any length enter as data.
class Composite {
public:
    explicit Composite(uint32_t flags) : flags_(flags & 0xFFFF) {}

    bool has(uint32_t flag) const { return (flags_ & flag) != 0; }
    // One blank or, with the tab flag, one tab, once anything stands before.
    Composite& separate()
    {
        // The check keeps the first part free of a leading separator, whichever flag happens to
        // bring it.
        if (!text_.empty())
            text_ += has(kTabs) ? '\t' : ' ';
        return *this;
    }
    Composite& part(const std::string& text)
    {
        separate();
        text_ += text;
        return *this;
    }
    // Adds text with no separator, for pieces that belong to what already stands there.
    Composite& append(const std::string& text)
    {
        text_ += text;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    uint32_t flags_;
    std::string text_;
};

// The text cut to the caller's buffer; its length there.
int32_t copyOut(const std::string& text, char* buffer, size_t size)
{
    return TextBuf(buffer, size).append(text.c_str()).length();
}

// With flags 0x05 a partition named LPA with usage OS reads "LPA OS"; with 0x10 on processor P1 it
// reads "P1(LPA)".
std::string partitionText(const tagHPART* hpart, uint32_t flags)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    Composite text(flags);
    if (text.has(0x01))
        text.append(fieldText(hpart->szName));
    if (text.has(0x10)) {
        RECORD_CHECK(hpart->lpHProc, TYPE_HPROC);
        text.part(fieldText(hpart->lpHProc->szProcId) + "(" + fieldText(hpart->szName) + ")");
    }
    if (text.has(0x02)) {
        if (hpart->eImageNumPresent == 'Y')
            text.part(HPart_szImageNum(hpart));
        else if (text.has(kTabs))
            text.separate(); // keeps tab-separated columns aligned
    }
    if (text.has(0x04))
        text.part(fieldText(hpart->szUsage));
    // An empty description adds neither text nor separator, while an empty usage above still gets
    // its separator.
    if (text.has(0x08) && hpart->szDescription[0] != '\0')
        text.part(fieldText(hpart->szDescription));
    return text.text();
}

// The partitions of one of the CHPID's lists by id, joined by "," or ", ".
std::string partitionList(tagHCHPID* hchpid, int32_t (*list)(tagHCHPID*, OCL*), const char* joint)
{
    RelTemp parts;
    list(hchpid, parts.handle());
    // Sorting comes before the walk because the names are joined in the order of the set.
    sort_HPartSetByID(parts.get());
    std::string text;
    rel_forEachIn<const tagHPART>(parts.get(), [&](const tagHPART* part) {
        if (!text.empty())
            text += joint;
        text += partitionText(part, 0x01);
    });
    return text;
}

} // namespace

int32_t HChpid_text(const tagHCHPID* hchpid, char* buffer, uint32_t flags, size_t size)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    // The list functions take a non-const record, so the const is dropped for them.
    auto* chpid = const_cast<tagHCHPID*>(hchpid);
    Composite text(flags);
    if (text.has(0x08)) {
        const tagHPROC* proc = hchpid->lpChpidProc;
        RECORD_CHECK(proc, TYPE_HPROC);
        text.append(fieldText(proc->szProcId) + ".");
        // The channel subsystem id stands in the text just for XMP processors: "P1.1." followed by
        // the id, against "P1." for others.
        if (HProc_isXMP(proc))
            text.append(formatString("%X.", hchpid->ulCssId));
        text.append(HChpid_szID(hchpid)).part(HChpid_szType(hchpid)).part(HChpid_szAccessMode(hchpid));
    }
    if (text.has(0x01))
        text.part(fieldText(hchpid->szLocation));
    // A null list and an empty one count alike: neither partition names nor the "---" below are
    // written.
    const bool hasPartitions = hchpid->vlaHChpidParts != nullptr && vla_size(hchpid->vlaHChpidParts) > 0;
    const char* joint = text.has(0x1000) ? ", " : ",";
    if (hasPartitions && text.has(0x400)) {
        const std::string access = partitionList(chpid, HChpid_accessHPartSet, joint);
        // The dashes hold the place of an empty access list, so a candidate list behind it can't
        // be taken for it: "--- (LPC)" against "LPA,LPB (LPC)".
        text.append(access.empty() ? "---" : access);
    }
    if (hasPartitions && text.has(0x800)) {
        const std::string candidates = partitionList(chpid, HChpid_candidateHPartSet, joint);
        if (!candidates.empty())
            text.append(" (" + candidates + ")");
    }
    return copyOut(text.text(), buffer, size);
}

int32_t HPart_text(const tagHPART* hpart, char* buffer, uint32_t flags, size_t size)
{
    return copyOut(partitionText(hpart, flags), buffer, size);
}

int32_t HCu_text(const tagHCU* hcu, char* buffer, uint32_t flags, size_t size)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    Composite text(flags);
    if (text.has(0x01))
        text.append(formatString("%04X", hcu->ulCuNumber));
    if (text.has(0x02))
        text.part(typeAndModelText(fieldText(hcu->szCuUnit), fieldText(hcu->szCuModel)));
    if (text.has(0x04))
        text.part(fieldText(hcu->szCuSerial));
    if (text.has(0x08))
        text.part(fieldText(hcu->szLocation));
    return copyOut(text.text(), buffer, size);
}
