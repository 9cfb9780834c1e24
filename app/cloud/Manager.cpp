#include "app/cloud/Manager.h"

namespace velmo::malvor::cloud
{
Manager::Manager() = default;

Manager::~Manager()
{
    pool.removeAllJobs (true, 500);
}
} // namespace velmo::malvor::cloud
