/*
 * Keeps a material's float properties in a list searched by name, and lets callers use numbers in
 * place of names. One table, shared by all materials and guarded by a mutex, hands out the
 * numbers. The overloads taking a number look up its name and go on to the named versions, so both
 * ways reach the same values; the tween closures do likewise.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace tx {
namespace {

// The two containers mirror each other: ids maps a name to its index in names. std::less<> lets a
// string_view be looked up without building a string.
struct PropertyNames {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names;  // by id; never erased, and a deque keeps them in place
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// The name of a number PropertyToID gave; null for any other number.
const std::string* NameOf(int id) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    // The lock covers only this lookup; the pointer stays usable afterwards because names are only
    // ever appended.
    if (id < 0 || static_cast<std::size_t>(id) >= names.names.size()) return nullptr;
    return &names.names[static_cast<std::size_t>(id)];
}

}  // namespace

void MaterialFloat::Reflect(TypeInfo<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

int Material::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    if (auto found = names.ids.find(name); found != names.ids.end()) return found->second;
    // The count before appending is the new number, so the first name gets 0 and the next 1.
    // Searching and adding under one lock keeps two threads from numbering a name twice.
    const int id = static_cast<int>(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

const MaterialFloat* Material::Find(std::string_view name) const {
    auto found = std::find_if(floats_.begin(), floats_.end(), [&](const MaterialFloat& f) { return f.name == name; });
    // Points into floats_, so it must not be kept across a SetFloat that adds an entry.
    return found == floats_.end() ? nullptr : &*found;
}

void Material::SetFloat(std::string_view name, float value) {
    auto found = std::find_if(floats_.begin(), floats_.end(), [&](const MaterialFloat& f) { return f.name == name; });
    if (found != floats_.end()) {
        found->value = value;
        return;
    }
    floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    const MaterialFloat* f = Find(name);
    return f ? f->value : 0.0f;
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetFloat(int id, float value) {
    const std::string* name = NameOf(id);
    if (!name) {
        Log::Error("Material \"" + name_ + "\": property number " + std::to_string(id) +
                   " refused (it does not come from PropertyToID)");
        return;
    }
    SetFloat(std::string_view(*name), value);
}

float Material::GetFloat(int id) const {
    const std::string* name = NameOf(id);
    // An unknown number and an unset property both read 0; HasProperty tells them from a stored 0.
    return name ? GetFloat(std::string_view(*name)) : 0.0f;
}

bool Material::HasProperty(int id) const {
    const std::string* name = NameOf(id);
    return name && HasProperty(std::string_view(*name));
}

std::function<float()> Material::FloatGetter(int id) {
    // Captures the material's address, not a copy, so the value is read afresh at each call and
    // the material must outlive the closure.
    return [this, id] { return GetFloat(id); };
}

std::function<void(float)> Material::FloatSetter(int id) {
    return [this, id](float value) { SetFloat(id, value); };
}

void Material::Reflect(TypeInfo<Material>& t) {
    t.Field("name", &Material::name_);
    t.Field("effect", &Material::effect_);
    t.Field("floats", &Material::floats_);
}

}  // namespace tx
