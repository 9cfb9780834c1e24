#pragma once

#include <functional>
#include <vector>

namespace velmo::mvc
{
/** The pending registrations of one factory type. Static registration objects append steps
    during static initialisation, before any factory exists; the factory's constructor replays
    them in order, once. Steps appended after that are never applied.
    Every factory of the model layer uses this, and a new one (the model-kind factory, say)
    registers the same way:

        ModelFactory::ModelFactory() { FactoryRegistrations<ModelFactory>::replay (*this); }
        ModelFactory::Initializer::Initializer (...) { FactoryRegistrations<ModelFactory>::add ([=] (ModelFactory& f) { ... }); }
*/
template <typename Factory>
class FactoryRegistrations
{
public:
    using Step = std::function<void (Factory&)>;

    static void add (Step step) { steps().push_back (std::move (step)); }

    static void replay (Factory& factory)
    {
        for (auto& step : steps())
            step (factory);
    }

    static size_t size() { return steps().size(); }

private:
    // Function-local, so that registration objects in any translation unit find it built.
    static std::vector<Step>& steps()
    {
        static std::vector<Step> list;
        return list;
    }
};
} // namespace velmo::mvc
