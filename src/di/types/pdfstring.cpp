// The grammar of a string description: the attributes, units and string
// interfaces of one "STRING" definition after its name.
#include <cstdint>
#include <iterator>

#include "charscan.h"
#include "di/stringtp.h"
#include "pdfparse_grammar.h"
#include "pdfread.h"

namespace {

constexpr int32_t POSITIONS = STRINGTP_DEVICE_POSITIONS;

// Reads the three parts in their fixed order, each leaving the first token it does not use for the
// next. It writes straight into the working copy, which may be half filled after a failure; the
// caller then discards it.
class StringParser {
public:
    explicit StringParser(tagSTRINGTYPE* type) : t_(*type) {}

    bool parse()
    {
        if (!attributes() || !units() || !stringInterfaces())
            return false;
        // Checked last, so a fault in the string interfaces is reported before this one. With
        // "COLUMNS = 2" a single unit is refused, and two or more pass.
        return t_.lUnitCount >= t_.lColumns ||
               pdfFail("The number of unit definitions found (%d) is less than the number of columns (%d) specified "
                       "earlier in the physical description.",
                       t_.lUnitCount, t_.lColumns);
    }

private:
    bool attributes()
    {
        char token[PDF_TOKEN_SIZE];
        for (;;) {
            if (!pdfNextToken(token))
                return false;
            // The empty token ends the attributes too, so a file that stops here is reported by
            // units() as lacking a UNIT, not as having an unknown attribute.
            if (token[0] == '\0' || pdfIsWord(token, "DEFAULT") || pdfIsWord(token, "EXACTLY") ||
                pdfIsWord(token, "UNIT"))
                break;
            if (!attribute(token))
                return false;
        }
        charscan_pushBack(token);
        return true;
    }

    // Attributes may come in any order and may be left out. A repeated one replaces the earlier
    // value.
    bool attribute(const char* name)
    {
        if (pdfIsWord(name, "UNITTYPE"))
            return pdfExpectWord("=") && pdfReadUnitType(t_.szUnitType, sizeof t_.szUnitType);
        if (pdfIsWord(name, "TWOHEADED"))
            return pdfExpectWord("=") && pdfReadBoolean(&t_.lTwoHeaded);
        if (pdfIsWord(name, "COLUMNS"))
            return pdfExpectWord("=") && pdfReadInteger(&t_.lColumns);
        if (pdfIsWord(name, "ABBREVID")) {
            return pdfExpectWord("=") && pdfReadAbbrevId(
                                             t_.szAbbrev, sizeof t_.szAbbrev,
                                             [](const char* id) -> const char* {
                                                 const tagSTRINGTYPE* other = stringtp_findByAbbrevId(id);
                                                 // Only types defined in this load count. An older
                                                 // type that no file has defined yet does not block
                                                 // the id.
                                                 return other != nullptr && other->lDefined != 0 ? other->szName
                                                                                                 : nullptr;
                                             },
                                             "string type");
        }
        return pdfFail("Unrecognized attribute name %s", name);
    }

    bool units()
    {
        char token[PDF_TOKEN_SIZE];
        int32_t def = 0;
        if (!pdfNextToken(token))
            return false;
        const bool exactly = pdfIsWord(token, "EXACTLY");
        // EXACTLY and DEFAULT share one form, as in "EXACTLY 2 UNITS"; they differ only in the
        // flag stored at the end.
        if (exactly || pdfIsWord(token, "DEFAULT")) {
            if (!pdfReadInteger(&def) || !pdfExpectWord("UNITS") || !pdfNextToken(token))
                return false;
        }
        // At least one unit is required, so the count checked below is never 0.
        if (!pdfIsWord(token, "UNIT"))
            return pdfFail("Found %s when expecting %s", token, "UNIT");
        while (pdfIsWord(token, "UNIT")) {
            if (!unit() || !pdfNextToken(token))
                return false;
        }
        charscan_pushBack(token);
        // An empty ALLOW list permits 1 up to the number of units. "DEFAULT 3 UNITS" with two
        // units is refused, and without a number the default becomes 1.
        PdfAllow all;
        if (!pdfCheckAllowDefault(&all, &def, t_.lUnitCount, "unit"))
            return false;
        t_.lDefaultUnits = def;
        t_.lExactly = exactly ? 1 : 0;
        return true;
    }

    bool unit()
    {
        char token[PDF_TOKEN_SIZE];
        // Tested before the count goes up, so that the index taken below lies within the table.
        if (t_.lUnitCount >= static_cast<int32_t>(std::size(t_.aUnits)))
            return pdfTooMany(static_cast<int32_t>(std::size(t_.aUnits)), "unit");
        // Units are numbered from 0, and this index is what the device positions store.
        const int32_t index = t_.lUnitCount++;
        STRTYPEUNIT& u = t_.aUnits[index];
        if (!pdfReadOptionalName(u.szLabel, PDF_LABEL_SIZE, "unit label") || !pdfNextToken(token))
            return false;
        const bool devices = pdfIsWord(token, "DEVICES");
        if (!devices && !pdfIsWord(token, "DEVICERANGE"))
            return pdfFail("Found %s when expecting %s", token, form_ != nullptr ? form_ : "DEVICES or DEVICERANGE");
        const char* form = devices ? "DEVICES" : "DEVICERANGE";
        // The first unit settles the form for the whole definition, so counts and ranges cannot be
        // mixed. The message for a later unit names the form that was settled.
        if (form_ == nullptr)
            form_ = form;
        else if (!pdfIsWord(form, form_))
            return pdfFail("Found %s when expecting %s", form, form_);
        if (!pdfExpectWord("="))
            return false;
        return devices ? deviceCount(index) : deviceRanges(index);
    }

    // The first n free positions, in ascending order.
    bool deviceCount(int32_t unit)
    {
        int32_t n = 0;
        if (!pdfReadInteger(&n))
            return false;
        int32_t free = 0;
        for (int32_t unitOf : t_.alDevUnit)
            free += unitOf < 0 ? 1 : 0;
        // Checked before any position is given out, so the loop below always finds n free ones.
        if (n > POSITIONS || n > free)
            return pdfFail("Number of devices must not exceed %d", POSITIONS);
        // Earlier units have taken the lowest positions: after a unit of 2 devices on positions 0
        // and 1, a unit of 3 gets 2, 3 and 4.
        for (int32_t p = 0, given = 0; p < POSITIONS && given < n; ++p) {
            if (t_.alDevUnit[p] < 0) {
                t_.alDevUnit[p] = unit;
                ++given;
            }
        }
        t_.aUnits[unit].lDevices = n;
        return true;
    }

    // range { "," range }, a range "(" first "," count ")".
    bool deviceRanges(int32_t unit)
    {
        char token[PDF_TOKEN_SIZE];
        int32_t devices = 0;
        for (;;) {
            int32_t first = 0;
            int32_t count = 0;
            if (!pdfExpectWord("(") || !pdfReadInteger(&first) || !pdfExpectWord(",") || !pdfReadInteger(&count) ||
                !pdfExpectWord(")"))
                return false;
            // In 64 bits, so that no range wraps past the check.
            if (int64_t{first} + count > POSITIONS)
                return pdfFail("Device range must not exceed %X hex", POSITIONS);
            // The sum fits 32 bits once the check above has passed. A count of 0 assigns nothing.
            for (int32_t p = first; p < first + count; ++p) {
                // Catches overlaps with other units and also within one unit's own ranges. The
                // file gives positions in decimal but the message shows them in hexadecimal, so
                // position 10 appears as A; the unit shown is its index from 0.
                if (t_.alDevUnit[p] >= 0)
                    return pdfFail("Device position %X is already assigned to unit %d", p, t_.alDevUnit[p]);
                t_.alDevUnit[p] = unit;
            }
            // The ranges of a unit add up: "(0, 8), (10, 4)" makes 12 devices.
            devices += count;
            if (!pdfNextToken(token))
                return false;
            if (!pdfIsWord(token, ",")) {
                // Without a comma the token belongs to whatever follows the unit, and units()
                // reads it next.
                charscan_pushBack(token);
                break;
            }
        }
        t_.aUnits[unit].lDevices = devices;
        return true;
    }

    bool stringInterfaces()
    {
        char token[PDF_TOKEN_SIZE];
        PdfAllow allow;
        int32_t def = 0;
        auto stringInterface = [this, &token] {
            // The table's size is checked before each entry, since the label is read straight into
            // the next free one.
            if (t_.lIntCount >= static_cast<int32_t>(std::size(t_.aInts)))
                return pdfTooMany(static_cast<int32_t>(std::size(t_.aInts)), "HOS interface");
            return pdfReadName(t_.aInts[t_.lIntCount++].szLabel, PDF_LABEL_SIZE, token, "HOS interface label");
        };
        // No closing word is passed, because here the numbers are followed directly by the
        // keyword, as in "ALLOW (1, 2) DEFAULT 1 HOSINTS = (A, B)".
        if (!pdfReadAllowDefault(&allow, &def, nullptr) || !pdfExpectWord("HOSINTS") ||
            !pdfReadNamedList(stringInterface) || !pdfCheckAllowDefault(&allow, &def, t_.lIntCount, "HOS interface"))
            return false;
        // The flag of entry i tells whether a count of i + 1 is allowed, not whether that one
        // interface is. With "ALLOW 2" and two interfaces the first entry gets 0 and the second 1;
        // without a list each gets 1.
        for (int32_t i = 0; i < t_.lIntCount; ++i)
            t_.aInts[i].lAllowed = allow.allows(i + 1) ? 1 : 0;
        t_.lDefaultInts = def;
        return true;
    }

    tagSTRINGTYPE& t_;
    const char* form_ = nullptr; // of the first unit
};

} // namespace

bool pdfParseStringBody(tagSTRINGTYPE* type)
{
    return StringParser(type).parse();
}
