// The table of linkable pairs that the link engine and the unlinking of
// everything read: per pair of types, in link-rank order, what a link sets.
#pragma once

#include <cstdint>

#include "objs/fatal.h"
#include "objs/records.h"

enum LinkKind : uint8_t {
    LINK_REFERENCE,      // the member names its owner, whose array holds the member
    LINK_SET,            // each one's array holds the other
    LINK_PARTNERS,       // each one's partner field names the other
    LINK_CF_DEVICE,      // the CHPID's array holds the device, which keeps nothing
    LINK_TEMPLATE_COUNT, // the device-OS link names its template, which counts it
    LINK_TEMPLATE_PARM,  // the template's array holds the parameter
};

enum LinkFlag : uint8_t {
    LINKF_MEMBER_FIRST = 0x01, // reference: the first of the pair is the member
    LINKF_UNIQUE = 0x02,       // reference: the member must not be in the array yet
    LINKF_SORT_CSS = 0x04,     // reference: the array is kept sorted by CSS id
    LINKF_XMP_CSS = 0x08,      // reference: a multi-CSS processor needs the member's CSS
    LINKF_PROBE_FIRST = 0x10,  // set: the first's array tells whether the two are linked
    LINKF_CF_TYPES = 0x20,     // partners: coupling sender and receiver types
    LINKF_DEVOS_REPAIR = 0x40, // reference: the device-OS repair on unlink
};

constexpr uint16_t LINK_NO_FIELD = 0xFFFF;

struct LinkRule {
    uint32_t firstType;
    uint32_t secondType;
    LinkKind kind;
    uint8_t flags;
    // Reference: the member's reference. Partners: each one's partner.
    // Template count: the device-OS link's template.
    uint16_t ref;
    // Reference: the owner's array. Set, CF device, template parameter: the
    // first's array.
    uint16_t array;
    uint16_t continuation; // the array's continuation, or LINK_NO_FIELD
    uint16_t otherArray;   // set: the second's array
    uint16_t cssId;        // LINKF_XMP_CSS: the member's CSS id
};

// The link rank of a host type, 1 to 19; 0 for any other type.
uint32_t linkRank(uint32_t type);
// The rule of the two types in rank order, or null.
const LinkRule* linkRule_find(uint32_t firstType, uint32_t secondType);
// Every rule, in the table's order.
const LinkRule* linkRules(uint32_t* count);

// The fields a rule names, in an object.
inline tagHOBJ*& linkRefAt(tagHOBJ* object, uint16_t offset)
{
    return *reinterpret_cast<tagHOBJ**>(reinterpret_cast<char*>(object) + offset);
}

// Null for an array that is made when first needed.
inline tagVLA*& linkArrayAt(tagHOBJ* object, uint16_t offset)
{
    return *reinterpret_cast<tagVLA**>(reinterpret_cast<char*>(object) + offset);
}
