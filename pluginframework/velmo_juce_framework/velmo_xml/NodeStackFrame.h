#pragma once

#include <vector>

namespace velmo::xml
{
/** Lets recursive steps collect their nodes on one shared stack: the nodes a step pushed are
    dropped when it returns, whichever way it returns. */
template <typename Pointer>
class NodeStackFrame
{
public:
    explicit NodeStackFrame (std::vector<Pointer>& s) : stack (s), base (s.size()) {}
    ~NodeStackFrame() { stack.resize (base); }

    void push (Pointer node) { stack.push_back (std::move (node)); }

    /** Moves the nodes of this frame into a list of their own. */
    std::vector<Pointer> take()
    {
        std::vector<Pointer> list;
        list.reserve (stack.size() - base);
        for (auto i = base; i < stack.size(); ++i)
            list.push_back (std::move (stack[i]));
        stack.resize (base);
        return list;
    }

private:
    std::vector<Pointer>& stack;
    const size_t base;
};
} // namespace velmo::xml
