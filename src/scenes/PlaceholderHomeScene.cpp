/*
 * Builds a home screen entirely in code, with each object created under a parent that already
 * exists and the helpers returning the component their caller goes on to configure. Build lays out
 * the canvas first and then wires the buttons to the demo window once that window exists. After
 * that, two components do the work: DragMover shifts the card tile by the pointer's movement, and
 * DemoWindowSwitch opens the window at once but closes it in two stages, first the animation and
 * then the switch-off. The window starts inactive.
 */
#include "scenes/PlaceholderHomeScene.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerEvents.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

#include <string>

namespace Kerrowan
{

namespace
{

using namespace Platform;

constexpr Color TABLE_GREEN = Color::Hex(0x1E5A32);
constexpr Color BUTTON_COLOR = Color::Hex(0xF2F2F2);
constexpr Color LABEL_COLOR = Color::Hex(0x23402C);
// Time between the "Disappear" trigger and switching the window off. It has to cover the closing
// animation: a shorter value would cut the animation off.
constexpr float WINDOW_HIDE_SECONDS = 0.42f;

// Moves its object with the pointer.
class DragMover : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    void OnBeginDrag(PointerEventData&) override
    {
        // Looked up at each drag instead of being stored, so an object without particles can still
        // be dragged, and it does not matter that Build adds the particle system after this
        // component.
        if (auto* particles = Owner()->GetComponent<ParticleSystem>())
        {
            particles->Play();
        }
    }
    void OnDrag(PointerEventData& data) override
    {
        RectTransform& transform = Transform();
        // A scale factor of zero or less would break the division below, so 1 stands in for it.
        const float scale = Canvas::ScaleFactor() > 0 ? Canvas::ScaleFactor() : 1.0f;
        Vector2 parentScale{1, 1};
        if (GameObject* parent = Owner()->Parent())
        {
            parentScale = parent->Transform().LossyScale();
        }
        // Turns the pointer's movement into the parent's own units, so the tile keeps pace with
        // the pointer at any canvas size. With a canvas factor of 1.5 and a parent scale of 2, a
        // movement of 30 becomes 30 / 1.5 / 2 = 10.
        const Vector2 delta{data.Delta.x / scale / parentScale.x, data.Delta.y / scale / parentScale.y};
        // Adding the movement, rather than jumping to the pointer's position, keeps the card held
        // at the point where it was grabbed.
        transform.SetAnchoredPosition(transform.AnchoredPosition() + delta);
    }
    void OnEndDrag(PointerEventData&) override
    {
        if (auto* particles = Owner()->GetComponent<ParticleSystem>())
        {
            particles->Stop();
        }
    }
};

// Shows and hides the demo window with the shared window animation.
class DemoWindowSwitch : public Component
{
public:
    explicit DemoWindowSwitch(GameObject* layer) : _layer(layer)
    {
        // Invoke and CancelInvoke find this function by its name, so the three strings must stay
        // equal. The window is tested again inside because the call comes later than the test in
        // Hide.
        RegisterMethod("HideLayer",
                       [this]
                       {
                           if (_layer)
                           {
                               _layer->SetActive(false);
                           }
                       });
    }
    void Show()
    {
        if (!_layer)
        {
            return;
        }
        // A Hide shortly before may still have its switch-off pending. Closed at 0 s and reopened
        // at 0.2 s, the window would otherwise vanish again at 0.42 s.
        CancelInvoke("HideLayer");
        // The animator sits on the layer itself, so the layer is made active before its trigger is
        // set.
        _layer->SetActive(true);
        if (auto* animator = _layer->GetComponent<Animator>())
        {
            animator->SetTrigger("Appear");
        }
    }
    void Hide()
    {
        // A window that is already off gets neither a trigger nor a delayed call.
        if (!_layer || !_layer->ActiveSelf())
        {
            return;
        }
        if (auto* animator = _layer->GetComponent<Animator>())
        {
            animator->SetTrigger("Disappear");
        }
        // The layer stays active until the delay ends so that the animation can be seen. A layer
        // without an animator goes after the same delay.
        Invoke("HideLayer", WINDOW_HIDE_SECONDS);
    }

private:
    Ref<GameObject> _layer;
};

// The fallback colour is applied only when the sprite fails to load; a loaded sprite is not tinted
// with it. `sliced` likewise matters only for a loaded sprite.
Image* AddImage(GameObject* object, const std::string& sprite, Color fallback, bool sliced = false)
{
    auto* image = object->AddComponent<Image>();
    if (auto loaded = Resources::LoadSprite(sprite))
    {
        if (sliced && !loaded->HasBorder())
        {
            // A sliced picture needs a border to keep its corners unstretched, so one without gets
            // a third of its shorter side all round: 90 x 60 gives 20, leaving a 50 x 20 middle to
            // stretch.
            const float border = std::min(loaded->Size().x, loaded->Size().y) / 3;
            loaded->SetBorder(border, border, border, border);
        }
        // Gives the sprite away, so the size and border work on `loaded` has to come before it.
        image->SetSprite(std::move(loaded));
        image->SetType(sliced ? Image::ImageType::Sliced : Image::ImageType::Simple);
        image->SetPixelsPerUnit(1);
    }
    else
    {
        image->SetColor(fallback);
    }
    return image;
}

// The text fills its parent apart from a small inset, and is no raycast target, so a press on the
// words reaches the graphic behind them.
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Color color)
{
    GameObject* label = GameObject::Create(name, parent);
    label->Transform().Stretch(16, 8, 16, 8);
    auto* component = label->AddComponent<Text>();
    component->SetText(text);
    component->SetFontSize(size);
    component->SetColor(color);
    component->SetBestFit(true);
    component->SetRaycastTarget(false);
    return component;
}

// `position` is the button's centre measured from the parent's centre, with y upwards. The
// background is the target graphic; the click action is left to the caller.
Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 position, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Image* background = AddImage(object, "Sprites/UI/button", BUTTON_COLOR, true);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(background);
    Text* text = AddLabel(object, "Label", label, 56, LABEL_COLOR);
    text->SetBold(true);
    return button;
}

Toggle* AddToggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                  ToggleGroup* group)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, {360, 110});
    auto* background = object->AddComponent<Image>();
    background->SetColor(Color::Hex(0x000000, 0.25f));

    GameObject* box = GameObject::Create("Box", object);
    // The box starts 20 from the left edge and is 70 wide, so it ends at 90; the caption's left
    // inset of 110 leaves a gap of 20.
    box->Transform().Place({0, 0.5f}, {0, 0.5f}, {20, 0}, {70, 70});
    box->AddComponent<Image>()->SetColor(Color::White());
    GameObject* check = GameObject::Create("Checkmark", box);
    check->Transform().Stretch(14, 14, 14, 14);
    Image* mark = AddImage(check, "Sprites/UI/check", Color::Hex(0x2E7D32));
    mark->SetRaycastTarget(false);

    GameObject* text = GameObject::Create("Label", object);
    text->Transform().Stretch(110, 0, 10, 0);
    auto* caption = text->AddComponent<Text>();
    caption->SetText(label);
    caption->SetFontSize(44);
    caption->SetAlignment(TextAnchor::MiddleLeft);
    caption->SetRaycastTarget(false);

    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    // The tick is the graphic that stands for the on state, while the background is the one that
    // reacts to the pointer.
    toggle->SetGraphic(mark);
    toggle->SetGroup(group);
    return toggle;
}

// Returns the full-screen layer, not the panel, because the layer carries the animator and is what
// gets switched on and off. The caller adds the close button to the panel.
GameObject* BuildDemoWindow(GameObject* canvas)
{
    GameObject* layer = GameObject::Create("DemoLayer", canvas);
    layer->Transform().Stretch();
    layer->AddComponent<CanvasGroup>();
    auto* backdrop = layer->AddComponent<Image>();
    backdrop->SetColor(Color::Hex(0x000000, 0.55f));

    GameObject* panel = GameObject::Create("Panel", layer);
    panel->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 700});
    AddImage(panel, "Sprites/UI/window", Color::Hex(0xFAF7EF), true);

    GameObject* title = GameObject::Create("Title", panel);
    title->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {760, 110});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("A window");
    titleText->SetFontSize(72);
    titleText->SetBold(true);
    titleText->SetColor(LABEL_COLOR);

    GameObject* body = GameObject::Create("Body", panel);
    body->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {760, 260});
    auto* bodyText = body->AddComponent<Text>();
    bodyText->SetText("It fades and pops in, and shrinks away when it closes.");
    bodyText->SetFontSize(48);
    bodyText->SetColor(LABEL_COLOR);

    auto* animator = layer->AddComponent<Animator>();
    animator->SetController(AnimatorController::Window());
    return layer;
}

} // namespace

void PlaceholderHomeScene::Build(Scene& /*scene*/)
{
    GameObject* canvas = GameObject::Create("HomeCanvas");
    canvas->Transform().Stretch();

    GameObject* background = GameObject::Create("Background", canvas);
    background->Transform().Stretch();
    AddImage(background, "Sprites/Backgrounds/Green", TABLE_GREEN)->SetRaycastTarget(false);

    GameObject* title = GameObject::Create("Title", canvas);
    title->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -180}, {1000, 200});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Solitaire");
    titleText->SetFontSize(140);
    titleText->SetBold(true);
    titleText->SetRaycastTarget(false);

    AddButton(canvas, "PlayBtn", "Play", {0, 420}, {640, 150})
        ->OnClick()
        .AddListener([] { Debug::Log("the game chooser is not built yet"); });
    // Centred 180 below the Play button; both are 150 high, which leaves 30 between them.
    Button* windowButton = AddButton(canvas, "WindowBtn", "Show window", {0, 240}, {640, 150});

    GameObject* rules = GameObject::Create("RuleToggles", canvas);
    rules->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {760, 120});
    auto* group = rules->AddComponent<ToggleGroup>();
    // Draw 1 starts as the chosen rule without telling any listeners. At 360 wide and 190 off
    // centre, the two toggles span -370 to -10 and 10 to 370, inside the group's 760.
    AddToggle(rules, "OneDrawRuleToggle", "Draw 1", {-190, 0}, group)->SetIsOnWithoutNotify(true);
    AddToggle(rules, "ThreeDrawRuleToggle", "Draw 3", {190, 0}, group);

    GameObject* tile = GameObject::Create("DragTile", canvas);
    tile->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -360}, {180, 250});
    AddImage(tile, "Sprites/Cards/Classic/heart1", Color::Hex(0xC62828));
    tile->AddComponent<DragMover>();
    auto* particles = tile->AddComponent<ParticleSystem>();
    particles->GetSettings().ParticleSprite = Resources::LoadSprite("Sprites/UI/star");
    particles->GetSettings().StartColor = Color::Hex(0xFFE082);
    // The same colour at zero opacity, so the stars fade out without changing hue.
    particles->GetSettings().EndColor = Color::Hex(0xFFE082, 0);

    GameObject* hint = GameObject::Create("DragHint", canvas);
    // Anchored to the canvas centre but hung by its top edge at -500, just under the tile, whose
    // lower edge is at -360 - 125 = -485.
    hint->Transform().Place({0.5f, 0.5f}, {0.5f, 1}, {0, -500}, {900, 80});
    auto* hintText = hint->AddComponent<Text>();
    hintText->SetText("Drag the card");
    hintText->SetFontSize(40);
    hintText->SetColor(Color::White().WithAlpha(0.7f));
    hintText->SetRaycastTarget(false);

    GameObject* layer = BuildDemoWindow(canvas);
    // Placed on the canvas, not on the layer, so the component is not on the object it switches
    // off. The listeners keep a plain pointer to it; both buttons sit under this same canvas.
    auto* windowSwitch = canvas->AddComponent<DemoWindowSwitch>(layer);
    windowButton->OnClick().AddListener([windowSwitch] { windowSwitch->Show(); });
    // "Panel" must match the name given in BuildDemoWindow.
    Button* close = AddButton(layer->FindChild("Panel"), "CloseBtn", "Close", {0, -230}, {420, 130});
    close->OnClick().AddListener([windowSwitch] { windowSwitch->Hide(); });
    // Done last, once the close button is in place, and directly instead of through Hide, so no
    // closing animation plays at the start.
    layer->SetActive(false);
}

} // namespace Kerrowan
