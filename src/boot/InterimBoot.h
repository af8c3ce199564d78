#pragma once
// The start of the game until the boot object does it (the start panel, the download and its
// retry notice come with it): the string table, the sound lists, the bridges and the game
// configuration's settings for the statistic displays, each started as soon as what it needs
// is there, each failure logged with what failed.
//   constructor: the local sheets of the content folder, the hooks, opt-in analytics.
//   OnCatalogueReady(): after the asset catalogue is read — the remote sheets, the sound
//     manager (once the statistics are in too) and its remote lists.
//   OnStatisticsReady(): after the statistics have initialised.
#include <filesystem>
#include <memory>

#include "platform/assets/AssetHandle.h"
#include "platform/rx/Disposable.h"

namespace tx {

class MLSController;

class InterimBoot {
public:
    explicit InterimBoot(std::filesystem::path contentFolder);
    ~InterimBoot();
    InterimBoot(const InterimBoot&) = delete;
    InterimBoot& operator=(const InterimBoot&) = delete;

    void OnCatalogueReady();
    void OnStatisticsReady();
    bool Failed() const { return failed_; }

private:
    void StartSoundWhenReady();

    std::unique_ptr<MLSController> strings_;
    AssetHandle soundLoad_;
    Disposable work_;
    Disposable stringsWork_;
    bool catalogueReady_ = false;
    bool statisticsReady_ = false;
    bool soundStarted_ = false;
    bool failed_ = false;
};

}  // namespace tx
