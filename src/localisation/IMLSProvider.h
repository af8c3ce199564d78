#pragma once
// A component that shows a text looked up by identifier and can be asked to show it again.
namespace tx {

class IMLSProvider {
public:
    virtual ~IMLSProvider() = default;
    virtual void UpdateText() = 0;
};

}  // namespace tx
