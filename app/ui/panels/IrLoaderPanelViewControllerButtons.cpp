// The IR loader panels' load buttons (the IR's name or what stands for it, the missing-IR
// icon, the blinking while an IR is tried) and their invert LEDs and half-turning buttons.

#include "app/ui/panels/IrLoaderPanelViewController.h"

#include "app/ui/shell/MeasureFirstLineBounds.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    // The invert icon is turned between 0 and minus this angle; updateInvertState uses it both as
    // the length of the animated range and as the end angle.
    constexpr float halfTurn = juce::MathConstants<float>::pi;
    // A text of exactly 40 characters still counts as short and is shown at height 16; from 41
    // characters on it drops to 13.
    constexpr int shortTextLength = 40;
    constexpr float shortTextFontHeight = 16.0f;
    constexpr float longTextFontHeight = 13.0f;
    constexpr float defaultFontHeight = 11.0f;
    constexpr int iconGap = 20;
    constexpr int narrowButtonIconInset = 56;

    // A style that has never had a height counts as 11, which differs from both heights the load
    // buttons use, so the first updateIrPath on such a style sets one.
    float styleHeight (const velmo::layout::ComponentStyle& style)
    {
        return style.hasProperty ("fontHeight") ? (float) style.getString ("fontHeight").getDoubleValue() : defaultFontHeight;
    }
} // namespace

void IrLoaderPanelViewController::updateIrPath (const juce::String& buttonName, const juce::String& irKey)
{
    auto button = findComponent<velmo::layout::TextButton> (buttonName);
    if (button == nullptr)
        return;
    // Enabled first, because only the branch for an empty key and an empty library disables it; a
    // button disabled by an earlier call recovers here.
    button->setEnabled (true);
    // The icon's id is the button's with a suffix, so "loadButton1" looks for
    // "loadButton1missingIrIcon"; a view without it still gets its text.
    auto icon = findComponent<velmo::layout::DrawableImage> (buttonName + "missingIrIcon");
    // The single panel's button (tagged with its IR parameter) is channel 0's.
    const int channel = buttonName == "loadButton" ? 0 : (int) getComponentTag (buttonName);

    const auto library = getLibraryIrs();
    std::shared_ptr<velmo::mvc::ModelNode> found;
    if (irKey.isNotEmpty())
        for (const auto& item : library)
            if (item != nullptr && item->hasProperty ("key") && item->get ("key").toString() == irKey)
            {
                found = item;
                break;
            }

    juce::String text;
    // The icon is not shown in the branch itself, because its place depends on the width of the
    // finished text, measured further down.
    bool missing = false;
    if (found != nullptr)
    {
        text = found->hasProperty ("name") ? found->get ("name").toString() : juce::String();
        if (icon != nullptr)
            icon->setVisible (false);
    }
    else if (irKey.isEmpty() && library.empty())
    {
        text = noIrsText;
        button->setEnabled (false);
    }
    else if (irKey.isEmpty())
    {
        text = chooseIrText;
        if (icon != nullptr)
            icon->setVisible (false);
    }
    else
    {
        // The unit keeps the missing IR's name; a block without those parameters shows none.
        const auto nameParameter = channel == 0 ? firstMissingNameParameter : secondMissingNameParameter;
        // getIrKey serves here for a plain text: it returns an empty one when the block lacks the
        // parameter, which leaves the bare "Missing IR file". With the name "Hall" the button
        // reads "Missing IR file: Hall".
        const auto name = getIrKey (nameParameter);
        text = name.isEmpty() ? juce::String (missingIrText) : juce::String (missingIrText) + ": " + name;
        missing = true;
    }

    auto* style = button->getComponentStyle();
    // The text is measured in the height it is shown in, so the icon follows its end.
    const float height = text.length() <= shortTextLength ? shortTextFontHeight : longTextFontHeight;
    if (missing && icon != nullptr && style != nullptr)
    {
        const auto fontName = style->getString (button->isUsingAlternateFont() ? "alternateFontName" : "fontName");
        auto font = velmo::font::FontResources::getInstance()->getFont (fontName).withHeight (height);
        const int width = (int) std::ceil (measureFirstLineBounds (font, text.toRawUTF8()).getWidth());
        // A text 150 wide puts the icon at 170 when the button is at least 170 wide. In a button
        // of 160 the text and the gap do not fit, so the icon goes to 160 - 56 = 104.
        const int x = button->getWidth() < width + iconGap ? button->getWidth() - narrowButtonIconInset : width + iconGap;
        icon->setTopLeftPosition (x, icon->getY());
        icon->setVisible (true);
    }

    // Only the selected channel's button can be on, and only while the grid holds an auditioned
    // IR; the other channel's is put off on each update.
    if (channel == getSelectedIrChannel())
        button->setToggleState (gridText ("irLoaderAuditionedIr").isNotEmpty(), juce::dontSendNotification);
    else
        button->setToggleState (false, juce::dontSendNotification);

    // Both heights are whole numbers, so the exact comparison holds, and a repeated call with a
    // text of the same length class does not reapply the style.
    if (style != nullptr && styleHeight (*style) != height)
    {
        style->setProperty ("fontHeight", height);
        button->reapplyStyle();
    }
    button->setButtonText (text);
}

void IrLoaderPanelViewController::updateLoadButtonAudition (bool auditioning)
{
    const juce::String name = ! isDualLoader() ? "loadButton" : getSelectedIrChannel() == 1 ? "loadButton1" : "loadButton0";
    auto button = findComponent<velmo::layout::TextButton> (name);
    if (button != nullptr)
        button->setUseAlternateFont (auditioning);
    // Called even when the button was not found: the animation keeps the button it was started
    // for, so stopping it needs no button here.
    animateBlinking (button, auditioning);
}

// At most one blink runs, held in blinkingAnimation. A start while one runs is ignored, even for
// another button, so moving the blink to the other channel needs a stop first.
void IrLoaderPanelViewController::animateBlinking (std::shared_ptr<velmo::layout::TextButton> button, bool blinking)
{
    if (! blinking)
    {
        if (blinkingAnimation != nullptr)
        {
            blinkingAnimation->finish(); // the text at full strength
            blinkingAnimation.reset();
        }
        return;
    }
    // A start without a loaded view, a layer or a button is dropped and not remembered; the caller
    // has to ask again later.
    auto* layer = isViewLoaded() ? getAnimationLayer() : nullptr;
    if (blinkingAnimation != nullptr || button == nullptr || layer == nullptr)
        return;

    // 0.5 to 1.0 and back, 400 ms a leg, until the audition ends.
    auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (
        juce::Identifier (blinkingAnimationName), juce::Range<float> (0.5f, 1.0f), (double) animationMs, velmo::layout::Animation::easeInOutSine,
        [button] (float alpha) { button->setSelectedTextAlpha (alpha); }, std::function<void()>());
    animation->setRepeat (true);
    animation->setReverse (true);
    blinkingAnimation = animation;
    layer->commitAnimation (animation);
}

void IrLoaderPanelViewController::updateInvertState (const juce::String& ledName, const juce::String& buttonName, bool inverted,
                                                     bool animated)
{
    // A button not seen before counts as not inverted, so a first call with false changes nothing.
    auto shown = invertStates.try_emplace (buttonName, false).first;
    if (shown->second == inverted)
        return;

    // The running turn is stopped before the toggle changes, because its callback picks the
    // direction from the toggle on each frame and would jump to the other formula halfway.
    if (invertAnimation != nullptr)
    {
        invertAnimation->stop();
        invertAnimation.reset();
    }
    if (auto led = findComponent<velmo::layout::DrawableLed> (ledName))
        led->setState (inverted);
    auto button = findComponent<velmo::layout::DrawableButton> (buttonName);
    if (button != nullptr)
        button->setToggleState (inverted, juce::dontSendNotification);

    auto* layer = isViewLoaded() ? getAnimationLayer() : nullptr;
    if (animated && layer != nullptr)
    {
        // Turning on takes the icon from 0 to -pi, turning off from -pi back to 0; the button is
        // looked up on every frame.
        auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (
            juce::Identifier (invertAnimationName), juce::Range<float> (0.0f, halfTurn), (double) animationMs,
            velmo::layout::Animation::easeInOutSine,
            [this, buttonName] (float v) {
                // At v = pi/4 a button turned on stands at -pi/4 and one turned off at -3pi/4. The
                // toggle has to be set before the animation starts, as it is above.
                if (auto turned = findComponent<velmo::layout::DrawableButton> (buttonName))
                    turned->setImageRotation (turned->getToggleState() ? -v : v - halfTurn);
            },
            std::function<void()>());
        invertAnimation = animation;
        layer->commitAnimation (animation);
    }
    else if (button != nullptr)
    {
        // Without animation the icon goes straight to the angle at which the turn would have
        // ended.
        button->setImageRotation (inverted ? -halfTurn : 0.0f);
    }
    shown->second = inverted;
}
} // namespace velmo::malvor::common
