/*
 * Builds widgets by stacking components on a new object: the rectangle goes on first where there
 * is one, then what is drawn, and last the component that most helpers hand back for further
 * set-up. The references returned point at parts held by the scene's objects, so a caller
 * configures them but does not own them. Show and Hide build nothing and return callbacks for
 * later.
 */
#include "engine/UiBuilder.h"

#include <algorithm>

namespace engine::ui {

GameObject& Screen(Scene& scene, std::string name, Color background) {
    GameObject& root = scene.Root(std::move(name));
    root.Add<UiRect>(FullScreen);
    root.Add<Image>("", background);
    return root;
}

GameObject& Panel(GameObject& parent, std::string name, Place rect, Color color, bool blocks) {
    GameObject& panel = parent.AddChild(std::move(name));
    panel.Add<UiRect>(rect);
    auto& image = panel.Add<Image>("", color);
    // Set in both cases, so a panel never depends on the default an Image starts with.
    image.blocksPointer = blocks;
    return panel;
}

Image& Picture(GameObject& parent, std::string name, Place rect, Sprite sprite, Color tint) {
    GameObject& object = parent.AddChild(std::move(name));
    object.Add<UiRect>(rect);
    auto& image = object.Add<Image>(std::move(sprite), tint);
    // A picture lets the pointer through, so one laid over a button does not take its presses. Bar
    // gets the same through Picture.
    image.blocksPointer = false;
    return image;
}

Image& Bar(GameObject& parent, std::string name, Place rect, Color color, float fill) {
    Image& bar = Picture(parent, std::move(name), rect, "bar", color);
    bar.SetFill(fill);
    return bar;
}

Text& Label(GameObject& parent, std::string name, Place rect, std::string text, float size,
            Color color) {
    GameObject& object = parent.AddChild(std::move(name));
    object.Add<UiRect>(rect);
    return object.Add<Text>(std::move(text), size, color);
}

// The text takes 0.45 of the height, at most 30: a height of 64 gives 28.8, while 80 would give 36
// and is held at 30.
Button& PushButton(GameObject& parent, std::string name, Place rect, std::string label,
                   Color color) {
    GameObject& object = parent.AddChild(std::move(name));
    object.Add<UiRect>(rect);
    object.Add<Image>("button", color);
    // The label fits the button: large on a big button, smaller on a slim one.
    object.Add<Text>(std::move(label), std::min(30.0f, rect.rect.h * 0.45f));
    return object.Add<Button>();
}

Toggle& Switch(GameObject& parent, std::string name, Place rect, std::string label, bool on) {
    GameObject& object = parent.AddChild(std::move(name));
    object.Add<UiRect>(rect);
    object.Add<Image>("toggle", Color{60, 60, 70, 255});
    // The size is fixed here and, unlike PushButton's, does not shrink with a slim rectangle.
    object.Add<Text>(std::move(label), 28);
    return object.Add<Toggle>(on);
}

InputField& TextEntry(GameObject& parent, std::string name, Place rect, std::size_t characterLimit,
                      std::string placeholder) {
    GameObject& object = parent.AddChild(std::move(name));
    object.Add<UiRect>(rect);
    object.Add<Image>("field", Color{245, 245, 245, 255});
    auto& field = object.Add<InputField>(characterLimit);
    field.placeholder = std::move(placeholder);
    return field;
}

// No UiRect is added, since a sound has no place on the screen.
AudioSource& Sound(GameObject& parent, std::string name, std::string clip, bool loop) {
    return parent.AddChild(std::move(name)).Add<AudioSource>(std::move(clip), loop);
}

std::function<void()> Show(GameObject& panel) {
    // The callback may outlive the panel, so it holds a Ref that can be tested; a plain reference
    // would dangle.
    return [target = Ref<GameObject>(panel)] {
        if (target) target->SetActive(true);
    };
}

std::function<void()> Hide(GameObject& panel) {
    return [target = Ref<GameObject>(panel)] {
        if (target) target->SetActive(false);
    };
}

}  // namespace engine::ui
