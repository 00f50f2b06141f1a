// The CHPIDs dialog (1208): the channel paths of one processor or channel
// subsystem, with the doors to their CHPID dialogs, partitions, interface
// type, creation and deletion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

struct tagHCP;
struct tagPATH;

constexpr int CHPIDS_DIALOG = 1208;
constexpr int32_t CHPIDS_HELP = 5030;
constexpr char CHPIDS_LIST_NAME[] = "CHPIDs (ListBox)";

// The controls of 1208.
constexpr int CHPIDS_IDC_TITLE = 1047;
constexpr int CHPIDS_IDC_LIST = 1024;
constexpr int CHPIDS_IDC_COLUMNS = 1025;
constexpr int CHPIDS_IDC_EDIT = 3006;
constexpr int CHPIDS_IDC_PARTITIONS = 3007;
constexpr int CHPIDS_IDC_INTERFACE = 3008;
constexpr int CHPIDS_IDC_CREATE = 3009;
constexpr int CHPIDS_IDC_DELETE = 3010;
constexpr int CHPIDS_IDC_LEGEND = 4563;

// Runs 1208 on the HCP: 1 when something was changed from it.
int32_t main_runDlgChpids(HWND owner, tagHCP* hcp);

// The paths 1208 lists for the HCP: its machine's paths by id whose channel
// subsystem is the HCP's or is not found.
std::vector<tagPATH*> chpids_collectPaths(tagHCP* hcp);
// The partition legend of 4563.
std::string chpids_legend(tagHCP* hcp);

void chpidsdlg_registerTemplate(HINSTANCE module);
