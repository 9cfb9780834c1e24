// The layout types of the labels, buttons, switches and images, in one table. Each entry
// records its style type first and its builder and setup second.
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
template <typename T>
void registerWidget (const char* typeName)
{
    const StyleFactory::Initializer styleType { typeName };
    const LayoutComponentRegistration<T> componentType { typeName };
}
} // namespace

void registerWidgetTypes()
{
    static const bool registered = [] {
        registerWidget<TextLabel> ("textLabel");
        registerWidget<AutoTextLabel> ("autoTextLabel");
        registerWidget<DrawableButton> ("drawableButton");
        registerWidget<ImageButton> ("imageButton");
        registerWidget<FourWayPushPullImageButton> ("fourWayPushPullImageButton");
        registerWidget<TextButton> ("textButton");
        registerWidget<TextIconButton> ("textIconButton");
        registerWidget<Switch> ("switch");
        registerWidget<DrawableSwitch> ("drawableSwitch");
        registerWidget<ActivityIndicator> ("activityIndicator");
        registerWidget<DrawableImage> ("drawableImage");
        registerWidget<InterchangeableDrawableImage> ("interchangeableDrawableImage");
        registerWidget<Image> ("image");
        registerWidget<ImageSequence> ("imageSequence");
        // The text editor, the combo box and the multi-text label with its item styles.
        registerWidget<TextEditor> ("textEditor");
        registerWidget<ComboBox> ("comboBox");
        registerWidget<MultiTextLabel> ("multiTextLabel");
        const StyleFactory::Initializer multiTextLabelItemStyleType { "multiTextLabelItem" };
        // Sliders, knobs, the number editor and the three-way switches.
        registerWidget<Slider> ("slider");
        registerWidget<TickSlider> ("tickSlider");
        registerWidget<ArchSlider> ("archSlider");
        registerWidget<TwoToneSlider> ("twoToneSlider");
        registerWidget<ImageSlider> ("imageSlider");
        registerWidget<VoiceSlider> ("voiceSlider");
        registerWidget<Knob> ("knob");
        registerWidget<RotaryFilmStripKnob> ("rotaryFilmStripKnob");
        registerWidget<DrawableKnob> ("drawableKnob");
        registerWidget<NumberEditor> ("numberEditor");
        registerWidget<ThreeWaySwitch> ("threeWaySwitch");
        registerWidget<ThreeWayImageSwitch> ("threeWayImageSwitch");
        const StylePainterFactory::Initializer presetTag { "textButton", "presetTagTextButtonPainter",
                                                           [] { return std::make_shared<PresetTagTextButtonPainter>(); } };
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace velmo::layout
