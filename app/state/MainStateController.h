#pragma once

namespace velmo::malvor::common
{
class DirectoryStateController;

/** The state controllers of one unit. Stands in until they exist. */
class MainStateController
{
public:
    virtual ~MainStateController() = default;

    virtual DirectoryStateController* getDirectoryStateController() const { return nullptr; }
};
} // namespace velmo::malvor::common
