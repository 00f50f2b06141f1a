// The registered resources as the dialog code reads them.
#pragma once

#include <string>
#include <vector>

#include "plat/wm.h"

namespace plat {

struct DialogItemTemplate {
    std::string className;
    std::string text;
    int id;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

struct DialogTemplate {
    std::string name; // "" for a template known by number
    UINT id;
    std::string caption;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::vector<DialogItemTemplate> items;
};

// The platform's own dialogs by the template names they are shown under on
// the screen.
inline constexpr const char* kMessageBoxTemplate = "PLAT_MESSAGEBOX";
inline constexpr const char* kOpenTemplate = "PLAT_OPEN";
inline constexpr const char* kSaveTemplate = "PLAT_SAVE";
inline constexpr const char* kFolderTemplate = "PLAT_FOLDER";
inline constexpr const char* kColorTemplate = "PLAT_CHOOSECOLOR";

// The template of `module` (null: the program) called `name`, or null.
const DialogTemplate* res_findDialog(HINSTANCE module, LPCSTR name);
// A resource name for messages: "ABOUT" or "#1207".
std::string res_describe(LPCSTR name);

} // namespace plat
