#pragma once
// Inside the content folder only: the template walk shared by the loader and the validator.
#include <string>

#include "platform/content/ContentReader.h"

namespace tx {

class GameObject;
class Scene;

namespace content_detail {

// Reads a template tree. With a holder scene the tree is built there (and returned); without
// one it is only checked. References are resolved at the end.
GameObject* ReadTemplate(const Json& root, const std::string& defaultName, Scene* holder, ReadContext& context);

}  // namespace content_detail
}  // namespace tx
