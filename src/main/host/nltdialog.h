// What the three NLT request dialogs share: input complaints shown once the
// message in hand is done (a complaint raised while a drop-down list opens
// appears after it), the limitation lists filled from the model when they
// open, and the group check boxes that tick and clear their members.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hi/rhreport.h"
#include "hi/rhtxti.h"
#include "main/windialog.h"

// Posted by a request dialog to itself to show the oldest complaint kept.
constexpr UINT NLT_WM_COMPLAINT = 0x8000;

class NltRequestDialog : public WinDialog {
public:
    using WinDialog::WinDialog;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Shown as an error box (a warning box) once the current message is
    // handled.
    void complain(const std::string& text);
    void warn(const std::string& text);
    // The field's text without surrounding blanks.
    std::string fieldText(int id) const;
    // The drop-down list `id` refilled with `entries` (the typed text kept and
    // its entry selected); a complaint instead when there are none.
    void fillList(int id, const std::vector<std::string>& entries, const std::string& complaint);
    // Processors, partitions (of the processor typed in `processorId`),
    // OS configurations and switches of the model, with the complaints of
    // an empty list.
    void fillProcessors(int id);
    void fillPartitions(int id, int processorId);
    void fillChannelSubsystems(int id, int processorId);
    void fillOsConfigs(int id);
    void fillSwitches(int id);
    // The group box's members follow it; it is ticked exactly when all are.
    void setMembers(int group, const std::vector<int>& members);
    void followMembers(int group, const std::vector<int>& members);
    bool checked(int id) const;
    bool anyChecked(const std::vector<int>& ids) const;
    void enable(const std::vector<int>& ids, bool on);

private:
    struct Complaint {
        std::string text;
        bool warning;
    };
    std::deque<Complaint> complaints_;
};

// The model's names for the limitation lists.
std::vector<std::string> nltmodel_processors();
// Of the processor (case-insensitive); none when it is not in the model.
// Partitions named "*" are left out; channel subsystem ids as "%lX".
std::optional<std::vector<std::string>> nltmodel_partitions(const std::string& processor);
std::optional<std::vector<std::string>> nltmodel_channelSubsystems(const std::string& processor);
std::vector<std::string> nltmodel_osConfigs();
std::vector<std::string> nltmodel_switches();

// The same lists from the host's report-limit objects of a UPKO; switch
// numbers as "%02lx".
struct NltLimitsDeleter {
    void operator()(rhReportLimitObjects* limits) const;
};
using NltLimits = std::unique_ptr<rhReportLimitObjects, NltLimitsDeleter>;
std::vector<std::string> nltlimits_processors(const rhReportLimitObjects& limits);
std::optional<std::vector<std::string>> nltlimits_partitions(const rhReportLimitObjects& limits,
                                                             const std::string& processor);
std::optional<std::vector<std::string>> nltlimits_channelSubsystems(const rhReportLimitObjects& limits,
                                                                    const std::string& processor);
std::vector<std::string> nltlimits_osConfigs(const rhReportLimitObjects& limits);
std::vector<std::string> nltlimits_switches(const rhReportLimitObjects& limits);

// The 8-point "Courier New" of the listings and name fields; the caller
// deletes it.
HFONT nlt_createCourierFont();

struct NltListingDeleter {
    void operator()(LHTXTI* listing) const;
};
using NltListing = std::unique_ptr<LHTXTI, NltListingDeleter>;
// The host's listing for the request record; none after the host's error
// or, for a listing without lines, "NLT returned an empty report".
NltListing nlt_askListing(HWND dialog, const std::vector<uint8_t>& record);
// The listing asked for and shown in the output dialog: true when shown.
bool nlt_requestListing(HWND dialog, const std::vector<uint8_t>& record);
