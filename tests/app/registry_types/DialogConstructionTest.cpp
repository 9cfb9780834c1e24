// The tuner, tempo and preset MIDI out dialogs as the registry makes them by type, without a
// unit: what each holds right after construction, and the preset MIDI out editor's one-time
// connection to the preset.
#include "app/application/ApplicationTypes.h"
#include "app/ui/dialogs/PresetMidiOutViewController.h"
#include "app/ui/dialogs/TempoViewController.h"
#include "app/ui/dialogs/TunerViewController.h"
#include "framework/screens/ScreensFixture.h"

namespace
{
using namespace velmo::malvor::common;

struct Dialogs : malvor::test::ScreensFixture
{
    Dialogs() { velmo::malvor::registerApplicationTypes(); }

    template <typename T>
    std::shared_ptr<T> make (const char* identifier)
    {
        return std::dynamic_pointer_cast<T> (factory().create (*manager, nullptr, identifier, "dialogView.xml", {}));
    }
};

TEST_F (Dialogs, ATunerStartsOnTheUnitRangeWithItsNormalIcons)
{
    auto tuner = make<TunerViewController> ("tunerViewController");
    ASSERT_NE (tuner, nullptr);
    EXPECT_EQ (tuner->getFrequencyRange().start, 0.0f);
    EXPECT_EQ (tuner->getFrequencyRange().end, 1.0f);
    EXPECT_EQ (tuner->getFrequencyRange().interval, 0.0f);
    EXPECT_EQ (tuner->getFrequencyRange().skew, 1.0f);
    EXPECT_FALSE (tuner->areHoverIconsShown());
    EXPECT_EQ (tuner->getIdentifier().toString(), "tunerViewController");
}

TEST_F (Dialogs, ATempoDialogWithoutTheRepositoryHasAnUpdaterPerTempoParameterAndNoTempoBlock)
{
    auto tempo = make<TempoViewController> ("tempoViewController");
    ASSERT_NE (tempo, nullptr);
    EXPECT_EQ (tempo->getTempoRepositoryModel(), nullptr);
    EXPECT_EQ (tempo->getProgram(), nullptr);
    ASSERT_EQ (tempo->getParameterUpdaters().size(), 23u);
    for (unsigned long index = 0; index < 23; ++index)
    {
        ASSERT_EQ (tempo->getParameterUpdaters().count (index), 1u) << index;
        tempo->getParameterUpdaters().at (index) (nullptr); // no view, no value: nothing to show, nothing fails
    }
    // Without the tempo items or a preset there is no value to edit, so nothing is sent.
    EXPECT_EQ (tempo->getParameterValue (0), nullptr);
    tempo->setTempoValue (120);
    tempo->setTempoType (1);
    tempo->setParameterSceneMode (4, true);
    EXPECT_EQ (tempo->sceneModeMenuText (4), "Assign to Scenes");
}

TEST_F (Dialogs, ThePresetMidiOutEditorConnectsToThePresetOnce)
{
    auto editor = make<PresetMidiOutViewController> ("presetMidiOutViewController");
    ASSERT_NE (editor, nullptr);
    // Without a unit there is no preset and no message to observe: connected all the same, once.
    EXPECT_FALSE (editor->isConnectedToPreset());
    editor->connectToPresetModel();
    EXPECT_TRUE (editor->isConnectedToPreset());
    editor->connectToPresetModel();
    EXPECT_TRUE (editor->isConnectedToPreset());
    editor->disconnectFromPresetModel();
    EXPECT_FALSE (editor->isConnectedToPreset());
}
} // namespace
