#pragma once
// What a check component on a node controller's object implements: whether the node counts
// as complete when it fires. Checks are collected in component order.

namespace tx {

class INodeCompletionCheck {
public:
    virtual ~INodeCompletionCheck() = default;
    virtual bool Check() = 0;
};

}  // namespace tx
