#pragma once

// A small engine to test the engine with: an in-memory store, a platform and an advert service
// that only record what they are asked, a build list of tiny scenes and a journal that the test
// behaviours write their calls to, so a test can compare the exact order of calls across frames.

#include <string>
#include <utility>
#include <vector>

#include "FakeAdverts.h"
#include "engine/Engine.h"

namespace enginetest {

// One frame of a phone running at 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

class FakePlatform final : public engine::Platform {
public:
    void OpenUrl(const std::string& url) override { links.push_back(url); }
    void RequestQuit() override { ++quits; }

    std::vector<std::string> links;
    int quits = 0;
};

// The engine with its services. Add the scenes of the build list, then Start (which loads build
// index 0), then Step. Everything the scenes refer to lives in the harness or was declared before
// it, so the engine (destroyed first) never outlives it.
class Harness {
public:
    explicit Harness(engine::EngineOptions options = {})
        : engine(store, platform, adverts, std::move(options)) {
        engine.Diagnostics().SetSink(
            [this](const std::string& line) { diagnostics.push_back(line); });
    }

    int AddScene(std::string name, engine::SceneBuilder builder) {
        return engine.Scenes().Add(std::move(name), std::move(builder));
    }
    void Start() { engine.Start(); }
    void Step(int frames = 1, float realDelta = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(realDelta);
    }
    // The journal so far, leaving it empty for the next part of the test.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
    std::vector<std::string> diagnostics;
    engine::MemoryStore store;
    FakePlatform platform;
    support::FakeAdverts adverts;
    engine::Engine engine;
};

// Writes every lifecycle call it hears to a journal as "<name>:<call>". Fixed steps are left
// out: at one a frame they would only repeat the updates.
class Recorder : public engine::Behaviour {
public:
    Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnContactBegin(const engine::Contact& contact) override {
        Note("contact " + contact.otherTag);
    }

protected:
    void Note(const std::string& call) { journal_->push_back(name_ + ":" + call); }

private:
    Journal* journal_;
    std::string name_;
};

}  // namespace enginetest
