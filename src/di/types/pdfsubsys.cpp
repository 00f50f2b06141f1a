// The grammar of a controller description: the attributes and parts of one
// "SUBSYSTEM" definition after its name, into the working copy of its type.
#include <plat/text.h>

#include "charscan.h"
#include "di/subsystp.h"
#include "pdfparse_grammar.h"
#include "pdfread.h"

namespace {

// This limit applies to each controller separately, while the aSegs table is shared by all
// controllers of the type, so segment() has to check both.
constexpr int32_t SEGMENTS_PER_CONTROLLER = 2;

struct ClassName {
    const char* name;
    uint16_t code;
};

// The codes are distinct powers of two from 1 to 256, and the last no longer fits in a byte. Names
// are matched without regard to case, and a name not listed here fails the parse.
constexpr ClassName CLASSES[] = {
    {"DASD", 1},      {"TAPE", 2},      {"TERMINAL", 4}, {"UNIT RECORD", 8}, {"TELECOMMUNICATIONS", 16},
    {"MICR/OCR", 32}, {"GRAPHICS", 64}, {"OTHER", 128},  {"Tambo CTC", 256},
};

// Recursive descent over the token stream that fills flat tables. Each parent entry stores the
// index of its first child and a child count, and the running cursors give the next free index in
// each table. Children of one parent are therefore contiguous and in source order. A false result
// from any step ends the parse and leaves the record partly filled.
class SubsystemParser {
public:
    // The record is borrowed, must not be null and must outlive the parser. The cursors start at
    // zero, but controllers and explicit interfaces are counted up in the record itself, so those
    // counts must be zero on entry.
    explicit SubsystemParser(tagSUBSYSTYPE* type) : t_(*type) {}

    bool parse() { return attributes() && controllers(); }

private:
    // N is deduced from the table, so the limit follows the array's declared size. used is the
    // index about to be written: with 8 entries, 7 passes and 8 goes to pdfTooMany.
    template <class Entry, int32_t N> bool room(const Entry (&)[N], int32_t used, const char* word)
    {
        return used < N || pdfTooMany(N, word);
    }

    // Consumes attributes until a token that can open the controller part. That token is pushed
    // back because controllers() has to read it again. An empty token ends the loop too, so the
    // class check still runs.
    bool attributes()
    {
        char token[PDF_TOKEN_SIZE];
        bool classGiven = false;
        for (;;) {
            if (!pdfNextToken(token))
                return false;
            if (token[0] == '\0' || pdfIsWord(token, "ALLOW") || pdfIsWord(token, "DEFAULT") ||
                pdfIsWord(token, "CONTROLLER"))
                break;
            if (!attribute(token, &classGiven))
                return false;
        }
        charscan_pushBack(token);
        return classGiven || pdfFail("Subsystem's class attribute must be specified (e.g. Class = \"DASD\")");
    }

    // The attribute name is already consumed; this reads the "=" and the value. Only a recognized
    // CLASS value sets *classGiven. A later CLASS replaces the code of an earlier one.
    bool attribute(const char* name, bool* classGiven)
    {
        char value[PDF_TOKEN_SIZE];
        char token[PDF_TOKEN_SIZE];
        if (pdfIsWord(name, "UNITTYPE")) {
            return pdfExpectWord("=") && pdfReadUnitType(t_.szUnitType, sizeof t_.szUnitType);
        }
        if (pdfIsWord(name, "CLASS")) {
            if (!pdfExpectWord("=") || !pdfReadName(value, PDF_TOKEN_SIZE, token, "Class"))
                return false;
            for (const ClassName& c : CLASSES) {
                if (lstrcmpi(value, c.name) == 0) {
                    t_.wClass = c.code;
                    *classGiven = true;
                    return true;
                }
            }
            return pdfFail("Unrecognized controller class %s", value);
        }
        if (pdfIsWord(name, "COMGROUP"))
            return pdfExpectWord("=") && pdfReadBoolean(&t_.lComGroup);
        if (pdfIsWord(name, "CANGROUPADAPTERS"))
            return pdfExpectWord("=") && pdfReadBoolean(&t_.lCanGroupAdapters);
        if (pdfIsWord(name, "OWNSALLDEVICES"))
            return pdfExpectWord("=") && pdfReadBoolean(&t_.lOwnsAllDevices);
        if (pdfIsWord(name, "INTEGRATED")) {
            // Records that the attribute was written at all, so an explicit false can be told
            // apart from an omitted attribute.
            t_.lIntegratedGiven = 1;
            return pdfExpectWord("=") && pdfReadBoolean(&t_.lIntegrated);
        }
        if (pdfIsWord(name, "ABBREVID")) {
            // The callback gives the name of the type that already holds the id, or null if there
            // is none. A type found with lDefined zero does not count as a holder.
            return pdfExpectWord("=") && pdfReadAbbrevId(
                                             t_.szAbbrev, sizeof t_.szAbbrev,
                                             [](const char* id) -> const char* {
                                                 const tagSUBSYSTYPE* other = subsystp_findByAbbrevId(id);
                                                 return other != nullptr && other->lDefined != 0 ? other->szName
                                                                                                 : nullptr;
                                             },
                                             "subsystem type");
        }
        if (pdfIsWord(name, "DEVICETYPE"))
            return pdfExpectWord("=") && pdfReadName(t_.szDevType, sizeof t_.szDevType, token, "device type");
        return pdfFail("Unrecognized attribute name %s", name);
    }

    // One or more members, each starting with keyword: member() parses one.
    // The token that ends the group is pushed back; count is their number.
    template <class Member> bool group(const char* keyword, int32_t* count, Member member)
    {
        char token[PDF_TOKEN_SIZE];
        if (!pdfNextToken(token))
            return false;
        // The first member is mandatory, so a successful group has a count of at least 1.
        if (!pdfIsWord(token, keyword))
            return pdfFail("Found %s when expecting %s", token, keyword);
        *count = 0;
        // The token read after each member decides whether another follows. For two SEGMENT
        // members followed by CONTROLLER, the count ends at 2 and CONTROLLER goes back for the
        // caller.
        while (pdfIsWord(token, keyword)) {
            if (!member())
                return false;
            ++*count;
            if (!pdfNextToken(token))
                return false;
        }
        charscan_pushBack(token);
        return true;
    }

    // Sets the allowed flags of the count entries from first and the default.
    template <class Entry> static void applyAllowed(Entry* table, int32_t first, int32_t count, const PdfAllow& allow)
    {
        // allows() is asked about a number of entries, not an index, hence i + 1. With first 4 and
        // count 2, entries 4 and 5 hold the answers for one and two entries.
        for (int32_t i = 0; i < count; ++i)
            table[first + i].lAllowed = allow.allows(i + 1) ? 1 : 0;
    }

    // The allow and default clauses precede the controllers they refer to, so they wait in locals
    // until the number of controllers is known and can be checked against them.
    bool controllers()
    {
        PdfAllow allow;
        int32_t def = 0;
        int32_t count = 0;
        if (!pdfReadAllowDefault(&allow, &def, "CONTROLLERS") ||
            !group("CONTROLLER", &count, [this] { return controller(); }) ||
            !pdfCheckAllowDefault(&allow, &def, count, "controller"))
            return false;
        // Applied only after pdfCheckAllowDefault, which receives both values by pointer and so
        // can still change them.
        applyAllowed(t_.aCtrls, 0, count, allow);
        t_.lDefaultCtrls = def;
        return true;
    }

    bool controller()
    {
        if (!room(t_.aCtrls, t_.lCtrlCount, "controller"))
            return false;
        // The entry is claimed before its contents are parsed, so lCtrlCount already includes the
        // controller being read.
        TYPEGROUP& c = t_.aCtrls[t_.lCtrlCount++];
        // Must be taken before the group runs, since each segment() advances segments_. segment()
        // also relies on it to count this controller's segments.
        c.lFirst = segments_;
        PdfAllow allow;
        int32_t def = 0;
        if (!pdfReadOptionalName(c.szLabel, PDF_LABEL_SIZE, "controller label") ||
            !pdfReadAllowDefault(&allow, &def, "SEGMENTS") ||
            !group("SEGMENT", &c.lCount, [this, &c] { return segment(c); }) ||
            !pdfCheckAllowDefault(&allow, &def, c.lCount, "segment"))
            return false;
        applyAllowed(t_.aSegs, c.lFirst, c.lCount, allow);
        c.lDefault = def;
        return true;
    }

    bool segment(const TYPEGROUP& controller)
    {
        // The difference is the number of segments this controller already has. With lFirst 3 and
        // segments_ 5 it is 2, so a third segment is refused.
        if (segments_ - controller.lFirst >= SEGMENTS_PER_CONTROLLER)
            return pdfFail("A maximum of %d segments per controller is allowed", SEGMENTS_PER_CONTROLLER);
        if (!room(t_.aSegs, segments_, "segment"))
            return false;
        TYPESEG& s = t_.aSegs[segments_++];
        // The channel side must come before the device side in the text. Each cursor is passed by
        // value, so side() keeps the index its first adapter will get even as the cursor moves on.
        return pdfReadOptionalName(s.szLabel, PDF_LABEL_SIZE, "segment label") &&
               side(s, CHANNEL_SIDE, cas_, t_.aCAs) && side(s, DEVICE_SIDE, das_, t_.aDAs);
    }

    // One side of a segment: explicit adapters after their group keyword,
    // or implicit ones of one interface each from a list of interfaces.
    struct Side {
        const char* groupKeyword;    // "CAS"
        const char* memberKeyword;   // "CA"
        const char* implicitKeyword; // "CUINTS"
        const char* adapterWord;
        const char* interfaceWord;
        // These member pointers select the fields of one half of TYPESEG, which lets side() serve
        // both halves with the same code.
        int32_t TYPESEG::*first;
        int32_t TYPESEG::*count;
        int32_t TYPESEG::*def;
        int32_t TYPESEG::*implicit;
        bool (SubsystemParser::*adapter)(bool explicitForm);
    };

    // Defined after the class because the initializers name channelAdapter and deviceAdapter,
    // which are declared further down.
    static const Side CHANNEL_SIDE;
    static const Side DEVICE_SIDE;

    // next must equal the cursor that sideOf.adapter advances, because applyAllowed() later marks
    // the entries starting at next.
    bool side(TYPESEG& s, const Side& sideOf, int32_t next, TYPEGROUP* adapters)
    {
        char token[PDF_TOKEN_SIZE];
        PdfAllow allow;
        int32_t def = 0;
        s.*sideOf.first = next;
        int32_t& count = s.*sideOf.count;
        if (!pdfReadAllowDefault(&allow, &def, nullptr) || !pdfNextToken(token))
            return false;
        // The group keyword is consumed here, so group() starts at the first member keyword.
        const bool explicitForm = pdfIsWord(token, sideOf.groupKeyword);
        if (explicitForm) {
            if (!group(sideOf.memberKeyword, &count, [this, &sideOf] { return (this->*sideOf.adapter)(true); }))
                return false;
        } else if (pdfIsWord(token, sideOf.implicitKeyword)) {
            // In this form each listed name creates a whole adapter with one interface. Three
            // names give three adapters, and count is the number of names.
            s.*sideOf.implicit = 1;
            count = 0;
            auto implicitAdapter = [this, &sideOf, &count] {
                ++count;
                return (this->*sideOf.adapter)(false);
            };
            if (!pdfReadNamedList(implicitAdapter))
                return false;
        } else {
            return pdfFail("Found %s when expecting %s or %s", token, sideOf.groupKeyword, sideOf.implicitKeyword);
        }
        // The message word follows what the description listed: interfaces in the implicit form,
        // adapters in the explicit one. The flags go to the adapters in both cases.
        if (!pdfCheckAllowDefault(&allow, &def, count, explicitForm ? sideOf.adapterWord : sideOf.interfaceWord))
            return false;
        applyAllowed(adapters, next, count, allow);
        s.*sideOf.def = def;
        return true;
    }

    // An adapter and its interfaces; implicit ones have exactly one.
    bool adapter(TYPEGROUP& a, bool explicitForm, const char* labelWord, const char* listWord, const char* word,
                 bool (SubsystemParser::*interface)(), TYPELABEL* interfaces, int32_t next)
    {
        // next is the interface cursor as it stood before this adapter read any interface, so it
        // is the index of the adapter's first one.
        a.lFirst = next;
        if (!explicitForm) {
            // There is no label, clause or list keyword to read here; the list is being walked by
            // side(), and this call takes one name from it.
            a.lCount = 1;
            a.lDefault = 1;
            return (this->*interface)();
        }
        PdfAllow allow;
        int32_t def = 0;
        if (!pdfReadOptionalName(a.szLabel, PDF_LABEL_SIZE, labelWord) || !pdfReadAllowDefault(&allow, &def, nullptr) ||
            !pdfExpectWord(listWord) || !pdfReadNamedList([this, interface, &a] {
                ++a.lCount;
                return (this->*interface)();
            }) ||
            !pdfCheckAllowDefault(&allow, &def, a.lCount, word))
            return false;
        a.lDefault = def;
        // Replaces the flag of 1 that cuInt() and devInt() give each new interface.
        applyAllowed(interfaces, a.lFirst, a.lCount, allow);
        return true;
    }

    bool channelAdapter(bool explicitForm)
    {
        if (!room(t_.aCAs, cas_, "channel adapter"))
            return false;
        // The interface table runs on across adapters: if the first adapter takes two interfaces,
        // the second starts at index 2.
        TYPEGROUP& a = t_.aCAs[cas_++];
        return adapter(a, explicitForm, "channel adapter label", "CUINTS", "channel interface", &SubsystemParser::cuInt,
                       t_.aCuInts, cuInts_);
    }

    bool deviceAdapter(bool explicitForm)
    {
        if (!room(t_.aDAs, das_, "device adapter"))
            return false;
        // Device adapters have their own cursors, so their indexes are independent of the channel
        // side.
        TYPEGROUP& a = t_.aDAs[das_++];
        return adapter(a, explicitForm, "device adapter label", "DEVINTS", "device interface", &SubsystemParser::devInt,
                       t_.aDevInts, devInts_);
    }

    // label [ "[" SAID "]" ]
    bool cuInt()
    {
        char token[PDF_TOKEN_SIZE];
        if (!room(t_.aCuInts, cuInts_, "channel interface"))
            return false;
        // The label and the SAID sit in parallel arrays and must share this index.
        const int32_t index = cuInts_++;
        TYPELABEL& entry = t_.aCuInts[index];
        entry.lAllowed = 1;
        // -1 stands for no SAID given. Accepted values run from 0 to 65535, so none can be
        // mistaken for it.
        t_.alSAIDs[index] = -1;
        if (!pdfReadName(entry.szLabel, PDF_LABEL_SIZE, token, "channel interface label") || !pdfNextToken(token))
            return false;
        // Without a bracket the token belongs to whatever follows this interface, so it is
        // returned to the stream.
        if (!pdfIsWord(token, "[")) {
            charscan_pushBack(token);
            return true;
        }
        uint32_t said = 0;
        if (!pdfReadHex(&said, token))
            return false;
        if (said > 0xFFFF)
            return pdfFail("Found %s when expecting a value between hex 0000 and hex FFFF", token);
        t_.alSAIDs[index] = static_cast<int32_t>(said);
        return pdfExpectWord("]");
    }

    bool devInt()
    {
        char token[PDF_TOKEN_SIZE];
        if (!room(t_.aDevInts, devInts_, "device interface"))
            return false;
        // The flag set below stays in force for implicit adapters, which skip applyAllowed() on
        // their interfaces.
        TYPELABEL& entry = t_.aDevInts[devInts_++];
        entry.lAllowed = 1;
        return pdfReadName(entry.szLabel, PDF_LABEL_SIZE, token, "device interface label");
    }

    tagSUBSYSTYPE& t_;
    // Next free index in aSegs, aCAs, aCuInts, aDAs and aDevInts. They are never reset between
    // controllers.
    int32_t segments_ = 0, cas_ = 0, cuInts_ = 0, das_ = 0, devInts_ = 0;
};

// Positional initializers: their order must match the fields of Side.
const SubsystemParser::Side SubsystemParser::CHANNEL_SIDE = {"CAS",
                                                             "CA",
                                                             "CUINTS",
                                                             "channel adapter",
                                                             "channel interface",
                                                             &TYPESEG::lFirstCA,
                                                             &TYPESEG::lCACount,
                                                             &TYPESEG::lDefaultCAs,
                                                             &TYPESEG::lCAImplicit,
                                                             &SubsystemParser::channelAdapter};
const SubsystemParser::Side SubsystemParser::DEVICE_SIDE = {"DAS",
                                                            "DA",
                                                            "DEVINTS",
                                                            "device adapter",
                                                            "device interface",
                                                            &TYPESEG::lFirstDA,
                                                            &TYPESEG::lDACount,
                                                            &TYPESEG::lDefaultDAs,
                                                            &TYPESEG::lDAImplicit,
                                                            &SubsystemParser::deviceAdapter};

} // namespace

// On false the record may hold a partial definition, so the caller must not take it as complete.
bool pdfParseSubsystemBody(tagSUBSYSTYPE* type)
{
    return SubsystemParser(type).parse();
}
