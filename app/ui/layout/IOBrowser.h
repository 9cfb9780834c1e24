#pragma once

#include "velmo_layout/List.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "ioBrowser" layout type: a browser holding a top-level multi list that fills it, behind
    the browser's other children. Its screen gives the list its data and state sources.
    Message thread. */
class IOBrowser final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit IOBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~IOBrowser() override;

    velmo::layout::MultiList& getList() noexcept { return *list; }

    void resized() override;

private:
    std::unique_ptr<velmo::layout::MultiList> list;
    juce::Component* detail = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOBrowser)
};
} // namespace velmo::malvor::common::layout
