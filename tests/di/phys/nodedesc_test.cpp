/*
 * Checks the texts and the validity that a descriptor derives from its raw bytes. Bytes lays out
 * one record in an array: flags in byte 0, an element type in byte 1, 26 identifier characters
 * from byte 4 and a two-byte tag at bytes 30 and 31. The tests change single bytes of it and ask
 * through either the node or the node element view of the same memory. The class texts need no
 * record and are looked up by code alone.
 */
#include "di/nodedesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A descriptor's bytes, read in place as the system reads them.
struct Bytes {
    // Zero-filled, so a byte that no test writes reads as 0; the tag, for one, is 0000 unless it
    // is set.
    unsigned char b[NODEDESC_SIZE] = {};

    // The copy of 26 characters fills bytes 4 to 29 and leaves out the terminating null. With
    // present false these bytes stay zero, which is how the tests express an absent descriptor.
    Bytes(unsigned char flags, unsigned char elementType = 0, bool present = true)
    {
        b[0] = flags;
        b[1] = elementType;
        if (present)
            std::memcpy(b + 4, "002107922IBM75000000012345", 26);
    }
    // The cast views the array itself without a copy, so the reference lives only as long as this
    // object. A temporary Bytes inside one expectation lasts long enough.
    const NodeDescriptor& node() const { return *reinterpret_cast<const NodeDescriptor*>(b); }
    const NodeElementDescriptor& element() const { return *reinterpret_cast<const NodeElementDescriptor*>(b); }
};

TEST(NodeDescriptor, ValidityFollowsTheFlagsOfEachForm)
{
    // The upper three bits decide the outcome. 0x10 has no influence here: 0xD0 reads like 0xC0,
    // and 0x10 like 0x00. 0x60 combines the bits of 0x20 and 0x40 and has no text at all.
    struct Case {
        unsigned char flags;
        bool valid;
        const char* text;
    } cases[] = {
        {0xC0, true, "Valid (node element descriptor)"},
        {0x80, false, "Not valid"},
        {0xD0, true, "Valid (node element descriptor)"},
        {0x00, true, "Valid (node descriptor)"},
        {0x10, true, "Valid (node descriptor)"},
        {0x20, false, "Not current"},
        {0x40, false, "Not valid"},
        {0x60, false, ""},
    };
    for (const Case& c : cases) {
        Bytes d(c.flags);
        EXPECT_EQ(d.node().isValid(), c.valid) << std::hex << int{c.flags};
        EXPECT_EQ(d.node().getValidityStr(), c.text) << std::hex << int{c.flags};
        // Without a descriptor nothing is valid, but the text still follows the flags.
        Bytes absent(c.flags, 0, false);
        EXPECT_FALSE(absent.node().isValid()) << std::hex << int{c.flags};
        EXPECT_EQ(absent.node().getValidityStr(), c.text) << std::hex << int{c.flags};
    }
}

TEST(NodeDescriptor, NodeTextsOfBothForms)
{
    EXPECT_EQ(Bytes(0x10).node().getNodeStr(), "CPC type");
    EXPECT_EQ(Bytes(0x00).node().getNodeStr(), "Device type");
    // With 0x80 set the text comes from byte 1, which is the index here. Types 0 and 3 have an
    // empty text, and so has 255.
    const char* element[] = {"", "Device type", "Control unit type", ""};
    for (unsigned char type = 0; type < 4; ++type)
        EXPECT_EQ(Bytes(0x80, type).element().getNodeStr(), element[type]) << int{type};
    EXPECT_EQ(Bytes(0x80, 255).element().getNodeStr(), "");
}

TEST(NodeDescriptor, TheIdentifierIsTheTwentySixCharactersFromByteFour)
{
    EXPECT_EQ(Bytes(0x00).node().getIdentifierStr(), "002107922IBM75000000012345");
}

// The class tables are for the descriptor classes and their users.
struct ClassTexts : BaseDescriptor {
    using BaseDescriptor::getCPCClassStr;
    using BaseDescriptor::getDeviceClassStr;
};

TEST(NodeDescriptor, ClassTextsAndTheEmptyTextBeyondThem)
{
    // The index is the class code, so the order of the entries matters. Code 12 is the first one
    // past the table and 255 the largest a byte can hold.
    const char* device[] = {"",
                            "DASD",
                            "Tape",
                            "Unit record input",
                            "Unit record output",
                            "Printer",
                            "Telecommunications",
                            "Terminal full screen",
                            "Terminal line mode",
                            "CTC adaptor",
                            "Switch",
                            "Recap"};
    for (unsigned code = 0; code < 12; ++code)
        EXPECT_EQ(ClassTexts::getDeviceClassStr(static_cast<unsigned char>(code)), device[code]) << code;
    EXPECT_EQ(ClassTexts::getDeviceClassStr(12), "");
    EXPECT_EQ(ClassTexts::getDeviceClassStr(255), "");
    const char* cpc[] = {"", "Channel path", "CTC channel path", "Operation cmd facility", "Coupling facility"};
    for (unsigned code = 0; code < 5; ++code)
        EXPECT_EQ(ClassTexts::getCPCClassStr(static_cast<unsigned char>(code)), cpc[code]) << code;
    EXPECT_EQ(ClassTexts::getCPCClassStr(5), "");
    // A text is built once: the same text each time.
    EXPECT_EQ(&ClassTexts::getDeviceClassStr(1), &ClassTexts::getDeviceClassStr(1));
}

TEST(NodeDescriptor, DisplayTextsOfTypeModelManufacturerAndSequenceWithTag)
{
    // Leading zeros of the type go, and a model of blanks or of 000 goes together with its dash:
    // 002964 with 000 gives 2964. Padding blanks are trimmed, so "CR " and "7 " give "CR 7". The
    // tag prints its first byte first, as four hex digits.
    struct Case {
        const char* identifier; // type 6, model 3, manufacturer 3, plant 2, sequence 12
        unsigned char tag[2];
        const char* typeModel;
        const char* mfrPlant;
        const char* sequenceTag;
    } cases[] = {
        {"000123B01CRV02000000012345", {0x00, 0x12}, "123-B01", "CRV 02", "000000012345 0012"},
        {"000123   CRV02000000012345", {0x12, 0x34}, "123", "CRV 02", "000000012345 1234"},
        {"002964000CR 7 00000000ABCD", {0xFF, 0xFE}, "2964", "CR 7", "00000000ABCD FFFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        Bytes d(0x10);
        std::memcpy(d.b + 4, c.identifier, 26);
        d.b[30] = c.tag[0];
        d.b[31] = c.tag[1];
        EXPECT_EQ(d.node().getTypeModelStr(), c.typeModel);
        EXPECT_EQ(d.node().getMfrPlantStr(), c.mfrPlant);
        EXPECT_EQ(d.node().getSequenceTagStr(), c.sequenceTag);
    }
    // No descriptor: empty pieces, the tag still shown.
    Bytes absent(0x00, 0, false);
    EXPECT_EQ(absent.node().getTypeModelStr(), "");
    // The blank between sequence and tag stays even when the sequence is empty.
    EXPECT_EQ(absent.node().getSequenceTagStr(), " 0000");
}

} // namespace
