/*
 * Creates the objects that the developer scenes are made of. Box and Fill make placed objects,
 * Picture and Label put graphics on them, and Command and Field combine these into working
 * controls. Callers get plain pointers back and may go on adjusting the result, for example by
 * stretching a label again.
 */
#include "editor/EditorWidgets.h"

#include "presentation/UiPieces.h"

namespace Kerrowan
{

using namespace Platform;

namespace
{
constexpr float ROUNDED_BORDER = 40; // of "Sprites/UI/button"
constexpr float CAPTION_SHARE = 0.36f;
} // namespace

GameObject* EditorWidgets::Box(const std::string& name, GameObject* parent, Vector2 topLeft, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    // The object hangs from the parent's top-left corner and the platform's y points up, so the
    // downward offset is negated: {20, 210} is placed at {20, -210}.
    object->Transform().Place({0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    return object;
}

GameObject* EditorWidgets::Fill(const std::string& name, GameObject* parent, float inset)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Stretch(inset, inset, inset, inset);
    return object;
}

Image* EditorWidgets::Picture(GameObject* object, const std::string& sprite, Color color, float border)
{
    return Controller::UiPieces::Picture(object, sprite, color, border, "EDITOR: missing picture ");
}

// The text sits on a child of its own, so a caller can stretch it again without moving the parent.
Text* EditorWidgets::Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                           Color color, bool bold, TextAnchor alignment)
{
    auto* label = Controller::UiPieces::Label(Fill(name, parent), text, fontSize, color, bold, alignment);
    label->SetWrap(false);
    return label;
}

Button* EditorWidgets::Command(const std::string& name, GameObject* parent, Vector2 topLeft, Vector2 size,
                               const std::string& caption, Color color, std::function<void()> run)
{
    GameObject* object = Box(name, parent, topLeft, size);
    Image* background = Picture(object, "Sprites/UI/button", color, ROUNDED_BORDER);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(background);
    // A command that cannot run now fades instead of darkening into another colour.
    button->SetColors(Color::White(), {0.85f, 0.85f, 0.85f, 1}, Color::White().WithAlpha(0.35f));
    Label("Caption", object, caption, size.y * CAPTION_SHARE, Color::White(), true)->Transform().Stretch(12, 0, 12, 0);
    // Without a function to run the button is still built, and a listener can be added through the
    // returned pointer.
    if (run)
    {
        button->OnClick().AddListener(std::move(run));
    }
    return button;
}

EditorInputField* EditorWidgets::Field(const std::string& name, GameObject* parent, Vector2 topLeft, Vector2 size,
                                       const std::string& caption, float captionWidth)
{
    GameObject* object = Box(name, parent, topLeft, size);
    Image* box = Picture(object, "Sprites/UI/button", Color::White(), ROUNDED_BORDER);
    // The caption ends at captionWidth and the typed text starts 8 units later: a width of 120
    // puts the caption at 20 to 120 and the text at 128.
    Label("Caption", object, caption, size.y * 0.3f, EditorPalette::SoftInk, true)
        ->Transform()
        .Stretch(20, 0, size.x - captionWidth, 0);
    Text* text = Label("Text", object, "", size.y * 0.4f, EditorPalette::Ink, true, TextAnchor::MiddleLeft);
    text->Transform().Stretch(captionWidth + 8, 0, 20, 0);
    auto* field = object->AddComponent<EditorInputField>();
    field->SetTextComponent(text);
    field->SetTargetGraphic(box);
    // The same picture is the tap target and the sign of focus: the field recolours it in its
    // Update.
    field->Box = box;
    field->IdleColor = Color::White();
    field->FocusedColor = Color::Hex(0xFFF1BF);
    field->SelectedTextColor = Color::Hex(0xCFE3FF);
    return field;
}

GameObject* EditorWidgets::SceneRoot(const std::string& name)
{
    GameObject* root = GameObject::Create(name);
    root->Transform().Stretch();
    Picture(Fill("Background", root), "Sprites/Backgrounds/Green", Color::White())->SetRaycastTarget(false);
    return root;
}

void EditorWidgets::Frame(GameObject* parent, float thickness, Color color)
{
    struct Bar
    {
        const char* Name;
        Vector2 AnchorMin;
        Vector2 AnchorMax;
        Vector2 Size;
    };
    // A size of 0 along the stretched axis gives the bar exactly the parent's length there.
    const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0, thickness}},
                        {"Bottom", {0, 0}, {1, 0}, {0, thickness}},
                        {"Left", {0, 0}, {0, 1}, {thickness, 0}},
                        {"Right", {1, 0}, {1, 1}, {thickness, 0}}};
    for (const Bar& bar : bars)
    {
        GameObject* object = GameObject::Create(bar.Name, parent);
        RectTransform& rect = object->Transform();
        rect.SetAnchors(bar.AnchorMin, bar.AnchorMax);
        // The middle of the anchors lies on the parent's edge, so the bar grows inwards from it:
        // the top bar gets the pivot {0.5, 1} and hangs down by its thickness.
        rect.SetPivot({(bar.AnchorMin.x + bar.AnchorMax.x) / 2, (bar.AnchorMin.y + bar.AnchorMax.y) / 2});
        rect.SetSizeDelta(bar.Size);
        rect.SetAnchoredPosition({0, 0});
        Picture(object, "", color)->SetRaycastTarget(false);
    }
}

} // namespace Kerrowan
