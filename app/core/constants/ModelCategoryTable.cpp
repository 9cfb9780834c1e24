#include "app/core/constants/ModelCategoryTable.h"

namespace velmo::malvor
{
namespace
{
std::vector<ModelCategory>& categories()
{
    static std::vector<ModelCategory> table;
    return table;
}
} // namespace

const std::vector<ModelCategory>& getModelCategories()
{
    return categories();
}

// The category rows are the model repository's; it adds them here.
void buildModelCategoryTable()
{
}
} // namespace velmo::malvor
