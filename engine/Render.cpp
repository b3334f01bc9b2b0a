/*
 * Keeps textures by property name, gives a renderer a private material on demand, and turns
 * elapsed time into a frame number. OnUpdate advances the default clip's clock; CurrentFrame only
 * reads it.
 */
#include "engine/Render.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void Material::SetTexture(std::string_view property, Sprite texture) {
    textures_[std::string(property)] = std::move(texture);
}

Sprite Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? Sprite{} : it->second;
}

Material& MeshRenderer::OwnMaterial() {
    if (!own_) {
        // Copying leaves the other wearers' material untouched. SetMaterial clears `own_`, so the
        // next call copies again.
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        own_ = true;
    }
    return *material_;
}

const Animation::Clip* Animation::Find(std::string_view clipName) const {
    for (const auto& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

Animation::State* Animation::operator[](std::string_view clipName) {
    if (!Find(clipName)) return nullptr;
    // Creates the state on first use; map nodes stay put, so the pointer survives later
    // insertions.
    return &states_[std::string(clipName)];
}

int Animation::CurrentFrame() const {
    const Clip* clip = Find(defaultClip);
    if (!clip || clip->frames <= 1) return 0;
    const auto it = states_.find(defaultClip);
    const float time = it == states_.end() ? 0 : it->second.time;
    const auto frame = static_cast<int>(std::floor(time * clip->framesPerSecond));
    // With 4 frames at 10 per second, 0.55 s gives frame 5, which a clip that does not loop holds
    // at 3.
    return loop ? frame % clip->frames : std::min(frame, clip->frames - 1);
}

void Animation::OnUpdate() {
    const Clip* clip = Find(defaultClip);
    if (!clip) return;
    State& state = states_[defaultClip];
    state.time += Clock().deltaTime * state.speed;
    // A looping clip keeps its clock within one round, so hours of play lose no precision.
    const float length = static_cast<float>(clip->frames) / clip->framesPerSecond;
    // A clip without frames has length 0, and fmod by 0 would turn the clock into NaN.
    if (loop && length > 0) state.time = std::fmod(state.time, length);
}

}  // namespace engine
