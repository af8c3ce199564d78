/*
 * Sets up the hooks and starts strings and sound in steps, as the caller reports what has become
 * available. The two ready calls may come in either order, and the sound starts on whichever comes
 * second. A failure sets failed_ but does not stop the other part. Running work is kept in members
 * so that the destructor can end it.
 */
#include "boot/InterimBoot.h"

#include "boot/GameConfig.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/rx/Observable.h"
#include "scenes/SceneServices.h"
#include "services/AdvertismentManager.h"
#include "services/AnalyticsFileHost.h"
#include "sound/SoundManager.h"
#include "stats/StatsDisplayServices.h"

namespace tx {

InterimBoot::InterimBoot(std::filesystem::path contentFolder) {
    strings_ = MLSController::FromContent(contentFolder);
    // Without local strings the hooks below are still set, and OnCatalogueReady skips the remote
    // sheets.
    if (strings_) {
        strings_->Initialize();
    } else {
        failed_ = true;  // FromContent logged why
    }
    StatsDisplayServices::Get().interstitialErrorCount = [] {
        const GameConfig* config = GameConfig::Current();
        return config ? config->InterstitalErrorCount : StatsDisplayServices::kDefaultInterstitialErrorCount;
    };
    SceneServices::Get().hideBanner = [](const std::string& placement) { AdvertismentManager::HideBanner(placement); };
    if (AnalyticsFileHost::EnableFromEnvironment()) Log::Info("analytics: events go to " + AnalyticsFileHost::Path());
}

InterimBoot::~InterimBoot() {
    // The error callbacks capture this, so both subscriptions end first. The sound handle is
    // released only after the work that uses it.
    work_.Dispose();
    stringsWork_.Dispose();
    if (soundLoad_.IsValid())
        if (Engine* engine = Engine::TryCurrent())
            if (AssetSystem* assets = engine->FindService<AssetSystem>()) assets->Release(soundLoad_);
}

void InterimBoot::OnCatalogueReady() {
    catalogueReady_ = true;
    if (strings_)
        stringsWork_ = strings_->LoadRemoteAssets().Subscribe([](const Unit&) {},
                                               [this](std::exception_ptr e) {
                                                   failed_ = true;
                                                   Log::Error("strings: " + ErrorText(e));
                                               });
    StartSoundWhenReady();
}

void InterimBoot::OnStatisticsReady() {
    statisticsReady_ = true;
    StartSoundWhenReady();
}

void InterimBoot::StartSoundWhenReady() {
    // soundStarted_ lets repeated ready calls pass without loading the sound manager twice.
    if (soundStarted_ || !catalogueReady_ || !statisticsReady_) return;
    soundStarted_ = true;
    soundLoad_ = AssetSystem::Get().Load("Assets/Sounds/SoundManager.asset");
    work_ = soundLoad_.CompletedAs<SoundManager>()
                .SelectMany([](SoundManager* manager) {
                    // The remote lists are requested only after the manager has initialised.
                    manager->Initialize();
                    return manager->LoadRemoteAssets();
                })
                .Subscribe([](const Unit&) { Log::Info("sound: ready"); },
                           [this](std::exception_ptr e) {
                               failed_ = true;
                               Log::Error("sound: " + ErrorText(e));
                           });
}

}  // namespace tx
