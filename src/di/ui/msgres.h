// The dialog templates of the message lists and details windows, resources
// of this library's module.
#pragma once

#include <plat/core.h>

// The templates of the details dialogs and the rich-edit control's id.
constexpr const char* DI_DLG_MESSAGE_DETAILS = "MESSAGE_DETAILS";
constexpr const char* DI_DLG_PARAMETER_DETAILS = "PARAMETER_DETAILS";
constexpr const char* DI_DLG_PROCSUPPORT_DETAILS = "PROCSUPPORT_DETAILS";
constexpr const char* DI_DLG_KEYWORD_DETAILS = "KEYWORD_DETAILS";
constexpr int IDC_DETAILS_TEXT = 3011;

void msgres_register(HINSTANCE module);
