#pragma once
// Inside the content folder only: the data asset walk shared by the loader and the validator.
#include <memory>
#include <string>

#include "platform/content/ContentReader.h"

namespace tx {

class DataAsset;

namespace content_detail {

// Reads a data asset file's JSON; builds it when the context builds, else only checks.
std::unique_ptr<DataAsset> ReadDataAsset(const Json& root, const std::string& assetName, ReadContext& context);

}  // namespace content_detail
}  // namespace tx
