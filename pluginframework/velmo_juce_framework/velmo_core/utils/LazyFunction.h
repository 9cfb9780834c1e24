#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace velmo
{
template <typename Signature>
class LazyFunction;

/** A function object that takes one pointer while it is empty: its target lives in a block of
    its own, made when one is set. Assigned, tested and called as a std::function is; meant for
    the callbacks of objects made by the thousand that most of them never set. */
template <typename Result, typename... Args>
class LazyFunction<Result (Args...)>
{
public:
    using Function = std::function<Result (Args...)>;

    LazyFunction() noexcept = default;
    LazyFunction (std::nullptr_t) noexcept {}
    LazyFunction (const LazyFunction& other) : target (other.target != nullptr ? std::make_unique<Function> (*other.target) : nullptr) {}
    LazyFunction (LazyFunction&&) noexcept = default;

    template <typename Callable, typename = std::enable_if_t<! std::is_same_v<std::decay_t<Callable>, LazyFunction>>>
    LazyFunction (Callable&& callable)
    {
        assign (std::forward<Callable> (callable));
    }

    LazyFunction& operator= (const LazyFunction& other)
    {
        if (this != &other)
            target = other.target != nullptr ? std::make_unique<Function> (*other.target) : nullptr;
        return *this;
    }

    LazyFunction& operator= (LazyFunction&&) noexcept = default;

    LazyFunction& operator= (std::nullptr_t) noexcept
    {
        target.reset();
        return *this;
    }

    template <typename Callable, typename = std::enable_if_t<! std::is_same_v<std::decay_t<Callable>, LazyFunction>>>
    LazyFunction& operator= (Callable&& callable)
    {
        assign (std::forward<Callable> (callable));
        return *this;
    }

    explicit operator bool() const noexcept { return target != nullptr; }

    /** Calls the target; an empty one throws std::bad_function_call, as std::function does. */
    Result operator() (Args... args) const
    {
        if (target == nullptr)
            throw std::bad_function_call();
        return (*target) (std::forward<Args> (args)...);
    }

private:
    template <typename Callable>
    void assign (Callable&& callable)
    {
        Function made (std::forward<Callable> (callable));
        // An empty function (or a null function pointer) leaves it empty.
        target = made ? std::make_unique<Function> (std::move (made)) : nullptr;
    }

    std::unique_ptr<Function> target;
};
} // namespace velmo
