// What the serial CTC dialogs' files share: their templates' registration,
// the texts of objects and images, the owner-drawn rows' measures, the
// preparation of a side for new image control units and the change in a
// unit of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <plat/core.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "di/sctcinfo.h"
#include "main/connect/selectintf.h"
#include "objs/fatal.h"

// The wait cursor while a dialog fills its rows.
constexpr int32_t SCTCDLGS_WAIT_CURSOR = 32514;

// A dialog's working state, reached through its module's pointer while
// the dialog runs (one of each at a time); the pointer is cleared however
// the dialog ends.
template <class State> class SctcDialogState {
public:
    SctcDialogState(State*& slot, State& state) : slot_(slot)
    {
        LOCALASSERT(slot == nullptr);
        slot = &state;
    }
    ~SctcDialogState() { slot_ = nullptr; }
    SctcDialogState(const SctcDialogState&) = delete;
    SctcDialogState& operator=(const SctcDialogState&) = delete;

private:
    State*& slot_;
};

void cresctc_registerTemplate(HINSTANCE module);
void listsctc_registerTemplate(HINSTANCE module);
void edsctc_registerTemplates(HINSTANCE module);
void sctcchoose_registerTemplate(HINSTANCE module);
void cresctc_registerCreateTemplate(HINSTANCE module);
void sctclist_registerTemplates(HINSTANCE module);
void sctcunused_registerTemplate(HINSTANCE module);
void sctcdetails_registerTemplate(HINSTANCE module);

// The choosers of the two CHPIDs of a new connection ("SELECT_CHPID_FOR_CTC"):
// channel paths with a host CHPID, listed as the side accepts them; the
// label names what to choose.
class SelectChpidForCtcDialog : public SelectInterfaceDialog {
public:
    SelectChpidForCtcDialog();
    BOOL onInitDialog(HWND focusControl) override;
    void onChoose() override;
    // Starts at the path given (none at first); on OK the chosen path.
    bool choose(HWND owner, tagPATH** path);

protected:
    virtual std::string label() = 0;

private:
    ConnectionInterface chosen;
};

// The CTC side: CTC CHPIDs and those that take part in serial CTC without
// a CTC partner type; eligible when cable and UPKO agree.
class SelectCHPID1ForCTCDialog : public SelectChpidForCtcDialog {
public:
    bool acceptsInterface(const ConnectionInterface& ci) override;
    bool isEligible(const ConnectionInterface& ci, HWND window) override;

protected:
    std::string label() override;
};

// The CNC side: CHPIDs that talk to the chosen CTC CHPID; eligible when
// cable and UPKO agree and the two may be connected.
class SelectCHPID2ForCTCDialog : public SelectChpidForCtcDialog {
public:
    explicit SelectCHPID2ForCTCDialog(tagHCHPID* ctc);
    bool acceptsInterface(const ConnectionInterface& ci) override;
    bool isEligible(const ConnectionInterface& ci, HWND window) override;

protected:
    std::string label() override;

private:
    tagHCHPID* ctc_;
};

// The object-bar text with the flags (di/objbar.h).
std::string sctcdlgs_objectText(const void* object, uint16_t flags);
// The display text of an image of the other side of the CHPID.
std::string sctcdlgs_imageText(const void* image, tagHCHPID* chpid);
// The title control's text is a format with one or two %s filled.
void sctcdlgs_fillTitle(HWND dialog, int id, const std::string& first, const std::string& second = {});

// The height of a row of that many lines (at least one): the menu check
// mark's height times the lines plus 0.12, cut.
UINT sctcdlgs_rowHeight(int32_t lines);
UINT sctcdlgs_checkMarkHeight();
// The left edges of the heading controls relative to the list.
std::vector<INT> sctcdlgs_columns(HWND dialog, HWND list, const int* headings, size_t count);
// The value in the wsprintf format.
std::string sctcdlgs_hex(const char* format, uint32_t value);
// The list row's text.
std::string sctcdlgs_itemText(HWND list, int index);
// The lines of a row text, each without its "\n".
std::vector<std::string> sctcdlgs_lines(const std::string& text);

// Before image control units are made or joined on the CHPID's side: on a
// switched connection without a dynamic port for the side, the port chosen
// and recorded (no port to record is refused with its message); then the
// question of two-byte link addresses where they are needed. False when the
// user cancelled or was refused; the dialog stays.
bool sctcdlgs_prepareSide(HWND dialog, tagSCTCCPINFO* connection, tagHCHPID* chpid);
// The change in a unit of work of its own: a failure is backed out; on
// success the diagram is rebuilt where it shows CTC connections or all
// CHPIDs and the unit ends with the text. True when it ended.
bool sctcdlgs_changeInUnit(const char* undoText, const std::function<bool()>& change);
