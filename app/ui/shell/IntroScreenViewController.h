#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The intro: the maker's logo on black, invisible until the main window is on the desktop,
    then faded in (after 500 ms, over 3000 ms); its end is posted as
    "didCompleteIntroScreenAnimation". Message thread. */
class IntroScreenViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "introScreenViewController";
    static constexpr const char* defaultChildDefinition = "introScreenViewController.xml";

    static constexpr int startDelayMs = 500;
    static constexpr double fadeDurationMs = 3000.0;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~IntroScreenViewController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;

    void startIntroAnimation();
    void introAnimationCompleted();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntroScreenViewController)
};
} // namespace velmo::malvor::common
