/*
 * Checks the root's "$type", makes an object of that type, fills its fields and then links the
 * references between data assets. A fault in the type ends the reading with null, while a fault in
 * a field is only reported. When the context does not build, the same steps run on a null object,
 * so the result is null even for sound JSON.
 */
#include "platform/content/DataAssetReader.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentTypes.h"

namespace tx::content_detail {

std::unique_ptr<DataAsset> ReadDataAsset(const Json& root, const std::string& assetName, ReadContext& context) {
    if (!root.is_object()) {
        context.Problem("", "a data asset is a JSON object {\"$type\": ..., fields}; found " + Describe(root));
        return nullptr;
    }
    const auto names = ContentTypes::Names(ContentTypeKind::DataAsset);
    auto typeField = root.find("$type");
    if (typeField == root.end()) {
        context.Problem("", "a data asset needs \"$type\", the name of its type (" + ListNames(names) + ")");
        return nullptr;
    }
    if (!typeField->is_string()) {
        context.Problem("$type", "expected a data asset type name, found " + Describe(*typeField));
        return nullptr;
    }
    const std::string name = typeField->get<std::string>();
    const TypeDescriptor* d = ContentTypes::Find(name);
    if (!d) {
        context.Problem("$type", "unknown data asset type \"" + name + "\"" + Suggest(name, names));
        return nullptr;
    }
    if (d->kind != ContentTypeKind::DataAsset) {
        context.Problem("$type", "\"" + name + "\" is a " +
                                     (d->kind == ContentTypeKind::Component ? "component" : "record") +
                                     " type, not a data asset type");
        return nullptr;
    }
    if (d->abstract) {
        context.Problem("$type", "\"" + name + "\" is only a base type; name a data asset type derived from it");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset;
    void* object = nullptr;
    if (context.Build()) {
        object = d->create();
        asset.reset(d->toDataAsset(object));
        asset->SetName(assetName);
    }
    // Entered before the references are resolved, so that a field can name the file's own asset. A
    // checking run enters a null pointer, but name and type are still there to check against.
    context.dataAssets.push_back(NamedAsset{assetName, d, asset.get(), ""});
    if (root.contains("$name"))
        context.Problem("$name",
                        "the file's own asset is named after the file (\"" + assetName + "\"); leave out \"$name\"");
    ReadFields(root, *d, object, "", context, {"$type", "$name"});
    // Comes last because a reference may name an asset written further down.
    ResolveDataRefs(context);
    return asset;
}

}  // namespace tx::content_detail
