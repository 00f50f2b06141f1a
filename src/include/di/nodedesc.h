// Node descriptors: the 32-byte records that identify the node at the other
// end of a link, as channel paths, control units, devices and switches
// report them. An object of these classes is the descriptor's bytes
// themselves, so a descriptor kept in a record is read in place:
//
//   const NodeDescriptor& ned = *reinterpret_cast<const NodeDescriptor*>(bytes);
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t NODEDESC_SIZE = 32;

// The text without its leading '0' characters, then trimmed of blanks.
std::string stripLeadingZeros(const std::string& text);

class BaseDescriptor {
public:
    // False when no descriptor is present (its identifier is empty); else
    // what its flags say.
    bool isValid() const;
    // The validity as the flags give it, present or not.
    const std::string& getValidityStr() const;
    // The 26 identifier characters: type number (6), model (3),
    // manufacturer (3), plant (2), sequence number (12).
    std::string getIdentifierStr() const;
    // The pieces of the identifier, each ending at the first zero byte (an
    // empty descriptor gives empty texts): the sequence number, and the type
    // number without its leading zeros.
    std::string getSequenceNumberStr() const;
    std::string getTypeNumberStr() const;
    // Up to length identifier characters from at, ending at the identifier's
    // first zero byte.
    std::string getIdentifierPiece(size_t at, size_t length) const;
    // The display texts of the status views: type and model ("123-B01",
    // the type alone for a blank or all-zero model), manufacturer and plant
    // trimmed with one blank between, and the sequence number with one
    // blank and the tag as "%4.4X".
    std::string getTypeModelStr() const;
    std::string getMfrPlantStr() const;
    std::string getSequenceTagStr() const;
    // Bytes 30 and 31, as the node sends them.
    uint16_t getTag() const;
    // The text of the class code: from the CPC table for a processor
    // complex, else from the device table.
    const std::string& getClassStr() const;
    // The text of the class code from the device table, whatever the node is.
    const std::string& getDeviceClassText() const;

protected:
    static const std::string& getDeviceClassStr(unsigned char code);
    static const std::string& getCPCClassStr(unsigned char code);

    bool isNodeElement() const { return (bytes_[0] & 0x80) != 0; }
    bool isCPC() const { return (bytes_[0] & 0x10) != 0; }

    unsigned char bytes_[NODEDESC_SIZE];
};

class NodeDescriptor : public BaseDescriptor {
public:
    // "CPC type" for a processor complex, else "Device type".
    const std::string& getNodeStr() const;
};

class NodeElementDescriptor : public BaseDescriptor {
public:
    // The node-element type: "Device type", "Control unit type" or empty.
    const std::string& getNodeStr() const;
};

static_assert(sizeof(NodeDescriptor) == NODEDESC_SIZE && sizeof(NodeElementDescriptor) == NODEDESC_SIZE);
