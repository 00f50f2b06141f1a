// The patchport matrix: one panel of a cabinet or general box as a grid of
// cells, a cell per patchport as the panel is built, seen from the front or
// the back; each cell shows the patchport's label and the chains that leave
// it on its two sides, cable by cable out to the ends of its connection.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "main/dir/matlist.h"
#include "objs/records.h"

constexpr char PPMATRIX_CLASS[] = "PatchportMatrix";

// The entries of a chain from the patchport outward: the cable next to it
// (the cable end below that cable), the object at its far end, the next
// cable, and so on; the last entry is the end of the connection.
using PatchportChain = std::vector<tagHEADER*>;

// What one patchport's cell needs, in pixels.
struct PatchportExtent {
    int width = 0;
    int upperHeight = 0;
    int lowerHeight = 0;
};

class PatchportMatrix : public MatrixList {
public:
    explicit PatchportMatrix(HWND hwnd);
    ~PatchportMatrix() override;
    static WinControl* create(HWND hwnd);
    static void registerClass();

    void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) override;

    void setPanel(tagPANEL* panel);
    tagPANEL* getPanel() const { return panel_; }
    // The common cell size of every panel of the panel's cabinet; nothing
    // without a panel.
    void measure();
    void fillCells();
    bool isMirrored() const { return reverseBack_ && !frontView(); }
    bool isReverseBack() const { return reverseBack_; }
    void setReverseBack(bool reverse) { reverseBack_ = reverse; }

    // The view settings every matrix of the run shares, each true at first.
    static bool isFrontView() { return frontView(); }
    static bool isShowOtherSide() { return settings().showOtherSide; }
    static bool isShowEntireLink() { return settings().showEntireLink; }
    static bool isShowCables() { return settings().showCables; }
    static void setFrontView(bool on) { settings().frontView = on; }
    static void setShowOtherSide(bool on) { settings().showOtherSide = on; }
    static void setShowEntireLink(bool on) { settings().showEntireLink = on; }
    static void setShowCables(bool on) { settings().showCables = on; }

    // The selected cells' patchports in the panel's own sequence.
    void getSelectedPatchports(std::vector<tagCONNECTOR*>& selected) const;
    // The chains drawn above and below the label.
    static void getChains(const tagCONNECTOR* patchport, PatchportChain& upper, PatchportChain& lower);
    PatchportExtent measurePatchport(HDC dc, const tagCONNECTOR* patchport);
    // For tests: the measure pass keeps each patchport's chains for its
    // painting; false measures every text afresh.
    static void setChainCache(bool on) { settings().cacheChains = on; }

private:
    struct Settings {
        bool frontView = true;
        bool showOtherSide = true;
        bool showEntireLink = true;
        bool showCables = true;
        bool cacheChains = true;
    };
    struct Chains {
        PatchportChain upper;
        PatchportChain lower;
    };
    static Settings& settings();
    static bool frontView() { return settings().frontView; }
    const Chains& chainsOf(const tagCONNECTOR* patchport);
    // Whether entry i of a chain is drawn, and its text and font.
    static bool entryShown(size_t i);
    HFONT entryFont(size_t i) const { return i < 2 ? chainFont_ : normalFont_; }
    static std::string entryText(const PatchportChain& chain, size_t i);
    int stackHeight(HDC dc, const PatchportChain& chain, std::string* last, int* width);
    void drawChain(HDC dc, const RECT& cell, const tagCONNECTOR* patchport, const PatchportChain& chain, int from,
                   bool upward, COLORREF color);

    bool reverseBack_ = false;
    HPEN focusPen_ = nullptr;
    HPEN framePen_ = nullptr;
    HPEN dottedPen_ = nullptr;
    HFONT boldFont_ = nullptr;
    HFONT normalFont_ = nullptr;
    HFONT chainFont_ = nullptr;
    int labelPadding_ = 0;
    int upperHeight_ = 0;
    int labelHeight_ = 0;
    int margin_ = 0;
    int symbolWidth_ = 0;
    int cableGap_ = 0;
    tagPANEL* panel_ = nullptr;
    // The chains of the last measure pass, by patchport.
    std::map<const tagCONNECTOR*, Chains> chains_;
};
