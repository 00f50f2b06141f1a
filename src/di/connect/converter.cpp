// Converters between serial and parallel channels: putting them into a
// connection, replacing and removing them, and their lanes and texts.
#include <cstring>

#include "cmrec.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/tambolink.h"
#include "physrec.h"

namespace {

tagCONNECTOR* checkedConverter(tagCONNECTOR* converter)
{
    LOCALASSERT(physObj_isConverter(converter));
    return converter;
}

// The cable end whose serial link a converter ends: the converter itself
// for serial-to-parallel, the end below it for parallel-to-serial.
tagCMINT* linkOwner(const tagCONNECTOR* converter)
{
    switch (converter->wKind) {
    case CONNECTOR_SERIAL_TO_PARALLEL:
        return cmrec_as<tagCMINT>(converter);
    // This case reads lpLower, so the link owner has to be looked up before
    // markConverterDisconnected clears that field.
    case CONNECTOR_PARALLEL_TO_SERIAL: {
        tagHEADER* end = cmInt_logSub(converter->lpLower);
        LOCALASSERT(cmInt_isCableEnd(end));
        return cmrec_as<tagCMINT>(end);
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

// Copies without a length check: text must have room for 19 characters, as both texts are 18 long
// plus the terminator. Returns the length without the terminator, 18.
int32_t ConverterTypeText(uint16_t kind, char* text)
{
    switch (kind) {
    case CONNECTOR_SERIAL_TO_PARALLEL:
        std::strcpy(text, "Serial -> Parallel");
        break;
    case CONNECTOR_PARALLEL_TO_SERIAL:
        std::strcpy(text, "Parallel -> Serial");
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return static_cast<int32_t>(std::strlen(text));
}

bool converter_isUnlabelled(const tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    return converter->szName[0] == '\0' && converter->szSerial[0] == '\0';
}

// Ends the use of a converter that its neighbours no longer point to. It may be destroyed here, so
// callers finish reading its links, cable and link owner first and do not touch it afterwards.
void markConverterDisconnected(tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    physrec_save(converter);
    converter->lpLower = nullptr;
    converter->lpUpper = nullptr;
    if (converter->szName[0] != '\0')
        connector_setLastDisconnected(converter);
    else
        connector_destroy(converter);
}

// Chooses the logical position from the type of a neighbour. Only a serial-to-parallel converter
// with fromAbove set looks upwards, so a path above gives 19; otherwise the object below decides,
// and a channel interface there gives 93 for serial-to-parallel and 95 for parallel-to-serial. The
// link on the side that is looked at must already be set, and a neighbour of another type fails
// the assertion.
void ConverterPositionSet(tagCONNECTOR* converter, int32_t fromAbove)
{
    checkedConverter(converter);
    int32_t position = 0;
    if (converter->wKind == CONNECTOR_SERIAL_TO_PARALLEL && fromAbove != 0) {
        switch (cmrec_type(cableSrc_logSuper(converter->lpUpper))) {
        case TYPE_DIRLINK:
            position = 55;
            break;
        case TYPE_PATH:
            position = 19;
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    } else {
        switch (cmrec_type(cmInt_logSub(converter->lpLower))) {
        case TYPE_CUINT:
            position = converter->wKind == CONNECTOR_SERIAL_TO_PARALLEL ? 93 : 95;
            break;
        case TYPE_DIRPORT:
            position = 21;
            break;
        case TYPE_PORT:
            position = 73;
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    physrec_save(converter);
    converter->lLogicalPos = position;
}

// Puts an unused converter between a cable end and the object above it. The cable end must already
// hang on something, since the object above has to hold it exactly once.
void converter_insertAbove(tagCONNECTOR* converter, void* cableEnd)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    LOCALASSERT(!ConnectorUsedIs(converter) && cmInt_isCableEnd(cableEnd));
    // Read first, because cmInt_setSuperObj below overwrites the upper link of the cable end.
    tagHEADER* above = cmInt_superObj(cableEnd);
    physrec_save(converter);
    undo_save(cmrec_hdr(cableEnd));
    cable_disconnect(cableEnd);
    converter->lpLower = cmrec_hdr(cableEnd);
    cmInt_setSuperObj(cableEnd, converter);
    converter->lpUpper = above;
    // The swap of the pointer is the argument of the assertion itself, so the expression must be
    // evaluated in every build. The result 1 means that one reference to cableEnd was found and
    // replaced.
    LOCALASSERT(cableSrc_replaceSubOnce(above, converter, cableEnd) == 1);
    ConverterPositionSet(converter, 0);
    ConnectorLastDisconnectedUpdate(converter->wKind);
    // Comes after the pointers are set, because linkOwner follows lpLower for a parallel-to-serial
    // converter.
    tamboLink_build(linkOwner(converter));
}

// Puts an unused converter in the exact place of a used one, taking over its neighbours, cable,
// logical position and measured losses. The old converter is given up only at the end, since its
// fields are read until then.
void converter_replace(tagCONNECTOR* replacement, tagCONNECTOR* old)
{
    checkedConverter(replacement);
    checkedConverter(old);
    LOCALASSERT(!ConnectorUsedIs(replacement) && ConnectorUsedIs(old) && old->lpLower != nullptr);
    tagHEADER* below = old->lpLower;
    tagHEADER* above = old->lpUpper;
    physrec_save(replacement);
    physrec_save(old);
    undo_save(below);
    undo_save(above);
    replacement->lpLower = below;
    replacement->lpUpper = above;
    cmInt_setSuperObj(below, replacement);
    LOCALASSERT(cableSrc_replaceSubOnce(above, replacement, old) == 1);

    LOCALASSERT(replacement->cm.lpCable == nullptr && !cable_defined(replacement));
    // The cable changes owner: it is cleared on the old converter so that the two do not both
    // refer to it.
    replacement->cm.lpCable = old->cm.lpCable;
    old->cm.lpCable = nullptr;
    replacement->lLogicalPos = old->lLogicalPos;

    // The rebuilt link keeps the losses measured on the fibre.
    float xmit = 0;
    float recv = 0;
    // The losses must be read before tamboLink_destroy; without a link both stay 0.
    tagCMINT* owner = linkOwner(old);
    if (tagTAMBOLINK* link = owner->lpTamboLink; link != nullptr) {
        RECORD_CHECK(link, TYPE_TAMBOLINK);
        physrec_save(link);
        xmit = link->fXmitLoss;
        recv = link->fRecvLoss;
    }
    // Two parallel-to-serial converters share the same owner, the cable end below, so the old link
    // has to go before the new one is built there.
    tamboLink_destroy(owner);
    tagTAMBOLINK* link = tamboLink_build(linkOwner(replacement));
    link->fXmitLoss = xmit;
    link->fRecvLoss = recv;

    markConverterDisconnected(old);
    ConnectorLastDisconnectedUpdate(replacement->wKind);
}

// Takes a used converter out and joins the objects below and above it directly. Cables are
// disconnected first, then the pointers are closed over the gap, and the converter itself goes
// last.
void converter_remove(tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    LOCALASSERT(ConnectorUsedIs(converter) && converter->lpLower != nullptr);
    tagHEADER* below = converter->lpLower;
    tagHEADER* above = converter->lpUpper;
    physrec_save(converter);
    undo_save(below);
    undo_save(above);
    cable_disconnect(converter);
    cable_disconnect(below);
    if (tagHEADER* next = cmInt_nextCmIntOnCable(converter); next != nullptr)
        cable_disconnect(next);
    cmInt_setSuperObj(below, above);
    LOCALASSERT(cableSrc_replaceSubOnce(above, below, converter) == 1);
    // The converter's own lpLower is still set at this point, which linkOwner needs for the
    // parallel-to-serial kind.
    tamboLink_destroy(linkOwner(converter));
    markConverterDisconnected(converter);
}
