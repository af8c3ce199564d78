/*
 * Drives a MultiLanguageImage through a fake game link whose streams the test controls. Once
 * started fires, the component asks the link for the picture named after the image's current
 * sprite, and the test replies through Answer whenever it likes, which makes late and null replies
 * easy to stage. The tests step a few frames after each change of sprite, since the component
 * notices a new name only while frames run.
 */
#include "localisation/MultiLanguageImage.h"

#include <gtest/gtest.h>

#include <map>

#include "localisation/MlsGameLink.h"
#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

class MultiLanguageImageTest : public ::testing::Test {
protected:
    // The game's start and the pictures of the language, as the test hands them out.
    class FakeLink : public MlsGameLink {
    public:
        explicit FakeLink(MultiLanguageImageTest& test) : test_(test) {}
        Observable<bool> GameInitFinish() override { return test_.started.AsObservable(); }
        Observable<Sprite*> GetMultiLanguageSprite(const std::string& name) override {
            test_.asked.push_back(name);
            // The map creates the subject at the first request, so the component subscribes to the
            // same stream that Answer later feeds.
            return test_.answers[name].AsObservable();
        }

    private:
        MultiLanguageImageTest& test_;
        // Taken when the link is constructed and held as a member, so the link is seated before
        // the component is added.
        Seating seat_ = Seat<MlsGameLink>::Take(*this);
    };

    MultiLanguageImageTest() {
        GameObject* go = GameObject::Create("Picture");
        rect = go->AddComponent<RectTransform>();
        // The 10 × 10 start differs from the size of every sprite below, so a resize cannot go
        // unnoticed.
        rect->SetSizeWithCurrentAnchors(0, 10);
        rect->SetSizeWithCurrentAnchors(1, 10);
        image = go->AddComponent<Image>();
        image->SetSprite(&own);
        go->AddComponent<MultiLanguageImage>();
    }
    // Sends one picture and completes the stream, so a name can be answered only once in a test.
    void Answer(const std::string& name, Sprite* sprite) {
        answers[name].OnNext(sprite);
        answers[name].OnCompleted();
    }

    Engine engine;
    FakeLink link{*this};
    Subject<bool> started;
    std::map<std::string, Subject<Sprite*>> answers;
    std::vector<std::string> asked;
    // Each buffer holds width × height × 4 bytes: 2 × 2 gives 16, 8 × 4 gives 128 and 3 × 3 gives
    // 36.
    Sprite own{"Logo", 2, 2, std::vector<std::uint8_t>(16)};
    Sprite english{"Logo_en", 8, 4, std::vector<std::uint8_t>(128)};
    Sprite other{"Other", 3, 3, std::vector<std::uint8_t>(36)};
    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(MultiLanguageImageTest, AfterTheGameStartsThePictureOfTheLanguageReplacesTheSpriteAtItsOwnSize) {
    engine.StepFrames(3);
    EXPECT_TRUE(asked.empty());  // waits for the game's start
    started.OnNext(true);
    engine.StepFrames(2);
    ASSERT_EQ(asked, std::vector<std::string>{"Logo"});
    Answer("Logo", &english);
    EXPECT_EQ(image->OverrideSprite(), &english);
    EXPECT_FLOAT_EQ(rect->GetRect().width, 8);
    EXPECT_FLOAT_EQ(rect->GetRect().height, 4);
    engine.StepFrames(3);
    EXPECT_EQ(asked.size(), 1u);  // asked again only when the name changes
}

TEST_F(MultiLanguageImageTest, ANullAnswerRemovesTheOverrideAndKeepsTheSize) {
    started.OnNext(true);
    engine.StepFrames(2);
    Answer("Logo", &english);
    // A new sprite on the image means a new name to ask for, even while the override of the old
    // one is showing.
    image->SetSprite(&other);
    engine.StepFrames(2);
    ASSERT_EQ(asked.back(), "Other");
    Answer("Other", nullptr);
    EXPECT_EQ(image->OverrideSprite(), nullptr);
    EXPECT_EQ(image->ActiveSprite(), &other);
    EXPECT_FLOAT_EQ(rect->GetRect().width, 8);  // no resize for the image's own sprite
}

TEST_F(MultiLanguageImageTest, AnAnswerForAnOlderNameIsIgnored) {
    started.OnNext(true);
    engine.StepFrames(2);
    image->SetSprite(&other);
    engine.StepFrames(2);
    Answer("Logo", &english);  // late answer for the first name
    EXPECT_EQ(image->OverrideSprite(), nullptr);
    // Without a sprite there is no current name, so the answer still pending for "Other" is
    // outdated as well.
    image->SetSprite(nullptr);
    engine.StepFrames(2);
    Answer("Other", &english);
    EXPECT_EQ(image->OverrideSprite(), nullptr);
}

}  // namespace
}  // namespace tx
