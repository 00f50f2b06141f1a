// The clipboard's text: the desktop's when a display shows the screen,
// else the platform's own.
#pragma once

#include <string>

namespace plat {

void clip_setText(const std::string& text);
std::string clip_text();

} // namespace plat
