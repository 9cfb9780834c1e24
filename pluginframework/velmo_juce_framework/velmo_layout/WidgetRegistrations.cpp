// The framework's table of layout types: every type name with its class, each row
// declaring the name's style type just before its builder and setup; then the style types
// that only code looks up and the one named painter.
#include "velmo_layout/AmplifierVisualisation.h"
#include "velmo_layout/AnalyzerDisplay.h"
#include "velmo_layout/AutoView.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/DragAndDropView.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphSlider.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_layout/GridPanel.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/Mask.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MetronomeStepView.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/PlaceHolder.h"
#include "velmo_layout/ScrollView.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/StatefulView.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"
#include "velmo_layout/TreeView.h"
#include "velmo_layout/Tuner.h"
#include "velmo_layout/Waveform.h"
#include "velmo_layout/WebView.h"

namespace velmo::layout
{
void registerFrameworkLayoutTypes()
{
    static const bool registered = [] {
        registerLayoutType<FlexContainer> ("flexContainer");
        registerLayoutType<BaseView> ("baseView");
        registerLayoutType<View> ("view");
        registerLayoutType<TreeView> ("treeView");
        registerLayoutType<ScrollView> ("scrollView");
        registerLayoutType<StatefulView> ("statefulView");
        registerLayoutType<DragAndDropView> ("dragAndDropView");
        registerLayoutType<DragAndDropFileTarget> ("dragAndDropFileTarget");
        registerLayoutType<GridPanel> ("gridPanel");
        registerLayoutType<Mask> ("mask");
        registerLayoutType<PlaceHolder> ("placeHolder");
        registerLayoutType<ActivityIndicator> ("activityIndicator");
        registerLayoutType<DrawableImage> ("drawableImage");
        registerLayoutType<InterchangeableDrawableImage> ("interchangeableDrawableImage");
        registerLayoutType<Image> ("image");
        registerLayoutType<ImageSequence> ("imageSequence");
        registerLayoutType<OpacityModulatedMeter> ("opacityModulatedMeter");
        registerLayoutType<MultiTextLabel> ("multiTextLabel");
        registerLayoutType<DrawableLed> ("drawableLed");
        registerLayoutType<Meter> ("meter");
        registerLayoutType<BarMeter> ("barMeter");
        registerLayoutType<EllipseMeter> ("ellipseMeter");
        registerLayoutType<Tuner> ("tuner");
        registerLayoutType<LiveTuner> ("liveTuner");
        registerLayoutType<MetronomeStepView> ("metronomeStepView");
        registerLayoutType<AnalyzerDisplay> ("analyzerDisplay");
        registerLayoutType<AutoView> ("autoView");
        registerLayoutType<WebView> ("webView");
        registerLayoutType<TextLabel> ("textLabel");
        registerLayoutType<AutoTextLabel> ("autoTextLabel");
        registerLayoutType<ThreeWaySwitch> ("threeWaySwitch");
        registerLayoutType<ListBox> ("listBox");
        registerLayoutType<Switch> ("switch");
        registerLayoutType<ComboBox> ("comboBox");
        registerLayoutType<Knob> ("knob");
        registerLayoutType<RotaryFilmStripKnob> ("rotaryFilmStripKnob");
        registerLayoutType<DrawableKnob> ("drawableKnob");
        registerLayoutType<Slider> ("slider");
        registerLayoutType<ImageSlider> ("imageSlider");
        registerLayoutType<ThreeWayImageSwitch> ("threeWayImageSwitch");
        registerLayoutType<TickSlider> ("tickSlider");
        registerLayoutType<TwoToneSlider> ("twoToneSlider");
        registerLayoutType<ArchSlider> ("archSlider");
        registerLayoutType<VoiceSlider> ("voiceSlider");
        registerLayoutType<VoiceSliderContainer> ("voiceSliderContainer");
        registerLayoutType<TextEditor> ("textEditor");
        registerLayoutType<NumberEditor> ("numberEditor");
        registerLayoutType<DrawableButton> ("drawableButton");
        registerLayoutType<DrawableSwitch> ("drawableSwitch");
        registerLayoutType<ImageButton> ("imageButton");
        registerLayoutType<TextButton> ("textButton");
        registerLayoutType<TextIconButton> ("textIconButton");
        registerLayoutType<FourWayPushPullImageButton> ("fourWayPushPullImageButton");
        registerLayoutType<Graph> ("graph");
        registerLayoutType<GraphGrid> ("graphGrid");
        registerLayoutType<FilterNode> ("filterNode");
        registerLayoutType<GraphicalEQ> ("GraphicalEQ");
        registerLayoutType<GraphLabels> ("graphLabels");
        registerLayoutType<GraphCurve> ("graphCurve");
        registerLayoutType<GraphRegion> ("graphRegion");
        registerLayoutType<GraphSlider> ("graphSlider");
        registerLayoutType<GraphBarSlider> ("graphBarSlider");
        registerLayoutType<DrawableGraphSlider> ("drawableGraphSlider");
        registerLayoutType<GraphSliderContainer> ("graphSliderContainer");
        registerLayoutType<ActivityHighlightedSignal> ("activityHighlightedSignal");
        registerLayoutType<WaveformSignal> ("waveformSignal");
        registerLayoutType<DualSignalWaveform> ("dualSignalWaveform");
        registerLayoutType<WaveformDisplay> ("waveformDisplay");
        registerLayoutType<SubGraph> ("subGraph");
        registerLayoutType<AmplifierVisualisation> ("amplifierVisualisation");

        // Styles that code looks up for components no layout file makes.
        const StyleFactory::Initializer menuStyleType { "menu" };
        const StyleFactory::Initializer tooltipWindowStyleType { "tooltipWindow" };
        const StyleFactory::Initializer multiTextLabelItemStyleType { "multiTextLabelItem" };

        const StylePainterFactory::Initializer presetTag { "textButton", "presetTagTextButtonPainter",
                                                           [] { return std::make_shared<PresetTagTextButtonPainter>(); } };
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace velmo::layout
