// The message catalogue's numbers by name, one constant per text of
// msgcat.inc. Written by tools/msgids.py: run it after changing the
// catalogue (a name once given stays with its number). The prefix is none
// that a file's own constants use, so that the header goes into any file.
#pragma once

#include <cstdint>

// No Item is selected. Select an item from the list box first.
constexpr int32_t MSGID_NO_ITEM_IS_SELECTED = 2011;
// Invalid value. Reenter.
constexpr int32_t MSGID_INVALID_VALUE = 2012;
// Multiple items are selected. They cannot be edited as a group by double-clicking, double-click an individual item...
constexpr int32_t MSGID_MULTIPLE_ITEMS_ARE_SELECTED = 2013;
// Select a single object to copy from the list box.
constexpr int32_t MSGID_SELECT_SINGLE_OBJECT_TO_COPY = 2014;
// Undo Checker: redo COMP_FAIL.
constexpr int32_t MSGID_UNDO_CHECKER = 2600;
// Undo DOUBLE Checker: Failed COMP_NODRAWOK.
constexpr int32_t MSGID_UNDO_DOUBLE_CHECKER = 2601;
// Undo DOUBLE Checker: Failed COMP_FAIL.
constexpr int32_t MSGID_UNDO_DOUBLE_CHECKER_2602 = 2602;
// LPU obtained at %s is active.
constexpr int32_t MSGID_LPU_OBTAINED_AT_IS_ACTIVE = 2603;
// Probably using out of sequence LPU: Using: %s Expected to be using: %s
constexpr int32_t MSGID_PROBABLY_USING_OUT_OF_SEQUENCE = 2604;
// AutoUndoChecking turned OFF. It can be restarted manually.
constexpr int32_t MSGID_AUTOUNDOCHECKING_TURNED_OFF = 2605;
// Attempting to use a NULLLPU with an LPU active. The LPU obtained at %s is the active LPU.
constexpr int32_t MSGID_ATTEMPTING_TO_USE_NULLLPU_WITH = 2606;
// Attempting to use a null LPU with an LPU active. The null LPU was obtained at %s. The active LPU was obtained at %s.
constexpr int32_t MSGID_ATTEMPTING_TO_USE_NULL_LPU = 2607;
// Undo %s Alt+Backspace
constexpr int32_t MSGID_UNDO_ALT_BACKSPACE = 2608;
// Can't Undo Alt+Backspace
constexpr int32_t MSGID_CANT_UNDO = 2609;
// Note successful.
constexpr int32_t MSGID_NOTE_SUCCESSFUL = 2650;
// Compare successful: bit for bit.
constexpr int32_t MSGID_COMPARE_SUCCESSFUL = 2651;
// Compare successful excluding the temporary drawing variables.
constexpr int32_t MSGID_COMPARE_SUCCESSFUL_EXCLUDING_TEMPORARY_DRAWING = 2652;
// Machine compare failed.
constexpr int32_t MSGID_MACHINE_COMPARE_FAILED = 2653;
// Domain compare failed.
constexpr int32_t MSGID_DOMAIN_COMPARE_FAILED = 2654;
// Lpar compare failed.
constexpr int32_t MSGID_LPAR_COMPARE_FAILED = 2655;
// Path compare failed.
constexpr int32_t MSGID_PATH_COMPARE_FAILED = 2656;
// Dir compare failed.
constexpr int32_t MSGID_DIR_COMPARE_FAILED = 2657;
// DirSoc compare failed.
constexpr int32_t MSGID_DIRSOC_COMPARE_FAILED = 2658;
// DirLink compare failed.
constexpr int32_t MSGID_DIRLINK_COMPARE_FAILED = 2659;
// DirPort compare failed.
constexpr int32_t MSGID_DIRPORT_COMPARE_FAILED = 2660;
// Port compare failed.
constexpr int32_t MSGID_PORT_COMPARE_FAILED = 2661;
// Link compare failed.
constexpr int32_t MSGID_LINK_COMPARE_FAILED = 2662;
// PCU bIncl/bExcl was different
constexpr int32_t MSGID_PCU_BINCL_BEXCL_WAS_DIFFERENT = 2663;
// Controller compare failed.
constexpr int32_t MSGID_CONTROLLER_COMPARE_FAILED = 2664;
// Segment compare failed.
constexpr int32_t MSGID_SEGMENT_COMPARE_FAILED = 2665;
// DevInt compare failed.
constexpr int32_t MSGID_DEVINT_COMPARE_FAILED = 2666;
// CA compare failed.
constexpr int32_t MSGID_CA_COMPARE_FAILED = 2667;
// DA compare failed.
constexpr int32_t MSGID_DA_COMPARE_FAILED = 2668;
// CuInt compare failed.
constexpr int32_t MSGID_CUINT_COMPARE_FAILED = 2669;
// Hos compare failed.
constexpr int32_t MSGID_HOS_COMPARE_FAILED = 2670;
// HosInt compare failed.
constexpr int32_t MSGID_HOSINT_COMPARE_FAILED = 2671;
// Unit compare failed.
constexpr int32_t MSGID_UNIT_COMPARE_FAILED = 2672;
// Connector compare failed.
constexpr int32_t MSGID_CONNECTOR_COMPARE_FAILED = 2673;
// PoolHdr #%d compare failed. (Object type %ud). Pool name %s
constexpr int32_t MSGID_POOLHDR_COMPARE_FAILED = 2674;
// DirAssoc compare failed.
constexpr int32_t MSGID_DIRASSOC_COMPARE_FAILED = 2675;
// Switch compare failed.
constexpr int32_t MSGID_SWITCH_COMPARE_FAILED = 2676;
// PCuX compare failed.
constexpr int32_t MSGID_PCUX_COMPARE_FAILED = 2677;
// Device compare failed.
constexpr int32_t MSGID_DEVICE_COMPARE_FAILED = 2678;
// CuLpar compare failed.
constexpr int32_t MSGID_CULPAR_COMPARE_FAILED = 2679;
// TamboLink compare failed.
constexpr int32_t MSGID_TAMBOLINK_COMPARE_FAILED = 2680;
// Cabinet (LPPANEL) compare failed.
constexpr int32_t MSGID_CABINET_LPPANEL_COMPARE_FAILED = 2681;
// Generic Object compare failed in PoolHdr index #%d. (Object type %ud). PoolName %s
constexpr int32_t MSGID_GENERIC_OBJECT_COMPARE_FAILED_IN = 2682;
// PoolStr objflags compare failed.
constexpr int32_t MSGID_POOLSTR_OBJFLAGS_COMPARE_FAILED = 2683;
// PoolStr compare failed. Undo would be: '%s' Should be: '%s'
constexpr int32_t MSGID_POOLSTR_COMPARE_FAILED = 2684;
// View compare failed.
constexpr int32_t MSGID_VIEW_COMPARE_FAILED = 2685;
// Processor %s does not support a null device candidate list.
constexpr int32_t MSGID_PROCESSOR_DOES_NOT_SUPPORT_NULL = 2723;
// Mixing explicit device candidate lists (e.g. considering %s) and null device candidate lists (e.g. considering %s)...
constexpr int32_t MSGID_MIXING_EXPLICIT_DEVICE_CANDIDATE_LISTS = 2724;
// Cabinet must have an id
constexpr int32_t MSGID_CABINET_MUST_HAVE_ID = 2798;
// Cabinet id must be unique
constexpr int32_t MSGID_CABINET_ID_MUST_BE_UNIQUE = 2799;
// This cabinet id causes %s names to be too long
constexpr int32_t MSGID_THIS_CABINET_ID_CAUSES_NAMES = 2800;
// Panel to be deleted has %s in use.
constexpr int32_t MSGID_PANEL_TO_BE_DELETED_HAS = 2801;
// create Cabinet
constexpr int32_t MSGID_CREATE_CABINET = 2802;
// changes to
constexpr int32_t MSGID_CHANGES_TO = 2803;
// Show &Back
constexpr int32_t MSGID_SHOW_BACK = 2804;
// Show &Front
constexpr int32_t MSGID_SHOW_FRONT = 2805;
// Panel %s
constexpr int32_t MSGID_PANEL = 2806;
// deletion of Panel
constexpr int32_t MSGID_DELETION_OF_PANEL = 2807;
// changes to Panel order
constexpr int32_t MSGID_CHANGES_TO_PANEL_ORDER = 2808;
// The selected %s is not installed.
constexpr int32_t MSGID_SELECTED_IS_NOT_INSTALLED = 2809;
// Not all of the selected %s are installed.
constexpr int32_t MSGID_NOT_ALL_OF_SELECTED_ARE = 2810;
// The selected %s is already connected on this side. Pick a %s that is not connected.
constexpr int32_t MSGID_SELECTED_IS_ALREADY_CONNECTED_ON = 2811;
// One or more of the selected %s is already connected on this side. Pick %s that are not connected.
constexpr int32_t MSGID_ONE_OR_MORE_OF_SELECTED = 2812;
// The selected %s is not connected on this side. Pick a %s that is connected.
constexpr int32_t MSGID_SELECTED_IS_NOT_CONNECTED_ON = 2813;
// None of the selected %s is connected on this side. Pick %s that are connected.
constexpr int32_t MSGID_NONE_OF_SELECTED_IS_CONNECTED = 2814;
// At least one of the selected %s is marked as permanently connected. Do you want to disconnect anyway?
constexpr int32_t MSGID_AT_LEAST_ONE_OF_SELECTED = 2815;
// The selected %s is marked as permanently connected. Do you want to disconnect it anyway?
constexpr int32_t MSGID_SELECTED_IS_MARKED_AS_PERMANENTLY = 2816;
// This disconnect involves removing one or more %s from a complete Fiber link. Is this what you want?
constexpr int32_t MSGID_THIS_DISCONNECT_INVOLVES_REMOVING_ONE = 2818;
// disconnect patchports
constexpr int32_t MSGID_DISCONNECT_PATCHPORTS = 2819;
// Enter a panel id.
constexpr int32_t MSGID_ENTER_PANEL_ID = 2820;
// Enter a unique panel id.
constexpr int32_t MSGID_ENTER_UNIQUE_PANEL_ID = 2821;
// add panels
constexpr int32_t MSGID_ADD_PANELS = 2822;
// The number of panels must be between 1 and %d.
constexpr int32_t MSGID_NUMBER_OF_PANELS_MUST_BE = 2823;
// The number of rows must be between 1 and %d.
constexpr int32_t MSGID_NUMBER_OF_ROWS_MUST_BE = 2824;
// The number of columns must be between 1 and %d.
constexpr int32_t MSGID_NUMBER_OF_COLUMNS_MUST_BE = 2825;
// This cabinet or geneeral box already has the maximum number of panels.
constexpr int32_t MSGID_THIS_CABINET_OR_GENEERAL_BOX = 2826;
// The panel cannot be set to this size because connected patchports or general box ports would be lost. Choose a dif...
constexpr int32_t MSGID_PANEL_CANNOT_BE_SET_TO = 2827;
// changes to Panel %s
constexpr int32_t MSGID_CHANGES_TO_PANEL = 2828;
// This patchport or general box port cannot be uninstalled because it has connections.
constexpr int32_t MSGID_THIS_PATCHPORT_OR_GENERAL_BOX = 2829;
// Enter a patchport/general box port label.
constexpr int32_t MSGID_ENTER_PATCHPORT_GENERAL_BOX_PORT = 2830;
// changes to patchport/general box port %s
constexpr int32_t MSGID_CHANGES_TO_PATCHPORT_GENERAL_BOX = 2831;
// Some of the selected patchports or general box ports or general box ports are not used in visible connections so t...
constexpr int32_t MSGID_SOME_OF_SELECTED_PATCHPORTS_OR = 2832;
// '%s' is not a valid position for all of the selected patchports/general box ports.
constexpr int32_t MSGID_IS_NOT_VALID_POSITION_FOR = 2833;
// One or more of the patchports/general box ports has connections so they may not be uninstalled.
constexpr int32_t MSGID_ONE_OR_MORE_OF_PATCHPORTS = 2834;
// General Box must have a name
constexpr int32_t MSGID_GENERAL_BOX_MUST_HAVE_NAME = 2835;
// General Box name must be unique
constexpr int32_t MSGID_GENERAL_BOX_NAME_MUST_BE = 2836;
// General Box name and/or panel id cause port names to be too long
constexpr int32_t MSGID_GENERAL_BOX_NAME_AND_OR = 2837;
// create General Box
constexpr int32_t MSGID_CREATE_GENERAL_BOX = 2838;
// disconnect General Box ports
constexpr int32_t MSGID_DISCONNECT_GENERAL_BOX_PORTS = 2839;
// CHPID not specified
constexpr int32_t MSGID_CHPID_NOT_SPECIFIED = 2873;
// Choose the CTC or FC CHPID
constexpr int32_t MSGID_CHOOSE_CTC_OR_FC_CHPID = 2874;
// Choose the FCV/CNC or FC CHPID to be connected to
constexpr int32_t MSGID_CHOOSE_FCV_CNC_OR_FC = 2875;
// Select a CTC or FC chpid first
constexpr int32_t MSGID_SELECT_CTC_OR_FC_CHPID = 2876;
// Select a FCV/CNC or FC chpid first
constexpr int32_t MSGID_SELECT_FCV_CNC_OR_FC = 2877;
// Control unit number %04.4lX is already used. Please enter another.
constexpr int32_t MSGID_CONTROL_UNIT_NUMBER_IS_ALREADY = 2878;
// create CTC control unit(s)
constexpr int32_t MSGID_CREATE_CTC_CONTROL_UNIT_S = 2879;
// 'Edit...' is not a valid operation for the selected items because none of them have control units assigned yet. Cl...
constexpr int32_t MSGID_EDIT = 2880;
// 'CU<->Proc...' is not a valid operation for the selected items because none of them have control units assigned ye...
constexpr int32_t MSGID_CU_PROC = 2881;
// 'I/O Devices...' is not a valid operation for the selected items because none of them have control units assigned...
constexpr int32_t MSGID_I_O_DEVICES = 2882;
// 'Add New...' is not a valid operation for the selected images because they all have control units assigned. Click...
constexpr int32_t MSGID_ADD_NEW = 2883;
// 'Remove' is not a valid operation for the selected images because none of them have control units assigned yet. Cl...
constexpr int32_t MSGID_REMOVE_IS_NOT_VALID_OPERATION = 2884;
// Remove CTC control unit(s)?
constexpr int32_t MSGID_REMOVE_CTC_CONTROL_UNIT_S = 2885;
// remove CTC control unit(s)
constexpr int32_t MSGID_REMOVE_CTC_CONTROL_UNIT_S_2886 = 2886;
// 'Add Existing...' is not a valid operation for the selected images because they all have control units assigned. C...
constexpr int32_t MSGID_ADD_EXISTING = 2887;
// accept proposed CTC control units
constexpr int32_t MSGID_ACCEPT_PROPOSED_CTC_CONTROL_UNITS = 2888;
// This item may not be viewed because there are no logical definitions. Use 'Create...' to define the logical CTC co...
constexpr int32_t MSGID_THIS_ITEM_MAY_NOT_BE = 2889;
// This item may not be edited because there are no logical definitions. Use 'Create...' to define the logical CTC co...
constexpr int32_t MSGID_THIS_ITEM_MAY_NOT_BE_2890 = 2890;
// CTC connection
constexpr int32_t MSGID_CTC_CONNECTION = 2891;
// Point-to-point
constexpr int32_t MSGID_POINT_TO_POINT = 2892;
// deletion of CTC connection
constexpr int32_t MSGID_DELETION_OF_CTC_CONNECTION = 2893;
// The Fiber link on this item may not be edited because it is not a point-to-point connection. Select a point-to-poi...
constexpr int32_t MSGID_FIBER_LINK_ON_THIS_ITEM = 2894;
// creation of CTC connection
constexpr int32_t MSGID_CREATION_OF_CTC_CONNECTION = 2895;
// add existing CTC control unit
constexpr int32_t MSGID_ADD_EXISTING_CTC_CONTROL_UNIT = 2896;
// CTC control units
constexpr int32_t MSGID_CTC_CONTROL_UNITS = 2897;
// deletion of CTC control units
constexpr int32_t MSGID_DELETION_OF_CTC_CONTROL_UNITS = 2898;
// CTC devices
constexpr int32_t MSGID_CTC_DEVICES = 2899;
// deletion of CTC devices
constexpr int32_t MSGID_DELETION_OF_CTC_DEVICES = 2900;
// connection(s) to CTC control units
constexpr int32_t MSGID_CONNECTION_S_TO_CTC_CONTROL = 2901;
// disconnect CTC control units
constexpr int32_t MSGID_DISCONNECT_CTC_CONTROL_UNITS = 2902;
// All unused CTC objects
constexpr int32_t MSGID_ALL_UNUSED_CTC_OBJECTS = 2903;
// deletion of all unused CTC objects
constexpr int32_t MSGID_DELETION_OF_ALL_UNUSED_CTC = 2904;
// The number of devices must be a positive number no greater than 256
constexpr int32_t MSGID_NUMBER_OF_DEVICES_MUST_BE = 2905;
// Control unit number %04.4lX is being used to represent image %s. Please enter another.
constexpr int32_t MSGID_CONTROL_UNIT_NUMBER_IS_BEING = 2906;
// The selected CHPIDs are instances of one and the same CHPID. They can not be connected via a point-to-point CTC co...
constexpr int32_t MSGID_SELECTED_CHPIDS_ARE_INSTANCES_OF = 2908;
// CHPID %s.%0.2X has a dynamic switch defined. You need to remove the dynamic switch first before establishing a poi...
constexpr int32_t MSGID_CHPID = 2909;
// The following device(s) already exist and can not be created here: Device ID(s):
constexpr int32_t MSGID_FOLLOWING_DEVICE_S_ALREADY_EXIST = 2910;
// No device has been created. Respecify entered values.
constexpr int32_t MSGID_NO_DEVICE_HAS_BEEN_CREATED = 2911;
// CTC or FC CHPID: %s
constexpr int32_t MSGID_CTC_OR_FC_CHPID = 2912;
// CTC/FCV or FC CHPID: %s
constexpr int32_t MSGID_CTC_FCV_OR_FC_CHPID = 2913;
// LEGEND FOR PARTITION NUMBERS FIELD:
constexpr int32_t MSGID_LEGEND_FOR_PARTITION_NUMBERS_FIELD = 2920;
// A --- Partition in CHPID's Access and Candidate lists
constexpr int32_t MSGID_PARTITION_IN_CHPIDS_ACCESS_AND = 2921;
// C --- Partition in CHPID's Candidate list only
constexpr int32_t MSGID_C_PARTITION_IN_CHPIDS_CANDIDATE = 2922;
// BLANK --- Partition not in CHPID's Access or Candidate lists
constexpr int32_t MSGID_BLANK_PARTITION_NOT_IN_CHPIDS = 2923;
// LEGEND FOR PARTITION NUMBERS FIELD:
constexpr int32_t MSGID_LEGEND_FOR_PARTITION_NUMBERS_FIELD_2924 = 2924;
// Numbers --- Partition connected to CHPID
constexpr int32_t MSGID_NUMBERS_PARTITION_CONNECTED_TO_CHPID = 2925;
// BLANK --- Partition not connected
constexpr int32_t MSGID_BLANK_PARTITION_NOT_CONNECTED = 2927;
// Cabinet has patchports in use. Remove patchports from Fiber links.
constexpr int32_t MSGID_CABINET_HAS_PATCHPORTS_IN_USE = 3009;
// Deleting item %d of %d.
constexpr int32_t MSGID_DELETING_ITEM_OF = 3013;
// Delete
constexpr int32_t MSGID_DELETE = 3014;
// Disconnecting item %d of %d.
constexpr int32_t MSGID_DISCONNECTING_ITEM_OF = 3015;
// Disconnect
constexpr int32_t MSGID_DISCONNECT = 3016;
// Converter(s)
constexpr int32_t MSGID_CONVERTER_S = 3017;
// deletion of Converter(s)
constexpr int32_t MSGID_DELETION_OF_CONVERTER_S = 3018;
// Are you sure you want to delete these %d items?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT = 3019;
// Are you sure you want to disconnect these %d items?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT_3020 = 3020;
// Configuration Package(s)
constexpr int32_t MSGID_CONFIGURATION_PACKAGE_S = 3021;
// Configuration Package Object(s)
constexpr int32_t MSGID_CONFIGURATION_PACKAGE_OBJECT_S = 3022;
// deletion of Configuration Package(s)
constexpr int32_t MSGID_DELETION_OF_CONFIGURATION_PACKAGE_S = 3023;
// removing of Configuration Package Object(s)
constexpr int32_t MSGID_REMOVING_OF_CONFIGURATION_PACKAGE_OBJECT = 3024;
// HOM Interface error. Please contact Corvell technical support and refer to this Reason code: %lu .
constexpr int32_t MSGID_HOM_INTERFACE_ERROR = 3080;
// No extended help available for this message
constexpr int32_t MSGID_NO_EXTENDED_HELP_AVAILABLE_FOR = 3081;
// Error writing %s
constexpr int32_t MSGID_ERROR_WRITING = 3082;
// Save Messages to File
constexpr int32_t MSGID_SAVE_MESSAGES_TO_FILE = 3083;
// Error opening %s
constexpr int32_t MSGID_ERROR_OPENING = 3084;
// Specify only hexadecimal data. Only hexadecimal data (0-9, A-F) is valid.
constexpr int32_t MSGID_SPECIFY_ONLY_HEXADECIMAL_DATA = 3085;
// HOM warning/informational message -- Reason code: %lu
constexpr int32_t MSGID_HOM_WARNING_INFORMATIONAL_MESSAGE_REASON = 3088;
// The level of NLT interface in use does not fully support creating a switch with an internal CU which already exist...
constexpr int32_t MSGID_LEVEL_OF_NLT_INTERFACE_IN = 3089;
// Some of the items in the list box have not yet been processed. Please choose either the UPKO value or the value su...
constexpr int32_t MSGID_SOME_OF_ITEMS_IN_LIST = 3091;
// This dialog may not be canceled. Use the OK button to dismiss this dialog.
constexpr int32_t MSGID_THIS_DIALOG_MAY_NOT_BE = 3092;
// VOLSER reconciliations already performed cannot be undone. If you cancel now, you terminate the open operation on...
constexpr int32_t MSGID_VOLSER_RECONCILIATIONS_ALREADY_PERFORMED_CANNOT = 3093;
// The function in KWB that you attempt to invoke requires an update for NLT%s before you can sucessfully invoke it....
constexpr int32_t MSGID_FUNCTION_IN_KWB_THAT_YOU = 3095;
// Select Support Level
constexpr int32_t MSGID_SELECT_SUPPORT_LEVEL = 3160;
// Enter processor ID
constexpr int32_t MSGID_ENTER_PROCESSOR_ID = 3161;
// Select processor type
constexpr int32_t MSGID_SELECT_PROCESSOR_TYPE = 3163;
// Processor type or model is invalid
constexpr int32_t MSGID_PROCESSOR_TYPE_OR_MODEL_IS = 3164;
// New id has not been supplied for one or more CHPIDs.
constexpr int32_t MSGID_NEW_ID_HAS_NOT_BEEN = 3165;
// Uninterpretable, invalid, or illegal channel path ID.
constexpr int32_t MSGID_UNINTERPRETABLE_INVALID_OR_ILLEGAL_CHANNEL = 3166;
// creation of Processor %s
constexpr int32_t MSGID_CREATION_OF_PROCESSOR = 3167;
// changes to Processor %s
constexpr int32_t MSGID_CHANGES_TO_PROCESSOR = 3168;
// %s (being renamed to %s)
constexpr int32_t MSGID_BEING_RENAMED_TO = 3169;
// No details available for the listed processor support levels. This processor type / model is not supported for sho...
constexpr int32_t MSGID_NO_DETAILS_AVAILABLE_FOR_LISTED = 3170;
// Invalid Partition number specification. Number must be hexadecimal. Respecify.
constexpr int32_t MSGID_INVALID_PARTITION_NUMBER_SPECIFICATION = 3220;
// Enter partition ID
constexpr int32_t MSGID_ENTER_PARTITION_ID = 3221;
// creation of Partition %s
constexpr int32_t MSGID_CREATION_OF_PARTITION = 3223;
// changes to Partition %s
constexpr int32_t MSGID_CHANGES_TO_PARTITION = 3224;
// delete of partitions
constexpr int32_t MSGID_DELETE_OF_PARTITIONS = 3225;
// delete of Channel Subsystem
constexpr int32_t MSGID_DELETE_OF_CHANNEL_SUBSYSTEM = 3226;
// Partition number is required for a reserved LPAR.
constexpr int32_t MSGID_PARTITION_NUMBER_IS_REQUIRED_FOR = 3229;
// Partition %s is either in the access or candidate list of at least one CHPID. Partition %s can hence not be change...
constexpr int32_t MSGID_PARTITION_IS_EITHER_IN_ACCESS = 3230;
// The selected range of CHPIDs results in a Channel number beyond the allowable range. Select a smaller number of CH...
constexpr int32_t MSGID_SELECTED_RANGE_OF_CHPIDS_RESULTS = 3240;
// CHPID %0.2X, and possibly others, has not been mapped to a physical channel. A complete mapping of all possible CH...
constexpr int32_t MSGID_CHPID_AND_POSSIBLY_OTHERS_HAS = 3241;
// One partition must be assigned to the access list of a dedicated CHPID. Respecify the access list or mode.
constexpr int32_t MSGID_ONE_PARTITION_MUST_BE_ASSIGNED = 3242;
// A reconfigurable CHPID cannot have more than one partition in the access list. Respecify the access list or mode.
constexpr int32_t MSGID_RECONFIGURABLE_CHPID_CANNOT_HAVE_MORE = 3243;
// CHPID number is invalid, respecify.
constexpr int32_t MSGID_CHPID_NUMBER_IS_INVALID_RESPECIFY = 3244;
// Specify CHPID type
constexpr int32_t MSGID_SPECIFY_CHPID_TYPE = 3245;
// FROM CHPID number is invalid, respecify.
constexpr int32_t MSGID_FROM_CHPID_NUMBER_IS_INVALID = 3247;
// TO CHPID number is invalid, respecify.
constexpr int32_t MSGID_TO_CHPID_NUMBER_IS_INVALID = 3248;
// TO CHPID number is less than FROM, respecify.
constexpr int32_t MSGID_TO_CHPID_NUMBER_IS_LESS = 3249;
// The maximum value for a CHPID number is %X. Respecify.
constexpr int32_t MSGID_MAXIMUM_VALUE_FOR_CHPID_NUMBER = 3250;
// Invalid CHPID type
constexpr int32_t MSGID_INVALID_CHPID_TYPE = 3251;
// The selection contains a Physical Channel with no CHPID. These cannot have partition assignments.
constexpr int32_t MSGID_SELECTION_CONTAINS_PHYSICAL_CHANNEL_WITH = 3253;
// The selected CHPIDs do not have the same mode, type, or partitions. In case spanned CHPIDs have been selected, it...
constexpr int32_t MSGID_SELECTED_CHPIDS_DO_NOT_HAVE = 3254;
// Physical Channel %s has no CHPID in any primary processor. Create a CHPID with this ID before editing it.
constexpr int32_t MSGID_PHYSICAL_CHANNEL_HAS_NO_CHPID = 3256;
// At least one partition must be assigned.
constexpr int32_t MSGID_AT_LEAST_ONE_PARTITION_MUST = 3257;
// CHPID %s has no Physical Channel. To edit this CHPID, first create a Physical Channel by creating a CHPID with thi...
constexpr int32_t MSGID_CHPID_HAS_NO_PHYSICAL_CHANNEL = 3258;
// Processor %s is in operating mode LPAR but it contains no partitions. Create partitions before creating CHPIDs.
constexpr int32_t MSGID_PROCESSOR_IS_IN_OPERATING_MODE = 3259;
// CHPID %s already exists.
constexpr int32_t MSGID_CHPID_ALREADY_EXISTS = 3260;
// One or more of the selected CHPID(s) has no Physical Channel. To edit this CHPID, first create a Physical Channel...
constexpr int32_t MSGID_ONE_OR_MORE_OF_SELECTED_3262 = 3262;
// The CHPID type no longer matches the interface type for the selected path(s). Use the Edit CHPID dialog to change...
constexpr int32_t MSGID_CHPID_TYPE_NO_LONGER_MATCHES = 3263;
// The CHPID type no longer matches the interface type for the changed CHPID(s). Use the Interface Type... button on...
constexpr int32_t MSGID_CHPID_TYPE_NO_LONGER_MATCHES_3264 = 3264;
// unmapped
constexpr int32_t MSGID_UNMAPPED = 3265;
// changes to Processor %s
constexpr int32_t MSGID_CHANGES_TO_PROCESSOR_3266 = 3266;
// changes to Partition assignments
constexpr int32_t MSGID_CHANGES_TO_PARTITION_ASSIGNMENTS = 3267;
// changes to interface types
constexpr int32_t MSGID_CHANGES_TO_INTERFACE_TYPES = 3269;
// Create CHPIDs
constexpr int32_t MSGID_CREATE_CHPIDS = 3270;
// CHPID deletes
constexpr int32_t MSGID_CHPID_DELETES = 3271;
// Partition legend by image number:
constexpr int32_t MSGID_PARTITION_LEGEND_BY_IMAGE_NUMBER = 3272;
// Partition legend by ID:
constexpr int32_t MSGID_PARTITION_LEGEND_BY_ID = 3273;
// CHPID(s)
constexpr int32_t MSGID_CHPID_S = 3275;
// PCHID number is invalid, respecify.
constexpr int32_t MSGID_PCHID_NUMBER_IS_INVALID_RESPECIFY = 3276;
// The CHPID mode 'spanned' is not supported by non-XMP processors. Respecify.
constexpr int32_t MSGID_CHPID_MODE_SPANNED_IS_NOT = 3277;
// You specified 'spanned' as CHPID mode, but you assigned partitions from only one channel subsystem to the CHPID(s)...
constexpr int32_t MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID = 3278;
// You specified 'shared' as CHPID mode, but you assigned partitions from more than one channel subsystem to the CHPI...
constexpr int32_t MSGID_YOU_SPECIFIED_SHARED_AS_CHPID = 3279;
// The CHPID mode is 'spanned'. You can not change the CHPID mode via this dialog. Please use the Assign Partitions d...
constexpr int32_t MSGID_CHPID_MODE_IS_SPANNED = 3280;
// You can not change the CHPID mode to 'spanned' via this dialog. First, change the CHPID mode to 'shared'. Use then...
constexpr int32_t MSGID_YOU_CAN_NOT_CHANGE_CHPID = 3281;
// No partition of channel subsystem %s is selected for the CHPID's access or candidate list. Press 'Yes' if this is...
constexpr int32_t MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM = 3282;
// At least one partition must be assigned to CHPID %s. If you work with a spanned CHPID, then the last partition of...
constexpr int32_t MSGID_AT_LEAST_ONE_PARTITION_MUST_3286 = 3286;
// Only coupling CHPIDs might be set as being occupied.
constexpr int32_t MSGID_ONLY_COUPLING_CHPIDS_MIGHT_BE = 3287;
// Only coupling CHPIDs which are not connected might be set as being occupied. The %s coupling CHPID %s you are work...
constexpr int32_t MSGID_ONLY_COUPLING_CHPIDS_WHICH_ARE = 3288;
// Removing access to partition %s of channel subsystem %0.1X of CHPID %s.%0.1X.%0.2X effects at least one CTC connec...
constexpr int32_t MSGID_REMOVING_ACCESS_TO_PARTITION_OF = 3289;
// Deleting the selected CHPID(s) involves at least one CTC connection. Use the 'CTC Connections' dialog to identify...
constexpr int32_t MSGID_DELETING_SELECTED_CHPID_S_INVOLVES = 3291;
// Deleting the selected CHPID(s) involves at least one CF connection. All involved CF connections will be deleted as...
constexpr int32_t MSGID_DELETING_SELECTED_CHPID_S_INVOLVES_3292 = 3292;
// Removing access to partition %s of CHPID %s.%0.2X effects at least one CTC connection. Modify the CTC connection(s...
constexpr int32_t MSGID_REMOVING_ACCESS_TO_PARTITION_OF_3293 = 3293;
// Removing the last or adding the first partition of a channel subsystem effects at least one CF Connection. The CF...
constexpr int32_t MSGID_REMOVING_LAST_OR_ADDING_FIRST = 3294;
// TXWG484IEIt is not possible to add the first CF capable LP to or remove the last one from the access/candidate lis...
constexpr int32_t MSGID_TXWG484IEIT_IS_NOT_POSSIBLE_TO = 3295;
// The coupling partner %s.%X.%02X of the CHPID is no longer defined. The partition assignments were not changed.
constexpr int32_t MSGID_COUPLING_PARTNER = 3296;
// The value 'Maximum number of devices in subchannel set %X' is invalid. Respecify.
constexpr int32_t MSGID_VALUE_MAXIMUM_NUMBER_OF_DEVICES = 3298;
// HCA Id is required. Specify a value.
constexpr int32_t MSGID_HCA_ID_IS_REQUIRED = 3300;
// HCA Id is invalid, only hexadecimal data (0-9, A-F) is valid. Respecify the value.
constexpr int32_t MSGID_HCA_ID_IS_INVALID_ONLY = 3301;
// HCA Port Number is required. Specify a value.
constexpr int32_t MSGID_HCA_PORT_NUMBER_IS_REQUIRED = 3302;
// Do you really wish to change machine %s from Corvell style to one-processor-per-partition style?
constexpr int32_t MSGID_DO_YOU_REALLY_WISH_TO = 3310;
// Do you really wish to change machine %s from one-processor-per-partition style to Corvell style?
constexpr int32_t MSGID_DO_YOU_REALLY_WISH_TO_3311 = 3311;
// Machine %s has no undeleted primary processor Please select one
constexpr int32_t MSGID_MACHINE_HAS_NO_UNDELETED_PRIMARY = 3312;
// Abandon the resynchronization? Choose Yes to abandon the resynchronization. Choose No to continue the resynchroniz...
constexpr int32_t MSGID_ABANDON_RESYNCHRONIZATION = 3313;
// Please make a selection or choose Cancel
constexpr int32_t MSGID_PLEASE_MAKE_SELECTION_OR_CHOOSE = 3314;
// Processor %s has partitions, and cannot be assigned to a machine of one-processor-per-partition style
constexpr int32_t MSGID_PROCESSOR_HAS_PARTITIONS_AND_CANNOT = 3316;
// Primary
constexpr int32_t MSGID_PRIMARY = 3317;
// ----------Alternate
constexpr int32_t MSGID_ALTERNATE = 3318;
// NEW
constexpr int32_t MSGID_NEW = 3319;
// DELETED
constexpr int32_t MSGID_DELETED = 3320;
// change machine style
constexpr int32_t MSGID_CHANGE_MACHINE_STYLE = 3321;
// change primary processor
constexpr int32_t MSGID_CHANGE_PRIMARY_PROCESSOR = 3322;
// One processor per partition
constexpr int32_t MSGID_ONE_PROCESSOR_PER_PARTITION = 3323;
// Corvell
constexpr int32_t MSGID_CORVELL = 3324;
// Processor Delete
constexpr int32_t MSGID_PROCESSOR_DELETE = 3325;
// All primary and alternate processors must either be SMP or XMP processors. Mixing SMP and XMP processors is prohib...
constexpr int32_t MSGID_ALL_PRIMARY_AND_ALTERNATE_PROCESSORS = 3326;
// Due to the spanned CHPID definition of the current primary processor %s and the selected new primary processor %s,...
constexpr int32_t MSGID_DUE_TO_SPANNED_CHPID_DEFINITION = 3327;
// Primary processor and alternate processor must have the same number of channel subsystems defined, but the number...
constexpr int32_t MSGID_PRIMARY_PROCESSOR_AND_ALTERNATE_PROCESSOR = 3328;
// The IDs of the channel subsystem(s) defined for the primary processor and alternate processor differ, but they mus...
constexpr int32_t MSGID_IDS_OF_CHANNEL_SUBSYSTEM_S = 3329;
// Channel Subsystem ID(s) %s will be created.
constexpr int32_t MSGID_CHANNEL_SUBSYSTEM_ID_S_WILL = 3330;
// Channel subsystem %d can not be deleted in the alternate processor %s.
constexpr int32_t MSGID_CHANNEL_SUBSYSTEM_CAN_NOT_BE = 3333;
// Processor %s has at least one alternate processor assigned. Channel subsystem %d will be deleted for all alternate...
constexpr int32_t MSGID_PROCESSOR_HAS_AT_LEAST_ONE = 3334;
// QAV0000T Controlled Exit. Please contact Corvell technical support and refer to this exit code: %s %s %d . KWB wil...
constexpr int32_t MSGID_QAV0000T_CONTROLLED_EXIT = 3340;
// QAV0991T A host record of an unknown type was received. KWB will terminate.
constexpr int32_t MSGID_QAV0991T_HOST_RECORD_OF_UNKNOWN = 3341;
// QAV0992T A host record was received that cannot be converted in this direction. KWB will terminate.
constexpr int32_t MSGID_QAV0992T_HOST_RECORD_WAS_RECEIVED = 3342;
// QAV0993T A host record of a bad length was received. KWB will terminate.
constexpr int32_t MSGID_QAV0993T_HOST_RECORD_OF_BAD = 3343;
// Select Physical Description
constexpr int32_t MSGID_SELECT_PHYSICAL_DESCRIPTION = 3350;
// Physical Label already in use by another Controller.
constexpr int32_t MSGID_PHYSICAL_LABEL_ALREADY_IN_USE = 3352;
// Unit Type must be specified. Choose a Unit Type from the list, or type in a Unit Type.
constexpr int32_t MSGID_UNIT_TYPE_MUST_BE_SPECIFIED = 3353;
// Select Segment
constexpr int32_t MSGID_SELECT_SEGMENT = 3355;
// Select Class
constexpr int32_t MSGID_SELECT_CLASS = 3356;
// Label must be specified. Type in a Label.
constexpr int32_t MSGID_LABEL_MUST_BE_SPECIFIED = 3357;
// Interface %s cannot be changed due to the nature of its current connection. Disconnect it before changing its type.
constexpr int32_t MSGID_INTERFACE_CANNOT_BE_CHANGED_DUE = 3365;
// Connect is not possible when there are no Control Units in the segment.
constexpr int32_t MSGID_CONNECT_IS_NOT_POSSIBLE_WHEN = 3368;
// Select interface type first
constexpr int32_t MSGID_SELECT_INTERFACE_TYPE_FIRST = 3372;
// This control unit is internal to a switch. If you delete it, KWB will automatically delete the associated internal...
constexpr int32_t MSGID_THIS_CONTROL_UNIT_IS_INTERNAL = 3374;
// You may not manually create a CTC control unit or change the type of an existing control unit to CTC. Use the CTC...
constexpr int32_t MSGID_YOU_MAY_NOT_MANUALLY_CREATE = 3375;
// Segments in %s:
constexpr int32_t MSGID_SEGMENTS_IN = 3383;
// creation of Control Unit %04.4lX
constexpr int32_t MSGID_CREATION_OF_CONTROL_UNIT = 3384;
// changes to Control Unit %04.4lX
constexpr int32_t MSGID_CHANGES_TO_CONTROL_UNIT = 3385;
// Default
constexpr int32_t MSGID_DEFAULT = 3386;
// Channel Interface(s)
constexpr int32_t MSGID_CHANNEL_INTERFACE_S = 3387;
// disconnect of Channel Interface(s)
constexpr int32_t MSGID_DISCONNECT_OF_CHANNEL_INTERFACE_S = 3388;
// string deletions
constexpr int32_t MSGID_STRING_DELETIONS = 3389;
// etc.
constexpr int32_t MSGID_ETC = 3391;
// changes to interface types
constexpr int32_t MSGID_CHANGES_TO_INTERFACE_TYPES_3392 = 3392;
// (%d additional ranges)
constexpr int32_t MSGID_ADDITIONAL_RANGES = 3393;
// CHPIDs
constexpr int32_t MSGID_CHPIDS = 3394;
// Unitadds
constexpr int32_t MSGID_UNITADDS = 3395;
// Protocol I/O concurr.
constexpr int32_t MSGID_PROTOCOL_I_O_CONCURR = 3396;
// Build new connection order for %s
constexpr int32_t MSGID_BUILD_NEW_CONNECTION_ORDER_FOR = 3399;
// Some objects have not been processed. Move all objects to the right column, or Cancel.
constexpr int32_t MSGID_SOME_OBJECTS_HAVE_NOT_BEEN = 3400;
// Device Interface connection ordering
constexpr int32_t MSGID_DEVICE_INTERFACE_CONNECTION_ORDERING = 3401;
// creation of Control Unit %04.4lX
constexpr int32_t MSGID_CREATION_OF_CONTROL_UNIT_3403 = 3403;
// movement of Control Unit %04.4lX
constexpr int32_t MSGID_MOVEMENT_OF_CONTROL_UNIT = 3404;
// changes to Controller %s
constexpr int32_t MSGID_CHANGES_TO_CONTROLLER = 3405;
// Controller %s:
constexpr int32_t MSGID_CONTROLLER = 3406;
// changes to Controller %s
constexpr int32_t MSGID_CHANGES_TO_CONTROLLER_3407 = 3407;
// List of control units for %s
constexpr int32_t MSGID_LIST_OF_CONTROL_UNITS_FOR = 3408;
// delete of CU %04.4lX
constexpr int32_t MSGID_DELETE_OF_CU = 3409;
// This option is not available because the PWS file requires a database upgrade.
constexpr int32_t MSGID_THIS_OPTION_IS_NOT_AVAILABLE = 3410;
// It was last saved with an earlier version of KWB that requires upgrading when opened with a later version. To perf...
constexpr int32_t MSGID_IT_WAS_LAST_SAVED_WITH = 3411;
// At least one involved CU is a CTC control unit. Use CTC dialogs to work with CTC control units.
constexpr int32_t MSGID_AT_LEAST_ONE_INVOLVED_CU = 3412;
// At least one involved CU is a CF control unit. Use CF dialogs to work with CF control units.
constexpr int32_t MSGID_AT_LEAST_ONE_INVOLVED_CU_3413 = 3413;
// At least one involved CU is internal to a switch. If you delete it KWB will automatically delete the associated in...
constexpr int32_t MSGID_AT_LEAST_ONE_INVOLVED_CU_3414 = 3414;
// Controller cannot be added to subsystem. A maxmimum of four controllers are allowed in a communicator cable subsys...
constexpr int32_t MSGID_CONTROLLER_CANNOT_BE_ADDED_TO = 3420;
// Last controller cannot be removed from subsystem.
constexpr int32_t MSGID_LAST_CONTROLLER_CANNOT_BE_REMOVED = 3422;
// Controller cannot be added to subsystem. The physical description limits this subsystem to %d controllers.
constexpr int32_t MSGID_CONTROLLER_CANNOT_BE_ADDED_TO_3423 = 3423;
// Physical Descriptions for UNIT TYPE %s:
constexpr int32_t MSGID_PHYSICAL_DESCRIPTIONS_FOR_UNIT_TYPE = 3424;
// Channel Interfaces:
constexpr int32_t MSGID_CHANNEL_INTERFACES = 3425;
// Device Interfaces:
constexpr int32_t MSGID_DEVICE_INTERFACES = 3426;
// Controller must have 2 segments to be rearranged
constexpr int32_t MSGID_CONTROLLER_MUST_HAVE_2_SEGMENTS = 3427;
// Number of channel interfaces must be a valid integer greater than zero
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_INTERFACES_MUST = 3428;
// Number of channel adapters must be a valid integer greater than zero
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_ADAPTERS_MUST = 3429;
// Number of device interfaces must be a valid integer greater than zero
constexpr int32_t MSGID_NUMBER_OF_DEVICE_INTERFACES_MUST = 3430;
// Number of device adapters must be a valid integer greater than zero
constexpr int32_t MSGID_NUMBER_OF_DEVICE_ADAPTERS_MUST = 3431;
// Number of channel interfaces may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_INTERFACES_MAY = 3432;
// Number of channel adapters may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_ADAPTERS_MAY = 3433;
// Number of device interfaces may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_DEVICE_INTERFACES_MAY = 3434;
// Number of device adapters may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_DEVICE_ADAPTERS_MAY = 3435;
// Channel interface number %d is connected. The number of channel interfaces must be at least %d to ensure that no c...
constexpr int32_t MSGID_CHANNEL_INTERFACE_NUMBER_IS_CONNECTED = 3436;
// Channel adapter number %d has connected channel interface(s). The number of channel adapters must be at least %d t...
constexpr int32_t MSGID_CHANNEL_ADAPTER_NUMBER_HAS_CONNECTED = 3437;
// Device interface number %d is connected. The number of device interfaces must be at least %d to ensure that no con...
constexpr int32_t MSGID_DEVICE_INTERFACE_NUMBER_IS_CONNECTED = 3438;
// Device adapter number %d has connected device interface(s). The number of device adapters must be at least %d to e...
constexpr int32_t MSGID_DEVICE_ADAPTER_NUMBER_HAS_CONNECTED = 3439;
// Change number of interfaces
constexpr int32_t MSGID_CHANGE_NUMBER_OF_INTERFACES = 3440;
// Change number of adapters
constexpr int32_t MSGID_CHANGE_NUMBER_OF_ADAPTERS = 3441;
// Number of interfaces must be a valid integer greater than zero
constexpr int32_t MSGID_NUMBER_OF_INTERFACES_MUST_BE = 3442;
// Number of channel interfaces may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_INTERFACES_MAY_3443 = 3443;
// Channel interface number %d is connected. The number of channel interfaces must be at least %d to ensure that no c...
constexpr int32_t MSGID_CHANNEL_INTERFACE_NUMBER_IS_CONNECTED_3444 = 3444;
// Number of device interfaces may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_DEVICE_INTERFACES_MAY_3445 = 3445;
// Device interface number %d is connected. The number of device interfaces must be at least %d to ensure that no con...
constexpr int32_t MSGID_DEVICE_INTERFACE_NUMBER_IS_CONNECTED_3446 = 3446;
// Change number of interfaces
constexpr int32_t MSGID_CHANGE_NUMBER_OF_INTERFACES_3447 = 3447;
// Some channel interfaces have not been processed. Move all channel interfaces to the right column, or Cancel.
constexpr int32_t MSGID_SOME_CHANNEL_INTERFACES_HAVE_NOT = 3448;
// Some device interfaces have not been processed. Move all device interfaces to the right column, or Cancel.
constexpr int32_t MSGID_SOME_DEVICE_INTERFACES_HAVE_NOT = 3449;
// changes to Interface order
constexpr int32_t MSGID_CHANGES_TO_INTERFACE_ORDER = 3450;
// changes to Controller grouping
constexpr int32_t MSGID_CHANGES_TO_CONTROLLER_GROUPING = 3451;
// Controller rearrangement
constexpr int32_t MSGID_CONTROLLER_REARRANGEMENT = 3452;
// At least one controller that should be deleted has integrated strings which may contain devices. All integrated st...
constexpr int32_t MSGID_AT_LEAST_ONE_CONTROLLER_THAT = 3453;
// Controller Adapter Label
constexpr int32_t MSGID_CONTROLLER_ADAPTER_LABEL = 3454;
// Controller Adapter Interface Label
constexpr int32_t MSGID_CONTROLLER_ADAPTER_INTERFACE_LABEL = 3455;
// Controller Device Adapter Label
constexpr int32_t MSGID_CONTROLLER_DEVICE_ADAPTER_LABEL = 3456;
// Controller Device Adapter Interface Label
constexpr int32_t MSGID_CONTROLLER_DEVICE_ADAPTER_INTERFACE_LABEL = 3457;
// The SAID number must be a hexadecimal value, respecify.
constexpr int32_t MSGID_SAID_NUMBER_MUST_BE_HEXADECIMAL = 3459;
// Select Physical Description.
constexpr int32_t MSGID_SELECT_PHYSICAL_DESCRIPTION_3460 = 3460;
// Selected Physical Description is not compatible with the physical structure of the string.
constexpr int32_t MSGID_SELECTED_PHYSICAL_DESCRIPTION_IS_NOT = 3461;
// You may not delete all of the Units in the String.
constexpr int32_t MSGID_YOU_MAY_NOT_DELETE_ALL = 3463;
// Standard or Custom connect is not possible when there are no control units. Use Physical Only connect.
constexpr int32_t MSGID_STANDARD_OR_CUSTOM_CONNECT_IS = 3464;
// No connection target is selected. Select a target or Cancel.
constexpr int32_t MSGID_NO_CONNECTION_TARGET_IS_SELECTED = 3466;
// Choose a connection target for %s
constexpr int32_t MSGID_CHOOSE_CONNECTION_TARGET_FOR = 3467;
// Connect is not possible when there are no Devices in the string.
constexpr int32_t MSGID_CONNECT_IS_NOT_POSSIBLE_WHEN_3468 = 3468;
// Assign device(s) from %s to one of the following units:
constexpr int32_t MSGID_ASSIGN_DEVICE_S_FROM_TO = 3469;
// You may not connect device strings manually to any controller which is internal to a switch.
constexpr int32_t MSGID_YOU_MAY_NOT_CONNECT_DEVICE = 3471;
// You may not create an internal device for a switch that does not yet have any internal control units.
constexpr int32_t MSGID_YOU_MAY_NOT_CREATE_INTERNAL = 3472;
// You may not manually create a CTC or BCTC device or change the type of an existing device to CTC or BCTC. Use the...
constexpr int32_t MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473 = 3473;
// Each internal device of a switch must be defined to an internal control unit.
constexpr int32_t MSGID_EACH_INTERNAL_DEVICE_OF_SWITCH = 3476;
// None of the selected devices are defined to any processors, so there is nothing to edit. Select different devices...
constexpr int32_t MSGID_NONE_OF_SELECTED_DEVICES_ARE = 3477;
// Physical Descriptions for UNIT TYPE %s:
constexpr int32_t MSGID_PHYSICAL_DESCRIPTIONS_FOR_UNIT_TYPE_3478 = 3478;
// All
constexpr int32_t MSGID_ALL = 3479;
// Default
constexpr int32_t MSGID_DEFAULT_3480 = 3480;
// creation of Devices
constexpr int32_t MSGID_CREATION_OF_DEVICES = 3481;
// creation of String %s
constexpr int32_t MSGID_CREATION_OF_STRING = 3482;
// changes to Devices in %s
constexpr int32_t MSGID_CHANGES_TO_DEVICES_IN = 3483;
// changes to Devices
constexpr int32_t MSGID_CHANGES_TO_DEVICES = 3484;
// Device(s)
constexpr int32_t MSGID_DEVICE_S = 3485;
// deletion of Device(s)
constexpr int32_t MSGID_DELETION_OF_DEVICE_S = 3486;
// Devices in %s
constexpr int32_t MSGID_DEVICES_IN = 3487;
// Devices connected to control unit %04.4X
constexpr int32_t MSGID_DEVICES_CONNECTED_TO_CONTROL_UNIT = 3488;
// connect of %s
constexpr int32_t MSGID_CONNECT_OF = 3489;
// definition of devices to CNTLUNIT
constexpr int32_t MSGID_DEFINITION_OF_DEVICES_TO_CNTLUNIT = 3490;
// CTC devices representing %s
constexpr int32_t MSGID_CTC_DEVICES_REPRESENTING = 3492;
// Default
constexpr int32_t MSGID_DEFAULT_3493 = 3493;
// String Interface(s)
constexpr int32_t MSGID_STRING_INTERFACE_S = 3494;
// disconnect of String Interface(s)
constexpr int32_t MSGID_DISCONNECT_OF_STRING_INTERFACE_S = 3495;
// Number of string interfaces may not be more than %d
constexpr int32_t MSGID_NUMBER_OF_STRING_INTERFACES_MAY = 3496;
// Number of string interfaces must be at least 2 for two-headed strings
constexpr int32_t MSGID_NUMBER_OF_STRING_INTERFACES_MUST = 3497;
// String interface number %d is connected. The number of string interfaces must be at least %d to ensure that no con...
constexpr int32_t MSGID_STRING_INTERFACE_NUMBER_IS_CONNECTED = 3498;
// Change number of string interfaces
constexpr int32_t MSGID_CHANGE_NUMBER_OF_STRING_INTERFACES = 3499;
// changes to %s
constexpr int32_t MSGID_CHANGES_TO_3500 = 3500;
// This string's physical description does not allow the number of units to be changed.
constexpr int32_t MSGID_THIS_STRINGS_PHYSICAL_DESCRIPTION_DOES = 3501;
// Unit(s)
constexpr int32_t MSGID_UNIT_S = 3502;
// deletion of Unit(s)
constexpr int32_t MSGID_DELETION_OF_UNIT_S = 3503;
// changes to String %s
constexpr int32_t MSGID_CHANGES_TO_STRING = 3504;
// create unit %s
constexpr int32_t MSGID_CREATE_UNIT = 3505;
// Device %04.4lX
constexpr int32_t MSGID_DEVICE = 3506;
// Devices %04.4lX,%d
constexpr int32_t MSGID_DEVICES = 3507;
// (plus %d more devices)...
constexpr int32_t MSGID_PLUS_MORE_DEVICES = 3508;
// %s, old serial number: %s
constexpr int32_t MSGID_OLD_SERIAL_NUMBER = 3509;
// The following device serial numbers are about to be changed:
constexpr int32_t MSGID_FOLLOWING_DEVICE_SERIAL_NUMBERS_ARE = 3510;
// %04.4lX in %s
constexpr int32_t MSGID_IN = 3511;
// Select Controller Device Interface for %s
constexpr int32_t MSGID_SELECT_CONTROLLER_DEVICE_INTERFACE_FOR = 3512;
// connect of %s
constexpr int32_t MSGID_CONNECT_OF_3513 = 3513;
// physical connect of %s
constexpr int32_t MSGID_PHYSICAL_CONNECT_OF = 3514;
// NA
constexpr int32_t MSGID_NA = 3515;
// definition change for Devices
constexpr int32_t MSGID_DEFINITION_CHANGE_FOR_DEVICES = 3516;
// Filter may contain only hex digits and wildcard (*) characters
constexpr int32_t MSGID_FILTER_MAY_CONTAIN_ONLY_HEX = 3518;
// No more than %d parameters may be included
constexpr int32_t MSGID_NO_MORE_THAN_PARAMETERS_MAY = 3519;
// At least one parameter must be included
constexpr int32_t MSGID_AT_LEAST_ONE_PARAMETER_MUST = 3520;
// Are you sure you want to remove the devices from the selected OS configurations?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT_3521 = 3521;
// disconnect device(s) from OS
constexpr int32_t MSGID_DISCONNECT_DEVICE_S_FROM_OS = 3522;
// The following device%s must be defined to OS configuration %s before examining esoteric connections:
constexpr int32_t MSGID_FOLLOWING_DEVICE_MUST_BE_DEFINED = 3523;
// All of the devices must be of the same type and same model.
constexpr int32_t MSGID_ALL_OF_DEVICES_MUST_BE = 3524;
// make device-esoteric connections
constexpr int32_t MSGID_MAKE_DEVICE_ESOTERIC_CONNECTIONS = 3525;
// Input required
constexpr int32_t MSGID_INPUT_REQUIRED = 3526;
// update device-OS connection
constexpr int32_t MSGID_UPDATE_DEVICE_OS_CONNECTION = 3527;
// creation of I/O Subsystem
constexpr int32_t MSGID_CREATION_OF_I_O_SUBSYSTEM = 3528;
// Not all selected devices have device<->processor definitions, e.g. device %04.4X is not connected to a processor o...
constexpr int32_t MSGID_NOT_ALL_SELECTED_DEVICES_HAVE = 3529;
// Some of the selected devices are not eligible for subchannel set ID changes. Select only eligible devices if you w...
constexpr int32_t MSGID_SOME_OF_SELECTED_DEVICES_ARE = 3530;
// You modified at least one device <-> operating system parameter definition (%s) which you did not include for an u...
constexpr int32_t MSGID_YOU_MODIFIED_AT_LEAST_ONE = 3531;
// You marked at least one device <-> operating system parameter definition (%s) for being updated which you did not...
constexpr int32_t MSGID_YOU_MARKED_AT_LEAST_ONE = 3532;
// You modified at least one device <-> operating system parameter definition (%s) which you did not include for an u...
constexpr int32_t MSGID_YOU_MODIFIED_AT_LEAST_ONE_3533 = 3533;
// and you also marked at least one device <-> operating system parameter definition (%s) for being updated which you...
constexpr int32_t MSGID_AND_YOU_ALSO_MARKED_AT = 3534;
// You marked the subchannel set ID for being updated, but you did not modify the subchannel set ID.
constexpr int32_t MSGID_YOU_MARKED_SUBCHANNEL_SET_ID = 3535;
// You modified the subchannel set ID, but you did not mark the subchannel set ID for being modified.
constexpr int32_t MSGID_YOU_MODIFIED_SUBCHANNEL_SET_ID = 3536;
// Is this what you want?
constexpr int32_t MSGID_IS_THIS_WHAT_YOU_WANT = 3537;
// The device(s) is/are not yet defined to the operating system. A subchannel set ID must be set for the initial defi...
constexpr int32_t MSGID_DEVICE_S_IS_ARE_NOT = 3539;
// You can flag the subchannel set ID or any parameter / feature definition for being updated only if you modify the...
constexpr int32_t MSGID_YOU_CAN_FLAG_SUBCHANNEL_SET = 3540;
// At least one involved Device is a CTC device. Use CTC dialogs to work with CTC devices.
constexpr int32_t MSGID_AT_LEAST_ONE_INVOLVED_DEVICE = 3541;
// At least one involved Device is a CF device. Use CF dialogs to work with CF devices.
constexpr int32_t MSGID_AT_LEAST_ONE_INVOLVED_DEVICE_3542 = 3542;
// changes of I/O Subsystem
constexpr int32_t MSGID_CHANGES_OF_I_O_SUBSYSTEM = 3543;
// connect Object(s) to Configuration Package
constexpr int32_t MSGID_CONNECT_OBJECT_S_TO_CONFIGURATION = 3544;
// add Configuration Package
constexpr int32_t MSGID_ADD_CONFIGURATION_PACKAGE = 3545;
// changes to Configuration Package(s)
constexpr int32_t MSGID_CHANGES_TO_CONFIGURATION_PACKAGE_S = 3546;
// Control unit is already attached to a switch.
constexpr int32_t MSGID_CONTROL_UNIT_IS_ALREADY_ATTACHED = 3566;
// Switch Port(s)
constexpr int32_t MSGID_SWITCH_PORT_S = 3583;
// disconnect of Switch Port(s)
constexpr int32_t MSGID_DISCONNECT_OF_SWITCH_PORT_S = 3584;
// <none>
constexpr int32_t MSGID_NONE = 3585;
// matrix set %s
constexpr int32_t MSGID_MATRIX_SET = 3586;
// matrix sets
constexpr int32_t MSGID_MATRIX_SETS = 3587;
// deletion of %s
constexpr int32_t MSGID_DELETION_OF = 3588;
// Enter a matrix set name
constexpr int32_t MSGID_ENTER_MATRIX_SET_NAME = 3589;
// Do you want to overwrite the contents of matrix set '%s'?
constexpr int32_t MSGID_DO_YOU_WANT_TO_OVERWRITE = 3590;
// creation of matrix set
constexpr int32_t MSGID_CREATION_OF_MATRIX_SET = 3591;
// change to matrix set
constexpr int32_t MSGID_CHANGE_TO_MATRIX_SET = 3592;
// Enter configuration name
constexpr int32_t MSGID_ENTER_CONFIGURATION_NAME = 3593;
// ID is not unique
constexpr int32_t MSGID_ID_IS_NOT_UNIQUE = 3594;
// Create switch configuration
constexpr int32_t MSGID_CREATE_SWITCH_CONFIGURATION = 3595;
// edit switch configuration
constexpr int32_t MSGID_EDIT_SWITCH_CONFIGURATION = 3596;
// switch configuration
constexpr int32_t MSGID_SWITCH_CONFIGURATION = 3597;
// delete switch configuration
constexpr int32_t MSGID_DELETE_SWITCH_CONFIGURATION = 3598;
// save switch configuration as
constexpr int32_t MSGID_SAVE_SWITCH_CONFIGURATION_AS = 3599;
// (not connected)
constexpr int32_t MSGID_NOT_CONNECTED = 3600;
// &Show Related
constexpr int32_t MSGID_SHOW_RELATED = 3601;
// edit switch configuration
constexpr int32_t MSGID_EDIT_SWITCH_CONFIGURATION_3602 = 3602;
// &Restore Filter
constexpr int32_t MSGID_RESTORE_FILTER = 3603;
// Get matrices from switch
constexpr int32_t MSGID_GET_MATRICES_FROM_SWITCH = 3604;
// Get matrix contents from switch
constexpr int32_t MSGID_GET_MATRIX_CONTENTS_FROM_SWITCH = 3605;
// Save matrix (write file) to switch
constexpr int32_t MSGID_SAVE_MATRIX_WRITE_FILE_TO = 3606;
// Delete matrix (file) on switch
constexpr int32_t MSGID_DELETE_MATRIX_FILE_ON_SWITCH = 3607;
// Activate matrix on switch
constexpr int32_t MSGID_ACTIVATE_MATRIX_ON_SWITCH = 3608;
// Activate UPKO matrix on switch
constexpr int32_t MSGID_ACTIVATE_UPKO_MATRIX_ON_SWITCH = 3609;
// Refreshing remote switch configurations for switch %2.2lX
constexpr int32_t MSGID_REFRESHING_REMOTE_SWITCH_CONFIGURATIONS_FOR = 3610;
// Active matrix on switch
constexpr int32_t MSGID_ACTIVE_MATRIX_ON_SWITCH = 3611;
// Writing switch configuration (S) %s to switch %2.2lX
constexpr int32_t MSGID_WRITING_SWITCH_CONFIGURATION_S_TO = 3612;
// Deleting configuration (S) %s on switch %2.2lX
constexpr int32_t MSGID_DELETING_CONFIGURATION_S_ON_SWITCH = 3613;
// Refreshing contents of configuration (S) %s on switch %2.2lX
constexpr int32_t MSGID_REFRESHING_CONTENTS_OF_CONFIGURATION_S = 3614;
// Updating active matrix on switch %2.2lX
constexpr int32_t MSGID_UPDATING_ACTIVE_MATRIX_ON_SWITCH = 3615;
// Getting source configuration...
constexpr int32_t MSGID_GETTING_SOURCE_CONFIGURATION = 3616;
// Creating new configuration...
constexpr int32_t MSGID_CREATING_NEW_CONFIGURATION = 3617;
// Updating configuration parameters...
constexpr int32_t MSGID_UPDATING_CONFIGURATION_PARAMETERS = 3618;
// Deleting configuration...
constexpr int32_t MSGID_DELETING_CONFIGURATION = 3619;
// Updating switch configuration...
constexpr int32_t MSGID_UPDATING_SWITCH_CONFIGURATION = 3620;
// Updating port configurations...
constexpr int32_t MSGID_UPDATING_PORT_CONFIGURATIONS = 3621;
// Refreshing port attributes for switch %2.2lX
constexpr int32_t MSGID_REFRESHING_PORT_ATTRIBUTES_FOR_SWITCH = 3622;
// Refreshing switch configurations for switch %2.2lX
constexpr int32_t MSGID_REFRESHING_SWITCH_CONFIGURATIONS_FOR_SWITCH = 3623;
// The port name is filled with the port's connection information for a total number of %d ports on %d switch(es). Pr...
constexpr int32_t MSGID_PORT_NAME_IS_FILLED_WITH = 3627;
// QAV0212E Operation not allowed in Standalone Mode.
constexpr int32_t MSGID_QAV0212E_NOT_ALLOWED_STANDALONE = 3872;
// QAV0213E Operation not allowed for production PWS files.
constexpr int32_t MSGID_QAV0213E_OPERATION_NOT_ALLOWED_FOR = 3873;
// QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.
constexpr int32_t MSGID_QAV0214E_THIS_CONFIGURATION_IS_OPEN = 3874;
// QAV0215E Necessary PWS file upgrading could not be completed.
constexpr int32_t MSGID_QAV0215E_UPGRADE_INCOMPLETE = 3875;
// QAV0216E Operation is not allowed for a MUA-enabled UPKO.
constexpr int32_t MSGID_QAV0216E_OPERATION_IS_NOT_ALLOWED = 3876;
// QAV0600E Logon (NLT session establishment) error has occurred.
constexpr int32_t MSGID_QAV0600E_LOGON_NLT_SESSION_ESTABLISHMENT = 4260;
// QAV0601E Illegally formatted prompt information returned by NLT host.
constexpr int32_t MSGID_QAV0601E_ILLEGALLY_FORMATTED_PROMPT_INFORMATION = 4261;
// QAV0602E NLT on host has responded with wrong language (not English).
constexpr int32_t MSGID_QAV0602E_NLT_ON_HOST_HAS = 4262;
// QAV0603E NLT on host is running under wrong operating system.
constexpr int32_t MSGID_QAV0603E_NLT_ON_HOST_IS = 4263;
// QAV0604E An incompatible level of NLT is running on the host. Ask your system programmer to upgrade NLT. For more...
constexpr int32_t MSGID_QAV0604E_INCOMPATIBLE_LEVEL_OF_NLT = 4264;
// QAV0605I The version of NLT on the host does not support group editing of device definitions. Ask your system prog...
constexpr int32_t MSGID_QAV0605I_VERSION_OF_NLT_ON = 4265;
// QAV0606E Feature: %s not supported by the NLT interface for the release of NLT in use. Ask your system programmer...
constexpr int32_t MSGID_QAV0606E_FEATURE = 4266;
// QAV0607E The host session library QAVRHM32.DLL could not be loaded. KWB goes on without a host.
constexpr int32_t MSGID_QAV0607E_HOST_SESSION_LIBRARY_QAVRHM32 = 4267;
// QAV0608E The host session library QAVRHM32.DLL lacks the function %s. KWB goes on without a host.
constexpr int32_t MSGID_QAV0608E_HOST_SESSION_LIBRARY_QAVRHM32 = 4268;
// QAV0609W The version of NLT on the host does not fully support switches with multiple internal control units (pres...
constexpr int32_t MSGID_QAV0609W_VERSION_OF_NLT_ON = 4269;
// QAV0610E The version of NLT on the host does not fully support the following CHPID types in this configuration fil...
constexpr int32_t MSGID_QAV0610E_VERSION_OF_NLT_ON = 4270;
// Dataset name including qualifier may be no more than %d characters in length.
constexpr int32_t MSGID_DATASET_NAME_INCLUDING_QUALIFIER_MAY = 4662;
// The configuration file was written by an earlier version. The configuration database will be upgraded. NOTE: If th...
constexpr int32_t MSGID_CONFIGURATION_FILE_WAS_WRITTEN_BY = 4664;
// The timestamp resynchronization is complete, but it has not yet been saved to disk. If you close the file, or exit...
constexpr int32_t MSGID_TIMESTAMP_RESYNCHRONIZATION_IS_COMPLETE_BUT = 4668;
// Import cannot process this configuration because it requires a database upgrade. To perform the required database...
constexpr int32_t MSGID_IMPORT_CANNOT_PROCESS_THIS_CONFIGURATION = 4669;
// Import cannot process this configuration because it is a production configuration file.
constexpr int32_t MSGID_IMPORT_CANNOT_PROCESS_THIS_CONFIGURATION_4670 = 4670;
// You have requested that the configuration be opened as Read-Only. However, VOLSER Reconciliation is required, for...
constexpr int32_t MSGID_YOU_HAVE_REQUESTED_THAT_CONFIGURATION = 4671;
// VOLSER reconciliation is required, but cannot be performed because write access to the PWS file could not be obtai...
constexpr int32_t MSGID_VOLSER_RECONCILIATION_IS_REQUIRED_BUT = 4672;
// Import cannot process this file as it may require VOLSER reconciliation with the UPKO. Open the PWS file normally...
constexpr int32_t MSGID_IMPORT_CANNOT_PROCESS_THIS_FILE = 4673;
// Please avoid entering device names that are not followed by a root level directory (e.g. use 'C: ' rather than 'C:...
constexpr int32_t MSGID_PLEASE_AVOID_ENTERING_DEVICE_NAMES = 4674;
// Enter data set name
constexpr int32_t MSGID_ENTER_DATA_SET_NAME = 4680;
// Common Dialog error selecting file (0x%04x)
constexpr int32_t MSGID_COMMON_DIALOG_ERROR_SELECTING_FILE = 4682;
// (Host access is required.)
constexpr int32_t MSGID_HOST_ACCESS_IS_REQUIRED = 4700;
// Reading %s...
constexpr int32_t MSGID_READING = 4701;
// %d: (no translation available for system error code)
constexpr int32_t MSGID_4702 = 4702;
// Loading controller physical descriptions...
constexpr int32_t MSGID_LOADING_CONTROLLER_PHYSICAL_DESCRIPTIONS = 4703;
// Loading string physical descriptions...
constexpr int32_t MSGID_LOADING_STRING_PHYSICAL_DESCRIPTIONS = 4704;
// Delete %s Del
constexpr int32_t MSGID_DELETE_DEL = 4705;
// Disconnect %s Del
constexpr int32_t MSGID_DISCONNECT_DEL = 4706;
// Delete selected objects Del
constexpr int32_t MSGID_DELETE_SELECTED_OBJECTS_DEL = 4707;
// Disconnect selected objects Del
constexpr int32_t MSGID_DISCONNECT_SELECTED_OBJECTS_DEL = 4708;
// Edit cable on %s... F5
constexpr int32_t MSGID_EDIT_CABLE_ON = 4709;
// Edit cable on selected interface... F5
constexpr int32_t MSGID_EDIT_CABLE_ON_SELECTED_INTERFACE = 4710;
// Edit selected object F9
constexpr int32_t MSGID_EDIT_SELECTED_OBJECT_F9 = 4712;
// Edit %s... F9
constexpr int32_t MSGID_EDIT_4713 = 4713;
// Locate selected object F8
constexpr int32_t MSGID_LOCATE_SELECTED_OBJECT_F8 = 4714;
// Edit selected object F9
constexpr int32_t MSGID_EDIT_SELECTED_OBJECT_F9_4715 = 4715;
// Control unit %04.4lX is a Coupling Facility control unit. Use the Coupling Facility dialogs to work with this cont...
constexpr int32_t MSGID_CONTROL_UNIT_IS_COUPLING_FACILITY = 4716;
// Control unit %04.4lX is a CTC control unit. Use the CTC dialogs to work with this control unit.
constexpr int32_t MSGID_CONTROL_UNIT_IS_CTC_CONTROL = 4717;
// Device %04.4lX is a Coupling Facility device. Use the Coupling Facility dialogs to work with this device.
constexpr int32_t MSGID_DEVICE_IS_COUPLING_FACILITY_DEVICE = 4718;
// Device %04.4lX is a CTC device. Use the CTC dialogs to work with this device.
constexpr int32_t MSGID_DEVICE_IS_CTC_DEVICE = 4719;
// Edit a %s
constexpr int32_t MSGID_EDIT_4720 = 4720;
// Locate One or More CHPID-to-CHPID Connections
constexpr int32_t MSGID_LOCATE_ONE_OR_MORE_CHPID = 4721;
// Locate One or More Image-to-Image Connections
constexpr int32_t MSGID_LOCATE_ONE_OR_MORE_IMAGE = 4722;
// Locate One or More Crossbar Switches
constexpr int32_t MSGID_LOCATE_ONE_OR_MORE_CROSSBAR = 4723;
// Locate One or More %ss
constexpr int32_t MSGID_LOCATE_ONE_OR_MORE_S = 4724;
// Production
constexpr int32_t MSGID_PRODUCTION = 4726;
// Work
constexpr int32_t MSGID_WORK = 4727;
// Empty
constexpr int32_t MSGID_EMPTY = 4728;
// Activity logging is enabled
constexpr int32_t MSGID_ACTIVITY_LOGGING_IS_ENABLED = 4729;
// Activity logging is not enabled
constexpr int32_t MSGID_ACTIVITY_LOGGING_IS_NOT_ENABLED = 4730;
// Data set is in update mode
constexpr int32_t MSGID_DATA_SET_IS_IN_UPDATE = 4731;
// Data set is in read-only mode
constexpr int32_t MSGID_DATA_SET_IS_IN_READ = 4732;
// Data set is in unknown mode %c
constexpr int32_t MSGID_DATA_SET_IS_IN_UNKNOWN = 4733;
// update of UPKO description
constexpr int32_t MSGID_UPDATE_OF_UPKO_DESCRIPTION = 4734;
// Please enter a delimiter
constexpr int32_t MSGID_PLEASE_ENTER_DELIMITER = 4736;
// Text delimited (*.txt)|*.txt|Comma delimited (*.csv)|*.csv|All files (*.*)|*.*|
constexpr int32_t MSGID_FILTER_TXT_FIRST = 4737;
// txt
constexpr int32_t MSGID_EXT_TXT = 4738;
// KWB configuration name: %s
constexpr int32_t MSGID_KWB_CONFIGURATION_NAME = 4739;
// UPKO name: %s
constexpr int32_t MSGID_UPKO_NAME = 4740;
// Created: %s
constexpr int32_t MSGID_CREATED = 4741;
// Description: %s
constexpr int32_t MSGID_DESCRIPTION = 4742;
// Select %s where
constexpr int32_t MSGID_SELECT_WHERE = 4743;
// All objects are listed
constexpr int32_t MSGID_ALL_OBJECTS_ARE_LISTED = 4744;
// Record sequence error following record %li. Cannot continue.
constexpr int32_t MSGID_RECORD_SEQUENCE_ERROR_FOLLOWING_RECORD = 4745;
// Error writing %s. The disk is probably full.
constexpr int32_t MSGID_ERROR_WRITING_4746 = 4746;
// This configuration contains the following unsupported features:
constexpr int32_t MSGID_THIS_CONFIGURATION_CONTAINS_FOLLOWING_UNSUPPORTED = 4747;
// It can only be opened by a version of %s which supports these features.
constexpr int32_t MSGID_IT_CAN_ONLY_BE_OPENED = 4748;
// It can only be opened for update by a version of %s which supports these features.
constexpr int32_t MSGID_IT_CAN_ONLY_BE_OPENED_4749 = 4749;
// Updating this configuration may cause undesired consequences because it contains the following unsupported features:
constexpr int32_t MSGID_UPDATING_THIS_CONFIGURATION_MAY_CAUSE = 4750;
// This file is not a valid configuration saved by %s.
constexpr int32_t MSGID_THIS_FILE_IS_NOT_VALID = 4751;
// The changes to %s have been saved, however they may not survive a power loss: the folder of the file could not be...
constexpr int32_t MSGID_CHANGES_TO_HAVE_BEEN_SAVED = 4752;
// This file was created by a newer, incompatible version of %s. This file was last saved by internal database Versio...
constexpr int32_t MSGID_THIS_FILE_WAS_CREATED_BY = 4753;
// Error reading %s.
constexpr int32_t MSGID_ERROR_READING = 4754;
// Error writing %s. %s
constexpr int32_t MSGID_ERROR_WRITING_4755 = 4755;
// Text Files|*.txt|
constexpr int32_t MSGID_TEXT_FILES_TXT = 4760;
// csv
constexpr int32_t MSGID_EXT_CSV = 4765;
// kwb
constexpr int32_t MSGID_KWB = 4767;
// kwr
constexpr int32_t MSGID_KWR = 4768;
// Locate One or More Switches
constexpr int32_t MSGID_LOCATE_ONE_OR_MORE_SWITCHES = 4769;
// Comma delimited (*.csv)|*.csv|Text delimited (*.txt)|*.txt|All files (*.*)|*.*|
constexpr int32_t MSGID_FILTER_CSV_FIRST = 4770;
// Validated Work
constexpr int32_t MSGID_VALIDATED_WORK = 4772;
// txt
constexpr int32_t MSGID_TXT_4776 = 4776;
// The field 'subsystem name' is BLANK which is a not allowed value. Please respecify.
constexpr int32_t MSGID_FIELD_SUBSYSTEM_NAME_IS_BLANK = 4781;
// Controller Definition File (*.txt)|*.txt|
constexpr int32_t MSGID_CONTROLLER_DEFINITION_FILE_TXT = 4782;
// The subsystem name is not unique. Please specify a different subsystem name which is unique so that KWB can distin...
constexpr int32_t MSGID_SUBSYSTEM_NAME_IS_NOT_UNIQUE = 4783;
// Report Option Files (*.ini)|*.ini|
constexpr int32_t MSGID_REPORT_OPTION_FILES_INI = 4786;
// ini
constexpr int32_t MSGID_INI = 4787;
// KWB configuration has a change on physical object(s) which has not been saved to MCF. Press <Yes> to continue with...
constexpr int32_t MSGID_KWB_CONFIGURATION_HAS_CHANGE_ON = 4793;
// kwbz
constexpr int32_t MSGID_KWBZ = 4794;
// kwrz
constexpr int32_t MSGID_KWRZ = 4795;
// Save Filtered List As
constexpr int32_t MSGID_SAVE_FILTERED_LIST_AS = 4800;
// Saving a Filtered List...
constexpr int32_t MSGID_SAVING_FILTERED_LIST = 4801;
// Number of objects listed: %ld
constexpr int32_t MSGID_NUMBER_OF_OBJECTS_LISTED = 4810;
// Some of the selected converters are used in connections. Choose only unused converters for deletion.
constexpr int32_t MSGID_SOME_OF_SELECTED_CONVERTERS_ARE = 4811;
// The selected converter is used in a connection. Choose an unused converter for deletion.
constexpr int32_t MSGID_SELECTED_CONVERTER_IS_USED_IN = 4812;
// Press the Columns button to open the Choose Columns dialog in order to define which columns are included in the li...
constexpr int32_t MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN = 4813;
// Included processors and partitions are marked with In, excluded with Ex.
constexpr int32_t MSGID_INCLUDED_PROCESSORS_AND_PARTITIONS_ARE = 4814;
// OS configurations that have the devices defined are marked with In, otherwise with Ex.
constexpr int32_t MSGID_OS_CONFIGURATIONS_THAT_HAVE_DEVICES = 4815;
// The list includes columns SSID, Devices, Control units, Controllers.
constexpr int32_t MSGID_LIST_INCLUDES_COLUMNS_SSID_DEVICES = 4816;
// The list includes columns CHPID, Type, Mode, Access List, Candidate List.
constexpr int32_t MSGID_LIST_INCLUDES_COLUMNS_CHPID_TYPE = 4817;
// The list includes columns Name, Description, Default connection state.
constexpr int32_t MSGID_LIST_INCLUDES_COLUMNS_NAME_DESCRIPTION = 4818;
// The list includes columns Name, Description, Time of last update.
constexpr int32_t MSGID_LIST_INCLUDES_COLUMNS_NAME_DESCRIPTION_4819 = 4819;
// The list includes columns %s.
constexpr int32_t MSGID_LIST_INCLUDES_COLUMNS = 4820;
// Channel subsystem status not available
constexpr int32_t MSGID_CHANNEL_SUBSYSTEM_STATUS_NOT_AVAILABLE = 4830;
// Operational last time used
constexpr int32_t MSGID_OPERATIONAL_LAST_TIME_USED = 4831;
// Path in definition error
constexpr int32_t MSGID_PATH_IN_DEFINITION_ERROR = 4832;
// CHPID hardware/definition mismatch
constexpr int32_t MSGID_CHPID_HARDWARE_DEFINITION_MISMATCH = 4833;
// Integrated CTC feature not installed
constexpr int32_t MSGID_INTEGRATED_CTC_FEATURE_NOT_INSTALLED = 4834;
// Invalid Tambo to Tambo channel connection
constexpr int32_t MSGID_INVALID_TAMBO_TO_TAMBO_CHANNEL = 4835;
// Invalid - CTC object connected to Tambo CU
constexpr int32_t MSGID_INVALID = 4836;
// Non Tambo converter channel connected to converter
constexpr int32_t MSGID_NON_TAMBO_CONVERTER_CHANNEL_CONNECTED = 4837;
// Tambo converter channel not connected to converter
constexpr int32_t MSGID_TAMBO_CONVERTER_CHANNEL_NOT_CONNECTED = 4838;
// Multiple Fiber links defined without an TAMD
constexpr int32_t MSGID_MULTIPLE_FIBER_LINKS_DEFINED_WITHOUT = 4839;
// TAMD connection with no CU link address defined
constexpr int32_t MSGID_TAMD_CONNECTION_WITH_NO_CU = 4840;
// Duplicate link address with TAMD port and CU
constexpr int32_t MSGID_DUPLICATE_LINK_ADDRESS_WITH_TAMD = 4841;
// CHPID is unavailable
constexpr int32_t MSGID_CHPID_IS_UNAVAILABLE = 4842;
// Invalid CFS to CFS connection
constexpr int32_t MSGID_INVALID_CFS_TO_CFS_CONNECTION = 4843;
// Incompatible buffer size definitions
constexpr int32_t MSGID_INCOMPATIBLE_BUFFER_SIZE_DEFINITIONS = 4844;
// CHPID is not configured online
constexpr int32_t MSGID_CHPID_IS_NOT_CONFIGURED_ONLINE = 4845;
// CHPID is in check stop state
constexpr int32_t MSGID_CHPID_IS_IN_CHECK_STOP = 4846;
// CHPID is in permanent error
constexpr int32_t MSGID_CHPID_IS_IN_PERMANENT_ERROR = 4847;
// Wrap block is installed
constexpr int32_t MSGID_WRAP_BLOCK_IS_INSTALLED = 4848;
// CHPID is in terminal state
constexpr int32_t MSGID_CHPID_IS_IN_TERMINAL_STATE = 4849;
// Link failure detected
constexpr int32_t MSGID_LINK_FAILURE_DETECTED = 4850;
// Loss of signal/synchronization detected
constexpr int32_t MSGID_LOSS_OF_SIGNAL_SYNCHRONIZATION_DETECTED = 4851;
// Not-operational sequence recognized
constexpr int32_t MSGID_NOT_OPERATIONAL_SEQUENCE_RECOGNIZED = 4852;
// Sequence timeout
constexpr int32_t MSGID_SEQUENCE_TIMEOUT = 4853;
// Illegal sequence received
constexpr int32_t MSGID_ILLEGAL_SEQUENCE_RECEIVED = 4854;
// Channel link level in offline-reception state
constexpr int32_t MSGID_CHANNEL_LINK_LEVEL_IN_OFFLINE = 4855;
// Port reject encountered
constexpr int32_t MSGID_PORT_REJECT_ENCOUNTERED = 4856;
// Port reject - address invalid error
constexpr int32_t MSGID_PORT_REJECT = 4857;
// Port reject - undefined destination address
constexpr int32_t MSGID_PORT_REJECT_4858 = 4858;
// Port reject - destination port malfunction
constexpr int32_t MSGID_PORT_REJECT_4859 = 4859;
// Port reject - intervention required
constexpr int32_t MSGID_PORT_REJECT_4860 = 4860;
// Link level reject encountered
constexpr int32_t MSGID_LINK_LEVEL_REJECT_ENCOUNTERED = 4861;
// Link reject - transmission error
constexpr int32_t MSGID_LINK_REJECT = 4862;
// Link reject - destination address invalid
constexpr int32_t MSGID_LINK_REJECT_4863 = 4863;
// Link reject - Reserved field error
constexpr int32_t MSGID_LINK_REJECT_4864 = 4864;
// Link reject - unrecognized link function
constexpr int32_t MSGID_LINK_REJECT_4865 = 4865;
// Link reject - protocol error
constexpr int32_t MSGID_LINK_REJECT_4866 = 4866;
// Acquire link address error
constexpr int32_t MSGID_ACQUIRE_LINK_ADDRESS_ERROR = 4867;
// Unrecognized device level error
constexpr int32_t MSGID_UNRECOGNIZED_DEVICE_LEVEL_ERROR = 4868;
// Channel link level error
constexpr int32_t MSGID_CHANNEL_LINK_LEVEL_ERROR = 4869;
// Channel detected connection error
constexpr int32_t MSGID_CHANNEL_DETECTED_CONNECTION_ERROR = 4870;
// Channel detected transmission error
constexpr int32_t MSGID_CHANNEL_DETECTED_TRANSMISSION_ERROR = 4871;
// Channel detected protocol error
constexpr int32_t MSGID_CHANNEL_DETECTED_PROTOCOL_ERROR = 4872;
// Destination address invalid
constexpr int32_t MSGID_DESTINATION_ADDRESS_INVALID = 4873;
// Device level error
constexpr int32_t MSGID_DEVICE_LEVEL_ERROR = 4874;
// Logical path unavailable
constexpr int32_t MSGID_LOGICAL_PATH_UNAVAILABLE = 4875;
// Pacing parameters error
constexpr int32_t MSGID_PACING_PARAMETERS_ERROR = 4876;
// Logical path resources unavailable
constexpr int32_t MSGID_LOGICAL_PATH_RESOURCES_UNAVAILABLE = 4877;
// CU image does not exist
constexpr int32_t MSGID_CU_IMAGE_DOES_NOT_EXIST = 4878;
// Logical path precluded at CU image
constexpr int32_t MSGID_LOGICAL_PATH_PRECLUDED_AT_CU = 4879;
// Path initialization in progress
constexpr int32_t MSGID_PATH_INITIALIZATION_IN_PROGRESS = 4880;
// CU-device initialization not complete
constexpr int32_t MSGID_CU_DEVICE_INITIALIZATION_NOT_COMPLETE = 4881;
// Link busy last encountered
constexpr int32_t MSGID_LINK_BUSY_LAST_ENCOUNTERED = 4882;
// Port busy last encountered
constexpr int32_t MSGID_PORT_BUSY_LAST_ENCOUNTERED = 4883;
// CHPID busy last encountered
constexpr int32_t MSGID_CHPID_BUSY_LAST_ENCOUNTERED = 4884;
// Subchannel initialized, device not operational
constexpr int32_t MSGID_SUBCHANNEL_INITIALIZED_DEVICE_NOT_OPERATIONAL = 4885;
// Select-in or address exception
constexpr int32_t MSGID_SELECT_IN_OR_ADDRESS_EXCEPTION = 4886;
// No further information or unknown state
constexpr int32_t MSGID_NO_FURTHER_INFORMATION_OR_UNKNOWN = 4887;
// Path online to SCP
constexpr int32_t MSGID_PATH_ONLINE_TO_SCP = 4888;
// Path offline to SCP
constexpr int32_t MSGID_PATH_OFFLINE_TO_SCP = 4889;
// LASER
constexpr int32_t MSGID_LASER = 4900;
// LASER-1 (shortwave)
constexpr int32_t MSGID_LASER_1_SHORTWAVE = 4901;
// LASER-2 (shortwave)
constexpr int32_t MSGID_LASER_2_SHORTWAVE = 4902;
// LASER-3 (longwave)
constexpr int32_t MSGID_LASER_3_LONGWAVE = 4903;
// LED
constexpr int32_t MSGID_LED = 4904;
// Undefined
constexpr int32_t MSGID_UNDEFINED = 4910;
// Block
constexpr int32_t MSGID_BLOCK = 4911;
// Byte
constexpr int32_t MSGID_BYTE = 4912;
// CNC_P
constexpr int32_t MSGID_CNC_P = 4913;
// CNC_S
constexpr int32_t MSGID_CNC_S = 4914;
// CNC_?
constexpr int32_t MSGID_CNC = 4915;
// CTC_P
constexpr int32_t MSGID_CTC_P = 4916;
// CTC_S
constexpr int32_t MSGID_CTC_S = 4917;
// CTC_?
constexpr int32_t MSGID_CTC = 4918;
// CVC_P
constexpr int32_t MSGID_CVC_P = 4919;
// CVC_?
constexpr int32_t MSGID_CVC = 4920;
// CBY_P
constexpr int32_t MSGID_CBY_P = 4921;
// CBY_?
constexpr int32_t MSGID_CBY = 4922;
// Native
constexpr int32_t MSGID_NATIVE = 4923;
// CFS
constexpr int32_t MSGID_CFS = 4924;
// CFR
constexpr int32_t MSGID_CFR = 4925;
// YNK
constexpr int32_t MSGID_YNK = 4926;
// ISD
constexpr int32_t MSGID_ISD = 4927;
// Online
constexpr int32_t MSGID_ONLINE = 4940;
// Offline - standby
constexpr int32_t MSGID_OFFLINE = 4941;
// Offline - reserved
constexpr int32_t MSGID_OFFLINE_4942 = 4942;
// unknown
constexpr int32_t MSGID_UNKNOWN = 4945;
// Unspecified
constexpr int32_t MSGID_UNSPECIFIED = 4946;
// no data available
constexpr int32_t MSGID_NO_DATA_AVAILABLE = 4947;
// None
constexpr int32_t MSGID_NONE_4948 = 4948;
// (empty)
constexpr int32_t MSGID_4949 = 4949;
// Not installed
constexpr int32_t MSGID_NOT_INSTALLED = 4950;
// Maintenance mode
constexpr int32_t MSGID_MAINTENANCE_MODE = 4951;
// Service required
constexpr int32_t MSGID_SERVICE_REQUIRED = 4952;
// Offline
constexpr int32_t MSGID_OFFLINE_4953 = 4953;
// Link failure
constexpr int32_t MSGID_LINK_FAILURE = 4954;
// Invalid attachment
constexpr int32_t MSGID_INVALID_ATTACHMENT = 4955;
// Blocked
constexpr int32_t MSGID_BLOCKED = 4956;
// Connected to
constexpr int32_t MSGID_CONNECTED_TO = 4957;
// Chained
constexpr int32_t MSGID_CHAINED = 4958;
// CH
constexpr int32_t MSGID_CH = 4960;
// CU
constexpr int32_t MSGID_CU = 4961;
// CHCU
constexpr int32_t MSGID_CHCU = 4962;
// CHCH
constexpr int32_t MSGID_CHCH = 4963;
// CV
constexpr int32_t MSGID_CV = 4964;
// CVCU
constexpr int32_t MSGID_CVCU = 4965;
// CVCH
constexpr int32_t MSGID_CVCH = 4966;
// ISL
constexpr int32_t MSGID_ISL = 4967;
// Boxed
constexpr int32_t MSGID_BOXED = 4970;
// Not ready
constexpr int32_t MSGID_NOT_READY = 4971;
// Busy
constexpr int32_t MSGID_BUSY = 4972;
// Reserved
constexpr int32_t MSGID_RESERVED = 4973;
// Allocated
constexpr int32_t MSGID_ALLOCATED = 4974;
// Online
constexpr int32_t MSGID_ONLINE_4975 = 4975;
// Unload pending
constexpr int32_t MSGID_UNLOAD_PENDING = 4976;
// Mount pending
constexpr int32_t MSGID_MOUNT_PENDING = 4977;
// Reserve pending
constexpr int32_t MSGID_RESERVE_PENDING = 4978;
// Pending offline
constexpr int32_t MSGID_PENDING_OFFLINE = 4979;
// Allocated offline to system
constexpr int32_t MSGID_ALLOCATED_OFFLINE_TO_SYSTEM = 4980;
// Offline due to Skelda
constexpr int32_t MSGID_OFFLINE_DUE_TO_SKELDA = 4981;
// Offline due to CUIR
constexpr int32_t MSGID_OFFLINE_DUE_TO_CUIR = 4982;
// Offline due to tape
constexpr int32_t MSGID_OFFLINE_DUE_TO_TAPE = 4983;
// Offline due to hierarchy reasons
constexpr int32_t MSGID_OFFLINE_DUE_TO_HIERARCHY_REASONS = 4984;
// Offline due to operator
constexpr int32_t MSGID_OFFLINE_DUE_TO_OPERATOR = 4985;
// Offline
constexpr int32_t MSGID_OFFLINE_4986 = 4986;
// In use
constexpr int32_t MSGID_IN_USE = 4987;
// Operational
constexpr int32_t MSGID_OPERATIONAL = 4988;
// Not operational
constexpr int32_t MSGID_NOT_OPERATIONAL = 4989;
// Autoswitch
constexpr int32_t MSGID_AUTOSWITCH = 4990;
// TAMD not open
constexpr int32_t MSGID_TAMD_NOT_OPEN = 5000;
// In contention
constexpr int32_t MSGID_IN_CONTENTION = 5001;
// Hardware error
constexpr int32_t MSGID_HARDWARE_ERROR = 5002;
// System error
constexpr int32_t MSGID_SYSTEM_ERROR = 5003;
// I/O error
constexpr int32_t MSGID_I_O_ERROR = 5004;
// Operational
constexpr int32_t MSGID_OPERATIONAL_5005 = 5005;
// Sensing
constexpr int32_t MSGID_SENSING = 5030;
// Enter a command before using Send.
constexpr int32_t MSGID_ENTER_COMMAND_BEFORE_USING_SEND = 5031;
// I/O Device Status
constexpr int32_t MSGID_I_O_DEVICE_STATUS = 5032;
// CHPID Status
constexpr int32_t MSGID_CHPID_STATUS = 5033;
// Switch Status
constexpr int32_t MSGID_SWITCH_STATUS = 5034;
// Control Unit Status
constexpr int32_t MSGID_CONTROL_UNIT_STATUS = 5035;
// Port Status
constexpr int32_t MSGID_PORT_STATUS = 5036;
// previous Skelda sensing data
constexpr int32_t MSGID_PREVIOUS_SKELDA_SENSING_DATA = 5037;
// The Host has not responded: the request timed out.
constexpr int32_t MSGID_HOST_HAS_NOT_RESPONDED = 5129;
// The host session library QAVRHM32.DLL could not tell its support level. KWB will terminate.
constexpr int32_t MSGID_HOST_SESSION_LIBRARY_QAVRHM32_DLL = 5130;
// The host session library QAVRHM32.DLL is of a level that this KWB cannot use. Install the session library of this...
constexpr int32_t MSGID_HOST_SESSION_LIBRARY_QAVRHM32_DLL_5131 = 5131;
// Extended Dates (4-digit years)
constexpr int32_t MSGID_EXTENDED_DATES_4_DIGIT_YEARS = 5132;
// Generic Information Retrieval for Production PWS Files
constexpr int32_t MSGID_GENERIC_INFORMATION_RETRIEVAL_FOR_PRODUCTION = 5133;
// Multiple Internal Switch CUs
constexpr int32_t MSGID_MULTIPLE_INTERNAL_SWITCH_CUS = 5134;
// Device VOLSERs Stored in the Host UPKO
constexpr int32_t MSGID_DEVICE_VOLSERS_STORED_IN_HOST = 5135;
// Automatic Deletion of Control Units Internal to a Switch
constexpr int32_t MSGID_AUTOMATIC_DELETION_OF_CONTROL_UNITS = 5136;
// Mass UPKO Fetch/Update Functions for CUs, Devices, and CHPIDs
constexpr int32_t MSGID_MASS_UPKO_FETCH_UPDATE_FUNCTIONS = 5137;
// Improved Synchronization of Device Candidate Lists (Device-Partition Links)
constexpr int32_t MSGID_IMPROVED_SYNCHRONIZATION_OF_DEVICE_CANDIDATE = 5139;
// UPKO Descriptions
constexpr int32_t MSGID_UPKO_DESCRIPTIONS = 5140;
// Occupied attribute in switch ports
constexpr int32_t MSGID_OCCUPIED_ATTRIBUTE_IN_SWITCH_PORTS = 5141;
// Move Port Connections and Aggregate CHPIDs HOM calls
constexpr int32_t MSGID_MOVE_PORT_CONNECTIONS_AND_AGGREGATE = 5142;
// CHPID Types Stored in the Host UPKO
constexpr int32_t MSGID_CHPID_TYPES_STORED_IN_HOST = 5143;
// Skelda on the Host
constexpr int32_t MSGID_SKELDA_ON_HOST = 5144;
// Group Edit of Device <-> OS Config definitions for console devices
constexpr int32_t MSGID_GROUP_EDIT_OF_DEVICE_OS = 5145;
// Group Edit of Device <-> Processor definitions for multiple devices
constexpr int32_t MSGID_GROUP_EDIT_OF_DEVICE_PROCESSOR = 5146;
// UNKNOWN FEATURE %d
constexpr int32_t MSGID_UNKNOWN_FEATURE = 5147;
// The Host has responded. KWB will continue.
constexpr int32_t MSGID_HOST_HAS_RESPONDED = 5149;
// Dynamic CHPID Management
constexpr int32_t MSGID_DYNAMIC_CHPID_MANAGEMENT = 5150;
// Support for reuse of CU number for multiple CTC connections.
constexpr int32_t MSGID_SUPPORT_FOR_REUSE_OF_CU = 5151;
// Support for IQD and FCP channels.
constexpr int32_t MSGID_SUPPORT_FOR_IQD_AND_FCP = 5152;
// Support for cascading Lurke switches.
constexpr int32_t MSGID_SUPPORT_FOR_CASCADING_LURKE_SWITCHES = 5153;
// Multi-user Access
constexpr int32_t MSGID_MULTI_USER_ACCESS = 5155;
// N/A
constexpr int32_t MSGID_N = 5208;
// change to Cable
constexpr int32_t MSGID_CHANGE_TO_CABLE = 5240;
// Select cables first.
constexpr int32_t MSGID_SELECT_CABLES_FIRST = 5241;
// Connecting:
constexpr int32_t MSGID_CONNECTING = 5242;
// Last used to connect:
constexpr int32_t MSGID_LAST_USED_TO_CONNECT = 5243;
// changes to cable assignments
constexpr int32_t MSGID_CHANGES_TO_CABLE_ASSIGNMENTS = 5244;
// unused or inventory cable(s)
constexpr int32_t MSGID_UNUSED_OR_INVENTORY_CABLE_S = 5245;
// changes to cable assignments
constexpr int32_t MSGID_CHANGES_TO_CABLE_ASSIGNMENTS_5246 = 5246;
// Inventory
constexpr int32_t MSGID_INVENTORY = 5247;
// At least one column must be included.
constexpr int32_t MSGID_AT_LEAST_ONE_COLUMN_MUST = 5270;
// Enter a valid hex number
constexpr int32_t MSGID_ENTER_VALID_HEX_NUMBER = 5292;
// This configuration contains no CHPIDs eligible for aggregation. To be eligible for aggregation a CHPID must be con...
constexpr int32_t MSGID_THIS_CONFIGURATION_CONTAINS_NO_CHPIDS = 5310;
// The UPKO will be updated as follows:
constexpr int32_t MSGID_UPKO_WILL_BE_UPDATED_AS = 5311;
// The following CHPIDs will be aggregated with %s:
constexpr int32_t MSGID_FOLLOWING_CHPIDS_WILL_BE_AGGREGATED = 5312;
// Determining UPKO changes...
constexpr int32_t MSGID_DETERMINING_UPKO_CHANGES = 5313;
// CHPID aggregation
constexpr int32_t MSGID_CHPID_AGGREGATION = 5314;
// Click Finish to accept these changes.
constexpr int32_t MSGID_CLICK_FINISH_TO_ACCEPT_THESE = 5315;
// Control unit connections moved From To
constexpr int32_t MSGID_CONTROL_UNIT_CONNECTIONS_MOVED_FROM = 5316;
// Control units moved From To
constexpr int32_t MSGID_CONTROL_UNITS_MOVED_FROM_TO = 5317;
// The target port must be connected to an FCV-eligible CHPID. Please choose another port.
constexpr int32_t MSGID_TARGET_PORT_MUST_BE_CONNECTED = 5318;
// CHPID Type changes From To
constexpr int32_t MSGID_CHPID_TYPE_CHANGES_FROM_TO = 5319;
// The following ports will be uninstalled:
constexpr int32_t MSGID_FOLLOWING_PORTS_WILL_BE_UNINSTALLED = 5320;
// Determining UPKO changes...
constexpr int32_t MSGID_DETERMINING_UPKO_CHANGES_5321 = 5321;
// convert Tambo port to FC
constexpr int32_t MSGID_CONVERT_TAMBO_PORT_TO_FC = 5322;
// The UPKO will be updated as follows:
constexpr int32_t MSGID_UPKO_WILL_BE_UPDATED_AS_5323 = 5323;
// Click Finish to accept these changes.
constexpr int32_t MSGID_CLICK_FINISH_TO_ACCEPT_THESE_5324 = 5324;
// No changes need to be made
constexpr int32_t MSGID_NO_CHANGES_NEED_TO_BE = 5325;
// Convert Tambo Port to FC Port
constexpr int32_t MSGID_CONVERT_TAMBO_PORT_TO_FC_5326 = 5326;
// Choose CHPIDs to aggregate.
constexpr int32_t MSGID_CHOOSE_CHPIDS_TO_AGGREGATE = 5327;
// + %d more control units...
constexpr int32_t MSGID_MORE_CONTROL_UNITS = 5328;
// (not connected)
constexpr int32_t MSGID_NOT_CONNECTED_5329 = 5329;
// Port names will be moved with their ports.
constexpr int32_t MSGID_PORT_NAMES_WILL_BE_MOVED = 5330;
// Port names will *not* be moved with their ports.
constexpr int32_t MSGID_PORT_NAMES_WILL_NOT_BE = 5331;
// The following connections will be moved:
constexpr int32_t MSGID_FOLLOWING_CONNECTIONS_WILL_BE_MOVED = 5332;
// %32.32s From To
constexpr int32_t MSGID_FROM_TO = 5333;
// Port Connections moved From To
constexpr int32_t MSGID_PORT_CONNECTIONS_MOVED_FROM_TO = 5334;
// Dynamic Switch changes From To
constexpr int32_t MSGID_DYNAMIC_SWITCH_CHANGES_FROM_TO = 5335;
// Dynamic Link Address changes From To
constexpr int32_t MSGID_DYNAMIC_LINK_ADDRESS_CHANGES_FROM = 5336;
// %s to %s
constexpr int32_t MSGID_TO = 5337;
// This configuration contains no switches.
constexpr int32_t MSGID_THIS_CONFIGURATION_CONTAINS_NO_SWITCHES = 5338;
// The following port(s) cannot be moved to the target switch because they are used to access the source switch's int...
constexpr int32_t MSGID_FOLLOWING_PORT_S_CANNOT_BE = 5339;
// Please correct this before attempting to move the connections on the selected port(s).
constexpr int32_t MSGID_PLEASE_CORRECT_THIS_BEFORE_ATTEMPTING = 5340;
// The connection to %s may not be moved because all of its links are marked as permanent.
constexpr int32_t MSGID_CONNECTION_TO_MAY_NOT_BE = 5341;
// Choose ports to move.
constexpr int32_t MSGID_CHOOSE_PORTS_TO_MOVE = 5342;
// Switch %02lX has only %d free ports available. Choose fewer ports to be moved from other switches, or cancel this...
constexpr int32_t MSGID_SWITCH_HAS_ONLY_FREE_PORTS = 5343;
// Switch %02lX has only %d free LED ports available. Choose fewer ports to be moved, or cancel this operation and in...
constexpr int32_t MSGID_SWITCH_HAS_ONLY_FREE_LED = 5344;
// Switch %02lX has only %d free LASER ports available. Choose fewer ports to be moved, or cancel this operation and...
constexpr int32_t MSGID_SWITCH_HAS_ONLY_FREE_LASER = 5345;
// Determining UPKO changes...
constexpr int32_t MSGID_DETERMINING_UPKO_CHANGES_5346 = 5346;
// move port connections
constexpr int32_t MSGID_MOVE_PORT_CONNECTIONS = 5347;
// The UPKO will be updated as follows:
constexpr int32_t MSGID_UPKO_WILL_BE_UPDATED_AS_5348 = 5348;
// No UPKO changes need to be made.
constexpr int32_t MSGID_NO_UPKO_CHANGES_NEED_TO = 5349;
// Click Finish to accept these changes.
constexpr int32_t MSGID_CLICK_FINISH_TO_ACCEPT_THESE_5350 = 5350;
// Priming is not possible when there is no 'Sensed' data in the configuration. Use Sense command from the Operations...
constexpr int32_t MSGID_PRIMING_IS_NOT_POSSIBLE_WHEN = 5352;
// Click Finish to update the UPKO with these changes.
constexpr int32_t MSGID_CLICK_FINISH_TO_UPDATE_UPKO = 5353;
// Updating UPKO...
constexpr int32_t MSGID_UPDATING_UPKO = 5354;
// prime the UPKO with 'Sensed' data
constexpr int32_t MSGID_PRIME_UPKO_WITH_SENSED_DATA = 5355;
// Prime the UPKO with 'Sensed' data
constexpr int32_t MSGID_PRIME_UPKO_WITH_SENSED_DATA_5356 = 5356;
// Selected filter is different from filter as initially set by selected Physical Description File ('%s'). Press <YES...
constexpr int32_t MSGID_SELECTED_FILTER_IS_DIFFERENT_FROM = 5364;
// Selected String not connectable with %s.
constexpr int32_t MSGID_SELECTED_STRING_NOT_CONNECTABLE_WITH = 5366;
// Control unit number exceeds 'FFFE' after adding offset; please change value accordingly.
constexpr int32_t MSGID_CONTROL_UNIT_NUMBER_EXCEEDS_FFFE = 5367;
// Specified control unit number already used (%s).
constexpr int32_t MSGID_SPECIFIED_CONTROL_UNIT_NUMBER_ALREADY = 5368;
// Do you really want to reset all contents of this page to its initial state?
constexpr int32_t MSGID_DO_YOU_REALLY_WANT_TO = 5369;
// Device numbers will exceed 'FFFF'. Reduce Device Starting Number and/or Number of Devices (Range).
constexpr int32_t MSGID_DEVICE_NUMBERS_WILL_EXCEED_FFFF = 5370;
// Maximum number of Control Unit addition is 256; please change value accordingly.
constexpr int32_t MSGID_MAXIMUM_NUMBER_OF_CONTROL_UNIT = 5372;
// Maximum number of String addition is 256; please change value accordingly.
constexpr int32_t MSGID_MAXIMUM_NUMBER_OF_STRING_ADDITION = 5373;
// Multiple addition of Control units with offset 0 would create same CU numbers.
constexpr int32_t MSGID_MULTIPLE_ADDITION_OF_CONTROL_UNITS = 5374;
// Switch ports which have no physical connection can not be moved.
constexpr int32_t MSGID_SWITCH_PORTS_WHICH_HAVE_NO = 5375;
// At least one selected switch port (SWCH_%02lX.%02lX) has a logical without physical connection.
constexpr int32_t MSGID_AT_LEAST_ONE_SELECTED_SWITCH = 5376;
// KWB continues processing with all physical connected switch ports amongst the selected switch ports. All physicall...
constexpr int32_t MSGID_KWB_CONTINUES_PROCESSING_WITH_ALL = 5377;
// No objects are selected. Make a selection with the mouse before cropping the diagram.
constexpr int32_t MSGID_NO_OBJECTS_ARE_SELECTED = 5380;
// &Processor...
constexpr int32_t MSGID_PROCESSOR = 5381;
// P&artitions...
constexpr int32_t MSGID_P_ARTITIONS = 5382;
// &CHPIDs...
constexpr int32_t MSGID_CHPIDS_5383 = 5383;
// &Edit...
constexpr int32_t MSGID_EDIT_5384 = 5384;
// In&fo...
constexpr int32_t MSGID_IN_FO = 5385;
// &Hide
constexpr int32_t MSGID_HIDE = 5387;
// &Status...
constexpr int32_t MSGID_STATUS = 5388;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE = 5389;
// CSS&0 Partitions...
constexpr int32_t MSGID_CSS_0_PARTITIONS = 5390;
// CSS&0 CHPIDs...
constexpr int32_t MSGID_CSS_0_CHPIDS = 5391;
// CSS&1 Partitions...
constexpr int32_t MSGID_CSS_1_PARTITIONS = 5392;
// CSS&1 CHPIDs...
constexpr int32_t MSGID_CSS_1_CHPIDS = 5393;
// CSS&2 Partitions...
constexpr int32_t MSGID_CSS_2_PARTITIONS = 5394;
// CSS&2 CHPIDs...
constexpr int32_t MSGID_CSS_2_CHPIDS = 5395;
// CSS&3 Partitions...
constexpr int32_t MSGID_CSS_3_PARTITIONS = 5396;
// CSS&3 CHPIDs...
constexpr int32_t MSGID_CSS_3_CHPIDS = 5397;
// &Performance...
constexpr int32_t MSGID_PERFORMANCE = 5398;
// Cop&y %s...
constexpr int32_t MSGID_COP_Y = 5399;
// &Edit...
constexpr int32_t MSGID_EDIT_5400 = 5400;
// In&fo...
constexpr int32_t MSGID_IN_FO_5401 = 5401;
// &Hide
constexpr int32_t MSGID_HIDE_5402 = 5402;
// &Status...
constexpr int32_t MSGID_STATUS_5403 = 5403;
// &Performance...
constexpr int32_t MSGID_PERFORMANCE_5404 = 5404;
// Cop&y...
constexpr int32_t MSGID_COP_Y_5406 = 5406;
// &Locate Cable
constexpr int32_t MSGID_LOCATE_CABLE = 5407;
// Locate Le&ft Instance
constexpr int32_t MSGID_LOCATE_LE_FT_INSTANCE = 5408;
// Locate Ri&ght Instance
constexpr int32_t MSGID_LOCATE_RI_GHT_INSTANCE = 5409;
// &CHPID...
constexpr int32_t MSGID_CHPID_5410 = 5410;
// &Partitions...
constexpr int32_t MSGID_PARTITIONS = 5411;
// &Edit...
constexpr int32_t MSGID_EDIT_5412 = 5412;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE = 5413;
// Representative CTC &Devices...
constexpr int32_t MSGID_REPRESENTATIVE_CTC_DEVICES = 5414;
// &Status...
constexpr int32_t MSGID_STATUS_5415 = 5415;
// De&vice Status...
constexpr int32_t MSGID_DE_VICE_STATUS = 5416;
// De&vice Status (%04.4lX)...
constexpr int32_t MSGID_DE_VICE_STATUS_5417 = 5417;
// &Performance...
constexpr int32_t MSGID_PERFORMANCE_5418 = 5418;
// (%04.4lX)...
constexpr int32_t MSGID_5419 = 5419;
// Sw&itch...
constexpr int32_t MSGID_SW_ITCH = 5420;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS = 5421;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5422 = 5422;
// Confi&gs...
constexpr int32_t MSGID_CONFI_GS = 5423;
// Port &Matrix...
constexpr int32_t MSGID_PORT_MATRIX = 5424;
// &Edit...
constexpr int32_t MSGID_EDIT_5425 = 5425;
// In&fo...
constexpr int32_t MSGID_IN_FO_5426 = 5426;
// Dele&te
constexpr int32_t MSGID_DELE_TE_5427 = 5427;
// &Status...
constexpr int32_t MSGID_STATUS_5428 = 5428;
// Port &Matrix %s...
constexpr int32_t MSGID_PORT_MATRIX_5429 = 5429;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE_5430 = 5430;
// Sw&itch...
constexpr int32_t MSGID_SW_ITCH_5440 = 5440;
// Port &Attributes...
constexpr int32_t MSGID_PORT_ATTRIBUTES = 5441;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS_5442 = 5442;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5443 = 5443;
// &Hide
constexpr int32_t MSGID_HIDE_5444 = 5444;
// &Status...
constexpr int32_t MSGID_STATUS_5445 = 5445;
// Sw&itch...
constexpr int32_t MSGID_SW_ITCH_5450 = 5450;
// Port &Attributes...
constexpr int32_t MSGID_PORT_ATTRIBUTES_5451 = 5451;
// &Connect...
constexpr int32_t MSGID_CONNECT = 5452;
// Disconnec&t
constexpr int32_t MSGID_DISCONNEC_T = 5453;
// Fiber &Link...
constexpr int32_t MSGID_FIBER_LINK = 5454;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5455 = 5455;
// &Status...
constexpr int32_t MSGID_STATUS_5456 = 5456;
// Co&ntroller...
constexpr int32_t MSGID_CO_NTROLLER = 5460;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS_5461 = 5461;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5462 = 5462;
// &Edit...
constexpr int32_t MSGID_EDIT_5463 = 5463;
// In&fo...
constexpr int32_t MSGID_IN_FO_5464 = 5464;
// De&vice Status...
constexpr int32_t MSGID_DE_VICE_STATUS_5466 = 5466;
// De&vice Status (%04.4lX)...
constexpr int32_t MSGID_DE_VICE_STATUS_5467 = 5467;
// &Hide
constexpr int32_t MSGID_HIDE_5468 = 5468;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE_5469 = 5469;
// &Copy I/O Subsystem...
constexpr int32_t MSGID_COPY_I_O_SUBSYSTEM = 5470;
// &Edit I/O Subsystem...
constexpr int32_t MSGID_EDIT_I_O_SUBSYSTEM = 5471;
// Co&ntroller...
constexpr int32_t MSGID_CO_NTROLLER_5480 = 5480;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS_5481 = 5481;
// &Edit...
constexpr int32_t MSGID_EDIT_5482 = 5482;
// In&fo...
constexpr int32_t MSGID_IN_FO_5483 = 5483;
// Co&ntroller...
constexpr int32_t MSGID_CO_NTROLLER_5490 = 5490;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS_5491 = 5491;
// T&ype...
constexpr int32_t MSGID_T_YPE = 5492;
// &Connect...
constexpr int32_t MSGID_CONNECT_5493 = 5493;
// Disconnec&t
constexpr int32_t MSGID_DISCONNEC_T_5494 = 5494;
// Fiber &Link...
constexpr int32_t MSGID_FIBER_LINK_5495 = 5495;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5496 = 5496;
// Co&ntroller...
constexpr int32_t MSGID_CO_NTROLLER_5500 = 5500;
// Control &Units...
constexpr int32_t MSGID_CONTROL_UNITS_5501 = 5501;
// &Edit...
constexpr int32_t MSGID_EDIT_5502 = 5502;
// In&fo...
constexpr int32_t MSGID_IN_FO_5503 = 5503;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5504 = 5504;
// &String...
constexpr int32_t MSGID_STRING = 5510;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5511 = 5511;
// &Edit...
constexpr int32_t MSGID_EDIT_5512 = 5512;
// In&fo...
constexpr int32_t MSGID_IN_FO_5513 = 5513;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE_5515 = 5515;
// &String...
constexpr int32_t MSGID_STRING_5520 = 5520;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5521 = 5521;
// &Connect...
constexpr int32_t MSGID_CONNECT_5522 = 5522;
// Disconnec&t
constexpr int32_t MSGID_DISCONNEC_T_5523 = 5523;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5524 = 5524;
// &Edit...
constexpr int32_t MSGID_EDIT_5530 = 5530;
// I/O &Devices...
constexpr int32_t MSGID_I_O_DEVICES_5531 = 5531;
// In&fo...
constexpr int32_t MSGID_IN_FO_5532 = 5532;
// De&vice Status...
constexpr int32_t MSGID_DE_VICE_STATUS_5533 = 5533;
// De&vice Status (%04.4lX)...
constexpr int32_t MSGID_DE_VICE_STATUS_5534 = 5534;
// Crossbar S&witch...
constexpr int32_t MSGID_CROSSBAR_S_WITCH = 5540;
// Confi&gs...
constexpr int32_t MSGID_CONFI_GS_5541 = 5541;
// &Edit...
constexpr int32_t MSGID_EDIT_5542 = 5542;
// In&fo...
constexpr int32_t MSGID_IN_FO_5543 = 5543;
// Confi&guration %s...
constexpr int32_t MSGID_CONFI_GURATION = 5545;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE_5546 = 5546;
// Crossbar S&witch...
constexpr int32_t MSGID_CROSSBAR_S_WITCH_5550 = 5550;
// &Connect...
constexpr int32_t MSGID_CONNECT_5551 = 5551;
// Disconnec&t
constexpr int32_t MSGID_DISCONNEC_T_5552 = 5552;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5553 = 5553;
// &Edit Crossbar Control Unit Interface...
constexpr int32_t MSGID_EDIT_CROSSBAR_CONTROL_UNIT_INTERFACE = 5560;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5561 = 5561;
// &Converter...
constexpr int32_t MSGID_CONVERTER = 5570;
// &Edit...
constexpr int32_t MSGID_EDIT_5571 = 5571;
// In&fo...
constexpr int32_t MSGID_IN_FO_5572 = 5572;
// Re&place...
constexpr int32_t MSGID_RE_PLACE = 5573;
// Fiber &Link...
constexpr int32_t MSGID_FIBER_LINK_5574 = 5574;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5575 = 5575;
// &Cabinet
constexpr int32_t MSGID_CABINET = 5580;
// &Attributes...
constexpr int32_t MSGID_ATTRIBUTES = 5581;
// Fiber &Link...
constexpr int32_t MSGID_FIBER_LINK_5582 = 5582;
// Edit Ca&ble...
constexpr int32_t MSGID_EDIT_CA_BLE_5583 = 5583;
// &General Box...
constexpr int32_t MSGID_GENERAL_BOX = 5584;
// &Cabinet...
constexpr int32_t MSGID_CABINET_5590 = 5590;
// &Edit...
constexpr int32_t MSGID_EDIT_5591 = 5591;
// In&fo...
constexpr int32_t MSGID_IN_FO_5592 = 5592;
// Dele&te %s
constexpr int32_t MSGID_DELE_TE_5594 = 5594;
// &General Box...
constexpr int32_t MSGID_GENERAL_BOX_5595 = 5595;
// Position %s on the cable
constexpr int32_t MSGID_POSITION_ON_CABLE = 5630;
// The connection between %s and %s cannot be broken because all of its links are marked as permanent. Use the Connec...
constexpr int32_t MSGID_CONNECTION_BETWEEN_AND_CANNOT_BE = 5631;
// connect %s
constexpr int32_t MSGID_CONNECT_5632 = 5632;
// connectivity changes to control unit %04.4X
constexpr int32_t MSGID_CONNECTIVITY_CHANGES_TO_CONTROL_UNIT = 5633;
// This CHPID may not be included because it already has access to control unit %04.4lX via %s.
constexpr int32_t MSGID_THIS_CHPID_MAY_NOT_BE = 5635;
// This CHPID may not be included because there is no physical path to the control unit that passes through dynamic s...
constexpr int32_t MSGID_THIS_CHPID_MAY_NOT_BE_5636 = 5636;
// via
constexpr int32_t MSGID_VIA = 5637;
// + %d more control units...
constexpr int32_t MSGID_MORE_CONTROL_UNITS_5638 = 5638;
// Access:
constexpr int32_t MSGID_ACCESS = 5639;
// Candidate:
constexpr int32_t MSGID_CANDIDATE = 5640;
// front of
constexpr int32_t MSGID_FRONT_OF = 5641;
// back of
constexpr int32_t MSGID_BACK_OF = 5642;
// The complete range of interfaces chosen in the previous dialog cannot be connected at once because they are not co...
constexpr int32_t MSGID_COMPLETE_RANGE_OF_INTERFACES_CHOSEN = 5643;
// The complete range of patchports cannot be connected because %s has only %d subsequent interfaces.
constexpr int32_t MSGID_COMPLETE_RANGE_OF_PATCHPORTS_CANNOT = 5644;
// leading to
constexpr int32_t MSGID_LEADING_TO = 5645;
// At least one of the connections involves an insertion into an existing Fiber link. Is this what you want?
constexpr int32_t MSGID_AT_LEAST_ONE_OF_CONNECTIONS = 5646;
// This connection involves an insertion into an existing Fiber link. Is this what you want?
constexpr int32_t MSGID_THIS_CONNECTION_INVOLVES_INSERTION_INTO = 5647;
// You canceled the cable editing after some of the connections succeeded. Do you want to keep the successful connect...
constexpr int32_t MSGID_YOU_CANCELED_CABLE_EDITING_AFTER = 5648;
// You canceled the cable editing after the connection succeeded. Do you want to keep the connection?
constexpr int32_t MSGID_YOU_CANCELED_CABLE_EDITING_AFTER_5649 = 5649;
// patchport connection(s)
constexpr int32_t MSGID_PATCHPORT_CONNECTION_S = 5650;
// via front of
constexpr int32_t MSGID_VIA_FRONT_OF = 5651;
// via back of
constexpr int32_t MSGID_VIA_BACK_OF = 5652;
// Anonymous trunks may only be used with serial connections.
constexpr int32_t MSGID_ANONYMOUS_TRUNKS_MAY_ONLY_BE = 5653;
// Only serial connections may be marked as permanent.
constexpr int32_t MSGID_ONLY_SERIAL_CONNECTIONS_MAY_BE = 5654;
// At least one of the selected %s is already connected. Disconnect them first if you want to connect them to other t...
constexpr int32_t MSGID_AT_LEAST_ONE_OF_SELECTED_5655 = 5655;
// You must connect the patchport to the lowest instance of the spanned CHPID %s.%0.1X.%s.
constexpr int32_t MSGID_YOU_MUST_CONNECT_PATCHPORT_TO = 5657;
// Enter valid order number
constexpr int32_t MSGID_ENTER_VALID_ORDER_NUMBER = 5680;
// Are you sure you want to remove the selected console?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT_5681 = 5681;
// Device %04.4lX is not defined to this OS configuration
constexpr int32_t MSGID_DEVICE_IS_NOT_DEFINED_TO = 5682;
// Device %04.4lX is already defined as a console
constexpr int32_t MSGID_DEVICE_IS_ALREADY_DEFINED_AS = 5683;
// All console-eligible devices are already defined as consoles
constexpr int32_t MSGID_ALL_CONSOLE_ELIGIBLE_DEVICES_ARE = 5684;
// There are no console-eligible devices defined to this OS configuration
constexpr int32_t MSGID_THERE_ARE_NO_CONSOLE_ELIGIBLE = 5685;
// edit console
constexpr int32_t MSGID_EDIT_CONSOLE = 5686;
// remove console
constexpr int32_t MSGID_REMOVE_CONSOLE = 5687;
// add console
constexpr int32_t MSGID_ADD_CONSOLE = 5688;
// Close
constexpr int32_t MSGID_CLOSE = 5690;
// Yes
constexpr int32_t MSGID_YES = 5691;
// No
constexpr int32_t MSGID_NO = 5692;
// Disconnected
constexpr int32_t MSGID_DISCONNECTED = 5693;
// Y
constexpr int32_t MSGID_Y = 5694;
// N
constexpr int32_t MSGID_N_5695 = 5695;
// User Field %02d
constexpr int32_t MSGID_USER_FIELD = 5696;
// user data titles
constexpr int32_t MSGID_USER_DATA_TITLES = 5697;
// changes to user data
constexpr int32_t MSGID_CHANGES_TO_USER_DATA = 5698;
// -Generic-
constexpr int32_t MSGID_GENERIC = 5700;
// nothing
constexpr int32_t MSGID_NOTHING = 5701;
// At top of cable
constexpr int32_t MSGID_AT_TOP_OF_CABLE = 5702;
// At bottom of cable
constexpr int32_t MSGID_AT_BOTTOM_OF_CABLE = 5703;
// changes to Converter
constexpr int32_t MSGID_CHANGES_TO_CONVERTER = 5704;
// Converter create
constexpr int32_t MSGID_CONVERTER_CREATE = 5705;
// Converter label already in use by another converter.
constexpr int32_t MSGID_CONVERTER_LABEL_ALREADY_IN_USE = 5706;
// A new converter must have a label or serial number.
constexpr int32_t MSGID_NEW_CONVERTER_MUST_HAVE_LABEL = 5707;
// Show Connection
constexpr int32_t MSGID_SHOW_CONNECTION = 5711;
// Hide Connection
constexpr int32_t MSGID_HIDE_CONNECTION = 5712;
// Crossbar switch label may not be blank.
constexpr int32_t MSGID_CROSSBAR_SWITCH_LABEL_MAY_NOT = 5730;
// 4
constexpr int32_t MSGID_4 = 5731;
// creation of Crossbar %s
constexpr int32_t MSGID_CREATION_OF_CROSSBAR = 5732;
// Crossbar Channel Interface
constexpr int32_t MSGID_CROSSBAR_CHANNEL_INTERFACE = 5733;
// disconnect of Crossbar Channel Interface
constexpr int32_t MSGID_DISCONNECT_OF_CROSSBAR_CHANNEL_INTERFACE = 5734;
// Changes to Crossbar %s
constexpr int32_t MSGID_CHANGES_TO_CROSSBAR = 5735;
// Build new Channel interface order for %s
constexpr int32_t MSGID_BUILD_NEW_CHANNEL_INTERFACE_ORDER = 5736;
// reorder Crossbar %s Channel interfaces
constexpr int32_t MSGID_REORDER_CROSSBAR_CHANNEL_INTERFACES = 5737;
// Build new Control Unit interface order for %s
constexpr int32_t MSGID_BUILD_NEW_CONTROL_UNIT_INTERFACE = 5738;
// reorder Crossbar %s Control Unit interfaces
constexpr int32_t MSGID_REORDER_CROSSBAR_CONTROL_UNIT_INTERFACES = 5739;
// No default
constexpr int32_t MSGID_NO_DEFAULT = 5740;
// changes to configurations for crossbar %s
constexpr int32_t MSGID_CHANGES_TO_CONFIGURATIONS_FOR_CROSSBAR = 5741;
// Build new connection order for %s
constexpr int32_t MSGID_BUILD_NEW_CONNECTION_ORDER_FOR_5742 = 5742;
// CHPID connection ordering
constexpr int32_t MSGID_CHPID_CONNECTION_ORDERING = 5743;
// Switch port connection ordering
constexpr int32_t MSGID_SWITCH_PORT_CONNECTION_ORDERING = 5744;
// Crossbar switch label already in use by another crossbar switch.
constexpr int32_t MSGID_CROSSBAR_SWITCH_LABEL_ALREADY_IN = 5745;
// Number of channel interfaces is invalid. Value should be decimal, between 1 and 32. Respecify the number of channe...
constexpr int32_t MSGID_NUMBER_OF_CHANNEL_INTERFACES_IS = 5746;
// Number of control unit interfaces is invalid. Value should be decimal, between 1 and 32. Respecify the number of c...
constexpr int32_t MSGID_NUMBER_OF_CONTROL_UNIT_INTERFACES = 5747;
// Two Edit Crossbar Switch dialogs are already active. Crossbar Switch dialogs cannot be nested more than two deep.
constexpr int32_t MSGID_TWO_EDIT_CROSSBAR_SWITCH_DIALOGS = 5748;
// This operation would delete a channel interface that is still connected.
constexpr int32_t MSGID_THIS_OPERATION_WOULD_DELETE_CHANNEL = 5749;
// This operation would delete a control unit interface that is still connected.
constexpr int32_t MSGID_THIS_OPERATION_WOULD_DELETE_CONTROL = 5750;
// %d named configurations are supported. They are all in use.
constexpr int32_t MSGID_NAMED_CONFIGURATIONS_ARE_SUPPORTED = 5751;
// Crossbar configuration has no name. Give it a name, or cancel.
constexpr int32_t MSGID_CROSSBAR_CONFIGURATION_HAS_NO_NAME = 5752;
// Configuration name is already in use. Respecify, or cancel.
constexpr int32_t MSGID_CONFIGURATION_NAME_IS_ALREADY_IN = 5753;
// Crossbar configuration has no name. Give it a name, or cancel.
constexpr int32_t MSGID_CROSSBAR_CONFIGURATION_HAS_NO_NAME_5754 = 5754;
// Configuration name is already in use. Respecify, or cancel.
constexpr int32_t MSGID_CONFIGURATION_NAME_IS_ALREADY_IN_5755 = 5755;
// Not available
constexpr int32_t MSGID_NOT_AVAILABLE = 5760;
// Transmit loss must be a value between 0 and %ld.
constexpr int32_t MSGID_TRANSMIT_LOSS_MUST_BE_VALUE = 5761;
// Receive loss must be a value between 0 and %ld.
constexpr int32_t MSGID_RECEIVE_LOSS_MUST_BE_VALUE = 5762;
// changes to Fiber link
constexpr int32_t MSGID_CHANGES_TO_FIBER_LINK = 5763;
// Connect the back of %s
constexpr int32_t MSGID_CONNECT_BACK_OF = 5764;
// Connect the front of %s
constexpr int32_t MSGID_CONNECT_FRONT_OF = 5765;
// Connect %s
constexpr int32_t MSGID_CONNECT_5766 = 5766;
// to the BACK of %s
constexpr int32_t MSGID_TO_BACK_OF = 5767;
// to the FRONT of %s
constexpr int32_t MSGID_TO_FRONT_OF = 5768;
// Enter valid numeric preference
constexpr int32_t MSGID_ENTER_VALID_NUMERIC_PREFERENCE = 5780;
// change to generic %s
constexpr int32_t MSGID_CHANGE_TO_GENERIC = 5781;
// Select an OS Config or Esoteric
constexpr int32_t MSGID_SELECT_OS_CONFIG_OR_ESOTERIC = 5782;
// Generics are applicable only to KRQ OS configurations
constexpr int32_t MSGID_GENERICS_ARE_APPLICABLE_ONLY_TO = 5783;
// Select an OS Config or EDT
constexpr int32_t MSGID_SELECT_OS_CONFIG_OR_EDT = 5784;
// deletion of OS config %s
constexpr int32_t MSGID_DELETION_OF_OS_CONFIG = 5785;
// deletion of EDT %s
constexpr int32_t MSGID_DELETION_OF_EDT = 5786;
// deletion of Esoteric %s
constexpr int32_t MSGID_DELETION_OF_ESOTERIC = 5787;
// EDTs may only be added to KRQ OS configurations
constexpr int32_t MSGID_EDTS_MAY_ONLY_BE_ADDED = 5788;
// Unrecognized type
constexpr int32_t MSGID_UNRECOGNIZED_TYPE = 5789;
// creation of OS config %s
constexpr int32_t MSGID_CREATION_OF_OS_CONFIG = 5790;
// changes to OS config %s
constexpr int32_t MSGID_CHANGES_TO_OS_CONFIG = 5791;
// creation of EDT %s
constexpr int32_t MSGID_CREATION_OF_EDT = 5792;
// changes to EDT %s
constexpr int32_t MSGID_CHANGES_TO_EDT = 5793;
// Enter valid numeric token
constexpr int32_t MSGID_ENTER_VALID_NUMERIC_TOKEN = 5794;
// creation of Esoteric %s
constexpr int32_t MSGID_CREATION_OF_ESOTERIC = 5795;
// Enter valid numeric token
constexpr int32_t MSGID_ENTER_VALID_NUMERIC_TOKEN_5796 = 5796;
// change to esoteric %s
constexpr int32_t MSGID_CHANGE_TO_ESOTERIC = 5797;
// Are you sure you want to remove the selected devices from the OS configuration?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT_5798 = 5798;
// disconnect device(s) from OS
constexpr int32_t MSGID_DISCONNECT_DEVICE_S_FROM_OS_5799 = 5799;
// Are you sure you want to remove the selected devices from the esoteric?
constexpr int32_t MSGID_ARE_YOU_SURE_YOU_WANT_5800 = 5800;
// disconnect device(s) from esoteric
constexpr int32_t MSGID_DISCONNECT_DEVICE_S_FROM_ESOTERIC = 5801;
// connect device(s) to esoteric
constexpr int32_t MSGID_CONNECT_DEVICE_S_TO_ESOTERIC = 5802;
// All devices selected for Group Edit must be of the same type and same model.
constexpr int32_t MSGID_ALL_DEVICES_SELECTED_FOR_GROUP = 5803;
// All devices selected for this operation must be of the same type and same model.
constexpr int32_t MSGID_ALL_DEVICES_SELECTED_FOR_THIS = 5804;
// No device defined for selected OS configuration. No data written.
constexpr int32_t MSGID_NO_DEVICE_DEFINED_FOR_SELECTED = 5805;
// Edit Subchannel Set ID
constexpr int32_t MSGID_EDIT_SUBCHANNEL_SET_ID = 5806;
// Subchannel Set ID is invalid, respecify.
constexpr int32_t MSGID_SUBCHANNEL_SET_ID_IS_INVALID = 5807;
// *Not all of the devices use the same value for this parameter and for the subchannel set ID
constexpr int32_t MSGID_NOT_ALL_OF_DEVICES_USE = 5808;
// *Not all of the devices use the same value for this parameter
constexpr int32_t MSGID_NOT_ALL_OF_DEVICES_USE_5809 = 5809;
// *Not all of the devices use the same subchannel set ID
constexpr int32_t MSGID_NOT_ALL_OF_DEVICES_USE_5810 = 5810;
// Please enter a delimiter
constexpr int32_t MSGID_PLEASE_ENTER_DELIMITER_5830 = 5830;
// Please enter a key separator
constexpr int32_t MSGID_PLEASE_ENTER_KEY_SEPARATOR = 5831;
// The key separator may not be '(' or ')'
constexpr int32_t MSGID_KEY_SEPARATOR_MAY_NOT_BE = 5832;
// Preparing for import...
constexpr int32_t MSGID_PREPARING_FOR_IMPORT = 5833;
// Reading import files...
constexpr int32_t MSGID_READING_IMPORT_FILES = 5834;
// Reviewing control unit serial numbers...
constexpr int32_t MSGID_REVIEWING_CONTROL_UNIT_SERIAL_NUMBERS = 5835;
// Enter a directory name.
constexpr int32_t MSGID_ENTER_DIRECTORY_NAME = 5836;
// Import is a major update to your configuration. It is not undo-able. If you have not already done so, you should c...
constexpr int32_t MSGID_IMPORT_IS_MAJOR_UPDATE_TO = 5837;
// Export complete
constexpr int32_t MSGID_EXPORT_COMPLETE = 5838;
// Export unsuccessful. One or more files may have been created.
constexpr int32_t MSGID_EXPORT_UNSUCCESSFUL = 5839;
// The delimiter and key separator must not match. Please choose a different delimiter or key separator.
constexpr int32_t MSGID_DELIMITER_AND_KEY_SEPARATOR_MUST = 5840;
// Import is complete. The configuration has been saved.
constexpr int32_t MSGID_IMPORT_IS_COMPLETE = 5841;
// Import is complete, but the configuration has not been saved.
constexpr int32_t MSGID_IMPORT_IS_COMPLETE_BUT_CONFIGURATION = 5842;
// Please enter a valid file name.
constexpr int32_t MSGID_PLEASE_ENTER_VALID_FILE_NAME = 5843;
// Enter user name
constexpr int32_t MSGID_ENTER_USER_NAME = 5851;
// Enter password
constexpr int32_t MSGID_ENTER_PASSWORD = 5852;
// Enter host name
constexpr int32_t MSGID_ENTER_HOST_NAME = 5853;
// Port number must be between 1 and %d
constexpr int32_t MSGID_PORT_NUMBER_MUST_BE_BETWEEN = 5854;
// Standalone
constexpr int32_t MSGID_STANDALONE = 5856;
// Logging in to %s under username %s...
constexpr int32_t MSGID_LOGGING_IN_TO_UNDER_USERNAME = 5857;
// Build new processor order for the diagram
constexpr int32_t MSGID_BUILD_NEW_PROCESSOR_ORDER_FOR = 5870;
// changes to Processor order
constexpr int32_t MSGID_CHANGES_TO_PROCESSOR_ORDER = 5871;
// change title
constexpr int32_t MSGID_CHANGE_TITLE = 5872;
// change footnotes
constexpr int32_t MSGID_CHANGE_FOOTNOTES = 5873;
// change title and footnotes
constexpr int32_t MSGID_CHANGE_TITLE_AND_FOOTNOTES = 5874;
// Choose '=' or '<>'
constexpr int32_t MSGID_CHOOSE_OR = 5875;
// Enter 'Yes', 'No', 'Y', or 'N'
constexpr int32_t MSGID_ENTER_YES_NO_Y_OR = 5876;
// Enter a valid integer
constexpr int32_t MSGID_ENTER_VALID_INTEGER = 5877;
// Additional diagnostic information for Corvell technical support may be in file
constexpr int32_t MSGID_ADDITIONAL_DIAGNOSTIC_INFORMATION_FOR_CORVELL = 5878;
// , if present.
constexpr int32_t MSGID_IF_PRESENT = 5879;
// Fatal Error: Out of memory. There is not enough memory to complete this operation. Please quit any other applicati...
constexpr int32_t MSGID_FATAL_ERROR = 5880;
// CAUTION! Only %luK free memory remaining. An out of memory ABEND is likely. See the Installation chapter in the Us...
constexpr int32_t MSGID_CAUTION = 5881;
// Do you really want to exit KWB ?
constexpr int32_t MSGID_DO_YOU_REALLY_WANT_TO_5882 = 5882;
// (empty)
constexpr int32_t MSGID_5920 = 5920;
// Move, size, or close application window
constexpr int32_t MSGID_MOVE_SIZE_OR_CLOSE_APPLICATION = 5921;
// Open, save, print, import and export configuration files and UPKOs
constexpr int32_t MSGID_OPEN_SAVE_PRINT_IMPORT_AND = 5922;
// Undo changes, and edit, delete or order the objects of the configuration
constexpr int32_t MSGID_UNDO_CHANGES_AND_EDIT_DELETE = 5923;
// Change what the diagram shows and how it is drawn
constexpr int32_t MSGID_CHANGE_WHAT_DIAGRAM_SHOWS_AND = 5924;
// Find an object and show it in the diagram
constexpr int32_t MSGID_FIND_OBJECT_AND_SHOW_IT = 5925;
// Create new objects in the configuration
constexpr int32_t MSGID_CREATE_NEW_OBJECTS_IN_CONFIGURATION = 5926;
// Utilities for ports, CHPIDs, sensed data and configuration statements
constexpr int32_t MSGID_UTILITIES_FOR_PORTS_CHPIDS_SENSED = 5927;
// Set the program's options
constexpr int32_t MSGID_SET_PROGRAMS_OPTIONS = 5928;
// Help on the program and its keys
constexpr int32_t MSGID_HELP_ON_PROGRAM_AND_ITS = 5929;
// Operations features
constexpr int32_t MSGID_OPERATIONS_FEATURES = 5930;
// Lists the UPKOs on the host and opens one
constexpr int32_t MSGID_LISTS_UPKOS_ON_HOST_AND = 5940;
// Shows the details of the current UPKO
constexpr int32_t MSGID_SHOWS_DETAILS_OF_CURRENT_UPKO = 5941;
// Opens an existing configuration file
constexpr int32_t MSGID_OPENS_EXISTING_CONFIGURATION_FILE = 5942;
// Opens a configuration file with special options
constexpr int32_t MSGID_OPENS_CONFIGURATION_FILE_WITH_SPECIAL = 5943;
// Saves the configuration file
constexpr int32_t MSGID_SAVES_CONFIGURATION_FILE = 5944;
// Copies the configuration files to another name
constexpr int32_t MSGID_COPIES_CONFIGURATION_FILES_TO_ANOTHER = 5945;
// Builds a production UPKO from the work UPKO
constexpr int32_t MSGID_BUILDS_PRODUCTION_UPKO_FROM_WORK = 5946;
// Makes a work UPKO from a production UPKO
constexpr int32_t MSGID_MAKES_WORK_UPKO_FROM_PRODUCTION = 5947;
// Closes the configuration file
constexpr int32_t MSGID_CLOSES_CONFIGURATION_FILE = 5948;
// Shows the reports of a UPKO
constexpr int32_t MSGID_SHOWS_REPORTS_OF_UPKO = 5950;
// Shows the compare reports of two UPKOs
constexpr int32_t MSGID_SHOWS_COMPARE_REPORTS_OF_TWO = 5951;
// Shows the CSS/OS compare report of two UPKOs
constexpr int32_t MSGID_SHOWS_CSS_OS_COMPARE_REPORT = 5952;
// Compares two configuration files
constexpr int32_t MSGID_COMPARES_TWO_CONFIGURATION_FILES = 5953;
// Exports the master configuration file
constexpr int32_t MSGID_EXPORTS_MASTER_CONFIGURATION_FILE = 5957;
// Imports the master configuration file
constexpr int32_t MSGID_IMPORTS_MASTER_CONFIGURATION_FILE = 5958;
// Generates the reports of the configuration
constexpr int32_t MSGID_GENERATES_REPORTS_OF_CONFIGURATION = 5960;
// Prints the diagram
constexpr int32_t MSGID_PRINTS_DIAGRAM = 5961;
// Prints the labels of the cables
constexpr int32_t MSGID_PRINTS_LABELS_OF_CABLES = 5962;
// Sets the page size, orientation and margins for printing
constexpr int32_t MSGID_SETS_PAGE_SIZE_ORIENTATION_AND = 5963;
// Imports data into the configuration
constexpr int32_t MSGID_IMPORTS_DATA_INTO_CONFIGURATION = 5970;
// Exports data of the configuration
constexpr int32_t MSGID_EXPORTS_DATA_OF_CONFIGURATION = 5971;
// Sets the access mode of the configuration
constexpr int32_t MSGID_SETS_ACCESS_MODE_OF_CONFIGURATION = 5975;
// Refreshes the configuration from the host
constexpr int32_t MSGID_REFRESHES_CONFIGURATION_FROM_HOST = 5976;
// Quits the program; prompts to save the configuration
constexpr int32_t MSGID_QUITS_PROGRAM = 5980;
// Undo the last change
constexpr int32_t MSGID_UNDO_LAST_CHANGE = 5990;
// Deletes the selected object
constexpr int32_t MSGID_DELETES_SELECTED_OBJECT = 5991;
// Edits the selected object
constexpr int32_t MSGID_EDITS_SELECTED_OBJECT = 5992;
// Edits the cable on the selected interface
constexpr int32_t MSGID_EDITS_CABLE_ON_SELECTED_INTERFACE = 5993;
// Edits a processor
constexpr int32_t MSGID_EDITS_PROCESSOR = 5994;
// Edits a partition
constexpr int32_t MSGID_EDITS_PARTITION = 5995;
// Edits a CHPID
constexpr int32_t MSGID_EDITS_CHPID = 5996;
// Edits a switch
constexpr int32_t MSGID_EDITS_SWITCH = 5997;
// Edits a port
constexpr int32_t MSGID_EDITS_PORT = 5998;
// Edits a crossbar switch
constexpr int32_t MSGID_EDITS_CROSSBAR_SWITCH = 5999;
// Edits a controller
constexpr int32_t MSGID_EDITS_CONTROLLER = 6000;
// Edits a control unit
constexpr int32_t MSGID_EDITS_CONTROL_UNIT = 6001;
// Edits a string
constexpr int32_t MSGID_EDITS_STRING = 6002;
// Edits a device
constexpr int32_t MSGID_EDITS_DEVICE = 6003;
// Edits the CTC connections
constexpr int32_t MSGID_EDITS_CTC_CONNECTIONS = 6004;
// Edits the CF connections
constexpr int32_t MSGID_EDITS_CF_CONNECTIONS = 6005;
// Edits a converter
constexpr int32_t MSGID_EDITS_CONVERTER = 6006;
// Edits a patchport
constexpr int32_t MSGID_EDITS_PATCHPORT = 6007;
// Edits a cabinet
constexpr int32_t MSGID_EDITS_CABINET = 6008;
// Edits the TWIL connections
constexpr int32_t MSGID_EDITS_TWIL_CONNECTIONS = 6009;
// Edits a general box port
constexpr int32_t MSGID_EDITS_GENERAL_BOX_PORT = 6010;
// Edits a general box
constexpr int32_t MSGID_EDITS_GENERAL_BOX = 6011;
// Edits the cable assignments
constexpr int32_t MSGID_EDITS_CABLE_ASSIGNMENTS = 6020;
// Edits the OS configurations
constexpr int32_t MSGID_EDITS_OS_CONFIGURATIONS = 6021;
// Edits the configuration packages
constexpr int32_t MSGID_EDITS_CONFIGURATION_PACKAGES = 6022;
// Sets the order of the processors in the diagram
constexpr int32_t MSGID_SETS_ORDER_OF_PROCESSORS_IN = 6030;
// Edits the diagram's title and footnotes
constexpr int32_t MSGID_EDITS_DIAGRAMS_TITLE_AND_FOOTNOTES = 6031;
// Manages the shadow processors
constexpr int32_t MSGID_MANAGES_SHADOW_PROCESSORS = 6032;
// Fits the whole diagram into the window
constexpr int32_t MSGID_FITS_WHOLE_DIAGRAM_INTO_WINDOW = 6040;
// Zooms out of the diagram
constexpr int32_t MSGID_ZOOMS_OUT_OF_DIAGRAM = 6041;
// Zooms into the diagram
constexpr int32_t MSGID_ZOOMS_INTO_DIAGRAM = 6042;
// Shows the diagram at its maximum size
constexpr int32_t MSGID_SHOWS_DIAGRAM_AT_ITS_MAXIMUM = 6044;
// Chooses the objects that the diagram shows
constexpr int32_t MSGID_CHOOSES_OBJECTS_THAT_DIAGRAM_SHOWS = 6050;
// Shows only the highlighted objects
constexpr int32_t MSGID_SHOWS_ONLY_HIGHLIGHTED_OBJECTS = 6051;
// Chooses the visualized switch matrices
constexpr int32_t MSGID_CHOOSES_VISUALIZED_SWITCH_MATRICES = 6052;
// Shows only the objects connected to the selection
constexpr int32_t MSGID_SHOWS_ONLY_OBJECTS_CONNECTED_TO = 6053;
// Returns to the previous view
constexpr int32_t MSGID_RETURNS_TO_PREVIOUS_VIEW = 6054;
// Shows the selected connections
constexpr int32_t MSGID_SHOWS_SELECTED_CONNECTIONS = 6055;
// Hides the selected connections
constexpr int32_t MSGID_HIDES_SELECTED_CONNECTIONS = 6056;
// Saves the current view under a name
constexpr int32_t MSGID_SAVES_CURRENT_VIEW_UNDER_NAME = 6060;
// Deletes a named view
constexpr int32_t MSGID_DELETES_NAMED_VIEW = 6061;
// Restore this named view
constexpr int32_t MSGID_RESTORE_THIS_NAMED_VIEW = 6062;
// Restores one of all the named views
constexpr int32_t MSGID_RESTORES_ONE_OF_ALL_NAMED = 6063;
// Saves the visualized matrices as a matrix set
constexpr int32_t MSGID_SAVES_VISUALIZED_MATRICES_AS_MATRIX = 6070;
// Deletes a matrix set
constexpr int32_t MSGID_DELETES_MATRIX_SET = 6071;
// Restore this matrix set
constexpr int32_t MSGID_RESTORE_THIS_MATRIX_SET = 6072;
// Restores one of all the matrix sets
constexpr int32_t MSGID_RESTORES_ONE_OF_ALL_MATRIX = 6073;
// Chooses the texts shown in the diagram's boxes
constexpr int32_t MSGID_CHOOSES_TEXTS_SHOWN_IN_DIAGRAMS = 6080;
// Sets the program's preferences
constexpr int32_t MSGID_SETS_PROGRAMS_PREFERENCES = 6081;
// Sets the colors of the visual warnings
constexpr int32_t MSGID_SETS_COLORS_OF_VISUAL_WARNINGS = 6082;
// Shows or hides the object information bar
constexpr int32_t MSGID_SHOWS_OR_HIDES_OBJECT_INFORMATION = 6090;
// Shows or hides the status bar
constexpr int32_t MSGID_SHOWS_OR_HIDES_STATUS_BAR = 6091;
// Shows or hides the page breaks in the diagram
constexpr int32_t MSGID_SHOWS_OR_HIDES_PAGE_BREAKS = 6092;
// Scrolls the current selection into view, including it in the view if necessary
constexpr int32_t MSGID_SCROLLS_CURRENT_SELECTION_INTO_VIEW = 6100;
// Locates a system
constexpr int32_t MSGID_LOCATES_SYSTEM = 6101;
// Locates a processor
constexpr int32_t MSGID_LOCATES_PROCESSOR = 6102;
// Locates a partition
constexpr int32_t MSGID_LOCATES_PARTITION = 6103;
// Locates a CHPID
constexpr int32_t MSGID_LOCATES_CHPID = 6104;
// Locates a switch
constexpr int32_t MSGID_LOCATES_SWITCH = 6105;
// Locates a port
constexpr int32_t MSGID_LOCATES_PORT = 6106;
// Locates a crossbar switch
constexpr int32_t MSGID_LOCATES_CROSSBAR_SWITCH = 6107;
// Locates a controller
constexpr int32_t MSGID_LOCATES_CONTROLLER = 6108;
// Locates a control unit
constexpr int32_t MSGID_LOCATES_CONTROL_UNIT = 6109;
// Locates a string
constexpr int32_t MSGID_LOCATES_STRING = 6110;
// Locates a device
constexpr int32_t MSGID_LOCATES_DEVICE = 6111;
// Locates a CTC connection
constexpr int32_t MSGID_LOCATES_CTC_CONNECTION = 6112;
// Locates a CF connection
constexpr int32_t MSGID_LOCATES_CF_CONNECTION = 6113;
// Locates a converter
constexpr int32_t MSGID_LOCATES_CONVERTER = 6114;
// Locates a patchport
constexpr int32_t MSGID_LOCATES_PATCHPORT = 6115;
// Locates a cabinet
constexpr int32_t MSGID_LOCATES_CABINET = 6116;
// Locates a cable
constexpr int32_t MSGID_LOCATES_CABLE = 6117;
// Locates a TWIL connection
constexpr int32_t MSGID_LOCATES_TWIL_CONNECTION = 6118;
// Locates a general box port
constexpr int32_t MSGID_LOCATES_GENERAL_BOX_PORT = 6119;
// Locates a general box
constexpr int32_t MSGID_LOCATES_GENERAL_BOX = 6120;
// Locates objects by their user fields
constexpr int32_t MSGID_LOCATES_OBJECTS_BY_THEIR_USER = 6121;
// Creates a processor
constexpr int32_t MSGID_CREATES_PROCESSOR = 6130;
// Creates a switch
constexpr int32_t MSGID_CREATES_SWITCH = 6131;
// Creates a crossbar switch
constexpr int32_t MSGID_CREATES_CROSSBAR_SWITCH = 6132;
// Creates a controller
constexpr int32_t MSGID_CREATES_CONTROLLER = 6133;
// Creates a string
constexpr int32_t MSGID_CREATES_STRING = 6134;
// Creates a CTC connection
constexpr int32_t MSGID_CREATES_CTC_CONNECTION = 6135;
// Creates a CF connection
constexpr int32_t MSGID_CREATES_CF_CONNECTION = 6136;
// Creates a cabinet
constexpr int32_t MSGID_CREATES_CABINET = 6137;
// Creates a TWIL connection
constexpr int32_t MSGID_CREATES_TWIL_CONNECTION = 6138;
// Creates a general box
constexpr int32_t MSGID_CREATES_GENERAL_BOX = 6139;
// Chooses the actions that ask for confirmation
constexpr int32_t MSGID_CHOOSES_ACTIONS_THAT_ASK_FOR = 6150;
// Sets the names of the user fields
constexpr int32_t MSGID_SETS_NAMES_OF_USER_FIELDS = 6151;
// Chooses the interface selection
constexpr int32_t MSGID_CHOOSES_INTERFACE_SELECTION = 6152;
// Turns the NLT trace on or off
constexpr int32_t MSGID_TURNS_NLT_TRACE_ON_OR = 6153;
// Customize CHPID ordering display
constexpr int32_t MSGID_CUSTOMIZE_CHPID_ORDERING_DISPLAY = 6154;
// Chooses whether configuration files are compressed
constexpr int32_t MSGID_CHOOSES_WHETHER_CONFIGURATION_FILES_ARE = 6155;
// Moves port connections to other ports
constexpr int32_t MSGID_MOVES_PORT_CONNECTIONS_TO_OTHER = 6160;
// Aggregates CHPIDs
constexpr int32_t MSGID_AGGREGATES_CHPIDS = 6161;
// Converts a Tambo port to FC
constexpr int32_t MSGID_CONVERTS_TAMBO_PORT_TO_FC = 6162;
// Primes the UPKO with sensed data
constexpr int32_t MSGID_PRIMES_UPKO_WITH_SENSED_DATA = 6163;
// Changes the link address format of CHPIDs
constexpr int32_t MSGID_CHANGES_LINK_ADDRESS_FORMAT_OF = 6164;
// Creates an I/O subsystem with the I/O subsystem wizard
constexpr int32_t MSGID_CREATES_I_O_SUBSYSTEM_WITH = 6165;
// Tolvar support
constexpr int32_t MSGID_TOLVAR_SUPPORT = 6166;
// Checks the configuration file
constexpr int32_t MSGID_CHECKS_CONFIGURATION_FILE = 6167;
// Browses the performance data
constexpr int32_t MSGID_BROWSES_PERFORMANCE_DATA = 6168;
// Tests the access of the host object model to SCSI devices
constexpr int32_t MSGID_TESTS_ACCESS_OF_HOST_OBJECT = 6169;
// Refreshes the status from the host
constexpr int32_t MSGID_REFRESHES_STATUS_FROM_HOST = 6170;
// Refreshes the Clowder data
constexpr int32_t MSGID_REFRESHES_CLOWDER_DATA = 6171;
// Refreshes the switch configurations
constexpr int32_t MSGID_REFRESHES_SWITCH_CONFIGURATIONS = 6172;
// Refreshes everything from the host
constexpr int32_t MSGID_REFRESHES_EVERYTHING_FROM_HOST = 6173;
// Senses all objects
constexpr int32_t MSGID_SENSES_ALL_OBJECTS = 6174;
// Senses the visible objects
constexpr int32_t MSGID_SENSES_VISIBLE_OBJECTS = 6175;
// Senses the selected objects
constexpr int32_t MSGID_SENSES_SELECTED_OBJECTS = 6176;
// Focuses on a host
constexpr int32_t MSGID_FOCUSES_ON_HOST = 6177;
// Focuses on the next host
constexpr int32_t MSGID_FOCUSES_ON_NEXT_HOST = 6178;
// Sends a command to the host
constexpr int32_t MSGID_SENDS_COMMAND_TO_HOST = 6179;
// Sets the operations preferences
constexpr int32_t MSGID_SETS_OPERATIONS_PREFERENCES = 6180;
// Clears the data of previous sensing
constexpr int32_t MSGID_CLEARS_DATA_OF_PREVIOUS_SENSING = 6181;
// Exports RUSK or I/O configuration statements
constexpr int32_t MSGID_EXPORTS_RUSK_OR_I_O = 6182;
// Porvane support
constexpr int32_t MSGID_PORVANE_SUPPORT = 6183;
// Configures the objects automatically
constexpr int32_t MSGID_CONFIGURES_OBJECTS_AUTOMATICALLY = 6184;
// Shows the index of the help
constexpr int32_t MSGID_SHOWS_INDEX_OF_HELP = 6190;
// Shows the keys of the program
constexpr int32_t MSGID_SHOWS_KEYS_OF_PROGRAM = 6191;
// Shows the program's version and copyright
constexpr int32_t MSGID_SHOWS_PROGRAMS_VERSION_AND_COPYRIGHT = 6193;
// Shows the processor's definition
constexpr int32_t MSGID_SHOWS_PROCESSORS_DEFINITION = 6200;
// Edits the processor's partitions
constexpr int32_t MSGID_EDITS_PROCESSORS_PARTITIONS = 6201;
// Edits the processor's CHPIDs
constexpr int32_t MSGID_EDITS_PROCESSORS_CHPIDS = 6202;
// Edits the processor's attributes
constexpr int32_t MSGID_EDITS_PROCESSORS_ATTRIBUTES = 6203;
// Edits the processor's user data
constexpr int32_t MSGID_EDITS_PROCESSORS_USER_DATA = 6204;
// Deletes the processor
constexpr int32_t MSGID_DELETES_PROCESSOR = 6205;
// Hides the processor in the diagram
constexpr int32_t MSGID_HIDES_PROCESSOR_IN_DIAGRAM = 6206;
// Shows the system status of the processor
constexpr int32_t MSGID_SHOWS_SYSTEM_STATUS_OF_PROCESSOR = 6207;
// Shows the performance data of the processor
constexpr int32_t MSGID_SHOWS_PERFORMANCE_DATA_OF_PROCESSOR = 6208;
// Copies the processor with the copy wizard
constexpr int32_t MSGID_COPIES_PROCESSOR_WITH_COPY_WIZARD = 6209;
// Edits the partition
constexpr int32_t MSGID_EDITS_PARTITION_6210 = 6210;
// Edits the partition's user data
constexpr int32_t MSGID_EDITS_PARTITIONS_USER_DATA = 6211;
// Hides the partition in the diagram
constexpr int32_t MSGID_HIDES_PARTITION_IN_DIAGRAM = 6212;
// Shows the system status of the partition
constexpr int32_t MSGID_SHOWS_SYSTEM_STATUS_OF_PARTITION = 6213;
// Shows the performance data of the partition
constexpr int32_t MSGID_SHOWS_PERFORMANCE_DATA_OF_PARTITION = 6214;
// Copies the partition with the copy wizard
constexpr int32_t MSGID_COPIES_PARTITION_WITH_COPY_WIZARD = 6215;
// Shows the CHPID's definition
constexpr int32_t MSGID_SHOWS_CHPIDS_DEFINITION = 6220;
// Assigns the CHPID to partitions
constexpr int32_t MSGID_ASSIGNS_CHPID_TO_PARTITIONS = 6221;
// Edits the CHPID's attributes
constexpr int32_t MSGID_EDITS_CHPIDS_ATTRIBUTES = 6222;
// Shows the status of the CHPID
constexpr int32_t MSGID_SHOWS_STATUS_OF_CHPID = 6223;
// Edits the cable of the CHPID
constexpr int32_t MSGID_EDITS_CABLE_OF_CHPID = 6224;
// Lists the representative CTC devices of the CHPID
constexpr int32_t MSGID_LISTS_REPRESENTATIVE_CTC_DEVICES_OF = 6225;
// Shows the status of the CHPID's representative CTC device
constexpr int32_t MSGID_SHOWS_STATUS_OF_CHPIDS_REPRESENTATIVE = 6226;
// Locates the instance of the CHPID that is cabled
constexpr int32_t MSGID_LOCATES_INSTANCE_OF_CHPID_THAT = 6227;
// Locates the instance of the CHPID in the next lower channel subsystem
constexpr int32_t MSGID_LOCATES_INSTANCE_OF_CHPID_IN = 6228;
// Locates the instance of the CHPID in the next higher channel subsystem
constexpr int32_t MSGID_LOCATES_INSTANCE_OF_CHPID_IN_6229 = 6229;
// Shows the switch's definition
constexpr int32_t MSGID_SHOWS_SWITCHS_DEFINITION = 6230;
// Lists the control units of the switch
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_SWITCH = 6231;
// Lists the I/O devices of the switch
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF = 6232;
// Lists the configurations of the switch
constexpr int32_t MSGID_LISTS_CONFIGURATIONS_OF_SWITCH = 6233;
// Edits the port matrix of the switch's configuration
constexpr int32_t MSGID_EDITS_PORT_MATRIX_OF_SWITCHS = 6235;
// Edits the switch's attributes
constexpr int32_t MSGID_EDITS_SWITCHS_ATTRIBUTES = 6236;
// Edits the switch's user data
constexpr int32_t MSGID_EDITS_SWITCHS_USER_DATA = 6237;
// Deletes the switch
constexpr int32_t MSGID_DELETES_SWITCH = 6238;
// Shows the status of the switch
constexpr int32_t MSGID_SHOWS_STATUS_OF_SWITCH = 6239;
// Edits the attributes of the switch port
constexpr int32_t MSGID_EDITS_ATTRIBUTES_OF_SWITCH_PORT = 6250;
// Edits the cable of the switch port
constexpr int32_t MSGID_EDITS_CABLE_OF_SWITCH_PORT = 6251;
// Connects the switch port
constexpr int32_t MSGID_CONNECTS_SWITCH_PORT = 6252;
// Disconnects the switch port
constexpr int32_t MSGID_DISCONNECTS_SWITCH_PORT = 6253;
// Edits the fiber link of the switch port
constexpr int32_t MSGID_EDITS_FIBER_LINK_OF_SWITCH = 6254;
// Lists the control units of the switch's internal controller
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_SWITCHS = 6255;
// Lists the I/O devices of the switch's internal string
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF_6256 = 6256;
// Hides the switch's internal controller in the diagram
constexpr int32_t MSGID_HIDES_SWITCHS_INTERNAL_CONTROLLER_IN = 6257;
// Shows the connection of the switch port
constexpr int32_t MSGID_SHOWS_CONNECTION_OF_SWITCH_PORT = 6258;
// Hides the connection of the switch port
constexpr int32_t MSGID_HIDES_CONNECTION_OF_SWITCH_PORT = 6259;
// Shows the status of the switch port
constexpr int32_t MSGID_SHOWS_STATUS_OF_SWITCH_PORT = 6260;
// Shows the controller's definition
constexpr int32_t MSGID_SHOWS_CONTROLLERS_DEFINITION = 6270;
// Lists the control units of the controller
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_CONTROLLER = 6271;
// Lists the I/O devices of the controller
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF_6272 = 6272;
// Edits the controller's attributes
constexpr int32_t MSGID_EDITS_CONTROLLERS_ATTRIBUTES = 6273;
// Edits the controller's user data
constexpr int32_t MSGID_EDITS_CONTROLLERS_USER_DATA = 6274;
// Deletes the controller
constexpr int32_t MSGID_DELETES_CONTROLLER = 6275;
// Shows the status of the controller's representative device
constexpr int32_t MSGID_SHOWS_STATUS_OF_CONTROLLERS_REPRESENTATIVE = 6276;
// Hides the controller in the diagram
constexpr int32_t MSGID_HIDES_CONTROLLER_IN_DIAGRAM = 6277;
// Shows the segment's controller
constexpr int32_t MSGID_SHOWS_SEGMENTS_CONTROLLER = 6280;
// Lists the control units of the segment
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_SEGMENT = 6281;
// Edits the segment's controller
constexpr int32_t MSGID_EDITS_SEGMENTS_CONTROLLER = 6282;
// Edits the user data of the segment's controller
constexpr int32_t MSGID_EDITS_USER_DATA_OF_SEGMENTS = 6283;
// Lists the control units of the interface's segment
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_INTERFACES = 6290;
// Edits the type of the control unit interface
constexpr int32_t MSGID_EDITS_TYPE_OF_CONTROL_UNIT = 6291;
// Edits the cable of the control unit interface
constexpr int32_t MSGID_EDITS_CABLE_OF_CONTROL_UNIT = 6292;
// Connects the control unit interface
constexpr int32_t MSGID_CONNECTS_CONTROL_UNIT_INTERFACE = 6293;
// Disconnects the control unit interface
constexpr int32_t MSGID_DISCONNECTS_CONTROL_UNIT_INTERFACE = 6294;
// Edits the fiber link of the control unit interface
constexpr int32_t MSGID_EDITS_FIBER_LINK_OF_CONTROL = 6295;
// Shows the connection of the control unit interface
constexpr int32_t MSGID_SHOWS_CONNECTION_OF_CONTROL_UNIT = 6297;
// Hides the connection of the control unit interface
constexpr int32_t MSGID_HIDES_CONNECTION_OF_CONTROL_UNIT = 6298;
// Lists the control units of the device interface's controller
constexpr int32_t MSGID_LISTS_CONTROL_UNITS_OF_DEVICE = 6300;
// Edits the device interface's controller
constexpr int32_t MSGID_EDITS_DEVICE_INTERFACES_CONTROLLER = 6301;
// Edits the user data of the device interface's controller
constexpr int32_t MSGID_EDITS_USER_DATA_OF_DEVICE = 6302;
// Edits the cable of the device interface
constexpr int32_t MSGID_EDITS_CABLE_OF_DEVICE_INTERFACE = 6303;
// Shows the string's definition
constexpr int32_t MSGID_SHOWS_STRINGS_DEFINITION = 6310;
// Lists the I/O devices of the string
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF_6311 = 6311;
// Edits the string's attributes
constexpr int32_t MSGID_EDITS_STRINGS_ATTRIBUTES = 6312;
// Edits the string's user data
constexpr int32_t MSGID_EDITS_STRINGS_USER_DATA = 6313;
// Deletes the string
constexpr int32_t MSGID_DELETES_STRING = 6314;
// Lists the I/O devices of the interface's string
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF_6320 = 6320;
// Edits the cable of the string interface
constexpr int32_t MSGID_EDITS_CABLE_OF_STRING_INTERFACE = 6321;
// Connects the string interface to a device interface
constexpr int32_t MSGID_CONNECTS_STRING_INTERFACE_TO_DEVICE = 6322;
// Disconnects the string interface
constexpr int32_t MSGID_DISCONNECTS_STRING_INTERFACE = 6323;
// Lists the I/O devices of the unit
constexpr int32_t MSGID_LISTS_I_O_DEVICES_OF_6330 = 6330;
// Edits the unit's attributes
constexpr int32_t MSGID_EDITS_UNITS_ATTRIBUTES = 6331;
// Edits the unit's user data
constexpr int32_t MSGID_EDITS_UNITS_USER_DATA = 6332;
// Shows the status of the unit's representative device
constexpr int32_t MSGID_SHOWS_STATUS_OF_UNITS_REPRESENTATIVE = 6333;
// Shows the crossbar switch's definition
constexpr int32_t MSGID_SHOWS_CROSSBAR_SWITCHS_DEFINITION = 6340;
// Lists the configurations of the crossbar switch
constexpr int32_t MSGID_LISTS_CONFIGURATIONS_OF_CROSSBAR_SWITCH = 6341;
// Edits the current configuration of the crossbar switch
constexpr int32_t MSGID_EDITS_CURRENT_CONFIGURATION_OF_CROSSBAR = 6342;
// Edits the crossbar switch's attributes
constexpr int32_t MSGID_EDITS_CROSSBAR_SWITCHS_ATTRIBUTES = 6343;
// Edits the crossbar switch's user data
constexpr int32_t MSGID_EDITS_CROSSBAR_SWITCHS_USER_DATA = 6344;
// Deletes the crossbar switch
constexpr int32_t MSGID_DELETES_CROSSBAR_SWITCH = 6345;
// Connects the crossbar port
constexpr int32_t MSGID_CONNECTS_CROSSBAR_PORT = 6350;
// Disconnects the crossbar port
constexpr int32_t MSGID_DISCONNECTS_CROSSBAR_PORT = 6351;
// Edits the cable of the crossbar port
constexpr int32_t MSGID_EDITS_CABLE_OF_CROSSBAR_PORT = 6352;
// Shows the connection of the converter
constexpr int32_t MSGID_SHOWS_CONNECTION_OF_CONVERTER = 6353;
// Hides the connection of the converter
constexpr int32_t MSGID_HIDES_CONNECTION_OF_CONVERTER = 6354;
// Edits the crossbar control unit interface
constexpr int32_t MSGID_EDITS_CROSSBAR_CONTROL_UNIT_INTERFACE = 6360;
// Edits the cable of the crossbar control unit interface
constexpr int32_t MSGID_EDITS_CABLE_OF_CROSSBAR_CONTROL = 6361;
// Shows the converter's definition
constexpr int32_t MSGID_SHOWS_CONVERTERS_DEFINITION = 6370;
// Edits the converter's attributes
constexpr int32_t MSGID_EDITS_CONVERTERS_ATTRIBUTES = 6371;
// Edits the converter's user data
constexpr int32_t MSGID_EDITS_CONVERTERS_USER_DATA = 6372;
// Replaces the converter
constexpr int32_t MSGID_REPLACES_CONVERTER = 6373;
// Edits the cable of the converter
constexpr int32_t MSGID_EDITS_CABLE_OF_CONVERTER = 6374;
// Edits the fiber link of the converter
constexpr int32_t MSGID_EDITS_FIBER_LINK_OF_CONVERTER = 6375;
// Hides the connection of the patchport
constexpr int32_t MSGID_HIDES_CONNECTION_OF_PATCHPORT = 6377;
// Shows the cabinet's definition
constexpr int32_t MSGID_SHOWS_CABINETS_DEFINITION = 6380;
// Edits the cabinet's attributes
constexpr int32_t MSGID_EDITS_CABINETS_ATTRIBUTES = 6381;
// Edits the cabinet's user data
constexpr int32_t MSGID_EDITS_CABINETS_USER_DATA = 6382;
// Deletes the cabinet
constexpr int32_t MSGID_DELETES_CABINET = 6383;
// Shows the patchport's cabinet
constexpr int32_t MSGID_SHOWS_PATCHPORTS_CABINET = 6390;
// Edits the attributes of the patchport
constexpr int32_t MSGID_EDITS_ATTRIBUTES_OF_PATCHPORT = 6391;
// Edits the cable of the patchport
constexpr int32_t MSGID_EDITS_CABLE_OF_PATCHPORT = 6392;
// Edits the fiber link of the patchport
constexpr int32_t MSGID_EDITS_FIBER_LINK_OF_PATCHPORT = 6393;
// Shows the connection of the patchport
constexpr int32_t MSGID_SHOWS_CONNECTION_OF_PATCHPORT = 6395;
// Edits the channel subsystem
constexpr int32_t MSGID_EDITS_CHANNEL_SUBSYSTEM = 6400;
// Edits the partitions of the channel subsystem
constexpr int32_t MSGID_EDITS_PARTITIONS_OF_CHANNEL_SUBSYSTEM = 6401;
// Edits the CHPIDs of the channel subsystem
constexpr int32_t MSGID_EDITS_CHPIDS_OF_CHANNEL_SUBSYSTEM = 6402;
// Copies the channel subsystem with the copy wizard
constexpr int32_t MSGID_COPIES_CHANNEL_SUBSYSTEM_WITH_COPY = 6403;
// Edits the CHPIDs of channel subsystem 0
constexpr int32_t MSGID_EDITS_CHPIDS_OF_CHANNEL_SUBSYSTEM_6404 = 6404;
// Edits the CHPIDs of channel subsystem 1
constexpr int32_t MSGID_EDITS_CHPIDS_OF_CHANNEL_SUBSYSTEM_6405 = 6405;
// Edits the CHPIDs of channel subsystem 2
constexpr int32_t MSGID_EDITS_CHPIDS_OF_CHANNEL_SUBSYSTEM_6406 = 6406;
// Edits the CHPIDs of channel subsystem 3
constexpr int32_t MSGID_EDITS_CHPIDS_OF_CHANNEL_SUBSYSTEM_6407 = 6407;
// Edits the partitions of channel subsystem 0
constexpr int32_t MSGID_EDITS_PARTITIONS_OF_CHANNEL_SUBSYSTEM_6408 = 6408;
// Edits the partitions of channel subsystem 1
constexpr int32_t MSGID_EDITS_PARTITIONS_OF_CHANNEL_SUBSYSTEM_6409 = 6409;
// Edits the partitions of channel subsystem 2
constexpr int32_t MSGID_EDITS_PARTITIONS_OF_CHANNEL_SUBSYSTEM_6410 = 6410;
// Edits the partitions of channel subsystem 3
constexpr int32_t MSGID_EDITS_PARTITIONS_OF_CHANNEL_SUBSYSTEM_6411 = 6411;
// Copies the controller's I/O subsystem with the I/O subsystem wizard
constexpr int32_t MSGID_COPIES_CONTROLLERS_I_O_SUBSYSTEM = 6412;
// Edits the controller's I/O subsystem with the I/O subsystem wizard
constexpr int32_t MSGID_EDITS_CONTROLLERS_I_O_SUBSYSTEM = 6413;
// Shows the performance data of the CHPID
constexpr int32_t MSGID_SHOWS_PERFORMANCE_DATA_OF_CHPID = 6420;
// Shows the connection of the CHPID
constexpr int32_t MSGID_SHOWS_CONNECTION_OF_CHPID = 6421;
// Hides the connection of the CHPID
constexpr int32_t MSGID_HIDES_CONNECTION_OF_CHPID = 6422;
// Loading chpid types...
constexpr int32_t MSGID_LOADING_CHPID_TYPES = 6920;
// Adjusting device<=>opsys parameters (%5.1f%% done)...
constexpr int32_t MSGID_ADJUSTING_DEVICE_OPSYS_PARAMETERS_DONE = 6921;
// Adjusting device<=>opsys parameters...
constexpr int32_t MSGID_ADJUSTING_DEVICE_OPSYS_PARAMETERS = 6922;
// %s fetching consoles and console eligible devices...
constexpr int32_t MSGID_FETCHING_CONSOLES_AND_CONSOLE_ELIGIBLE = 6923;
// Upgrading PWS prod file:
constexpr int32_t MSGID_UPGRADING_PWS_PROD_FILE = 6924;
// For PWS production file:
constexpr int32_t MSGID_FOR_PWS_PRODUCTION_FILE = 6925;
// %s fetching %lu CU<->processor definitions...
constexpr int32_t MSGID_FETCHING_CU_PROCESSOR_DEFINITIONS = 6926;
// %s fetching %lu device<->processor definitions...
constexpr int32_t MSGID_FETCHING_DEVICE_PROCESSOR_DEFINITIONS = 6927;
// HIRC_E_CACHE_IO: Error occurred while reading/writing cache data to/from PWS file.
constexpr int32_t MSGID_HIRC_E_CACHE_IO = 6928;
// Execution cannot continue. Open files will be saved and program will terminate.
constexpr int32_t MSGID_EXECUTION_CANNOT_CONTINUE = 6931;
// Updating serial numbers for processors...
constexpr int32_t MSGID_UPDATING_SERIAL_NUMBERS_FOR_PROCESSORS = 6932;
// Updating serial numbers for control units...
constexpr int32_t MSGID_UPDATING_SERIAL_NUMBERS_FOR_CONTROL = 6933;
// Updating serial numbers for devices...
constexpr int32_t MSGID_UPDATING_SERIAL_NUMBERS_FOR_DEVICES = 6934;
// Updating serial numbers for switches...
constexpr int32_t MSGID_UPDATING_SERIAL_NUMBERS_FOR_SWITCHES = 6935;
// Updating descriptions for CHPIDs...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_CHPIDS = 6936;
// Updating descriptions for control units...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_CONTROL_UNITS = 6937;
// Updating descriptions for devices...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_DEVICES = 6938;
// Updating descriptions for processors...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_PROCESSORS = 6939;
// Updating descriptions for partitions...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_PARTITIONS = 6940;
// Updating descriptions for switches...
constexpr int32_t MSGID_UPDATING_DESCRIPTIONS_FOR_SWITCHES = 6941;
// %s (%5.1f%% done)
constexpr int32_t MSGID_DONE = 6942;
// %s fetching generic group information...
constexpr int32_t MSGID_FETCHING_GENERIC_GROUP_INFORMATION = 6943;
// %s post-processing generics
constexpr int32_t MSGID_POST_PROCESSING_GENERICS = 6944;
// Receiving and processing implied update(s) from NLT host...
constexpr int32_t MSGID_RECEIVING_AND_PROCESSING_IMPLIED_UPDATE = 6945;
// Calculating implied deletions...
constexpr int32_t MSGID_CALCULATING_IMPLIED_DELETIONS = 6946;
// Post-processing implied updates and/or deletions...
constexpr int32_t MSGID_POST_PROCESSING_IMPLIED_UPDATES_AND = 6947;
// Reading cache from PWS file... %s
constexpr int32_t MSGID_READING_CACHE_FROM_PWS_FILE = 6948;
// Cache header corrupt.
constexpr int32_t MSGID_CACHE_HEADER_CORRUPT = 6949;
// The production information in this configuration file was saved using a different, incompatible version of this ap...
constexpr int32_t MSGID_PRODUCTION_INFORMATION_IN_THIS_CONFIGURATION = 6950;
// Cache corrupt (HSI record).
constexpr int32_t MSGID_CACHE_CORRUPT_HSI_RECORD = 6951;
// Reading cache from PWS file...
constexpr int32_t MSGID_READING_CACHE_FROM_PWS_FILE_6952 = 6952;
// Cache header timestamp data corrupt.
constexpr int32_t MSGID_CACHE_HEADER_TIMESTAMP_DATA_CORRUPT = 6953;
// Reading cache from PWS file: post-processing generics
constexpr int32_t MSGID_READING_CACHE_FROM_PWS_FILE_6954 = 6954;
// Some of the required object types were not present in the cache part of the PWS file.
constexpr int32_t MSGID_SOME_OF_REQUIRED_OBJECT_TYPES = 6955;
// Error occurred while reading cache from disk. %s
constexpr int32_t MSGID_ERROR_OCCURRED_WHILE_READING_CACHE = 6956;
// End of file encountered while reading cache.
constexpr int32_t MSGID_END_OF_FILE_ENCOUNTERED_WHILE = 6957;
// Appending cache to PWS file...
constexpr int32_t MSGID_APPENDING_CACHE_TO_PWS_FILE = 6958;
// Appending cache to PWS file... %s
constexpr int32_t MSGID_APPENDING_CACHE_TO_PWS_FILE_6959 = 6959;
// Error occurred while appending cache from to configuration file. %s
constexpr int32_t MSGID_ERROR_OCCURRED_WHILE_APPENDING_CACHE = 6960;
// Appending cache to PWS file... %s
constexpr int32_t MSGID_APPENDING_CACHE_TO_PWS_FILE_6961 = 6961;
// UPKO read: post-processing...
constexpr int32_t MSGID_UPKO_READ = 6962;
// UPKO read: switches...
constexpr int32_t MSGID_UPKO_READ_6963 = 6963;
// UPKO read: switches- processing
constexpr int32_t MSGID_UPKO_READ_6964 = 6964;
// UPKO read: ports for switch %lX
constexpr int32_t MSGID_UPKO_READ_6965 = 6965;
// %s- processing
constexpr int32_t MSGID_6966 = 6966;
// UPKO read: configurations for switch %lX
constexpr int32_t MSGID_UPKO_READ_6967 = 6967;
// %s fetching %lu operating systems, %lu EDTs, and %lu esoteric groups...
constexpr int32_t MSGID_FETCHING_OPERATING_SYSTEMS_EDTS_AND = 6968;
// UPKO read: operating systems...
constexpr int32_t MSGID_UPKO_READ_6969 = 6969;
// UPKO read: operating systems- processing
constexpr int32_t MSGID_UPKO_READ_6970 = 6970;
// UPKO read: op. sys. '%s' <=> device parameters...
constexpr int32_t MSGID_UPKO_READ_6971 = 6971;
// Upgrading dev<=>OS data: '%s'...
constexpr int32_t MSGID_UPGRADING_DEV_OS_DATA = 6972;
// UPKO read: op. sys. '%s' <=> device parameters- processing
constexpr int32_t MSGID_UPKO_READ_6973 = 6973;
// Upgrading dev<=>OS data: '%s' - processing
constexpr int32_t MSGID_UPGRADING_DEV_OS_DATA_6974 = 6974;
// Fetching unit address data for %s devices...
constexpr int32_t MSGID_FETCHING_UNIT_ADDRESS_DATA_FOR = 6976;
// UPKO read: in progress...
constexpr int32_t MSGID_UPKO_READ_6977 = 6977;
// Building lookup table for use during resynchronization...
constexpr int32_t MSGID_BUILDING_LOOKUP_TABLE_FOR_USE = 6978;
// UPKO read: analyzing database changes...
constexpr int32_t MSGID_UPKO_READ_6979 = 6979;
// UPKO read: control units...
constexpr int32_t MSGID_UPKO_READ_6980 = 6980;
// UPKO read: control units- processing
constexpr int32_t MSGID_UPKO_READ_6981 = 6981;
// UPKO read: I/O devices...
constexpr int32_t MSGID_UPKO_READ_6982 = 6982;
// UPKO read: I/O devices- processing
constexpr int32_t MSGID_UPKO_READ_6983 = 6983;
// UPKO read: processors...
constexpr int32_t MSGID_UPKO_READ_6984 = 6984;
// UPKO read: processors- processing
constexpr int32_t MSGID_UPKO_READ_6985 = 6985;
// UPKO read: proc %s partitions
constexpr int32_t MSGID_UPKO_READ_6986 = 6986;
// UPKO read: proc %s CHPIDs
constexpr int32_t MSGID_UPKO_READ_6987 = 6987;
// Upgrading dev<=>OS data...
constexpr int32_t MSGID_UPGRADING_DEV_OS_DATA_6988 = 6988;
// Building lookup table for upgrading of dev<=>OS data
constexpr int32_t MSGID_BUILDING_LOOKUP_TABLE_FOR_UPGRADING = 6989;
// Checking PWS/host VOLSER consistency...
constexpr int32_t MSGID_CHECKING_PWS_HOST_VOLSER_CONSISTENCY = 6990;
// Building lookup table for use during VOLSER fetching...
constexpr int32_t MSGID_BUILDING_LOOKUP_TABLE_FOR_USE_6991 = 6991;
// Fetching required device VOLSERs from UPKO...
constexpr int32_t MSGID_FETCHING_REQUIRED_DEVICE_VOLSERS_FROM = 6992;
// Building lookup table for refreshing of device explicit candidate lists
constexpr int32_t MSGID_BUILDING_LOOKUP_TABLE_FOR_REFRESHING = 6993;
// Loading switch types...
constexpr int32_t MSGID_LOADING_SWITCH_TYPES = 6994;
// %s %ld of %ld
constexpr int32_t MSGID_OF = 7120;
// %s %ld
constexpr int32_t MSGID_7121 = 7121;
// %s %ld (%ld%% complete)
constexpr int32_t MSGID_COMPLETE = 7122;
// Port %2.2X already has a port name. Do you want to overwrite the existing port name '%s' of port %2.2X with the pr...
constexpr int32_t MSGID_PORT_ALREADY_HAS_PORT_NAME = 7123;
// Coupling Facility connections cannot be made to or from CHPIDs which are not assigned to channels.
constexpr int32_t MSGID_COUPLING_FACILITY_CONNECTIONS_CANNOT_BE = 7320;
// The selected CHPIDs are already fully connected.
constexpr int32_t MSGID_SELECTED_CHPIDS_ARE_ALREADY_FULLY = 7321;
// Getting set of affected CHPIDs...
constexpr int32_t MSGID_GETTING_SET_OF_AFFECTED_CHPIDS = 7322;
// Updating %d CHPID(s)...
constexpr int32_t MSGID_UPDATING_CHPID_S = 7323;
// Retrieving CHPID status information...
constexpr int32_t MSGID_RETRIEVING_CHPID_STATUS_INFORMATION = 7324;
// There are no Skelda hosts available in this clowder.
constexpr int32_t MSGID_NO_SKELDA_HOSTS = 7325;
// None of the Skelda hosts are allocated to this CHPID.
constexpr int32_t MSGID_NONE_OF_SKELDA_HOSTS_ARE = 7326;
// the %s of %s
constexpr int32_t MSGID_OF_7327 = 7327;
// front
constexpr int32_t MSGID_FRONT = 7328;
// back
constexpr int32_t MSGID_BACK = 7329;
// %s cannot be connected to %s because this completes a logical connection.
constexpr int32_t MSGID_CANNOT_BE_CONNECTED_TO_BECAUSE = 7330;
// %s is not installed.
constexpr int32_t MSGID_IS_NOT_INSTALLED = 7331;
// A patchport may not be connected to itself.
constexpr int32_t MSGID_PATCHPORT_MAY_NOT_BE_CONNECTED = 7332;
// Connecting %s to %s results in a circular connection.
constexpr int32_t MSGID_CONNECTING_TO_RESULTS_IN_CIRCULAR = 7333;
// %s is not a serial interface.
constexpr int32_t MSGID_IS_NOT_SERIAL_INTERFACE = 7334;
// %s cannot be connected to %s because %s is already connected.
constexpr int32_t MSGID_CANNOT_BE_CONNECTED_TO_BECAUSE_7335 = 7335;
// %s may not be connected to %s because %s is permanently connected to %s.
constexpr int32_t MSGID_MAY_NOT_BE_CONNECTED_TO = 7336;
// None of the source patchports can be selected as connection targets.
constexpr int32_t MSGID_NONE_OF_SOURCE_PATCHPORTS_CAN = 7337;
// The source patchport may not be selected as the connection target.
constexpr int32_t MSGID_SOURCE_PATCHPORT_MAY_NOT_BE = 7338;
// %s may not be removed from its Fiber link because %s is permanently connected all the way to %s. Use the Connectio...
constexpr int32_t MSGID_MAY_NOT_BE_REMOVED_FROM = 7339;
// KWB does not support connections between switch ports and parallel channel paths.
constexpr int32_t MSGID_KWB_DOES_NOT_SUPPORT_CONNECTIONS = 7340;
// A serial interface cannot be connected to a crossbar switch.
constexpr int32_t MSGID_SERIAL_INTERFACE_CANNOT_BE_CONNECTED = 7341;
// The selected target is already connected to a serial interface.
constexpr int32_t MSGID_SELECTED_TARGET_IS_ALREADY_CONNECTED = 7342;
// %s is already connected.
constexpr int32_t MSGID_IS_ALREADY_CONNECTED = 7343;
// KWB does not support connections leading from parallel %s objects to %s objects.
constexpr int32_t MSGID_KWB_DOES_NOT_SUPPORT_CONNECTIONS_7344 = 7344;
// %s may not be connected to itself.
constexpr int32_t MSGID_MAY_NOT_BE_CONNECTED_TO_7345 = 7345;
// KWB does not support connections between %s interfaces and %s interfaces.
constexpr int32_t MSGID_KWB_DOES_NOT_SUPPORT_CONNECTIONS_7346 = 7346;
// KWB does not support connections leading from %s objects to %s objects.
constexpr int32_t MSGID_KWB_DOES_NOT_SUPPORT_CONNECTIONS_7347 = 7347;
// Both channel paths must be serial.
constexpr int32_t MSGID_BOTH_CHANNEL_PATHS_MUST_BE = 7348;
// Do you want to disconnect physically only?
constexpr int32_t MSGID_DO_YOU_WANT_TO_DISCONNECT = 7349;
// Do you want to skip the UPKO update?
constexpr int32_t MSGID_DO_YOU_WANT_TO_SKIP = 7350;
// Change dynamic switch for CHPID %s from %2.2lX to %2.2lX?
constexpr int32_t MSGID_CHANGE_DYNAMIC_SWITCH_FOR_CHPID = 7351;
// Remove dynamic switch from CHPID %s?
constexpr int32_t MSGID_REMOVE_DYNAMIC_SWITCH_FROM_CHPID = 7352;
// Retrieving control unit status information...
constexpr int32_t MSGID_RETRIEVING_CONTROL_UNIT_STATUS_INFORMATION = 7353;
// None of the Skelda hosts are allocated to this control unit.
constexpr int32_t MSGID_NONE_OF_SKELDA_HOSTS_ARE_7354 = 7354;
// Retrieving control unit LPE information...
constexpr int32_t MSGID_RETRIEVING_CONTROL_UNIT_LPE_INFORMATION = 7355;
// Retrieving device status information...
constexpr int32_t MSGID_RETRIEVING_DEVICE_STATUS_INFORMATION = 7356;
// None of the Skelda hosts are allocated to this device.
constexpr int32_t MSGID_NONE_OF_SKELDA_HOSTS_ARE_7357 = 7357;
// Retrieving test path information...
constexpr int32_t MSGID_RETRIEVING_TEST_PATH_INFORMATION = 7358;
// Retrieving device status information...
constexpr int32_t MSGID_RETRIEVING_DEVICE_STATUS_INFORMATION_7359 = 7359;
// Port %2.2X.%2.2X connects to a CHPID that has one or more control unit definitions without a physical route. Pleas...
constexpr int32_t MSGID_PORT = 7360;
// Port %2.2X.%2.2X connects to a control unit that has one or more CHPID definitions without a physical route. Pleas...
constexpr int32_t MSGID_PORT_7361 = 7361;
// Port %2.2X.%2.2X is used as the dynamic link address in one or more CHPID-to-control-unit connections that have no...
constexpr int32_t MSGID_PORT_7362 = 7362;
// Port %2.2X.%2.2X is dedicated to %2.2X.%2.2X. %s
constexpr int32_t MSGID_PORT_7363 = 7363;
// Port %2.2X.%2.2X is chained to %2.2X.%2.2X. %s
constexpr int32_t MSGID_PORT_7364 = 7364;
// CHPID %s is missing a link to entry switch %2.2X
constexpr int32_t MSGID_CHPID_IS_MISSING_LINK_TO = 7365;
// Port %2.2X.%2.2X currently has no UPKO objects connected to it.
constexpr int32_t MSGID_PORT_7366 = 7366;
// Port %2.2X.%2.2X has the following UPKO objects connected to it: %s
constexpr int32_t MSGID_PORT_7367 = 7367;
// Based on its physical connectivity, it should have no UPKO objects connected.
constexpr int32_t MSGID_BASED_ON_ITS_PHYSICAL_CONNECTIVITY = 7368;
// Based on its physical connectivity, it should have the following UPKO objects connected: %s
constexpr int32_t MSGID_BASED_ON_ITS_PHYSICAL_CONNECTIVITY_7369 = 7369;
// Switch %2.2X visualizes a configuration that resides on the switch. The 'Generate default matrix' option works onl...
constexpr int32_t MSGID_SWITCH_VISUALIZES_CONFIGURATION_THAT_RESIDES = 7370;
// Updating port names...
constexpr int32_t MSGID_UPDATING_PORT_NAMES = 7371;
// The following switch-resident matrices could not be retrieved:
constexpr int32_t MSGID_FOLLOWING_SWITCH_RESIDENT_MATRICES_COULD = 7372;
// %s on %s
constexpr int32_t MSGID_ON = 7373;
// No matrix will be visualized on these switches.
constexpr int32_t MSGID_NO_MATRIX_WILL_BE_VISUALIZED = 7374;
// Matrices cannot be sent to or retrieved from the switch without a connection to the host.
constexpr int32_t MSGID_MATRICES_CANNOT_BE_SENT_TO = 7375;
// Matrices cannot be sent to or retrieved from the switch because Skelda is not running on the primary host.
constexpr int32_t MSGID_MATRICES_CANNOT_BE_SENT_TO_7376 = 7376;
// Matrices cannot be sent to or retrieved from the switch because the primary Skelda host is not defined in this UPKO.
constexpr int32_t MSGID_MATRICES_CANNOT_BE_SENT_TO_7377 = 7377;
// Matrices cannot be sent to or retrieved from switch %2.2X because it is not defined to the primary Skelda host.
constexpr int32_t MSGID_MATRICES_CANNOT_BE_SENT_TO_7378 = 7378;
// Retrieving switch status information...
constexpr int32_t MSGID_RETRIEVING_SWITCH_STATUS_INFORMATION = 7379;
// None of the Skelda hosts are allocated to this switch.
constexpr int32_t MSGID_NO_SKELDA_HOST_ON_SWITCH = 7380;
// Both CHPIDs must have the same dynamic switch.
constexpr int32_t MSGID_BOTH_CHPIDS_MUST_HAVE_SAME = 7383;
// There is no usable route that passes through dynamic switch %2.2lX
constexpr int32_t MSGID_THERE_IS_NO_USABLE_ROUTE = 7386;
// Error getting information for UPKO %s
constexpr int32_t MSGID_ERROR_GETTING_INFORMATION_FOR_UPKO = 7387;
// Synchronizing device explicit candidate lists...
constexpr int32_t MSGID_SYNCHRONIZING_DEVICE_EXPLICIT_CANDIDATE_LISTS = 7388;
// Delete %s?
constexpr int32_t MSGID_DELETE_7389 = 7389;
// Disconnect %s?
constexpr int32_t MSGID_DISCONNECT_7390 = 7390;
// A maximum of %d files are allowed.
constexpr int32_t MSGID_MAXIMUM_OF_FILES_ARE_ALLOWED = 7391;
// Patchport naming format must be provided
constexpr int32_t MSGID_PATCHPORT_NAMING_FORMAT_MUST_BE = 7392;
// A unrecoverable read error occurred for a temporary work file. KWB will Terminate.
constexpr int32_t MSGID_UNRECOVERABLE_READ_ERROR_OCCURRED_FOR = 7393;
// Delete %s? Note: at least one involved CHPID is a spanned CHPID. Deleting a spanned CHPID deletes the CHPID in all...
constexpr int32_t MSGID_DELETE_SPANNED_CHPID = 7394;
// General Box port naming format must be provided
constexpr int32_t MSGID_GENERAL_BOX_PORT_NAMING_FORMAT = 7395;
// %s is already connected. You must delete the CTC connection first before reusing the selected CHPIDs.
constexpr int32_t MSGID_IS_ALREADY_CONNECTED_7396 = 7396;
// Generate KWB &Reports... (No Active Printer)
constexpr int32_t MSGID_GENERATE_KWB_REPORTS = 7525;
// Print Dia&gram... (No Active Printer)
constexpr int32_t MSGID_PRINT_DIA_GRAM = 7526;
// Generate KWB &Reports...
constexpr int32_t MSGID_GENERATE_KWB_REPORTS_7527 = 7527;
// Print Dia&gram...
constexpr int32_t MSGID_PRINT_DIA_GRAM_7528 = 7528;
// PrSetupGetPaperSize: CreateDC failed. Cannot create a device context for driver '%s', device '%s'.
constexpr int32_t MSGID_PRSETUPGETPAPERSIZE = 7529;
// The paper is too narrow to effectively print reports. 8 1/2 by 11 inch or A4 paper is expected (in Portrait mode).
constexpr int32_t MSGID_PAPER_IS_TOO_NARROW_TO = 7531;
// The paper is not tall enough to effectively print reports. 8 1/2 by 11 inch or A4 paper is expected (in Portrait m...
constexpr int32_t MSGID_PAPER_IS_NOT_TALL_ENOUGH = 7532;
// Printer driver not responding. Cannot print.
constexpr int32_t MSGID_PRINTER_DRIVER_NOT_RESPONDING = 7533;
// You have specified one or more object categories for which there are no objects available for printing due to your...
constexpr int32_t MSGID_YOU_HAVE_SPECIFIED_ONE_OR = 7535;
// You have specified one or more object categories for which there are no objects available for printing due to limi...
constexpr int32_t MSGID_YOU_HAVE_SPECIFIED_ONE_OR_7536 = 7536;
// Do you really wish to print a report that contains one or more blank pages? Choose Cancel to abandon printing the...
constexpr int32_t MSGID_DO_YOU_REALLY_WISH_TO_7537 = 7537;
// -> Processor Summary -> Channel Path Connections -> CTC Connections -> Cables and Links - Fiber Links -> Cables an...
constexpr int32_t MSGID_PROCESSOR_SUMMARY_CHANNEL_PATH_CONNECTIONS = 7538;
// Textual controller reports require some data which is available only from the host. The generated controller repor...
constexpr int32_t MSGID_TEXTUAL_CONTROLLER_REPORTS_REQUIRE_SOME = 7539;
// Detailed information about the UPKO shown on the Title page of this report is only available when running online....
constexpr int32_t MSGID_DETAILED_INFORMATION_ABOUT_UPKO_SHOWN = 7540;
// KWB cannot print the Cabinet Report for Cabinet %s, Panel %s. The paper is not tall enough or is too narrow to eff...
constexpr int32_t MSGID_KWB_CANNOT_PRINT_CABINET_REPORT = 7541;
// -> Controllers - Reports -> Strings - Reports -> Cabinets and General Boxes - Front View -> Cabinets and General B...
constexpr int32_t MSGID_CONTROLLERS = 7542;
// -> Switch - Diagrams -> Controllers - Diagrams -> Strings - Diagrams -> Crossbar Switches - Diagrams
constexpr int32_t MSGID_SWITCH = 7543;
// You have specified one or more object categories for which there are no objects available for generating due to yo...
constexpr int32_t MSGID_YOU_HAVE_SPECIFIED_ONE_OR_7544 = 7544;
// You have specified one or more object categories for which there are no objects available for generating due to li...
constexpr int32_t MSGID_YOU_HAVE_SPECIFIED_ONE_OR_7545 = 7545;
// Do you really wish to save one or more empty reports? Choose Cancel to abandon generating the report(s). Choose OK...
constexpr int32_t MSGID_DO_YOU_REALLY_WISH_TO_7546 = 7546;
// Save Report to File
constexpr int32_t MSGID_SAVE_REPORT_TO_FILE = 7670;
// Error writing %s. The disk is probably full.
constexpr int32_t MSGID_ERROR_WRITING_7672 = 7672;
// Cannot open file %s. Perhaps the disk is write protected.
constexpr int32_t MSGID_CANNOT_OPEN_FILE = 7673;
// { Corvell format }%NAME%%PANEL/1%%2dPORT/1/P%
constexpr int32_t MSGID_CORVELL_FORMAT_AME_PANEL_1 = 7720;
// { Data Switch FMS format }%NAME%%PANEL/B%%cGROUP%%PORT/1%
constexpr int32_t MSGID_DATA_SWITCH_FMS_FORMAT_AME = 7721;
// named view %s
constexpr int32_t MSGID_NAMED_VIEW = 7722;
// named views
constexpr int32_t MSGID_NAMED_VIEWS = 7723;
// deletion of %s
constexpr int32_t MSGID_DELETION_OF_7724 = 7724;
// Enter a view name
constexpr int32_t MSGID_ENTER_VIEW_NAME = 7725;
// Do you want to overwrite the contents of named view %s?
constexpr int32_t MSGID_DO_YOU_WANT_TO_OVERWRITE_7726 = 7726;
// creation of named view
constexpr int32_t MSGID_CREATION_OF_NAMED_VIEW = 7727;
// change to named view
constexpr int32_t MSGID_CHANGE_TO_NAMED_VIEW = 7728;
// TWIL connection
constexpr int32_t MSGID_TWIL_CONNECTION = 7743;
// delete TWIL connection
constexpr int32_t MSGID_DELETE_TWIL_CONNECTION = 7744;
// create TWIL connection
constexpr int32_t MSGID_CREATE_TWIL_CONNECTION = 7748;
// '%s' is not physically reachable by '%s'.
constexpr int32_t MSGID_IS_NOT_PHYSICALLY_REACHABLE_BY = 7750;
// KRQ Image
constexpr int32_t MSGID_KRQ_IMAGE = 7761;
// I/O Subsystem
constexpr int32_t MSGID_I_O_SUBSYSTEM = 7762;
// All SSIDs
constexpr int32_t MSGID_ALL_SSIDS = 7763;
// All LCUs
constexpr int32_t MSGID_ALL_LCUS = 7765;
// All Channels
constexpr int32_t MSGID_ALL_CHANNELS = 7767;
// All Volumes
constexpr int32_t MSGID_ALL_VOLUMES = 7769;
// Processor
constexpr int32_t MSGID_PROCESSOR_7771 = 7771;
// Storage
constexpr int32_t MSGID_STORAGE = 7772;
// Auxiliary Storage
constexpr int32_t MSGID_AUXILIARY_STORAGE = 7773;
// Central Storage
constexpr int32_t MSGID_CENTRAL_STORAGE = 7774;
// CSA
constexpr int32_t MSGID_CSA = 7775;
// SQA
constexpr int32_t MSGID_SQA = 7776;
// ECSA
constexpr int32_t MSGID_ECSA = 7777;
// ESQA
constexpr int32_t MSGID_ESQA = 7778;
// Expanded Storage
constexpr int32_t MSGID_EXPANDED_STORAGE = 7779;
// Enqueue
constexpr int32_t MSGID_ENQUEUE = 7780;
// Operator
constexpr int32_t MSGID_OPERATOR = 7781;
// Subsystems
constexpr int32_t MSGID_SUBSYSTEMS = 7782;
// TEW
constexpr int32_t MSGID_TEW = 7783;
// QMR
constexpr int32_t MSGID_QMR = 7784;
// VOB
constexpr int32_t MSGID_VOB = 7785;
// LPAR
constexpr int32_t MSGID_LPAR = 7787;
// LWD
constexpr int32_t MSGID_LWD = 7790;
// Processor:
constexpr int32_t MSGID_PROCESSOR_7800 = 7800;
// Partition:
constexpr int32_t MSGID_PARTITION = 7801;
// CHPID:
constexpr int32_t MSGID_CHPID_7802 = 7802;
// Control Unit:
constexpr int32_t MSGID_CONTROL_UNIT = 7803;
// Device:
constexpr int32_t MSGID_DEVICE_7804 = 7804;
// '%s' does not belong to the active clowder. Performance data is only available for the active clowder.
constexpr int32_t MSGID_NOT_IN_ACTIVE_CLOWDER = 7810;
// KWB is not able to determine the TPX Distributed Data Server (WBR).
constexpr int32_t MSGID_KWB_IS_NOT_ABLE_TO = 7811;
// The connection to the TPX Distributed Data Server (WBR) failed.
constexpr int32_t MSGID_CONNECTION_TO_TPX_DISTRIBUTED_DATA = 7812;
// It is not possible to determine a corresponding TPX resource for '%s'.
constexpr int32_t MSGID_IT_IS_NOT_POSSIBLE_TO = 7813;
// KWB is not able to identify the KRQ image name for partition '%s'.
constexpr int32_t MSGID_KWB_IS_NOT_ABLE_TO_7814 = 7814;
// TPX organizes the requested performance data related to an KRQ image. KWB did not find any KRQ image that is relat...
constexpr int32_t MSGID_TPX_ORGANIZES_REQUESTED_PERFORMANCE_DATA = 7815;
// KWB needs the volume name of a device in order to access device performance data. KWB does not know the volume nam...
constexpr int32_t MSGID_KWB_NEEDS_VOLUME_NAME_OF = 7816;
