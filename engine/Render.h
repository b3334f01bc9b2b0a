#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

namespace engine {

// The texture a material shows on its surface, under the name renderers look it up by.
inline constexpr std::string_view MainTexture = "_MainTex";

// What a renderer draws with: named textures. A material is shared by every renderer that wears
// it, so changing its texture changes all of them (a team kit changes every player of the team);
// a renderer that needs a change of its own takes its own copy (MeshRenderer::OwnMaterial).
class Material {
public:
    explicit Material(std::string materialName = {}) : name(std::move(materialName)) {}
    std::string name;

    void SetTexture(std::string_view property, Sprite texture);
    // The texture under `property`, or an empty sprite.
    Sprite GetTexture(std::string_view property) const;

private:
    std::map<std::string, Sprite, std::less<>> textures_;
};

// Draws its object with a material: a figure or a shape on the canvas, in the object's UiRect,
// pictured from the material's main texture out of the sprite sheet `sheet` (a kit texture drawn
// as a player figure, say).
class MeshRenderer : public Component {
public:
    explicit MeshRenderer(std::shared_ptr<Material> material = {}, std::string sheetName = {})
        : sheet(std::move(sheetName)), material_(std::move(material)) {}
    std::string sheet;
    // Drawn mirrored left to right: a figure that faces the other way.
    bool mirrored = false;

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    // Puts another material on the renderer, shared with whoever else wears it.
    void SetMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        own_ = false;
    }
    // The renderer's own copy of its material, made on first use, so that a change to it touches
    // this renderer only.
    Material& OwnMaterial();

private:
    std::shared_ptr<Material> material_;
    bool own_ = false;
};

// Plays frame-by-frame clips on its object, on scaled time: a held game holds its animations.
// Each clip has a state with its own playback speed. Switching the component off (SetEnabled)
// stops the clock; the default clip plays by itself while the component is on.
class Animation : public Behaviour {
public:
    struct Clip {
        std::string name;
        int frames = 1;
        float framesPerSecond = 10;
    };
    struct State {
        float speed = 1;
        float time = 0;  // seconds into the clip
    };

    std::vector<Clip> clips;
    std::string defaultClip;
    bool loop = false;

    // The state of a clip by name, or nullptr when there is no such clip.
    State* operator[](std::string_view clipName);
    // The frame of the default clip shown now.
    int CurrentFrame() const;

    void OnUpdate() override;

private:
    const Clip* Find(std::string_view clipName) const;
    std::map<std::string, State, std::less<>> states_;
};

}  // namespace engine
