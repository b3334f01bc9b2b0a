#pragma once

// The statics that outlive every scene (the shared records, the links, the scene controllers'
// handles) live with their class, and each is put back to its value at process start by a reset
// registered beside its definition, in the same source file:
//
//   [[maybe_unused]] const bool reset = FreshProcess::OnReset([] { Matches::usedValues.clear(); });
//
// As the registration sits in the file that defines the static, every program that holds the
// static holds its reset too, and no list elsewhere has to be kept in step with them.
// ResetSharedState() (game/SharedState.h) is the one way to run them, for tests and the console.
namespace FreshProcess {

using Reset = void (*)();

// Adds a reset to those ResetAll runs. Returns true, so that it can initialise a constant at
// namespace scope, which runs it before main.
bool OnReset(Reset reset);

// Runs every registered reset, in the order they were registered.
void ResetAll();

}  // namespace FreshProcess
