#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// The diagnostic log: lines for the developer, never shown to the player. Where they go is the
// front end's choice; by default they go nowhere.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void Write(const std::string& line) const {
        if (sink_) sink_(line);
    }

private:
    Sink sink_;
};

}  // namespace engine
