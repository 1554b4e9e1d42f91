/*
 * Assembles UI objects from a few small steps that build on each other: an object is created and
 * placed, then given a picture, a label or a control. Buttons, toggles and whole windows are put
 * together from these same steps, so a change to one of them shows in each piece built on it. No
 * state is kept between calls; what was built is handed back as pointers for the caller to fill or
 * wire further. Windows come back switched off, and showing them is left to the caller.
 */
#include "scenes/WindowFactory.h"

#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AudioController.h"
#include "presentation/SafeArea.h"
#include "presentation/UiPieces.h"
#include "presentation/WindowFit.h"

namespace Kerrowan
{

using namespace Platform;

namespace
{
constexpr float PANEL_BORDER = 64;
constexpr float BUTTON_BORDER = 40;
constexpr float PANEL_PADDING = 56;
// Far beyond any window, so the backdrop still covers the screen while the layer pops.
constexpr float BACKDROP_OVERSCAN = -1500;
constexpr float BACKDROP_ALPHA = 0.55f;
} // namespace

// Stretch without arguments leaves no inset, so the object covers its parent and follows its size,
// while CreatePlaced gives a fixed size.
GameObject* WindowFactory::CreateObject(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Stretch();
    return object;
}

GameObject* WindowFactory::CreateSafeArea(GameObject* parent)
{
    GameObject* object = CreateObject("SafeArea", parent);
    object->AddComponent<Controller::SafeArea>();
    return object;
}

GameObject* WindowFactory::CreatePlaced(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                                        Vector2 position, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place(anchor, pivot, position, size);
    return object;
}

Image* WindowFactory::AddImage(GameObject* object, const std::string& spritePath, Color color, float border)
{
    return Controller::UiPieces::Picture(object, spritePath, color, border, "--> WindowFactory. Missing sprite ");
}

Text* WindowFactory::AddLabel(GameObject* object, const std::string& text, float fontSize, Color color, bool bold,
                              TextAnchor alignment)
{
    return Controller::UiPieces::Label(object, text, fontSize, color, bold, alignment);
}

Text* WindowFactory::CreateLabel(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                                 Color color, bool bold, TextAnchor alignment)
{
    return AddLabel(CreateObject(name, parent), text, fontSize, color, bold, alignment);
}

// The sound listener is added before the handler. The audio controller is looked up at click time,
// so a button can be built before one exists and is then silent. An empty handler is accepted and
// leaves a button that only plays the sound; adding it unchecked would throw
// std::bad_function_call on the first click.
void WindowFactory::Bind(Button* button, std::function<void()> onClick)
{
    button->OnClick().AddListener(
        []
        {
            if (auto* audio = Controller::AudioController::Instance.Get())
            {
                audio->Play(Controller::AudioController::AudioType::ButtonClick);
            }
        });
    if (onClick)
    {
        button->OnClick().AddListener(std::move(onClick));
    }
}

Button* WindowFactory::CreateButton(const std::string& name, GameObject* parent, const std::string& caption,
                                    Color color, std::function<void()> onClick, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    Image* background = AddImage(object, "Sprites/UI/button", color, BUTTON_BORDER);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(background);
    // The caption scales with the button's height: 120 high gives a 43.2 font.
    CreateLabel("Caption", object, caption, size.y * 0.36f, Color::White(), true);
    Bind(button, std::move(onClick));
    return button;
}

Toggle* WindowFactory::CreateToggle(const std::string& name, GameObject* parent, const std::string& caption,
                                    ToggleGroup* group, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    // A clear hit area over the whole row, so the caption can be tapped too.
    Image* hitArea = AddImage(object, "", Color::Clear());
    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetTargetGraphic(hitArea);

    // The ring is a square of 80% of the row's height, and the label starts 24 to its right: a 90
    // high row has a 72 ring and text from 96.
    const float ring = size.y * 0.8f;
    GameObject* ringObject = CreatePlaced("Ring", object, {0, 0.5f}, {0, 0.5f}, {0, 0}, {ring, ring});
    // Ring and checkmark let touches through, so the hit area behind them takes the tap.
    AddImage(ringObject, "Sprites/UI/toggle_off")->SetRaycastTarget(false);
    GameObject* check = CreateObject("Checkmark", ringObject);
    Image* checkImage = AddImage(check, "Sprites/UI/toggle_on");
    checkImage->SetRaycastTarget(false);
    toggle->SetGraphic(checkImage);

    GameObject* label = CreateObject("Label", object);
    label->Transform().Stretch(ring + 24, 0, 0, 0);
    AddLabel(label, caption, size.y * 0.42f, Palette::Ink, true, TextAnchor::MiddleLeft);

    if (group != nullptr)
    {
        toggle->SetGroup(group);
    }
    // Only switching on makes a sound. In a group, one tap turns the old choice off and the new
    // one on, and would otherwise click twice.
    toggle->OnValueChanged().AddListener(
        [](bool on)
        {
            if (on && Controller::AudioController::Instance != nullptr)
            {
                Controller::AudioController::Instance->Play(Controller::AudioController::AudioType::ButtonClick);
            }
        });
    return toggle;
}

WindowParts WindowFactory::CreateWindow(const std::string& name, GameObject* parent, const std::string& title,
                                        const std::string& body, float panelHeight, float panelWidth)
{
    WindowParts parts;
    parts.Layer = CreateObject(name, parent);
    parts.Layer->AddComponent<CanvasGroup>();

    GameObject* backdrop = GameObject::Create("Backdrop", parts.Layer);
    // Negative insets push each edge outwards, here 1500 past the layer on each side.
    backdrop->Transform().Stretch(BACKDROP_OVERSCAN, BACKDROP_OVERSCAN, BACKDROP_OVERSCAN, BACKDROP_OVERSCAN);
    AddImage(backdrop, "", Color::Black().WithAlpha(BACKDROP_ALPHA));

    // The panel sits 40 above the layer's centre.
    parts.Panel = CreatePlaced("Panel", parts.Layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {panelWidth, panelHeight});
    AddImage(parts.Panel, "Sprites/UI/panel", Color::White(), PANEL_BORDER);

    GameObject* titleObject =
        CreatePlaced("Title", parts.Panel, {0.5f, 1}, {0.5f, 1}, {0, -PANEL_PADDING}, {panelWidth - 120, 80});
    parts.Title = AddLabel(titleObject, title, 60, Palette::Ink, true);

    // The body hangs 166 below the panel's top edge (56 + 110) and is 150 high, so it ends at 316.
    // At a width of 920 it is 808 wide.
    GameObject* bodyObject = CreatePlaced("Body", parts.Panel, {0.5f, 1}, {0.5f, 1}, {0, -PANEL_PADDING - 110},
                                          {panelWidth - 2 * PANEL_PADDING, 150});
    parts.Body = AddLabel(bodyObject, body, 40, Palette::SoftInk);
    parts.Body->SetWrap(true);

    auto* animator = parts.Layer->AddComponent<Animator>();
    animator->SetController(AnimatorController::Window());
    parts.Layer->AddComponent<Controller::WindowFit>()->Panel = &parts.Panel->Transform();
    // Switched off last, once the layer has all its parts.
    parts.Layer->SetActive(false);
    return parts;
}

} // namespace Kerrowan
