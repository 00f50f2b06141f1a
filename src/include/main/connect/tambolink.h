// The fibre link dialogs: Edit Fiber Link ("EDITTAMBOLINK"), which puts
// patchports (and general box ports) into a link where it has no cable,
// takes runs of permanently joined patchports out, edits the link's cables
// and sets its losses, all in one unit of work; the question which side of a
// new patchport faces down ("TAMBOLINKBACKFRONTQUERY"); and Disconnect
// ("CHOOSEDISCONNECTPOS"), the choice of the cable at which a connection
// along a link is broken. The composition rows' texts and glyphs are also
// the patchport matrix's.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <plat/windows.h>

#include "di/conintf.h"
#include "objs/records.h"

constexpr char TAMBOLINK_DIALOG[] = "EDITTAMBOLINK";
constexpr char TAMBOLINK_QUERY_DIALOG[] = "TAMBOLINKBACKFRONTQUERY";
constexpr char DISCONNECTPOS_DIALOG[] = "CHOOSEDISCONNECTPOS";
constexpr int32_t TAMBOLINK_HELP = 5316;
constexpr int32_t DISCONNECTPOS_HELP = 5326;

// The controls of the three templates.
constexpr int TAMBOLINK_IDC_ADD = 600;
constexpr int TAMBOLINK_IDC_AVAILABLE = 602;
constexpr int TAMBOLINK_IDC_COMPOSITION = 604;
constexpr int TAMBOLINK_IDC_REMOVE = 628;
constexpr int TAMBOLINK_IDC_XMIT_LOSS = 3001;
constexpr int TAMBOLINK_IDC_RECV_LOSS = 3002;
constexpr int TAMBOLINK_IDC_EDIT_CABLE = 3003;
constexpr int TAMBOLINK_IDC_QUERY_GROUP = 3004;
constexpr int TAMBOLINK_IDC_QUERY_BACK = 3005;
constexpr int TAMBOLINK_IDC_QUERY_FRONT = 3006;

// The highest transmit or receive loss in dB.
constexpr long TAMBOLINK_LOSS_LIMIT = 9999;

// Runs Edit Fiber Link on the link (a record of type 17): true when it
// ended with OK, its changes ended in a unit of work ("changes to Fiber
// link"). Only one may be open at a time: a second is an internal failure.
bool tambolink_runTamboLinkDialog(HWND parent, tagTAMBOLINK* link);

// The name the coupling, switch and CHPID dialogs know the dialog by.
inline bool eslink_runEsLinkDialog(HWND owner, tagTAMBOLINK* link)
{
    return tambolink_runTamboLinkDialog(owner, link);
}

// Runs Disconnect on the link through the connection interface (object,
// side), which must have one: true on OK, with *result set to the interface
// just below the chosen cable. Changes nothing.
bool tambolink_runChooseDisconnectPosition(HWND parent, tagPHYSOBJ* object, int side, ConnectionInterface* result);

// The two edits of the open dialog window, on the row selected in its
// composition list: with quiet set only whether they may be made, without
// a message; else made, after the warning box that refuses one.
bool tambolink_addPatchport(HWND dialog, tagTAMBOLINK* link, tagCONNECTOR* patchport, bool quiet);
bool tambolink_removePatchport(HWND dialog, tagTAMBOLINK* link, bool quiet);
// The patchport and everything joined to it by permanent connections,
// the objects at which those end included.
std::set<tagPHYSOBJ*> tambolink_collectPermanentRun(tagCONNECTOR* patchport);

// The rows of a composition: the cable row of the cable end (the object
// below the cable): its label, "jumper" or "trunk" for an unlabelled one,
// " - - - " without a cable (an ellipsis row, where patchports go in); the
// object row: its name, for a CU interface of a linkage controller the name
// of the linkage's second channel path (which sets the linkage note).
std::string tambolink_cableRowText(const tagCMINT* cableEnd);
std::string tambolink_objectRowText(const void* object);
// Whether a row of a linkage CU interface was named since the last clear;
// the diagram lanes of patchports put into the link depend on it.
bool tambolink_linkageNote();
void tambolink_clearLinkageNote();

// The glyphs of the rows, in the DC's text colour inside the rectangle.
void tambolink_drawPatchportGlyph(HDC dc, const RECT& r, bool backFacesDown);
void tambolink_drawCableGlyph(HDC dc, const RECT& r, const tagCMINT* cableEnd);
void tambolink_drawConverterGlyph(HDC dc, const RECT& r);
void tambolink_drawLowerEndGlyph(HDC dc, const RECT& r);
void tambolink_drawUpperEndGlyph(HDC dc, const RECT& r);
void tambolink_drawArrowMarker(HDC dc, const RECT& r, bool pointsRight);

// The interface just below the cable that reaches the object: for a CU
// interface of a linkage controller its linkage's second path, for a
// patchport its side that faces up, for a serial-to-parallel converter the
// interface it converts for, else the object's own.
ConnectionInterface tambolink_interfaceBelowCable(tagHEADER* object);

// The three templates; the last one's registration on its own.
void tambolink_registerTemplates(HINSTANCE module);
void tambolink_registerDisconnectTemplate(HINSTANCE module);
