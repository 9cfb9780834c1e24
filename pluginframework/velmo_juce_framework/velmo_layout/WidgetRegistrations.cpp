// The layout types of the labels, buttons, switches and images, in one table. Each entry
// records its style type first and its builder and setup second.
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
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
        registerWidget<TextEditor> ("textEditor");
        registerWidget<ComboBox> ("comboBox");
        registerWidget<MultiTextLabel> ("multiTextLabel");
        const StyleFactory::Initializer multiTextLabelItemStyleType { "multiTextLabelItem" };
        const StylePainterFactory::Initializer presetTag { "textButton", "presetTagTextButtonPainter",
                                                           [] { return std::make_shared<PresetTagTextButtonPainter>(); } };
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace velmo::layout
