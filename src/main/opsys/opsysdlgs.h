// What the OS configuration dialogs share: their templates' registration,
// the create and edit dialogs that the main dialog opens, the objects' host
// records, the token field and the commit of a change in its unit of work.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <plat/controls.h>
#include <plat/core.h>

#include "di/convert.h"
#include "hi/lhrec.h"
#include "main/explb.h"
#include "objs/records.h"

void moscfg_registerTemplate(HINSTANCE module);
void opsysedit_registerTemplates(HINSTANCE module);
void edtedit_registerTemplates(HINSTANCE module);
void esotedit_registerTemplates(HINSTANCE module);
void osdevlst_registerTemplates(HINSTANCE module);

// The tree of "OS_CONFIG" in its list box: registered as expandable list,
// drawn by the dialog in rows of the menu check mark's height.
void moscfgtree_init(HWND list);
UINT moscfgtree_rowHeight();
void moscfgtree_drawItem(const DRAWITEMSTRUCT& item);
// Selects the object's row, where it has one.
void moscfgtree_select(HWND list, ExplbObject object);
// The record type of a tree item's object (TYPE_FREE for none).
OBJTYPEID moscfg_kindOf(ExplbObject object);

// Each true when the dialog ended with OK, its change made.
bool opsysedit_create(HWND owner);
bool opsysedit_edit(HWND owner, tagHOPSYS* opsys);
bool edtedit_create(HWND owner, tagHOPSYS* opsys);
bool edtedit_edit(HWND owner, tagHEDT* edt);
bool esotedit_create(HWND owner, tagHEDT* edt);
bool esotedit_edit(HWND owner, tagHESOTERIC* esoteric);

// The object's host record, or null where none can be had (a work file, a
// production file's cache without it, a failed read); valid until the
// next host call.
const LHOSI* opsysdlg_opsysRecord(const tagHOPSYS* opsys);
const LHEDI* opsysdlg_edtRecord(const tagHEDT* edt);
const LHEGI* opsysdlg_esotericRecord(const tagHESOTERIC* esoteric);

// The host knows the D/R site configuration and the generated flag.
bool opsysdlg_drSiteKnown();
// The field's text limited to length characters.
void opsysdlg_limit(HWND dialog, int id, int32_t length);
// The field's text without leading and trailing blanks.
std::string opsysdlg_fieldText(HWND dialog, int id);

// A token text: empty is no token; else a signed decimal number in the
// range of a 32-bit token. False for any other text.
bool opsysdlg_parseToken(const std::string& text, bool* given, int32_t* token);
// The token field read: an invalid text beeps, shows the message and puts
// the focus on the field (false).
bool opsysdlg_readToken(HWND dialog, int32_t message, bool* given, int32_t* token);

// The frame every create and edit dialog shares: `init` fills it once it
// may open, OK runs `ok`, Help opens its topic. True when it ended with OK.
struct OpsysDialog {
    std::function<void(HWND)> init;
    std::function<void(HWND)> ok;
    uint32_t help;
};
bool opsysdlg_run(HWND owner, const char* name, const OpsysDialog& dialog);

// The change in a unit of work of its own. It answers the name of the
// object changed or made, or nothing when the host refused: then the field
// in error gets the focus, the unit is backed out and the dialog stays
// open. Otherwise the unit ends with the message's text for the name and,
// when that succeeds, the dialog ends with OK.
void opsysdlg_commit(HWND dialog, const VALUETEXT* fields, int32_t count, int32_t undoMessage,
                     const std::function<std::optional<std::string>()>& change);
