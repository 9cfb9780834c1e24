#pragma once

#include "velmo_layout/Skin.h"
#include "velmo_layout/StylePainterFactory.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** The skins of one layout context, read from a skins document with its base documents
    and skin inheritance resolved; names the current skin and the default skin. */
class SkinManager
{
public:
    SkinManager();

    /** Replaces all skins by those of the document. The default skin is the first marked
        "defaultSkin", else the first; the current skin is set to it. */
    void loadSkins (const juce::ValueTree& document);

    std::shared_ptr<Skin> getSkin() const { return currentSkin; }
    std::shared_ptr<Skin> getDefaultSkin() const { return defaultSkin; }

    /** The skins, in document order. */
    const std::vector<std::shared_ptr<Skin>>& getSkins() const noexcept { return skins; }

    StylePainterFactory& getStylePainterFactory() noexcept { return painterFactory; }

    /** Drops all skins and both pointers. */
    void clear();

    /** Called whenever the current skin has been replaced (after every load that found skins). */
    void setSkinChangeCallback (std::function<void()> callback) { skinChangeCallback = std::move (callback); }

private:
    static juce::ValueTree resolveSkinsDocumentInheritance (const juce::ValueTree& document);
    static void collectBaseSkinsDocuments (const juce::ValueTree& document, juce::StringArray& inProgress,
                                           std::vector<juce::ValueTree>& chain);
    static juce::ValueTree resolveSkinInheritance (const juce::ValueTree& document, const juce::ValueTree& skin);
    static juce::ValueTree findMatchingChild (const juce::ValueTree& targetParent, const juce::ValueTree& sourceChild);
    static juce::ValueTree mergeChain (const std::vector<juce::ValueTree>& chain);

    StylePainterFactory painterFactory;
    std::vector<std::shared_ptr<Skin>> skins;
    std::shared_ptr<Skin> defaultSkin;
    std::shared_ptr<Skin> currentSkin;
    std::function<void()> skinChangeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinManager)
};
} // namespace velmo::layout
