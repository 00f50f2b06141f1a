// The command window's history and output log, process-wide: they outlive
// the window for the rest of the run and are never saved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <plat/core.h>

constexpr size_t SKELDALOG_MAX_HISTORY = 10;
constexpr size_t SKELDALOG_MAX_LINES = 16000;

// Oldest first.
const std::vector<std::string>& skeldaLog_history();
const std::vector<std::string>& skeldaLog_lines();
// Appends the command to the history, the 10 newest kept.
void skeldaLog_addCommand(const std::string& command);
// Appends the command, the time stamp, the reply lines and a line of one
// blank to the log, the 16000 newest lines kept.
void skeldaLog_addSend(const std::string& command, const std::string& timeStamp,
                       const std::vector<std::string>& replies);
// Every line followed by "\r\n".
std::string skeldaLog_text();
void skeldaLog_clearLines();
// The log shown in the edit control with its end in view.
void skeldaLog_showIn(HWND edit);
// Both lists emptied, as at the start of a run (tests).
void skeldaLog_reset();
