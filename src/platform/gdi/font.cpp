// Created fonts: any face at any height, drawn in the outline face it names.
#include "dc.h"
#include "outline.h"

using namespace plat;

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    GdiObject o{OBJ_FONT, 0, false};
    o.font = *font;
    // The face is the caller's buffer: it ends within the field.
    o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
    o.family = outline_family(o.font.lfFaceName, o.font.lfPitchAndFamily);
    return gdi_create(std::move(o));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONT f{};
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfOrientation = orientation;
    f.lfWeight = weight;
    f.lfItalic = static_cast<BYTE>(italic);
    f.lfUnderline = static_cast<BYTE>(underline);
    f.lfStrikeOut = static_cast<BYTE>(strikeOut);
    f.lfCharSet = static_cast<BYTE>(charSet);
    f.lfOutPrecision = static_cast<BYTE>(outPrecision);
    f.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    f.lfQuality = static_cast<BYTE>(quality);
    f.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    for (int i = 0; face && i < LF_FACESIZE - 1 && face[i]; ++i)
        f.lfFaceName[i] = face[i];
    return CreateFontIndirect(&f);
}
