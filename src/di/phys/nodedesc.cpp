/*
 * Turns the raw bytes of a node or node-element descriptor into display text and validity answers.
 * Class codes index fixed text tables, while type, model, manufacturer, plant and sequence number
 * are cut from one identifier field through getIdentifierPiece. The tables are function-level
 * statics, so the references handed out stay valid after the call. How the flags in byte 0 are
 * read depends on isNodeElement.
 */
#include "di/nodedesc.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "objs/util.h"

namespace {

// Byte 0 of the node-element form: valid.
constexpr unsigned char kElementValid = 0x40;
constexpr uint32_t kClassAt = 2;
constexpr uint32_t kIdentifierAt = 4;
constexpr uint32_t kIdentifierLength = 26;
// These offsets count from the start of the identifier, which covers descriptor bytes 4 to 29.
// kTagAt counts from the start of the descriptor again and lies directly behind the identifier.
constexpr size_t kTypeAt = 0, kTypeLength = 6;
constexpr size_t kModelAt = 6, kModelLength = 3;
constexpr size_t kMfrAt = 9, kMfrLength = 3;
constexpr size_t kPlantAt = 12, kPlantLength = 2;
constexpr size_t kSequenceAt = 14, kSequenceLength = 12;
constexpr size_t kTagAt = 30;

const std::string& empty()
{
    // Must be static: textOf returns a reference, which has to outlive the call.
    static const std::string text;
    return text;
}

template <size_t N> const std::string& textOf(const std::array<std::string, N>& texts, unsigned code)
{
    // With the five CPC texts, code 4 gives the last text and code 5 or above gives the empty one.
    return code < N ? texts[code] : empty();
}

} // namespace

const std::string& BaseDescriptor::getDeviceClassStr(unsigned char code)
{
    static const std::array<std::string, 12> texts = {"",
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
    return textOf(texts, code);
}

const std::string& BaseDescriptor::getCPCClassStr(unsigned char code)
{
    static const std::array<std::string, 5> texts = {"", "Channel path", "CTC channel path", "Operation cmd facility",
                                                     "Coupling facility"};
    return textOf(texts, code);
}

const std::string& BaseDescriptor::getClassStr() const
{
    return isCPC() ? getCPCClassStr(bytes_[kClassAt]) : getDeviceClassStr(bytes_[kClassAt]);
}

const std::string& BaseDescriptor::getDeviceClassText() const
{
    return getDeviceClassStr(bytes_[kClassAt]);
}

bool BaseDescriptor::isValid() const
{
    // A zero first identifier byte makes either form not valid, whatever byte 0 says.
    if (bytes_[kIdentifierAt] == 0)
        return false;
    if (isNodeElement())
        return (bytes_[0] & kElementValid) != 0;
    // In the node form the bits 0x60 make a number of which only 0 is valid. Byte 0x40 gives 2 and
    // is refused here, although the same bit marks a node element as valid.
    return ((bytes_[0] >> 5) & 3) == 0;
}

const std::string& BaseDescriptor::getValidityStr() const
{
    static const std::string element = "Valid (node element descriptor)";
    static const std::string notValid = "Not valid";
    // Copies notValid, which must therefore be declared first. The index is masked to 0 to 3 and
    // so stays inside the table.
    static const std::array<std::string, 4> node = {"Valid (node descriptor)", "Not current", notValid, ""};
    if (isNodeElement())
        return (bytes_[0] & kElementValid) != 0 ? element : notValid;
    return node[(bytes_[0] >> 5) & 3];
}

std::string BaseDescriptor::getIdentifierStr() const
{
    // Keeps all 26 bytes, zero bytes included; getIdentifierPiece does the cutting.
    return std::string(reinterpret_cast<const char*>(bytes_ + kIdentifierAt), kIdentifierLength);
}

std::string BaseDescriptor::getSequenceNumberStr() const
{
    return getIdentifierPiece(kSequenceAt, kSequenceLength);
}

std::string BaseDescriptor::getTypeNumberStr() const
{
    return stripLeadingZeros(getIdentifierPiece(kTypeAt, kTypeLength));
}

std::string BaseDescriptor::getTypeModelStr() const
{
    const std::string model = stripLeadingZeros(getIdentifierPiece(kModelAt, kModelLength));
    // Type 003990 with model 006 gives 3990-6; model 000 strips to nothing, which leaves 3990
    // without a dash.
    return model.empty() ? getTypeNumberStr() : getTypeNumberStr() + "-" + model;
}

std::string BaseDescriptor::getMfrPlantStr() const
{
    return trim(getIdentifierPiece(kMfrAt, kMfrLength)) + " " + trim(getIdentifierPiece(kPlantAt, kPlantLength));
}

std::string BaseDescriptor::getSequenceTagStr() const
{
    char tag[8];
    // Pads to four hex digits, so tag 0x2F prints as 002F; a 16-bit value fits the buffer with
    // room for the end.
    std::snprintf(tag, sizeof tag, "%4.4X", static_cast<unsigned>(getTag()));
    return getSequenceNumberStr() + " " + tag;
}

uint16_t BaseDescriptor::getTag() const
{
    // High byte first: 0x01 followed by 0x2F gives 0x012F.
    return static_cast<uint16_t>(bytes_[kTagAt] << 8 | bytes_[kTagAt + 1]);
}

std::string BaseDescriptor::getIdentifierPiece(size_t at, size_t length) const
{
    std::string text = getIdentifierStr();
    // Cuts at the first zero byte. Without one, find returns npos and min keeps the full length. A
    // piece that starts at or behind the cut comes out empty.
    text.resize(std::min(text.find('\0'), text.size()));
    return at < text.size() ? text.substr(at, length) : std::string();
}

std::string stripLeadingZeros(const std::string& text)
{
    // A text of zeros only has no other character to find, so min turns npos into the length and
    // the result is empty.
    return trim(text.substr(std::min(text.find_first_not_of('0'), text.size())));
}

const std::string& NodeDescriptor::getNodeStr() const
{
    static const std::string cpc = "CPC type";
    static const std::string device = "Device type";
    return isCPC() ? cpc : device;
}

const std::string& NodeElementDescriptor::getNodeStr() const
{
    static const std::array<std::string, 3> texts = {"", "Device type", "Control unit type"};
    return textOf(texts, bytes_[1]);
}
