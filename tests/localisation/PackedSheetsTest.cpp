/*
 * Takes localisation sheets the whole way from CSV to looked-up text: it writes them to a folder,
 * packs that folder, starts the asset system on the packed result through a file address, and lets
 * the controller merge the remote sheet into its table. Loading is asynchronous, so each wait
 * steps the engine until a flag set by a subscription changes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "boot/GameTypes.h"
#include "localisation/LocalisationTestSupport.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "scenes/SceneAssetLoads.h"

namespace tx {
namespace {

// The authored CSV sheets of a remote bundle, packed and loaded through the real asset system.
TEST(PackedSheets, RemoteSheetsPackedFromCsvMergeIntoTheTable) {
    test::SheetFolder content;
    content.Write("Assets/Localisation/Local.sheet.csv", "ID,简体中文\nLocal,本地\n");
    // Covers three CSV details at once: a UTF-8 byte order mark before the header, CRLF line ends,
    // and a quoted cell whose comma must not split it.
    content.Write("Assets/Remote/Texts.sheet.csv", "\xEF\xBB\xBFID,简体中文\r\nRemote,\"远程, 文本\"\r\n");
    content.Write("Assets/Remote/Sheets.asset.json",
                  R"({"$type": "MLSController_Remote", "targetExcels": ["Assets/Remote/Texts.asset"]})");
    // The remote text is two references away: the controller names Sheets.asset, and that names
    // Texts.asset. The local sheet is listed directly.
    content.WriteController("\"Assets/Localisation/Local.asset\"", "\"简体中文\"",
                            ", \"remoteAssets\": [{\"key\": \"Assets/Remote/Sheets.asset\"}]");
    test::TempFolder out;
    std::ostringstream log;
    ASSERT_TRUE(ContentPacker::Pack(content.Path(), out.Path() / "packed", log).Ok()) << log.str();

    Engine engine;
    // Set before the asset system is initialised, and placed under the test's own output folder.
    Application::SetCachePath((out.Path() / "cache").string());
    RegisterGameTypes();
    UseAssetSystemForScenes();
    // Steps until done holds, at most 200000 times, and returns its final value, so a load that
    // never finishes fails the ASSERT instead of hanging the test.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();  // loads finish on a worker thread
        }
        return done();
    };
    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + (out.Path() / "packed").string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    ASSERT_TRUE(step([&] { return ready; }));

    auto controller = content.Load();
    controller->Initialize();
    bool merged = false;
    std::string error;
    // Success and failure both end the wait below; the text of the exception is kept so that the
    // failed expectation can print it.
    controller->LoadRemoteAssets().Subscribe([&](Unit) { merged = true; },
                                             [&](std::exception_ptr e) {
                                                 try {
                                                     std::rethrow_exception(e);
                                                 } catch (const std::exception& x) {
                                                     error = x.what();
                                                 }
                                             });
    ASSERT_TRUE(step([&] { return merged || !error.empty(); }));
    EXPECT_TRUE(merged) << error;
    EXPECT_EQ(controller->GetString("Remote"), "远程, 文本");
    EXPECT_EQ(controller->GetString("Local"), "本地");
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/Remote/Texts.asset"), 0);  // released once merged
}

}  // namespace
}  // namespace tx
