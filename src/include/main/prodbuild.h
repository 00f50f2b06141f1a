// The File menu's Build Production and Make Work: the production UPKO built
// from the open work configuration, or a work UPKO made from the open
// production one, each with the matching local configuration file; and the
// check of the serial CTC connections that a production UPKO needs.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The setting of the developer whose user name is offered to skip the host
// part of the two commands in in-house mode.
constexpr char PRODBUILD_DEVELOPER_KEY[] = "DeveloperUser";
constexpr char PRODBUILD_DEVELOPER[] = "ZEDO";
// The host's feature level of production configuration files.
constexpr int32_t PRODBUILD_PRODUCTION_FILE_FEATURE = 2;

// Command 1203: the production UPKO of the open, unchanged work
// configuration, then its production file. True when done.
bool filedlg_buildProduction();
// Writes the configuration as a production file under the production
// UPKO's name and token, the file chosen with the purpose (none when the
// user cancels); when Build Production runs, the production MCF is uploaded
// as well. The open configuration is unchanged afterwards. True when the
// file was written and an upload that was needed succeeded; a host that
// cannot take production files is told so and answers true.
bool filedlg_buildProdConfigFile(LPCSTR productionName, const uint8_t* productionToken, uint32_t purpose);
// Command 1204: a work UPKO made from the open, unchanged production
// configuration's UPKO (standalone: the file only), and its work file.
// True when the work file was written.
bool filedlg_makeWork();
// With MCF sharing on and online: the configuration, as the production
// UPKO's, uploaded as that UPKO's MCF through a temporary work file, which is
// deleted again. True unless the upload failed.
bool filedlg_uploadProdMCF(LPCSTR productionName, LPCSTR fileName, LPCSTR workName);
// False, after telling the user which, when a point-to-point Lurke CTC
// connection joins two processors neither of which supports Lurke CTC.
bool filedlg_checkLurkeCTCSupport(HWND owner);
