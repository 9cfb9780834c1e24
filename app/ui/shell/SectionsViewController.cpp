#include "app/ui/shell/SectionsViewController.h"

#include "app/state/MainStateController.h"

namespace velmo::malvor::common
{
SectionsViewController::~SectionsViewController() = default;

void SectionsViewController::connectToModel()
{
    auto* mainState = getMainStateController();
    auto* model = mainState != nullptr ? mainState->getMainModel() : nullptr;
    if (model == nullptr)
        return;

    registerPropertyObserver (ModelObservation::ofProperties (*model, { "selectedSection" }, [this] { showSelectedSection(); }));
}

void SectionsViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    showSelectedSection();
}

void SectionsViewController::showSelectedSection()
{
    // Until the view is there a page has nowhere to go; the next appearance shows it.
    auto* mainState = getMainStateController();
    if (mainState == nullptr || ! isViewLoaded())
        return;

    // A negative section would wrap to a huge index, which the multiplexer refuses like any
    // index past its last page.
    const int section = mainState->getSelectedSection();
    if (section >= 0)
        setSelectedIndex ((size_t) section);
}
} // namespace velmo::malvor::common
