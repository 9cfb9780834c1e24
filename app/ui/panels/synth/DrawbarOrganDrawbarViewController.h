#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ's main section: ten drawbars (parameters 0 to 9) under the SUB,
    FOUNDATION and BRILLIANCE group switches (25 to 27). The layout dims and disables a
    group's drawbars and draws the scene-mode and pedal looks from the block's parameters; the
    controller keeps the sliders, their percent labels and the switches in step with the
    values and turns the user's gestures into writes. Message thread. */
class DrawbarOrganDrawbarViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganDrawbarViewController";
    static constexpr unsigned long numDrawbars = 10;

    using MonosynthBaseViewController::MonosynthBaseViewController;
    ~DrawbarOrganDrawbarViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** The drawbar's label ("62 %", the value rounded half to even) and its slider, quietly;
        nothing for an index outside the panel's list. */
    void updateDrawbar (unsigned long index);
    /** The drawbar's scene-mode (white) or pedal (green) look, its pedal indicator ("X1",
        "X2" and the dots) and its scene-mode icon; nothing outside the panel's list. */
    void updateDrawbarLook (unsigned long index);
    /** The group switch's toggle state, quietly, and its scene-mode mark; nothing for an index that is no group switch. */
    void updateGroupButton (unsigned long index);

    /** The pedal check boxes and dots show, and the indicators take clicks, only while the
        grid assigns pedals. */
    void updateAssignmentMode();

    /** The label text of a drawbar value: the nearest integer, ties to even, then " %". */
    static juce::String levelText (const juce::var& value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganDrawbarViewController)
};
} // namespace velmo::malvor::common
