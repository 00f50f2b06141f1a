/*
 * Checks the translation between host records and LH records in both directions. A host record is
 * built as bytes, translated into an LH buffer with a known fill, and whatever still shows the
 * fill was not written. One test drives a table of translator pairs through a round trip: to LH
 * form, back to host form and to LH form again. The others pin down rules of single types, such as
 * blank padding, sign extension, fields cut off by the record length, and entry counts larger than
 * the record or the LH object can hold.
 */
#include "hi/rhtrans.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::localRecord;
using kwbtest::putText;

class Translation : public kwbtest::RhTest {};

// One translator pair, reached through untyped records.
struct Translator {
    // Four characters with the blank included, since the strcmp calls below compare the whole
    // text: "CTQ " matches, "CTQ" would not.
    const char* code;
    // The casts behind both functions are unchecked, so the buffer passed as void must be the LH
    // type that belongs to the code.
    std::function<void(const uint8_t*, void*)> toLH;
    std::function<void(const void*, uint8_t*)> toHost;
    // Where the host record counts its entries (0: no entries), and the
    // second count that adds to it.
    uint32_t count = 0;
    uint32_t count2 = 0;
};

// T is pasted into the names, so IOI gives rh2lh_IOI, lh2rh_IOI and LHIOI. The optional argument
// becomes the count offset; without it the list ends in a comma, which an initializer allows, and
// both offsets stay 0.
#define TRANSLATOR(T, code, ...)                                                                                       \
    Translator                                                                                                         \
    {                                                                                                                  \
        code, [](const uint8_t* h, void* lh) { rh2lh_##T(h, static_cast<LH##T*>(lh)); },                               \
            [](const void* lh, uint8_t* h) { lh2rh_##T(static_cast<const LH##T*>(lh), h); }, __VA_ARGS__               \
    }

// The numbers are byte offsets in the host record, not entry counts. A wrong offset would leave
// letters in the real count field, which would then be read as a huge count.
const Translator kTranslators[] = {
    TRANSLATOR(IOI, "IOI "),
    TRANSLATOR(PRI, "PRI "),
    TRANSLATOR(PAI, "PAI "),
    TRANSLATOR(CPI, "CPI "),
    TRANSLATOR(CHI, "CHI "),
    TRANSLATOR(IDI, "IDI "),
    TRANSLATOR(PRQ, "PRQ "),
    TRANSLATOR(DVI, "DVI "),
    TRANSLATOR(SWI, "SWI "),
    TRANSLATOR(SCI, "SCI "),
    TRANSLATOR(POI, "POI "),
    TRANSLATOR(PCI, "PCI "),
    TRANSLATOR(CUI, "CUI "),
    TRANSLATOR(LCI, "LCI "),
    TRANSLATOR(OSI, "OSI "),
    TRANSLATOR(EDI, "EDI "),
    TRANSLATOR(EGI, "EGI "),
    TRANSLATOR(GGI, "GGI "),
    TRANSLATOR(CAI, "CAI "),
    TRANSLATOR(DAI, "DAI "),
    TRANSLATOR(COI, "COI "),
    TRANSLATOR(ODI, "ODI ", 72),
    TRANSLATOR(CTC, "CTC "),
    TRANSLATOR(PRF, "PRF "),
    TRANSLATOR(CUF, "CUF "),
    TRANSLATOR(DVF, "DVF "),
    TRANSLATOR(CSSI, "CSSI"),
    TRANSLATOR(HIQ, "HIQ "),
    TRANSLATOR(CII, "CII ", 12),
    TRANSLATOR(CXI, "CXI ", 24),
    TRANSLATOR(CX2, "CX2 ", 128),
    TRANSLATOR(PLI, "PLI ", 16),
    TRANSLATOR(PL2, "PL2 ", 16),
    Translator{"CTQ ", [](const uint8_t* h, void* lh) { rh2lh_CTQ(h, static_cast<LHCTQ*>(lh)); },
               [](const void* lh, uint8_t* h) { lh2rh_CTQ(static_cast<const LHCTQ*>(lh), h); }, 56, 60},
};

constexpr uint32_t HOST_SIZE = 4096;
// Writes up to this many bytes past the LH size are noticed.
constexpr uint32_t GUARD = 64;
// Lies outside 'A' to 'Z' (0x41 to 0x5A), so a letter copied from the host record cannot pass for
// an unwritten byte.
constexpr uint8_t UNWRITTEN = 0xA5;

// A host record of the type whose every byte is a letter, so that every text
// goes back exactly as it came, with three entries where it has entries.
std::vector<uint8_t> letters(const Translator& t, uint32_t seed)
{
    std::vector<uint8_t> r = localRecord(t.code, HOST_SIZE);
    // Starts at 8 to keep the code at 0 and the length at 4. As 7 and 26 share no factor, 26
    // neighbouring bytes all differ and a field taken from a shifted offset shows up. With seed 3,
    // byte 8 is 59 % 26 = 7, an 'H', and byte 9 is 66 % 26 = 14, an 'O'.
    for (uint32_t k = 8; k < HOST_SIZE; ++k)
        r[k] = static_cast<uint8_t>('A' + (k * 7 + seed) % 26);
    // Must follow the letters, which would otherwise overwrite the count. With two counts the
    // three entries are split into 1 and 2.
    if (t.count != 0)
        le_put32(&r[t.count], t.count2 != 0 ? 1 : 3);
    if (t.count2 != 0)
        le_put32(&r[t.count2], 2);
    return r;
}

// The LH record of a host record, in a buffer whose bytes past the LH size
// must stay unwritten.
std::vector<uint8_t> toLH(const Translator& t, const std::vector<uint8_t>& host, uint32_t size)
{
    // Since the buffer is filled before each translation, padding and untouched fields hold the
    // same bytes every time, and two results can be compared as a whole.
    std::vector<uint8_t> lh(size + GUARD, UNWRITTEN);
    t.toLH(host.data(), lh.data());
    for (uint32_t k = size; k < lh.size(); ++k)
        EXPECT_EQ(lh[k], UNWRITTEN) << t.code << " writes past its LH record at " << k;
    return lh;
}

TEST_F(Translation, EveryTypeGoesToTheHostAsItCameWithinItsRecord)
{
    for (const Translator& t : kTranslators) {
        SCOPED_TRACE(t.code);
        const std::vector<uint8_t> host = letters(t, 3);
        // rhLHObjSize reads the host record, so for list types the size follows the entry count
        // that letters() stored. CTQ and HIQ are measured by their structs instead.
        const uint32_t size = std::strcmp(t.code, "CTQ ") == 0   ? sizeof(LHCTQ)
                              : std::strcmp(t.code, "HIQ ") == 0 ? sizeof(LHHIQ)
                                                                 : rhLHObjSize(host.data());
        const std::vector<uint8_t> lh = toLH(t, host, size);
        std::vector<uint8_t> back(HOST_SIZE, 0);
        // The way back fills in fields but not the envelope, as the CPI test below shows, so the
        // header has to be supplied here. The second toLH needs it: a zero length, for one, is an
        // internal failure in rh2lh_DVI.
        std::memcpy(back.data(), host.data(), HOMREC_HEADER);
        t.toHost(lh.data(), back.data());
        // Compares LH with LH, not host with host: bytes that the way back does not write are zero
        // in the new host record but letters in the first.
        EXPECT_EQ(toLH(t, back, size), lh) << "the LH record of the record sent back differs";
    }
}

TEST_F(Translation, TextsLoseTheirBlanksAndGetThemBackAndFlagsWiden)
{
    std::vector<uint8_t> host = localRecord("CPI ", 240);
    putText(host, 12, "AB      ");
    host[28] = 'Y';
    // As a signed character 0xC1 is 193 - 256 = -63, and the widened flag keeps that value; 'Y'
    // stays 89.
    host[30] = static_cast<char>(0xC1);
    LHCPI lh;
    std::memset(&lh, 0x5A, sizeof lh);
    rh2lh_CPI(host.data(), &lh);
    // All nine bytes are compared, eight of text and the terminator. The fill was 0x5A, so the
    // zeros prove that the translator cleared the blanks and did not merely end the text after
    // "AB".
    EXPECT_EQ(std::string(lh.szProcId, 9), std::string("AB\0\0\0\0\0\0\0", 9));
    EXPECT_EQ(lh.eDynamicSwIdPresent, 89);
    EXPECT_EQ(lh.eIOClusterPresent, -63) << "a host character is sign-extended";

    std::vector<uint8_t> back(240, 0);
    lh2rh_CPI(&lh, back.data());
    EXPECT_EQ(kwbtest::textAt(back, 12, 8), "AB      ");
    EXPECT_EQ(back[28], 'Y');
    EXPECT_EQ(back[30], 0xC1);
    EXPECT_EQ(le_get32(&back[0]), 0u) << "the envelope is the builder's";
}

TEST_F(Translation, ShortChpidRecordsLeaveTheNewestFieldsAlone)
{
    // The buffer has 240 bytes both times and only its length field changes, so the values are
    // there to be read and the length alone decides.
    for (uint32_t length : {112u, 240u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> host = localRecord("CPI ", 240);
        le_put32(&host[4], length);
        host[77] = 'Y';
        host[78] = 'N';
        le_put32(&host[112], 7);
        le_put32(&host[116], 8);
        le_put32(&host[136], 9);
        LHCPI lh;
        std::memset(&lh, 0x5A, sizeof lh);
        rh2lh_CPI(host.data(), &lh);
        EXPECT_EQ(lh.eOccupied, 'Y');
        const int32_t untouched = 0x5A5A5A5A;
        // This flag comes from byte 78, which lies inside 112 bytes, yet it stays untouched as
        // well: the short length holds back the four newer fields together, while eOccupied from
        // byte 77 is still taken.
        EXPECT_EQ(lh.eHCAPresent, length == 112 ? untouched : 'N');
        EXPECT_EQ(lh.ulAdapterId, length == 112 ? untouched : 7);
        EXPECT_EQ(lh.ulAdapterPort, length == 112 ? untouched : 8);
        EXPECT_EQ(lh.ulIQDFunction, length == 112 ? untouched : 9);
    }
}

TEST_F(Translation, FieldsBeyondAShortRecordAreNotRead)
{
    std::vector<uint8_t> host = localRecord("DVI ", 128);
    le_put32(&host[8], 0x01230000);
    putText(host, 20, "3390    ");
    // 24 bytes cover the device number at 8 but cut the unit, at 20 to 27, in half. Such a field
    // is left out entirely, not copied up to the cut.
    le_put32(&host[4], 24);
    LHDVI lh;
    std::memset(&lh, 0x5A, sizeof lh);
    rh2lh_DVI(host.data(), &lh);
    EXPECT_EQ(lh.ulDevId, 0x01230000);
    EXPECT_EQ(static_cast<uint8_t>(lh.szDevUnit[0]), 0x5A) << "the unit ends at 28, beyond 24 bytes";
}

// An "ODI " of the entry count with entries named "Pk" and "Vk".
std::vector<uint8_t> odi(uint32_t count, uint32_t entries)
{
    std::vector<uint8_t> r = localRecord("ODI ", 112 + 92 * entries);
    // The count is independent of the entries present, so that a test can claim more than the
    // record holds.
    le_put32(&r[72], count);
    for (uint32_t k = 0; k < entries; ++k) {
        const uint32_t e = 112 + 92 * k;
        // The name fills ten bytes: "P0" and 8 blanks, or "P10" and 7. From "P100" on it is one
        // longer, and the value written next at e + 10 covers the surplus blank, so the name must
        // go first.
        putText(r, e, "P" + std::to_string(k) + std::string(k < 10 ? 8 : 7, ' '));
        putText(r, e + 10, "FIRST" + std::to_string(k) + "  ");
        putText(r, e + 80, k == 0 ? "SECOND  " : "2       ");
        r[e + 22] = 'N';
    }
    return r;
}

TEST_F(Translation, OSParameterEntriesJoinTheirValueHalvesAndStopAtTheirLimit)
{
    std::vector<uint8_t> two = odi(2, 2);
    auto* lh = static_cast<LHODI*>(op_allocMem(sizeof(LHODI)));
    rh2lh_ODI(two.data(), lh);
    EXPECT_EQ(lh->ulEntryCount, 2);
    EXPECT_STREQ(lh->aEntries[0].szParmName, "P0");
    // The first half keeps its full eight characters, blanks included, and only the end of the
    // joined value is trimmed: "FIRST0  " and "SECOND  " give "FIRST0  SECOND". The way back can
    // therefore split at eight again.
    EXPECT_STREQ(lh->aEntries[0].szParmValue, "FIRST0  SECOND");
    EXPECT_STREQ(lh->aEntries[1].szParmValue, "FIRST1  2");
    EXPECT_EQ(lh->aEntries[1].eUnchanged, 'N');
    std::vector<uint8_t> back(two.size(), 0);
    lh2rh_ODI(lh, back.data());
    EXPECT_EQ(kwbtest::textAt(back, 112 + 10, 8), "FIRST0  ");
    EXPECT_EQ(kwbtest::textAt(back, 112 + 80, 8), "SECOND  ");
    EXPECT_EQ(le_get32(&back[72]), 2u);

    struct Case {
        // The smallest of three numbers wins: the count, the entries the record has room for, and
        // the 128 that the LH record takes. 0x80000000 would be negative if signed, but still
        // yields the 3 entries present.
        uint32_t count, entries, taken;
    } cases[] = {{200, 130, 128}, {0x80000000u, 3, 3}, {5, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<uint8_t> r = odi(c.count, c.entries);
        rh2lh_ODI(r.data(), lh);
        EXPECT_EQ(lh->ulEntryCount, static_cast<int32_t>(c.taken));
        EXPECT_STREQ(lh->aEntries[c.taken - 1].szParmName, ("P" + std::to_string(c.taken - 1)).c_str());
    }
    op_freeMem(lh);
}

TEST_F(Translation, AChpidTypeWithTooManyPartnersCopiesNone)
{
    struct Case {
        uint32_t a, b;
        // The limit is 32 partners in both counts together: 17 + 16 = 33 is one too many, 32 + 0
        // just fits.
        int32_t rc;
    } cases[] = {{1, 2, 0}, {17, 16, RH_RC_CTQ_OVERFLOW}, {32, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + c.b);
        std::vector<uint8_t> host = localRecord("CTQ ", 80 + 4 * 40);
        putText(host, 8, "CNC  ");
        le_put32(&host[16], 3);
        le_put32(&host[56], c.a);
        le_put32(&host[60], c.b);
        // Forty partners are present, so the limit reached is that of the LH record and not the
        // end of the host record.
        for (uint32_t k = 0; k < 40; ++k)
            le_put32(&host[80 + 4 * k], 100 + k);
        LHCTQ lh;
        std::memset(&lh, 0, sizeof lh);
        EXPECT_EQ(rh2lh_CTQ(host.data(), &lh), c.rc);
        EXPECT_STREQ(lh.szName, "CNC");
        EXPECT_EQ(lh.ulCode, 3u);
        // Name, code and counts are filled in even when the partners overflow; only the partner
        // list stays empty.
        EXPECT_EQ(lh.ulCouplingCount, c.a);
        EXPECT_EQ(lh.aulPartners[0], c.rc == 0 ? 100u : 0u);
        // Looks at the last partner: index 2 holds 102 for 1 + 2, index 31 holds 131 for 32 + 0.
        // For 33 partners the index would be 32, past the array, so 31 is used.
        EXPECT_EQ(lh.aulPartners[c.a + c.b - 1 < 32 ? c.a + c.b - 1 : 31], c.rc == 0 ? 100 + c.a + c.b - 1 : 0u);
    }
}

TEST_F(Translation, ListRecordsAreSizedByTheEntriesTheyHoldNotByTheirCount)
{
    // For "CII " the length 88 leaves (88 - 16) / 12 = 6 entries, hence an LH size of 16 + 16 * 6
    // = 112, whatever the count claims.
    struct Case {
        const char* type;
        uint32_t count;
        uint32_t length;
        uint32_t size;
    } cases[] = {{"CII ", 0x80000000u, 16 + 12 * 6, 16 + 16 * 6},
                 {"CXI ", 0xFFFFFFFFu, 28 + 12 * 2, 32 + 16 * 4},
                 {"CX2 ", 0x80000000u, 132 + 12 * 5, 132 + 16 * 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<uint8_t> r = localRecord(c.type, c.length);
        // The order of the tests matters: "CII " has an 'I' in both places and must be caught by
        // the first.
        const uint32_t countAt = c.type[1] == 'I' ? 12 : c.type[2] == 'I' ? 24 : 128;
        le_put32(&r[countAt], c.count);
        int32_t type = 0;
        void* lh = rh_translateHOMRecToLHObj(r.data(), &type);
        ASSERT_NE(lh, nullptr);
        EXPECT_EQ(rhLHObjSize(r.data()), c.size);
        op_freeMem(lh);
    }
}

TEST_F(Translation, TheGenericTranslationNamesTheTypeAndGivesTheRecord)
{
    std::vector<uint8_t> dvi = localRecord("DVI ", 128);
    le_put32(&dvi[8], 0x0A000000);
    int32_t type = 0;
    auto* lh = static_cast<LHDVI*>(rh_translateHOMRecToLHObj(dvi.data(), &type));
    ASSERT_NE(lh, nullptr);
    EXPECT_EQ(type, LHT_DVI);
    EXPECT_EQ(lh->ulDevId, 0x0A000000);
    op_freeMem(lh);

    // An unknown record, and a list record where a generic one belongs:
    // both passed over, not a failure of ours.
    for (const std::vector<uint8_t>& other :
         {localRecord("HSI ", 64), localRecord("PLI ", 52), localRecord("PL2 ", 156)}) {
        // Reset so that the -1 is known to come from this call.
        type = 0;
        EXPECT_EQ(rh_translateHOMRecToLHObj(other.data(), &type), nullptr);
        EXPECT_EQ(type, -1);
        uint8_t room[256] = {};
        EXPECT_EQ(rh_translateHOMRecInto(other.data(), room, sizeof room), -1);
    }

    std::vector<uint8_t> cui = localRecord("CUI ", 80);
    le_put32(&cui[8], 0x1200);
    LHCUI record{};
    rh_HOM2LH(cui.data(), &record, sizeof record);
    EXPECT_EQ(record.ulCuNumber, 0x1200);
}

TEST_F(Translation, MisusesAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd hook;
    const std::vector<uint8_t> cui = localRecord("CUI ", 80);
    const std::vector<uint8_t> osi = localRecord("OSI ", 72);
    std::vector<uint8_t> empty = localRecord("DVI ", 128);
    le_put32(&empty[4], 0);
    LHCUI record{};
    LHOSI os{};
    LHDVI device{};
    // Four bytes too few for the LH record must end in a failure, not in a cut-off copy.
    EXPECT_INTERNAL_FAILURE(rh_HOM2LH(cui.data(), &record, sizeof record - 4));
    // Here the size given is that of the whole LHOSI, and the call is refused all the same.
    EXPECT_INTERNAL_FAILURE(rh_HOM2LH(osi.data(), &os, sizeof os));
    EXPECT_INTERNAL_FAILURE(rh2lh_DVI(empty.data(), &device));
}

} // namespace
