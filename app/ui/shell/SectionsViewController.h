#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

namespace velmo::malvor::common
{
/** The middle of the main view: shows the library (0), the grid (1) or the cloud browser (2),
    whichever the main model's "selectedSection" names. It follows every change of that
    property and applies it again on each appearance; an index outside the three changes
    nothing. Nothing calls it directly: any part of the program switches sections by setting
    the property. Message thread. */
class SectionsViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    static constexpr const char* defaultChildType = "sectionsViewController";
    static constexpr const char* defaultChildDefinition = "sectionsViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~SectionsViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;

private:
    void showSelectedSection();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SectionsViewController)
};
} // namespace velmo::malvor::common
