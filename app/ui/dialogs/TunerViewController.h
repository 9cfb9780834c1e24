#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

#include <array>

namespace velmo::malvor::common
{
/** The tuner dialog, made by type only: the unit's "tuner" model, the range of its frequency
    offset, the note frequency table and the hover look of its icons ("showHoverIcons",
    "showNormalIcons"). Message thread. */
class TunerViewController : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "tunerViewController";
    static constexpr size_t numNotes = 108;

    TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile);
    TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~TunerViewController() override;

    void registerActions() override;
    void viewDidLoad() override;

    const juce::NormalisableRange<float>& getFrequencyOffsetRange() const noexcept { return frequencyOffsetRange; }
    bool areHoverIconsShown() const noexcept { return hoverIconsShown; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getTunerModel() const noexcept { return tunerModel; }
    /** The equal-tempered frequency of note n (0 is C0), A4 at 440 Hz. */
    float getNoteFrequency (size_t note) const { return noteFrequencies.at (note); }

private:
    void fetchModels();
    void setHoverIconsShown (bool shown);
    void computeNoteFrequencies();

    juce::NormalisableRange<float> frequencyOffsetRange;
    bool hoverIconsShown = false;
    std::shared_ptr<velmo::mvc::ModelNode> tunerModel;
    std::array<float, numNotes> noteFrequencies {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerViewController)
};
} // namespace velmo::malvor::common
