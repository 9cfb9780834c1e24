/*
 * Gathers the category's subcategories into one group and keeps that group's collapsed flag on the
 * category itself, so the flag outlives a rebuild. The constructor fills the list once; rebuild
 * has to run again after subcategories change, and it invalidates Group pointers obtained from
 * getGroup.
 */
#include "app/ui/modelBrowser/PluginsList.h"

namespace velmo::malvor::common
{
PluginsList::PluginsList (std::shared_ptr<modelRepo::Category> pluginsCategory) : category (std::move (pluginsCategory)) { rebuild(); }

void PluginsList::rebuild()
{
    groups.clear();
    Group all { "PLUGINS", "pluginsGroupCollapsed", {} };
    // Null subcategories are skipped, so group positions can differ from category indices.
    if (category != nullptr)
        for (int i = 0; i < category->getNumSubCategories(); ++i)
            if (auto subCategory = category->getSubCategory (i))
                all.subCategories.push_back (std::move (subCategory));
    // Added even when empty, so index 0 is valid after a rebuild.
    groups.push_back (std::move (all));
}

const PluginsList::Group* PluginsList::getGroup (int index) const
{
    return index >= 0 && index < (int) groups.size() ? &groups[(size_t) index] : nullptr;
}

bool PluginsList::isGroupCollapsed (int index) const
{
    const auto* group = getGroup (index);
    return group != nullptr && category != nullptr && category->hasProperty (group->collapsedProperty)
           && static_cast<bool> (category->get (group->collapsedProperty));
}

void PluginsList::setGroupCollapsed (int index, bool collapsed)
{
    if (const auto* group = getGroup (index); group != nullptr && category != nullptr)
        category->set (group->collapsedProperty, collapsed);
}
} // namespace velmo::malvor::common
