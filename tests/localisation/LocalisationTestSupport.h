#pragma once
// A small content folder for localisation tests: a controller and its sheets written as files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "localisation/LocalisationTypes.h"
#include "localisation/MLSController.h"
#include "support/TempFolder.h"

namespace tx::test {

class SheetFolder {
public:
    SheetFolder() { RegisterLocalisationTypes(); }

    // Writes `text` to `relative` below the folder.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = folder_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A controller asset file naming `sheets` (keys), in the given language order.
    void WriteController(const std::string& sheets, const std::string& languages = "\"简体中文\"",
                         const std::string& extra = "") const {
        Write("Assets/Localisation/MLSController.asset.json",
              "{\"$type\": \"MLSController\", \"targetExcels\": [" + sheets + "], \"languageOrder\": [" + languages +
                  "], \"multiLanguageSpriteFolder\": [\"Assets/Loc/zh\"]" + extra + "}");
    }
    std::unique_ptr<MLSController> Load() const { return MLSController::FromContent(folder_.Path()); }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

}  // namespace tx::test
