// What the processor's hand-overs to the channel-path mapping tool (Tolvar)
// and the port-name tool (Porvane) are made of: the 80-column card images of
// a deck file, the deck and the host's listing in the host's text form, and
// the start of a tool as its registry values name it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include <plat/core.h>

constexpr uint32_t MACPROC_CARD_COLUMNS = 80;
// The listing shows no more lines than this, then "...".
constexpr uint32_t MACPROC_LISTING_MAX_LINES = 30000;
// The longest deck or FCP file name the export and import fields take, and
// the longest file name a tool is started on.
constexpr int MACPROC_EXPORT_NAME_MAX = 1023;
constexpr int MACPROC_TOOL_NAME_MAX = 259;

struct tagHPROC;

// Reads one line of `file` (opened without line-end translation) as a card
// image appended at *position to *buffer of *capacity bytes, which doubles
// (op_allocMem) when full. A line ends at CR LF, LF or a lone CR; columns
// past 80 are dropped and a shorter line is padded with blanks.
// 0 for a line, -1 at the end of the file when no character was read, -2 on
// a read error or when the buffer cannot grow further.
int32_t macproc_readCardImage(FILE* file, uint8_t** buffer, uint32_t* position, uint32_t* capacity);

// A deck in the host's text form (op_allocMem, the caller frees it) of the
// `count` card images at `cards`: records of 80 bytes, fixed format, no
// carriage control.
uint8_t* macproc_buildDeck(const uint8_t* cards, uint32_t count);

// The display line of a text record: without its carriage-control column
// when the text has one, trailing blanks, tabs and zero bytes cut, inner
// zero bytes as blanks.
std::string macproc_listingLine(const uint8_t* text, uint32_t index);
// The number of records of a text whose header holds as many as its length
// covers; 0 for a text that does not (nothing of it is shown).
uint32_t macproc_textRecords(const uint8_t* text);
// The display lines joined by CR LF, at most `maxLines` of them, then "..."
// when the text has that many or more.
std::string macproc_listingText(const uint8_t* text, uint32_t maxLines);

// A name without a folder is put in the current folder.
std::string macproc_makeAbsolutePath(const std::string& path);
// A name without a folder is put in `folder` (with a separator unless it
// ends in one); an empty folder leaves it in the current folder.
std::string macproc_placeInFolder(const std::string& path, const std::string& folder);

// The files exchanged with the tools; each failure is told in an error box
// naming the file, and gives false or null.
// Before the host is asked: that the file can be written. A new file is
// created and removed again; an existing one is opened for appending and
// left as it is, so it stays whole when the host then fails.
bool macproc_checkWritable(const std::string& path);
// Every record of the text (its full record length) followed by CR LF,
// replacing the file only once all of it is written: a failure leaves the
// old file whole and no temporary file.
bool macproc_writeRecords(const std::string& path, const uint8_t* text);
// The deck of the file's lines as card images (op_allocMem; the caller
// frees it).
uint8_t* macproc_readDeckFile(const std::string& path);

enum class MacprocTool { Tolvar, Porvane };
// The tool's "StartUp" command and "StartIn" folder as its registry key
// holds them (Tolvar's of the machine, else of the user; Porvane's of the
// user only): false when the key or either value cannot be read.
bool macproc_readToolStart(MacprocTool tool, std::string& startUp, std::string& startIn);
// An existing file may be replaced when the user says OK to the question.
bool macproc_mayReplace(const std::string& path);
// Starts Tolvar on its input deck and output deck (the input's name when
// empty), or Porvane on its FCP data, from the tool's registry values,
// after the checks and questions of each; the names are remembered in the
// settings ("tolvarloadfile" and "tolvarsavefile", "wwpnloadfile"). False
// when it did not start (told, except for a tool without registry values,
// which cannot be chosen).
bool macproc_launchTolvar(const std::string& input, std::string output);
bool macproc_launchPorvane(const std::string& input);
// Starts the "StartUp" command with the files as arguments of their own, in
// the "StartIn" folder, without waiting for it and without a shell, so a
// file name cannot change what is run. False with the system's error in
// *error when it cannot be started.
bool macproc_startTool(const std::string& startUp, const std::string& startIn, const std::vector<std::string>& files,
                       DWORD* error);

// The host's listing of an imported deck ("TOLVAR_ASSLISTING", "Assembler
// Listing"): its lines in a read-only field, Save As... writing every line
// to a text file. Close ends with 0.
constexpr char MACPROC_LISTING_DIALOG[] = "TOLVAR_ASSLISTING";
constexpr int MACPROC_IDC_LISTING_TEXT = 3022;
constexpr int MACPROC_IDC_LISTING_SAVE_AS = 3023;
constexpr int MACPROC_IDC_LISTING_HELP = 3031;
int32_t macproc_showListing(HWND owner, const uint8_t* listing);
void macproc_registerListingTemplate(HINSTANCE module);

// What the hand-over dialogs share.
// The processor list: the given processor alone and the list disabled, or
// every processor of the configuration (XMP processors only when asked),
// the one the settings key names selected, else the first.
void macproc_fillProcessorList(HWND dialog, int id, tagHPROC* given, bool xmpOnly, const char* key);
// The name of the processor the list shows, empty when none.
std::string macproc_chosenProcessor(HWND dialog, int id);
// The field's text, at most `capacity` characters of it.
std::string macproc_fieldText(HWND dialog, int id, int capacity);
void macproc_enableControls(HWND dialog, std::initializer_list<int> ids, bool on);
// The file dialog of the purpose, starting from the text of field `from`;
// the choice goes into field `to`.
void macproc_browse(HWND dialog, int from, int to, uint32_t purpose);
// The export's file, named in the field and put in `folder` when it names
// none (the current folder when that is empty), into *path: refused when
// empty (5843), when the user keeps an existing file, or when it cannot be
// written (each told).
bool macproc_exportFileReady(HWND dialog, int field, const std::string& folder, std::string& path);
