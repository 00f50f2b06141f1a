// Creation and destruction of the records of the physical model. A creator
// makes the record through the undo log, zeroed but for the fields that
// must not start at zero, and gives every array it owns empty. A destroyer
// frees one record and everything it contains, unconditionally and locally:
// it unlinks the record from its owner, destroys its contents, frees its
// arrays and user fields and returns it to its pool, each change logged.
// A missing record or one of another type is an internal failure.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Creators.
tagCA* CA_saveNew();
tagCABINET* cabinet_saveNew(); // no panels yet
tagCONTROLLER* controller_saveNew();
tagCTRLUNIT* ctrlunit_saveNew();
tagCUINT* cuInt_saveNew(); // SAID -1: unset
tagDA* DA_saveNew();
tagDEVICE* device_saveNew();
tagDEVINT* devInt_saveNew();
tagDIR* dir_saveNew();
tagDOMAIN* domain_saveNew(); // no current view (-1)
tagHOS* hos_saveNew(tagSTRINGTYPE* stringType);
tagHOSINT* hosInt_saveNew();
tagLINK* link_saveNew(); // its switch names and owns it
tagLPAR* lpar_saveNew(); // shown in the diagram
// Registers the machine at the end of the machine table. With the table
// full: a beep, the error box over the main window, and null.
tagMACHINE* machine_saveNew(int32_t style, const char* name);
// number -1: a floating path.
tagPATH* path_saveNew(int32_t number, int32_t interfaceType);
tagPCS* PCS_saveNew();
tagPORT* port_saveNew(); // parallel; its switch labels and owns it
tagSEGMENT* segment_saveNew();
tagSUBSYSTEM* subsystem_saveNew(tagSUBSYSTYPE* subsystemType);
tagUNIT* unit_saveNew();
tagVIEW* view_saveNew(); // CHPID table: the identity
// A crossbar switch of that many ports and links (1 to 32 each), with one
// configuration "Normal", both default and shown; it goes on the orphan
// list of switches.
tagSWITCH* switch_saveNew(int32_t ports, int32_t links);
// A string of the type's default number of units (without names) and all
// its string interfaces, labelled from the type; it goes on the orphan
// list of strings.
tagHOS* hos_create(tagSTRINGTYPE* stringType, const char* name);
// A subsystem with its controller 0 (named name1 and name2, on the orphan
// list of controllers) and the type's default number of segments; in each
// the default numbers of adapters and of their interfaces, labels and SAIDs
// from the type, CU interfaces of interfaceType.
tagSUBSYSTEM* subsystem_create(tagSUBSYSTYPE* subsystemType, const char* name1, const char* name2,
                               int32_t interfaceType);
// The same with the first allowed number of adapters and interfaces.
tagSUBSYSTEM* subsystem_createMinimum(tagSUBSYSTYPE* subsystemType, const char* name1, const char* name2,
                                      int32_t interfaceType);
// Whether the type gives a new subsystem (the minimum form or the default
// one) a segment, and in each segment channel and device adapters with an
// interface each. A type record a damaged configuration file holds may not;
// the two creators take only a type that does.
bool subsystem_typeMakesController(const tagSUBSYSTYPE* subsystemType, bool minimum);
// A controller that joins two channel paths: in a new subsystem of the
// first type of unit type "Default" (there must be one), without names, two
// segments of one channel adapter with one serial CU interface (no SAID) and
// one device adapter with one device interface each, labels from the type.
tagCONTROLLER* subsystem_createLinkageController();
// A link with its numbers unset (-1), joined to the CU interface and to the
// control unit.
tagCUINTCU* cuIntCu_create(tagCUINT* cuInt, tagCTRLUNIT* ctrlUnit);

// Destroyers.
void CA_destroy(tagCA* ca);
// Its panels with their patchports (none connected), under the wait cursor.
void cabinet_destroy(tagCABINET* cabinet);
// The last controller of a subsystem takes the subsystem along; one of
// several of a type with communicator cables hands the others to the
// communicator-cable adjustment.
void controller_destroy(tagCONTROLLER* controller);
void ctrlunit_destroy(tagCTRLUNIT* ctrlUnit); // no host CU may be bound
void cuInt_destroy(tagCUINT* cuInt);          // neither connected nor cabled
// Unjoins the link from its control unit, its source control unit and its
// CU interface, then frees it.
void cuIntCu_delete(tagCUINTCU* link);
void DA_destroy(tagDA* da);
void device_destroy(tagDEVICE* device); // no host device may be bound
void devInt_destroy(tagDEVINT* devInt); // no string interface may be attached
void dir_destroy(tagDIR* dir);          // no socket left, no host switch bound
// Takes the association out of both sockets' sets; nothing is logged.
void dirAssoc_destroy(tagDIRASSOC* assoc);
void dirSoc_destroy(tagDIRSOC* socket);
void dirPlug_destroy(tagHEADER* plug);
// The last domain of a machine takes the machine along, unless the machine's
// style is changing.
void domain_destroy(tagDOMAIN* domain);
void hos_destroy(tagHOS* hos);
void hosInt_destroy(tagHOSINT* hosInt); // neither attached nor cabled
void link_destroy(tagLINK* link);
void lpar_destroy(tagLPAR* lpar);
void machine_destroy(tagMACHINE* machine);
// Disconnects every numbered path physically, then destroys the machine.
void machine_disconnectAndDestroy(tagMACHINE* machine);
void path_destroy(tagPATH* path); // unconnected, no host CHPID bound
void PCS_destroy(tagPCS* pcs);    // no host channel subsystem bound
// Its patchports, none connected; the panel has left its cabinet.
void panel_destroy(tagPANEL* panel);
void port_destroy(tagPORT* port); // not cabled
void segment_destroy(tagSEGMENT* segment);
void subsystem_destroy(tagSUBSYSTEM* subsystem);
// The switch must have no ports and no links left; it leaves the orphan
// list of switches.
void switch_destroy(tagSWITCH* crossbar);
void unit_destroy(tagUNIT* unit);
// The last view of a domain takes the domain along.
void view_destroy(tagVIEW* view);

// Bit of a machine's style flags: a style change is running.
constexpr uint16_t MACHINE_STYLE_CHANGING = 0x8000;
