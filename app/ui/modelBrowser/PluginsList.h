#pragma once

#include "app/modelRepo/Repository.h"

#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** The plug-ins category as the model browser groups it: one collapsable group holding every
    plug-in subcategory, in category order. The group's collapsed flag is the bool
    "pluginsGroupCollapsed" of the category. Message thread. */
class PluginsList
{
public:
    struct Group
    {
        juce::String title;
        /** The category's bool property that says whether the group is collapsed. */
        juce::String collapsedProperty;
        std::vector<std::shared_ptr<modelRepo::SubCategory>> subCategories;
    };

    /** Groups the category's subcategories (nothing for a null category). */
    explicit PluginsList (std::shared_ptr<modelRepo::Category> pluginsCategory);

    /** Reads the category's subcategories again. */
    void rebuild();

    const std::shared_ptr<modelRepo::Category>& getCategory() const noexcept { return category; }
    const std::vector<Group>& getGroups() const noexcept { return groups; }
    /** Null outside the groups. */
    const Group* getGroup (int index) const;
    bool isGroupCollapsed (int index) const;
    void setGroupCollapsed (int index, bool collapsed);

private:
    std::shared_ptr<modelRepo::Category> category;
    std::vector<Group> groups;
};
} // namespace velmo::malvor::common
