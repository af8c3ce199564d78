#pragma once
// The run's own switch for the first-play guidance, beside the configuration's SkipTutorial: a
// developer's or a test's run that is not about the guidance turns it off here
// (`tanxun --skip-tutorial`). One per engine (Engine::Service<TutorialSwitch>()), read when the
// guidance starts.

namespace tx {

class Engine;

struct TutorialSwitch {
    explicit TutorialSwitch(Engine&) {}
    bool off = false;
};

}  // namespace tx
