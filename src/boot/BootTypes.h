#pragma once
namespace tx {
// The boot object's types for content (GameManager and its panel records).
void RegisterBootTypes();
}  // namespace tx
