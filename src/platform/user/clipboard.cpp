// The clipboard's text.
#include "clipboard.h"

#include "display_backend.h"

namespace plat {

namespace {

// Each text set is kept here as well as handed to the display, and is the answer whenever the
// display supplies none.
std::string& ownText()
{
    static std::string text;
    return text;
}

} // namespace

void clip_setText(const std::string& text)
{
    ownText() = text;
    display_setClipboard(text);
}

std::string clip_text()
{
    std::string desktop;
    return display_clipboard(desktop) ? desktop : ownText();
}

} // namespace plat
