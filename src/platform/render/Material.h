#pragma once
// How a quad is drawn beyond its picture and tint: the name of a drawing effect (see
// QuadEffects.h; empty for none) and the float properties the effect reads, such as
// "_Progress". A material is a plain value: copying it makes an independent material.
//
// Properties are found by name or by a number that stays the same for a name for the whole
// run of the program (PropertyToID), so code can look a name up once. A property that was
// never set reads 0.
//
// In content a material is a record:
//   { "effect": "progress", "floats": [ { "name": "_Progress", "value": 0.5 } ] }
// (when a name is listed twice, the first entry counts).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/TypeInfo.h"

namespace tx {

struct MaterialFloat {
    std::string name;
    float value = 0;

    static void Reflect(TypeInfo<MaterialFloat>& t);
};

class Material {
public:
    Material() = default;
    explicit Material(std::string effect) : effect_(std::move(effect)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Effect() const { return effect_; }
    void SetEffect(std::string effect) { effect_ = std::move(effect); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    // By number (PropertyToID). A number PropertyToID never gave is refused (logged) by
    // SetFloat and reads 0.
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    bool HasProperty(int id) const;
    const std::vector<MaterialFloat>& Floats() const { return floats_; }

    // The same number for the same name, for the whole run; names are case-sensitive.
    static int PropertyToID(std::string_view name);

    // A getter and a setter of one property for Tweens::To. They hold on to this material:
    // give the tween the material's owner as its target so it stops when the owner goes.
    std::function<float()> FloatGetter(int id);
    std::function<void(float)> FloatSetter(int id);

    static void Reflect(TypeInfo<Material>& t);

private:
    const MaterialFloat* Find(std::string_view name) const;

    std::string name_;
    std::string effect_;
    std::vector<MaterialFloat> floats_;
};

}  // namespace tx
