// The layout types of the labels, buttons, switches and images, in one table. Each entry
// records its style type first and its builder and setup second.
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphSlider.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_layout/AmplifierVisualisation.h"
#include "velmo_layout/AnalyzerDisplay.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MetronomeStepView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"
#include "velmo_layout/TreeView.h"
#include "velmo_layout/Tuner.h"
#include "velmo_layout/Waveform.h"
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
        registerWidget<ListBox> ("listBox");
        registerWidget<TreeView> ("treeView");
        // graphs and live displays
        registerWidget<Graph> ("graph");
        registerWidget<SubGraph> ("subGraph");
        registerWidget<GraphGrid> ("graphGrid");
        registerWidget<GraphLabels> ("graphLabels");
        registerWidget<GraphCurve> ("graphCurve");
        registerWidget<GraphRegion> ("graphRegion");
        registerWidget<GraphicalEQ> ("GraphicalEQ");
        registerWidget<FilterNode> ("filterNode");
        registerWidget<GraphSlider> ("graphSlider");
        registerWidget<GraphBarSlider> ("graphBarSlider");
        registerWidget<DrawableGraphSlider> ("drawableGraphSlider");
        registerWidget<GraphSliderContainer> ("graphSliderContainer");
        registerWidget<Tuner> ("tuner");
        registerWidget<LiveTuner> ("liveTuner");
        registerWidget<WaveformDisplay> ("waveformDisplay");
        registerWidget<WaveformSignal> ("waveformSignal");
        registerWidget<DualSignalWaveform> ("dualSignalWaveform");
        registerWidget<ActivityHighlightedSignal> ("activityHighlightedSignal");
        registerWidget<AnalyzerDisplay> ("analyzerDisplay");
        registerWidget<BarMeter> ("barMeter");
        registerWidget<EllipseMeter> ("ellipseMeter");
        registerWidget<OpacityModulatedMeter> ("opacityModulatedMeter");
        registerWidget<Meter> ("meter");
        registerWidget<DrawableLed> ("drawableLed");
        registerWidget<MetronomeStepView> ("metronomeStepView");
        registerWidget<AmplifierVisualisation> ("amplifierVisualisation");
        const StylePainterFactory::Initializer presetTag { "textButton", "presetTagTextButtonPainter",
                                                           [] { return std::make_shared<PresetTagTextButtonPainter>(); } };
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace velmo::layout
