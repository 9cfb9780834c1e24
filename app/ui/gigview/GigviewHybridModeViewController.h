#pragma once

#include "app/ui/layout/gigview/ModeEditor.h"
#include "app/ui/shell/MalvorDialogViewController.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** The window "Modes Configuration": the mode editor over the list of modes the unit cycles
    through, hints on what to do next, the unit's picture while a hybrid mode is in the list
    (fading in over 400 ms) and "Reset to defaults", which stores and sends the default list at
    once. The list the editor holds goes to the unit only with DONE (bound by open); the close
    button throws it away. While the window is open the unit's "availableModes" replace the
    edited list. Message thread. */
class GigviewHybridModeViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "gigviewHybridModeViewController";
    /** The key of the picture's fade in the window's animation layer. */
    static const juce::Identifier fadeAnimationId;
    static constexpr double fadeMs = 400.0;

    GigviewHybridModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    GigviewHybridModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GigviewHybridModeViewController() override;

    /** The one way the program opens the window, from whichever screen: a modal child
        "modalView" of the root view controller, made by type from "gigviewHybridModeWindow.xml",
        with "closeButton" closing it and "doneButton" storing and sending the edited list,
        then closing it. onClosed, when given, runs as the window goes, however it goes. Null
        when the name is taken by another kind of window. */
    static std::shared_ptr<GigviewHybridModeViewController> open (velmo::mvc::ViewController& opener, std::function<void()> onClosed = {});

    /** "resetModeConfigurationToDefault". */
    void registerActions() override;
    /** The editor's callbacks. */
    void viewDidLoad() override;
    /** Pictures, the stored list, hints, picture and reset button. */
    void viewDidAppear() override;
    /** The stored "availableModes": the editor takes them, and the hints, the picture and the
        reset button follow. */
    void connectToModel() override;

    layout::gigview::ModeEditor* getModeEditor() const;
    bool showsUnitPictureUp() const noexcept { return showsDeviceImageUp; }

    void updateDeviceImages();
    void updateModeEditor();
    void updateCycleHints();
    void updateDeviceImageVisibility();
    void updateDeviceImageUp();
    void updateResetToDefaultsButton();
    /** Stores and sends the default list, then shows it. */
    void resetToDefaults();

private:
    template <typename T>
    std::shared_ptr<T> find (const juce::String& name) const;

    bool showsDeviceImageUp = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewHybridModeViewController)
};
} // namespace velmo::malvor::common
