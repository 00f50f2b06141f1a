// The discovered controller list: the hub of the autoconfiguration. It
// lists the controllers of the last discovery, lets the user include and
// exclude them and choose attended or unattended mode, and Next configures
// the included ones: in attended mode the first through the proposal
// pages, each coming back here; in unattended mode all of them in one go,
// controller by controller, each in its own unit of work.
#pragma once

#include <string>
#include <vector>

#include "main/headerlistview.h"
#include "main/nubo/nubowizard.h"

// The controls of template 2002.
constexpr int NUBOCTL_IDC_SCOPE = 2016;
constexpr int NUBOCTL_IDC_FULLMODE = 2018;
constexpr int NUBOCTL_IDC_ATTENDED = 2019;
constexpr int NUBOCTL_IDC_UNATTENDED = 2020;
constexpr int NUBOCTL_IDC_LIST = 2022;
constexpr int NUBOCTL_IDC_COLUMNS = 2023;
constexpr int NUBOCTL_IDC_EXCLUDE = 2024;
constexpr int NUBOCTL_IDC_INCLUDE = 2025;
constexpr int NUBOCTL_IDC_COUNT = 2080;
constexpr int NUBOCTL_IDC_HINT = 2082;

constexpr int32_t NUBOCTL_HELP = 6062;

// The list's record type and its name in the settings file.
inline constexpr char NUBOCTL_LIST_NAME[] = "Autoconfiguration Controller";
// Fields of the record type.
constexpr int32_t NUBOCTL_FIELD_INCLUDE = 0;
constexpr int32_t NUBOCTL_FIELD_NEW = 6;

// Switch of section "qavtrace": the included controllers are configured in
// the order NLT lists them, not in the list's.
inline constexpr char NUBOCTL_KEY_NLT_SORT[] = "NLTControllerSort";
constexpr int32_t NUBOCTL_TRACE = 120000;

void nuboControllerList_registerTemplate(HINSTANCE module);

// The header's texts: the scope of the discovery (the control unit as
// "Autoconfiguration DiscoverCU" holds it, read as hexadecimal) and the
// full mode.
std::string nuboctl_scopeText(int scope, const std::string& discoverCu);
const char* nuboctl_fullModeText(int fullMode);
// Why Next is not offered; empty when it is.
std::string nuboctl_hintText(int availability, bool anyIncluded);

// NLT's order: new controllers first, then by type, then by serial, both
// compared by their EBCDIC codes (a proper prefix first).
bool nuboctl_nltBefore(const s_NuboController* a, const s_NuboController* b);
// Sorted in that order (equal ones keep their order), with the trace of
// the order taken.
void nuboctl_sortNltOrder(std::vector<s_NuboController*>& controllers);

// The list's saved state prepared before the list reads it: New, when
// shown, the first key (descending unless it already led), Include, when
// shown, the last.
void nuboctl_prepareListState(LPCSTR section, LPCSTR file);

// The included controllers of `order` with their state kept for a
// rejection, in NLT order when the switch is on.
std::vector<s_NuboController*> nuboctl_takeIncluded(const std::vector<s_NuboController*>& order);
// The first controller proposed in its own unit of work, which stays open
// on success: 0, -1 or -2 (a new discovery is needed).
int nuboctl_startAttended(NuboWizard& wizard, s_NuboController* controller);
// The controllers configured one after the other, each in its own unit of
// work, up to the first failure; the number of controllers that got to the
// end of their unit of work.
int nuboctl_runUnattended(NuboWizard& wizard, const std::vector<s_NuboController*>& included);

class NuboWizardPageControllerList : public NuboWizardPage {
public:
    explicit NuboWizardPageControllerList(NuboWizard* wizard);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onQueryCancel(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    ObjectListView<s_NuboController*>* listView() const { return list_; }

private:
    void fillHeader();
    void updatePage();
    void setIncluded(const char* flag);
    void storeProposeMode();
    void refreshList();

    // The dialog's control; the page never frees it.
    ObjectListView<s_NuboController*>* list_ = nullptr;
};
