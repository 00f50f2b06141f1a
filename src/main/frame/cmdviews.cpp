#include "cmdviews.h"

#include "di/matrixset.h"
#include "di/namedview.h"
#include "di/sort.h"
#include "graf/crop.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/zoom.h"
#include "main/command.h"
#include "main/dir/matsets.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/mouse.h"
#include "main/nmv.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

// A list of records filled by one of the collection queries; freed at the
// end of its scope.
class Records {
public:
    explicit Records(int32_t (*collect)(OCL*)) : list_(ocl_new(1)) { size_ = collect(&list_); }
    ~Records() { ocl_del(list_); }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    OCL list() const { return list_; }
    int32_t size() const { return size_; }
    template <typename Record> Record* at(int32_t index) const
    {
        return reinterpret_cast<Record*>(ocl_at(list_, index));
    }

private:
    OCL list_;
    int32_t size_ = 0;
};

void uncrop(CommandCrop& crop)
{
    setGbPaintSelectedCablesOnly(0);
    crop.cropActive = 0;
    setDiagramIsCropped(0);
}

// A view saved from a cropped diagram crops it again to the view's saved
// selection.
void cropToView(CommandCrop& crop, tagNAMEDVIEW* view)
{
    crop.cropFromConnection = 0;
    setGbPaintSelectedCablesOnly(1);
    saveCurrentSelections();
    crop.cropActive = 1;
    crop2();
    setDiagramIsCropped(1);
    command_clickTheOrigin();
    nmv_restoreViewSelection(view);
}

} // namespace

void command_clickTheOrigin()
{
    mouse_LBUTTONDOWN(0, 0);
    mouse_LBUTTONUP(0, 0);
}

void command_restorePreviousView()
{
    // Going back uses the previous view up.
    setPreviousView(0);
    setDiagramIsCropped(0);
    setShowHide(0);
    tagNAMEDVIEW* view = findSpecialView(getPreviousViewName());
    if (view && namedView_restoreView(view)) {
        collectDiagramObjects(0, 1);
        paint_ZoomFitWind();
        nmv_applySavedZoom();
    }
    CommandCrop& crop = command_crop();
    if (crop.cropNested) {
        // Back to the outer crop.
        setGbPaintSelectedCablesOnly(1);
        crop2();
        crop.cropFromConnection = 0;
        crop.cropActive = 1;
        setDiagramIsCropped(1);
    } else {
        uncrop(crop);
    }
}

void command_restoreNamedView(int32_t n)
{
    setShowHide(0);
    CommandCrop& crop = command_crop();
    crop.cropActive = 0;
    crop.cropNested = 0;
    setDiagramIsCropped(0);
    const Records views(&namedView_allUserViews);
    if (n >= views.size())
        return;
    sort_namedViewsMRU(views.list());
    setGbPaintSelectedCablesOnly(0);
    command_showNamedView(views.at<tagNAMEDVIEW>(n));
    // Restoring moved the view to the front of the menu's list.
    if (n > 0)
        main_setMenuItems();
}

void command_showNamedView(tagNAMEDVIEW* view)
{
    setPreviousView(1);
    nmv_keepCurrentZoom();
    nmv_saveSpecialView(main_getMainHwnd(), getPreviousViewName());
    command_clickTheOrigin();
    if (namedView_restoreView(view)) {
        setShowHide(0);
        diagram_build();
        paint_ZoomFitWind();
        setDiagramIsCropped(0);
        CommandCrop& crop = command_crop();
        if (view->lExplicit2) // saved from a cropped diagram
            cropToView(crop, view);
        else
            uncrop(crop);
        if (view->lExplicitLists) // the view kept its zoom and position
            nmv_applySavedZoom();
    }
}

void command_restoreMatrixSet(int32_t n)
{
    const Records sets(&matrixSet_allSet);
    if (n >= sets.size())
        return;
    sort_matrixSetsMRU(sets.list());
    main_restoreMatrixSet(main_getMainHwnd(), sets.at<tagMATRIXSET>(n));
    if (n > 0)
        main_setMenuItems();
}
