/*
 * Keeps the game's integer, on/off and float statistics as saved values, one set per engine, and
 * refills restoring ones over time. Initialize builds the values of the local table and fixes the
 * clock. LoadRemoteAssets then merges the remote table with ApplyRemote, resets daily values in
 * CheckDateChange, starts the refills in InitAutoRestoreStats and reports ready; each step uses
 * the lists and maps left by the one before. The static accessors reach the values through
 * StatsState, where a type without an entry reads as zero or false and ignores writes.
 */
#include "stats/StatsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/CompositeDisposable.h"
#include "save/SaveObject.h"
#include "scenes/AssetLoad.h"
#include "scenes/AssetsHandler.h"
#include "stats/StatsTableCheck.h"
#include "stats/StatsTableReader.h"

namespace tx {
namespace {

// Values are held by pointer so that their addresses stay fixed: Restorer keeps raw pointers to
// them, and MergeInto moves only the owning pointer.
template <class T>
using SaveMap = std::map<StatsType, std::unique_ptr<SaveObject<T>>>;

// The run-time state of the statistics, kept per engine so that each run starts clean.
struct StatsState {
    explicit StatsState(Engine& e) : engine(e) {}
    ~StatsState() { StopRestores(); }
    StatsState(const StatsState&) = delete;
    StatsState& operator=(const StatsState&) = delete;

    // Each timer and subscription carries a Restorer pointing into the maps below, so this has to
    // run before those maps are replaced or destroyed.
    void StopRestores() {
        subscriptions.Clear();
        for (CallbackId id : timers) engine.Cancel(id);
        timers.clear();
    }

    Engine& engine;
    Ref<StatsManager> instance;
    bool started = false;
    // The local time at which the engine's real-time clock stood at 0; StatsManager::Now adds the
    // running time to it.
    DateTime startDateTime;
    SaveMap<std::int32_t> intStatsDic;
    SaveMap<bool> boolStatsDic;
    SaveMap<float> floatStatsDic;
    // The moment from which the unit now being restored is counted. DateTime::MaxValue means that
    // no countdown is running.
    SaveMap<DateTime> restoreStatsDic;
    std::unique_ptr<SaveObject<DateTime>> firstEnterDate;
    std::unique_ptr<SaveObject<DateTime>> lastEnterDate;
    std::unique_ptr<SaveObject<bool>> isOldVersionPlayer;
    BehaviorSubject<bool> onReady{false};
    // Also set when no remote table is configured, once the empty one has been merged.
    bool remoteApplied = false;
    // The restore timers and change subscriptions (ended before the saved values go).
    std::vector<CallbackId> timers;
    CompositeDisposable subscriptions;
};

// Null without a running engine or without a state in it. The readers turn that into default
// values, so they can be called before Initialize.
StatsState* FindState() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<StatsState>() : nullptr;
}

StatsState& RequireState() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) throw std::logic_error("the statistics need a running engine");
    return engine->Service<StatsState>();
}

// The map is named by a member pointer, so one lookup serves all four value types. The result
// belongs to the map and is valid until the next Initialize replaces the entries.
template <class T>
SaveObject<T>* Find(SaveMap<T> StatsState::*map, StatsType type) {
    StatsState* s = FindState();
    if (!s) return nullptr;
    const auto it = (s->*map).find(type);
    return it == (s->*map).end() ? nullptr : it->second.get();
}

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string ListPlace(const std::string& source, const char* list, std::size_t index) {
    return source + ": " + list + "[" + std::to_string(index) + "]";
}

// Adds records to a check: a statistic type or a save key used twice (also with a restore
// time's key) is a configuration error; so is an empty key or a record of UNKNOWN.
class RecordCheck {
public:
    // The manager's own three keys go into the same check as the records' keys, so a record cannot
    // take one of them.
    void Keys(const StatsManager& m) {
        Key(m.enterDateSaveKey, m.SourceName() + ": enterDateSaveKey");
        Key(m.lastDateSaveKey, m.SourceName() + ": lastDateSaveKey");
        Key(m.oldVersionPlayerSaveKey, m.SourceName() + ": oldVersionPlayerSaveKey");
    }
    template <class Record>
    void Records(const std::vector<Record>& records, StatsKind kind, const std::string& source, const char* list,
                 std::size_t first = 0) {
        // Results add up in check_ over several calls, so a type or key repeated between two
        // lists, or between the local and the remote table, is found too.
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            const std::string place = ListPlace(source, list, first + i);
            if (r.type == StatsType::UNKNOWN) throw StatsConfigError(place + ".type: UNKNOWN is not a statistic");
            check_.AddType(r.type, kind, place + ".type");
            Key(r.key, place + ".key");
            // ApplyRemote saves the restore time under the key with "_d" added: a restoring record
            // with the key "life" also occupies "life_d". The suffix must be the same in both
            // places.
            if constexpr (std::is_same_v<Record, IntStatsData>)
                if (r.restoreByTime) Key(r.key + "_d", place + ".key (its restore time)");
        }
    }
    // Each restoring record needs a limit that is a configured integer statistic.
    void Limits(const std::vector<IntStatsData>& records, const std::string& source, std::size_t first = 0) const {
        // To be called after the Records calls for all lists, since a limit may be defined in any
        // integer list, the remote one included. For the same reason Initialize leaves this check
        // to ApplyRemote.
        for (std::size_t i = 0; i < records.size(); ++i) {
            const IntStatsData& r = records[i];
            if (!r.restoreByTime) continue;
            const std::string place = ListPlace(source, "intStatsDataList", first + i);
            // An interval of 0 is accepted: CatchUp then adds no units, and Tick adds one at each
            // run below the limit.
            if (r.restoreInterval < 0) throw StatsConfigError(place + ".restoreInterval: must not be negative");
            const std::optional<StatsKind> kind = check_.KindOf(r.restoreMaxValueType);
            if (!kind || *kind != StatsKind::Int)
                throw StatsConfigError(
                    place + ".restoreMaxValueType: " + StatsTypeName(r.restoreMaxValueType) +
                    (kind ? std::string(" is ") + StatsTableCheck::KindName(*kind) + " statistic, not an integer one"
                          : std::string(" is not a configured integer statistic")));
        }
    }

private:
    void Key(const std::string& key, const std::string& place) {
        if (key.empty()) throw StatsConfigError(place + ": must not be empty");
        check_.AddKey(key, place);
    }
    StatsTableCheck check_;
};

template <class T, class Record, class Default>
void MakeSaved(SaveMap<T>& into, const std::vector<Record>& records, Default defaultOf) {
    // emplace would silently drop a second record of the same type; RecordCheck has refused such a
    // table before this runs.
    for (const Record& r : records)
        into.emplace(r.type, std::make_unique<SaveObject<T>>(r.key, static_cast<T>(defaultOf(r)), true));
}

template <class T>
void MergeInto(SaveMap<T>& into, SaveMap<T>& from) {
    // A type already present would keep its old entry, but ApplyRemote has checked both tables
    // together by this point.
    for (auto& [type, saved] : from) into.emplace(type, std::move(saved));
}

// One restoring statistic: the catch-up at start, the countdown when it falls below its limit
// and the one-second timer.
class Restorer {
public:
    Restorer(SaveObject<std::int32_t>& target, SaveObject<std::int32_t>& limit, SaveObject<DateTime>& restore,
             std::int32_t interval)
        : target_(&target), limit_(&limit), restore_(&restore), interval_(interval) {}

    // With interval 60, limit 5, value 1 and 150 seconds elapsed, n is 2 and the value becomes 3.
    // The 30 seconds left over are kept by setting the restore time to 30 seconds ago, so the next
    // unit is due in 30 seconds. Starting from 4, the sum 6 is clamped to 5 and the countdown
    // ends.
    void CatchUp() const {
        const DateTime now = StatsManager::Now();
        const double elapsed = now.SecondsSince(restore_->Value());
        const std::int64_t limit = limit_->Value();
        // Without a countdown the restore time is MaxValue, which makes elapsed negative and leads
        // to the second branch: a value below the limit starts counting from now. A clock set back
        // behind the stored time ends up there too, and the current unit starts afresh.
        if (elapsed > 0) {
            // A restore was running when the game last saved. It raises the value up to the
            // limit and never lowers it: what a reward brought above the limit is kept.
            const std::int64_t n = interval_ > 0 ? static_cast<std::int64_t>(std::floor(elapsed)) / interval_ : 0;
            const std::int64_t current = target_->Value();
            const std::int64_t value = current >= limit
                                           ? current
                                           : std::clamp<std::int64_t>(current + n, 0, std::max<std::int64_t>(limit, 0));
            target_->SetValue(static_cast<std::int32_t>(value), true);
            if (value < limit)
                restore_->SetValue(now.AddSeconds(-(elapsed - static_cast<double>(interval_) * static_cast<double>(n))),
                                   true);
            else
                restore_->SetValue(DateTime::MaxValue(), true);
        } else if (target_->Value() < limit) {
            restore_->SetValue(now, true);
        }
    }

    // Spending a full statistic starts the countdown; a reward that fills it stops the countdown.
    void OnTargetChanged(std::int32_t value) const {
        // Whether a countdown runs is read from the stored time. Spending a second unit during a
        // countdown therefore leaves the reference time alone and keeps the progress made.
        const bool running = restore_->Value() != DateTime::MaxValue();
        if (value < limit_->Value() && !running)
            restore_->SetValue(StatsManager::Now(), true);
        else if (value >= limit_->Value() && running)
            restore_->SetValue(DateTime::MaxValue(), true);
    }

    // Adds at most one unit per run. With interval 60 and 200 seconds elapsed, the reference time
    // moves forward by 60 at each run, so three units arrive over three runs. The remainder is
    // carried along: a run at 60.4 seconds sets the reference to 0.4 seconds ago, so late runs do
    // not add up to a delay.
    void Tick() const {
        if (restore_->Value() == DateTime::MaxValue()) return;
        const DateTime now = StatsManager::Now();
        const double elapsed = now.SecondsSince(restore_->Value());
        if (elapsed < interval_) return;
        const std::int64_t current = target_->Value();
        // The current value is part of the bound, so one already above the limit is not cut: with
        // limit 5 and value 7, the sum 8 is clamped back to 7.
        const std::int64_t upper = std::max<std::int64_t>({static_cast<std::int64_t>(limit_->Value()), current, 0});
        const std::int64_t value = std::clamp<std::int64_t>(current + 1, 0, upper);
        // The reference time first: whoever hears of the new value (the countdown label) reads
        // the next unit's countdown, not the one that has just ended.
        if (value < limit_->Value())
            restore_->SetValue(now.AddSeconds(-(elapsed - interval_)), true);
        else
            restore_->SetValue(DateTime::MaxValue(), true);
        target_->SetValue(static_cast<std::int32_t>(value), true);
    }

private:
    SaveObject<std::int32_t>* target_;
    SaveObject<std::int32_t>* limit_;
    SaveObject<DateTime>* restore_;
    std::int32_t interval_;
};

}  // namespace

// ---- Configuration -----------------------------------------------------------------------------

std::unique_ptr<StatsManager> StatsManager::FromJson(std::string_view text, std::string sourceName,
                                                     std::filesystem::path folder) {
    auto manager = std::make_unique<StatsManager>();
    StatsTableReader::ReadManager(text, sourceName, *manager);
    // The name is moved only after ReadManager has used it.
    manager->sourceName_ = std::move(sourceName);
    manager->folder_ = std::move(folder);
    return manager;
}

std::unique_ptr<StatsManager> StatsManager::FromJsonFile(const std::filesystem::path& path) {
    return FromJson(StatsTableReader::ReadFile(path), path.string(), path.parent_path());
}

// With the folder "cfg", the key "remote.json" gives "cfg/remote.json". An absolute key, or any
// key while the folder is unknown, is used as it stands.
std::filesystem::path StatsManager::RemoteStatsPath() const {
    if (remoteStatsData.key.empty()) return {};
    const std::filesystem::path key(remoteStatsData.key);
    return key.is_absolute() || folder_.empty() ? key : folder_ / key;
}

// ---- Start-up ----------------------------------------------------------------------------------

Task<void> StatsManager::Initialize() {
    StatsState& s = RequireState();

    // Everything is built aside first: a configuration error leaves the previous state as it was.
    RecordCheck check;
    check.Keys(*this);
    check.Records(intStatsDataList, StatsKind::Int, sourceName_, "intStatsDataList");
    check.Records(boolStatsDataList, StatsKind::Bool, sourceName_, "boolStatsDataList");
    check.Records(floatStatsDataList, StatsKind::Float, sourceName_, "floatStatsDataList");

    SaveMap<std::int32_t> ints;
    SaveMap<bool> bools;
    SaveMap<float> floats;
    MakeSaved(ints, intStatsDataList, [](const IntStatsData& r) { return r.defaultCount; });
    MakeSaved(bools, boolStatsDataList, [](const BoolStatsData& r) { return r.defaultValue; });
    MakeSaved(floats, floatStatsDataList, [](const FloatStatsData& r) { return r.defaultValue; });
    auto firstEnter = std::make_unique<SaveObject<DateTime>>(enterDateSaveKey, DateTime::MinValue(), true);
    auto lastEnter = std::make_unique<SaveObject<DateTime>>(lastDateSaveKey, DateTime::MinValue(), true);
    auto oldVersion = std::make_unique<SaveObject<bool>>(oldVersionPlayerSaveKey, false, true);

    // Has to come before the assignments below, which free the values the timers point to.
    // Restoring statistics then stand still until the remote step starts their timers again.
    s.StopRestores();
    s.restoreStatsDic.clear();
    s.intStatsDic = std::move(ints);
    s.boolStatsDic = std::move(bools);
    s.floatStatsDic = std::move(floats);
    s.firstEnterDate = std::move(firstEnter);
    s.lastEnterDate = std::move(lastEnter);
    s.isOldVersionPlayer = std::move(oldVersion);
    // Withdraws readiness when Initialize runs again after a completed start-up, so that new
    // OnReady subscribers wait for the next remote step.
    if (s.remoteApplied) s.onReady.OnNext(false);
    s.remoteApplied = false;
    s.instance = this;
    // At 12:00:30 local time with 30 seconds of running time this gives 12:00:00. Now() then
    // returns 12:01:30 at 90 seconds, even if the device clock has been changed in between.
    s.startDateTime = Application::LocalNow().AddSeconds(-s.engine.RealtimeSinceStartup());
    s.started = true;
    // Working copies, to which ApplyRemote appends the remote records. The configured lists stay
    // as they were, so another Initialize starts from the local records alone.
    activeInt_ = intStatsDataList;
    activeBool_ = boolStatsDataList;
    activeFloat_ = floatStatsDataList;

    // MinValue is the default given to this saved value above, so it stands for a first date that
    // was never stored.
    if (s.firstEnterDate->Value() == DateTime::MinValue()) {
        s.firstEnterDate->SetValue(Now().Date(), true);
        // An existing save started for the first time by a version that keeps this date.
        if (!SaveHandler::IsNewPlayer() && SaveHandler::IsNewUpdatedPlayer())
            s.isOldVersionPlayer->SetValue(true, true);
    }
    co_return;
}

// The work starts at subscription, and problems with the table reach the subscriber through
// OnError. Three routes lead to finish: nothing left to load, a JSON file read on the spot, and a
// content asset that may arrive later.
Observable<Unit> StatsManager::LoadRemoteAssets() {
    Ref<StatsManager> self(this);
    return Observable<Unit>::Create([self](const Observer<Unit>& o) -> Disposable {
        StatsManager* manager = self.Get();
        if (!manager) {
            o.OnError(std::make_exception_ptr(std::logic_error("the statistics manager is gone")));
            return {};
        }
        StatsState* s = FindState();
        if (!s || s->instance.Get() != manager) {
            o.OnError(std::make_exception_ptr(
                std::logic_error(manager->sourceName_ + ": remote statistics loaded before Initialize")));
            return {};
        }
        // Applies a read table and reports; an error changes nothing.
        auto finish = [self, o](const StatsData_Remote& remote) {
            // Looked up again, because by the time an asset arrives the manager may be gone or
            // another one may have been initialised.
            StatsManager* m = self.Get();
            StatsState* state = FindState();
            if (!m || !state || state->instance.Get() != m) {
                o.OnError(std::make_exception_ptr(
                    std::logic_error("the statistics manager went away during its remote load")));
                return;
            }
            // When two loads overlap, the later one still reports success but applies nothing;
            // otherwise the records would clash with themselves and the timers would run twice.
            if (!state->remoteApplied) {
                try {
                    m->ApplyRemote(remote);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                // Daily resets come before the catch-up, so restored units are added to the new
                // day's value and not wiped by it. remoteApplied is set before onReady speaks, so
                // a listener that asks IsReady gets true.
                m->CheckDateChange();
                m->InitAutoRestoreStats();
                state->remoteApplied = true;
                state->onReady.OnNext(true);
            }
            o.OnNext(Unit{});
            o.OnCompleted();
        };
        // Even without a remote table finish has to run: it checks the limits, resets daily values
        // and starts the timers for the local records.
        if (s->remoteApplied || manager->remoteStatsData.key.empty()) {
            finish(StatsData_Remote());
            return {};
        }
        const std::string key = manager->remoteStatsData.key;
        if (!IsRemoteAssetKey(key)) {
            std::unique_ptr<StatsData_Remote> remote;
            try {
                remote = StatsData_Remote::FromJsonFile(manager->RemoteStatsPath());
            } catch (...) {
                o.OnError(std::current_exception());
                return {};
            }
            finish(*remote);
            return {};
        }
        // A content asset: read through the asset system, released once merged.
        auto load = std::make_shared<AssetLoad>(AssetsHandler::Load(key));
        CompositeDisposable run;
        run.Add(load->Completed().Subscribe([load, key, finish, o](Object* asset) {
            auto* remote = dynamic_cast<StatsData_Remote*>(asset);
            if (!remote) {
                // Copied before the release, because the message below is put together after the
                // load has been let go.
                const std::string error = load->Error();
                load->Release();
                o.OnError(std::make_exception_ptr(StatsConfigError("StatsManager: remote statistics \"" + key +
                                                                   "\" not loaded: " +
                                                                   (asset           ? "it is not a StatsData_Remote"
                                                                    : error.empty() ? "no asset"
                                                                                    : error))));
                return;
            }
            // Set before finish, so that a configuration error found while merging names the
            // asset's key.
            remote->SetSourceName(key);
            finish(*remote);
            load->Release();
        }));
        // Lets go of the asset when the subscriber leaves before it has arrived.
        run.Add(Disposable::Create([load] { load->Release(); }));
        return run;
    });
}

// Decided by the prefix alone, with case: "Assets/Config/x.asset" goes to the asset system,
// "config/x.json" is read as a file.
bool StatsManager::IsRemoteAssetKey(std::string_view key) { return key.starts_with("Assets/"); }

void StatsManager::ApplyRemote(const StatsData_Remote& remote) {
    StatsState& s = RequireState();
    // Checks the whole table (local and remote records) and builds the remote saved values
    // and every restore time aside: an error changes nothing.
    RecordCheck check;
    // The local records go through this new check again, as the remote ones have to be compared
    // with them for repeated types and keys.
    check.Keys(*this);
    check.Records(activeInt_, StatsKind::Int, sourceName_, "intStatsDataList");
    check.Records(activeBool_, StatsKind::Bool, sourceName_, "boolStatsDataList");
    check.Records(activeFloat_, StatsKind::Float, sourceName_, "floatStatsDataList");
    const std::string& source = remote.SourceName();
    check.Records(remote.intStatsDataList, StatsKind::Int, source, "intStatsDataList");
    check.Records(remote.boolStatsDataList, StatsKind::Bool, source, "boolStatsDataList");
    check.Records(remote.floatStatsDataList, StatsKind::Float, source, "floatStatsDataList");
    check.Limits(activeInt_, sourceName_);
    check.Limits(remote.intStatsDataList, source);

    SaveMap<std::int32_t> ints;
    SaveMap<bool> bools;
    SaveMap<float> floats;
    MakeSaved(ints, remote.intStatsDataList, [](const IntStatsData& r) { return r.defaultCount; });
    MakeSaved(bools, remote.boolStatsDataList, [](const BoolStatsData& r) { return r.defaultValue; });
    MakeSaved(floats, remote.floatStatsDataList, [](const FloatStatsData& r) { return r.defaultValue; });
    SaveMap<DateTime> restores;
    // Covers local records too, because Initialize leaves the restore map empty. The default
    // MaxValue means no countdown, so a statistic that starts below its limit begins counting in
    // CatchUp.
    auto makeRestores = [&restores](const std::vector<IntStatsData>& records) {
        for (const IntStatsData& r : records)
            if (r.restoreByTime)
                restores.emplace(r.type,
                                 std::make_unique<SaveObject<DateTime>>(r.key + "_d", DateTime::MaxValue(), true));
    };
    makeRestores(activeInt_);
    makeRestores(remote.intStatsDataList);

    MergeInto(s.intStatsDic, ints);
    MergeInto(s.boolStatsDic, bools);
    MergeInto(s.floatStatsDic, floats);
    s.restoreStatsDic = std::move(restores);
    activeInt_.insert(activeInt_.end(), remote.intStatsDataList.begin(), remote.intStatsDataList.end());
    activeBool_.insert(activeBool_.end(), remote.boolStatsDataList.begin(), remote.boolStatsDataList.end());
    activeFloat_.insert(activeFloat_.end(), remote.floatStatsDataList.begin(), remote.floatStatsDataList.end());
}

void StatsManager::CheckDateChange() {
    StatsState& s = RequireState();
    const DateTime today = Now().Date();
    // Any difference counts as a new day, a clock set back included. On a first start the stored
    // date is MinValue, so the resets run then as well.
    if (s.lastEnterDate->Value() == today) return;
    s.lastEnterDate->SetValue(today, true);
    for (const IntStatsData& r : activeInt_)
        if (r.resetWhenDayChange) s.intStatsDic.at(r.type)->SetValue(r.defaultCount, true);
    for (const BoolStatsData& r : activeBool_)
        if (r.resetWhenDayChange) s.boolStatsDic.at(r.type)->SetValue(r.defaultValue, true);
    for (const FloatStatsData& r : activeFloat_)
        if (r.resetWhenDayChange) s.floatStatsDic.at(r.type)->SetValue(r.defaultValue, true);
}

void StatsManager::InitAutoRestoreStats() {
    StatsState& s = RequireState();
    for (const IntStatsData& r : activeInt_) {
        if (!r.restoreByTime) continue;
        // ApplyRemote made the restore time and checked the limit.
        const Restorer restorer(*s.intStatsDic.at(r.type), *s.intStatsDic.at(r.restoreMaxValueType),
                                *s.restoreStatsDic.at(r.type), r.restoreInterval);
        // Runs before the subscription below exists, so its own change of the value is not
        // answered by OnTargetChanged.
        restorer.CatchUp();
        s.subscriptions.Add(s.intStatsDic.at(r.type)->OnValueChange().Subscribe(
            [restorer](const std::int32_t& value) { restorer.OnTargetChanged(value); }));
        // Real time matches Now(), which is built on the engine's real-time clock.
        s.timers.push_back(s.engine.Every(
            1.0, [restorer] { restorer.Tick(); }, TimeKind::Real));
    }
}

// ---- Clock and dates ---------------------------------------------------------------------------

DateTime StatsManager::Now() {
    const StatsState* s = FindState();
    if (!s || !s->started) return Application::LocalNow();
    return s->startDateTime.AddSeconds(s->engine.RealtimeSinceStartup());
}

DateTime StatsManager::FirstEnterDate() {
    const StatsState* s = FindState();
    return s && s->firstEnterDate ? s->firstEnterDate->Value() : DateTime::MinValue();
}

bool StatsManager::IsOldVersionPlayer() {
    const StatsState* s = FindState();
    return s && s->isOldVersionPlayer && s->isOldVersionPlayer->Value();
}

// A behaviour subject hands its current value to a new subscriber, so one that comes after
// start-up gets true at once. The initial false is filtered out, and Take(1) completes after the
// first true.
Observable<bool> StatsManager::OnReady() {
    if (!Engine::TryCurrent()) return Observable<bool>::Never();
    return RequireState().onReady.Where([](const bool& ready) { return ready; }).Take(1);
}

bool StatsManager::IsReady() {
    const StatsState* s = FindState();
    return s && s->remoteApplied;
}

// ---- Statistics --------------------------------------------------------------------------------

std::int32_t StatsManager::GetIntStatsCount(StatsType type) {
    const auto* saved = Find(&StatsState::intStatsDic, type);
    return saved ? saved->Value() : 0;
}

std::int32_t StatsManager::GetIntStatsCount(CustomStatsType) { return 0; }

bool StatsManager::HasIntStats(StatsType type) { return Find(&StatsState::intStatsDic, type) != nullptr; }

bool StatsManager::GetBoolStatsValue(StatsType type) {
    const auto* saved = Find(&StatsState::boolStatsDic, type);
    return saved && saved->Value();
}

float StatsManager::GetFloatStatsValue(StatsType type) {
    const auto* saved = Find(&StatsState::floatStatsDic, type);
    return saved ? saved->Value() : 0.0f;
}

// The sum is formed in 64 bits and clamped, so 2147483640 plus 10 gives 2147483647 and does not
// overflow. Nothing holds the value at 0: 2 changed by -5 is saved as -3.
void StatsManager::ChangeIntStatsValue(StatsType type, std::int32_t changeCount, std::string_view) {
    if (auto* saved = Find(&StatsState::intStatsDic, type))
        saved->SetValue(ClampToInt32(static_cast<std::int64_t>(saved->Value()) + changeCount), true);
}

void StatsManager::ChangeFloatStatsValue(StatsType type, float changeCount) {
    if (auto* saved = Find(&StatsState::floatStatsDic, type)) saved->SetValue(saved->Value() + changeCount, true);
}

void StatsManager::SwitchBoolStatsValue(StatsType type) {
    if (auto* saved = Find(&StatsState::boolStatsDic, type)) saved->SetValue(!saved->Value(), true);
}

void StatsManager::SetIntStatsValue(StatsType type, std::int32_t value) {
    if (auto* saved = Find(&StatsState::intStatsDic, type)) saved->SetValue(value, true);
}

void StatsManager::SetBoolStatsValue(StatsType type, bool value) {
    if (auto* saved = Find(&StatsState::boolStatsDic, type)) saved->SetValue(value, true);
}

void StatsManager::SetFloatStatsValue(StatsType type, float value) {
    if (auto* saved = Find(&StatsState::floatStatsDic, type)) saved->SetValue(value, true);
}

// For a type without an entry the observer gives a single 0 and completes, so the subscriber is
// not told when the statistic appears later. Subscribe after Initialize for local statistics, and
// after readiness for remote ones.
Observable<std::int32_t> StatsManager::GetIntStatsObserver(StatsType type) {
    const auto* saved = Find(&StatsState::intStatsDic, type);
    return saved ? saved->OnValueChange() : Observable<std::int32_t>::Return(0);
}

Observable<bool> StatsManager::GetBoolStatsObserver(StatsType type) {
    const auto* saved = Find(&StatsState::boolStatsDic, type);
    return saved ? saved->OnValueChange() : Observable<bool>::Return(false);
}

Observable<float> StatsManager::GetFloatStatsObserver(StatsType type) {
    const auto* saved = Find(&StatsState::floatStatsDic, type);
    return saved ? saved->OnValueChange() : Observable<float>::Return(0.0f);
}

// MaxValue has two meanings here: the statistic has no restore time, or it has one but no
// countdown is running.
DateTime StatsManager::GetStatsRestoreTime(StatsType type) {
    const auto* saved = Find(&StatsState::restoreStatsDic, type);
    return saved ? saved->Value() : DateTime::MaxValue();
}

std::int32_t StatsManager::GetStatsRestoreInterval(StatsType type) {
    const StatsState* s = FindState();
    const StatsManager* manager = s ? s->instance.Get() : nullptr;
    if (!manager) return 0;
    // Searches the active list, so remote records are found once merged. The interval is returned
    // even when restoreByTime is off.
    for (const IntStatsData& r : manager->activeInt_)
        if (r.type == type) return r.restoreInterval;
    return 0;
}

}  // namespace tx
