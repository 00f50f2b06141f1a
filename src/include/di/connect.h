// The connect engine: the one place where the physical model joins and
// separates cable ends. Connections form trees hanging down from the channel
// side; every change is logged for undo and keeps the controller and
// crossbar-switch orphan lists up to date. The caller brackets the calls
// with a unit of work. Refusals are reported to the window (a warning box)
// and to the error text when given, and change nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "di/conintf.h"
#include "plat/core.h"

// The caller's error text: a buffer of at least RINGSTRING_SIZE bytes, or null.
using ConnectErrorText = LPSTR;

// Link primitives.
void setUpwardsConnection(const ConnectionInterface& ciUpdate, const ConnectionInterface& ciTarget);
void setDownwardsConnection(const ConnectionInterface& ciUpdate, const ConnectionInterface& ciTarget);
void connectObjs(const ConnectionInterface& ciLower, const ConnectionInterface& ciUpper);
void disconnectObjs(const ConnectionInterface& ciLower, const ConnectionInterface& ciUpper);
// The same on connection objects, patchport flags untouched.
void setUpwardsLink(tagHEADER* object, tagHEADER* upper);
void setDownwardsLink(tagHEADER* object, tagHEADER* lower);
void connectObjs(tagHEADER* lower, tagHEADER* upper);
void disconnectObjs(tagHEADER* lower, tagHEADER* upper);

bool isFacingUp(const ConnectionInterface& ci);
bool isFacingDown(const ConnectionInterface& ci);

// Brings the controller and crossbar-switch orphan lists up to date for the
// lower end below the object.
void updateOrphanLists(const tagHEADER* object);

// Appends every live object of the type code, in pool order; the vector's size.
int32_t getAllObjectsOfType(OBJTYPEID typeCode, std::vector<tagHEADER*>& objects);
// The same for the control-unit attachments (TYPE_HCUPROC, the only type
// code it takes).
int32_t getAllObjectsOfType(OBJTYPEID typeCode, std::vector<tagHCUPROC*>& objects);

// "the front of <patchport>" for a patchport side, else the short name.
std::string ciLongName(const ConnectionInterface& ci);
std::string ciTraceText(const ConnectionInterface& ci);
// Shows the text in a warning box when hwnd is given and copies it into the
// error text when one is given; false.
bool reportRefusal(const std::string& text, HWND hwnd, ConnectErrorText errorText);

// Patchport connections.
bool doConnectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget, bool checkOnly,
                        HWND hwnd, ConnectErrorText errorText);
void connectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget);
bool canConnectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget, HWND hwnd);
bool canConnectPatchports(const std::vector<ConnectionInterface>& sources,
                          const std::vector<ConnectionInterface>& targets, HWND hwnd);
void insertPatchport(ConnectionInterface ciPatchport, ConnectionInterface ciTarget);
void setConnectionPermanent(const ConnectionInterface& ci, bool permanent);
bool disconnectPatchport(const ConnectionInterface& ciPatchport, HWND hwnd);

// Chain walks.
tagHEADER* findChainEnd(const ConnectionInterface& ci);
bool chainReaches(const ConnectionInterface& from, const ConnectionInterface& hint);
bool isPatchportChainIsolated(const ConnectionInterface& ciPatchport);
// In master-configuration-file mismatch resolution, turns the isolated chain
// that reaches the hint so that the hint faces up; 1 when it did.
int ReverseChainOnHint(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciHint);
// The two hint interfaces that the mismatch resolution's disconnection
// leaves for the duration of one disconnection; empty otherwise.
std::array<ConnectionInterface, 2>& mcfDisconnectHints();

// Physical connections: ci1 the lower end, ci2 the upper end.
bool doConnectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position,
                         bool checkOnly, HWND hwnd, ConnectErrorText errorText);
bool canConnectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2, HWND hwnd);
void connectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2);
bool cmInt_connectPhysically(tagCMINT* cmInt, tagPHYSOBJ* object, int32_t position, HWND hwnd);
bool connectParallel(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position, bool checkOnly,
                     HWND hwnd, ConnectErrorText errorText);
bool connectSerial(const ConnectionInterface& ci1, const ConnectionInterface& ci2, bool checkOnly, HWND hwnd,
                   ConnectErrorText errorText);
void ciDirSoc_setGender(const ConnectionInterface& ciDirSoc, OBJTYPEID kind, bool chained);
void reverseCuIntChain(const ConnectionInterface& ciCuInt);

// The interface-type names of messages and which types a cable may join.
std::string interfaceTypeName(int32_t type);
bool interfaceTypesCanConnect(int32_t type1, int32_t type2);

// Parallel connections, converters and daisy chains.
// The chain entry of the source (channel path, crossbar link, director link
// or converter) that leads down to the cable end; below a converter, the
// converter's lower link; null when the cable end hangs from none.
tagHEADER* findSubCmIntToward(const void* source, const void* cableEnd);
bool isDirectSubCmInt(const void* source, const void* cableEnd);
// Gives a connector's chain its lanes again (reset as the flag); nothing for
// other kinds.
void reassignChainPositions(tagHEADER* object, bool reset);
tagCONNECTOR* insertPSConverterAbove(const ConnectionInterface& ci);
tagCONNECTOR* insertSPConverterBelow(const ConnectionInterface& ci);
void removeConverter(tagCONNECTOR* converter);
// ci: the interface that carries the connection.
void disconnectParallel(const ConnectionInterface& ci);
// Re-links the daisy chains of files that linked them the old way: every
// entry after the first hangs directly from its source.
void diUpgradeDaisyChains();

// Channel-to-channel connections through a linkage controller.
bool connectLinkage(const ConnectionInterface& ci1, const ConnectionInterface& ci2, bool checkOnly, HWND hwnd,
                    ConnectErrorText errorText);
bool canConnectPaths(tagPATH* path1, tagPATH* path2, HWND hwnd);
void connectPaths(tagPATH* path1, tagPATH* path2);
// The first CU interface of the path's linkage controller; null without one.
tagCUINT* getLinkageCuInt(const tagPATH* path);
void insertLinkageController(const ConnectionInterface& ciPath);
void removeLinkageController(const ConnectionInterface& ciPath);
void disconnectLinkage(const ConnectionInterface& ci);

// Disconnection.
// The places where the connection of ci can be cut, from ci upwards.
std::vector<ConnectionInterface> getDisconnectPositions(const ConnectionInterface& ci);
void setDaisyPosition(const ConnectionInterface& ci, int32_t position);
// Cuts the connection in the model only; nothing without a logical
// connection.
void disconnectPhysically(const ConnectionInterface& ci);
// While one lives, a cut keeps the CU-interface links that lose their
// route with it: a caller that puts the connection back at once (a port
// move) wants them as they were.
class KeepCuIntLinksScope {
public:
    KeepCuIntLinksScope();
    ~KeepCuIntLinksScope();
    KeepCuIntLinksScope(const KeepCuIntLinksScope&) = delete;
    KeepCuIntLinksScope& operator=(const KeepCuIntLinksScope&) = delete;
};
void disconnectDefault(const ConnectionInterface& ci);
// Host CU-CHPID links first, then the model, then the host switch ports;
// false (with the model untouched when the first step fails) on a host
// failure.
bool disconnectCompletely(const ConnectionInterface& ci, HWND hwnd);
bool disconnectAll(const ConnectionInterface& ci, bool physicalOnly, HWND hwnd);
