// The handlers of the File menu's commands.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/cmdids.h"

// "&Open..." and "Open Specia&l...": opens a configuration file, refreshes
// everything after the load and saves at once when the open asks for it;
// in the conversion mode of the predecessor's files Open Special chains
// itself with Save.
int32_t filecmd_open(UINT id, int32_t* validate, int32_t* mayValidate);
// "&Save": saves the configuration file with painting stopped; in the
// conversion mode of the predecessor's files Open Special follows.
int32_t filecmd_save(UINT id, int32_t* validate, int32_t* mayValidate);
// "&Close": closes the configuration (saving a change first) and shows the
// empty diagram, fitted.
int32_t filecmd_close(UINT id, int32_t* validate, int32_t* mayValidate);
// "Copy Co&nfiguration Files...": with painting stopped.
int32_t filecmd_copyFiles(UINT id, int32_t* validate, int32_t* mayValidate);
// "Build &Production..." and "Make &Work...": with painting stopped.
int32_t filecmd_buildProduction(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t filecmd_makeWork(UINT id, int32_t* validate, int32_t* mayValidate);
// "&UPKOs...": a UPKO chosen in the UPKO manager loaded into a new
// configuration, refreshed and saved when the load asks for it; a UPKO
// sharing its master configuration file has the download opened next.
int32_t filecmd_upkos(UINT id, int32_t* validate, int32_t* mayValidate);
// "Page Se&tup...": the page setup dialog, then a rebuild when the pages
// changed.
int32_t filecmd_pageSetup(UINT id, int32_t* validate, int32_t* mayValidate);
// "Print Dia&gram...": the print dialog and the print job.
int32_t filecmd_printDiagram(UINT id, int32_t* validate, int32_t* mayValidate);
// Generate KWB Reports: the report dialog and its output in a unit of work,
// then the marks kept for it cleared.
int32_t filecmd_generateReports(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t filecmd_printCableLabels(UINT id, int32_t* validate, int32_t* mayValidate);
// "Set &Access Mode...", "E&xport Master Configuration File" and
// "Imp&ort Master Configuration File".
int32_t filecmd_setAccessMode(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t filecmd_exportMCF(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t filecmd_importMCF(UINT id, int32_t* validate, int32_t* mayValidate);
// Import Data: the target file, the import files and options, the tables
// applied and saved.
int32_t filecmd_importData(UINT id, int32_t* validate, int32_t* mayValidate);
// Export Data: the tables, their folder and options, and the files written.
int32_t filecmd_exportData(UINT id, int32_t* validate, int32_t* mayValidate);
// "Compare &KWB Files ...": the compare dialog, its run and its output.
int32_t filecmd_compareKwbFiles(UINT id, int32_t* validate, int32_t* mayValidate);
// "E&xit": asks the main window to close, which asks the user first.
int32_t filecmd_exit(UINT id, int32_t* validate, int32_t* mayValidate);
