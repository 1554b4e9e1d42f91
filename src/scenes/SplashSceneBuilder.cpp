/*
 * Builds the splash screen as a tree of objects under one root and sets three of them in motion.
 * Each motion is an animator state whose function gets the animated object and a time t, and works
 * out scale, opacity or colour from t alone, so nothing is remembered between frames. Build adds
 * the transition and the splash behaviour last, because the behaviour is given pointers to the
 * root and the transition.
 */
#include "scenes/SplashSceneBuilder.h"

#include "game/SplashScene.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/ContentFit.h"
#include "presentation/SceneTransition.h"
#include "scenes/WindowFactory.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace Kerrowan
{

using namespace Platform;

namespace
{

// Read by the same index as SUIT_COLORS, so both arrays must keep one order: spade, heart, club,
// diamond.
const char* const SUITS[] = {"\u2660", "\u2665", "\u2663", "\u2666"};
constexpr Color SUIT_COLORS[] = {Color::Hex(0xFFFFFF), Color::Hex(0xFF6B6B), Color::Hex(0xFFFFFF),
                                 Color::Hex(0xFF6B6B)};

// The logo rises into place and fades in once, as the app opens.
std::shared_ptr<AnimatorController> LogoIntro()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Intro");
        c->AddState({"Intro", 0.8f, false,
                     [](GameObject& g, float t)
                     {
                         if (auto* group = g.GetComponent<CanvasGroup>())
                         {
                             // The fade ends before the scaling does: t * 1.6 reaches 1 at t =
                             // 0.625, and the clamp holds the alpha at full from there on.
                             group->SetAlpha(Evaluate(Ease::OutQuad, Clamp01(t * 1.6f)));
                         }
                         const float s = Lerp(0.88f, 1.0f, Evaluate(Ease::OutBack, t));
                         g.Transform().SetLocalScale({s, s, 1});
                     },
                     "Shown"});
        // Sets the exact end values, so the logo rests at full alpha and size whatever the last
        // frame of the intro drew.
        c->AddState({"Shown", 0, false,
                     [](GameObject& g, float)
                     {
                         if (auto* group = g.GetComponent<CanvasGroup>())
                         {
                             group->SetAlpha(1);
                         }
                         g.Transform().SetLocalScale({1, 1, 1});
                     },
                     ""});
        return c;
    }();
    return controller;
}

// The glow behind the logo breathes slowly while the app gets ready.
std::shared_ptr<AnimatorController> Breathing()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Breathe");
        c->AddState({"Breathe", 3.2f, true,
                     [](GameObject& g, float t)
                     {
                         // One full sine per unit of t: scale 1 at 0, 1.06 at 0.25, 0.94 at 0.75
                         // and 1 again at 1, so the loop joins without a jump.
                         const float s = 1 + 0.06f * std::sin(t * 2 * std::numbers::pi_v<float>);
                         g.Transform().SetLocalScale({s, s, 1});
                     },
                     ""});
        return c;
    }();
    return controller;
}

// The four suits light up one after another, round and round: the app is working.
std::shared_ptr<AnimatorController> SuitsLoading()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Loading");
        c->AddState({"Loading", 1.6f, true,
                     [](GameObject& g, float t)
                     {
                         // The children are taken in order as the suits, so child order is
                         // lighting order, and a child added for something else would be animated
                         // too.
                         for (int i = 0; i < g.ChildCount(); ++i)
                         {
                             GameObject* suit = g.GetChild(i);
                             // Each suit runs a quarter of a cycle behind the one before. Taking
                             // off the floor wraps negative values too: at t = 0.1 suit 1 has
                             // -0.15, whose floor is -1, giving 0.85.
                             float phase = t - static_cast<float>(i) * 0.25f;
                             phase -= std::floor(phase);
                             // Cubing narrows the peak: a phase of 0.5 gives 1, but 1/6, with a
                             // sine of 0.5, gives just 0.125. The max keeps a rounding error near
                             // the end of the cycle from going below zero.
                             const float lit = std::pow(std::max(0.0f, std::sin(phase * std::numbers::pi_v<float>)), 3);
                             if (auto* text = suit->GetComponent<Text>())
                             {
                                 // Dim suits are pale; a lit one shows its own colour.
                                 const Color& own = SUIT_COLORS[i % 4];
                                 text->SetColor({Lerp(1.0f, own.r, lit), Lerp(1.0f, own.g, lit), Lerp(1.0f, own.b, lit),
                                                 0.28f + 0.72f * lit});
                             }
                             const float s = 1 + 0.22f * lit;
                             suit->Transform().SetLocalScale({s, s, 1});
                         }
                     },
                     ""});
        return c;
    }();
    return controller;
}

} // namespace

void SplashSceneBuilder::Build(Scene& /*scene*/)
{
    GameObject* root = GameObject::Create("SplashScene");
    root->Transform().Stretch();

    GameObject* background = WindowFactory::CreateObject("Background", root);
    WindowFactory::AddImage(background, "Sprites/Backgrounds/Green")->SetRaycastTarget(false);

    GameObject* safeArea = WindowFactory::CreateSafeArea(root);
    // The reference area, centred in the safe area: tall phones and landscape windows show more felt around it.
    GameObject* content = WindowFactory::CreatePlaced("Content", safeArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                      {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    content->AddComponent<Controller::ContentFit>(); // a landscape screen is shorter than the reference area

    GameObject* glow = WindowFactory::CreatePlaced("Glow", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1240, 1240});
    WindowFactory::AddImage(glow, "Sprites/UI/glow", Color::Hex(0xFFF1C4, 0.4f))->SetRaycastTarget(false);
    glow->AddComponent<Animator>()->SetController(Breathing());

    GameObject* logo = WindowFactory::CreatePlaced("Logo", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190}, {860, 430});
    // Starts invisible, so the logo does not show at full strength before the intro first runs.
    // LogoIntro looks for this CanvasGroup and would skip the fade without it.
    logo->AddComponent<CanvasGroup>()->SetAlpha(0);
    WindowFactory::AddImage(logo, "Sprites/UI/logo")->SetRaycastTarget(false);
    logo->AddComponent<Animator>()->SetController(LogoIntro());

    GameObject* games =
        WindowFactory::CreatePlaced("Games", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {1000, 70});
    WindowFactory::AddLabel(games, "Klondike \u00B7 Spider \u00B7 FreeCell \u00B7 TriPeaks", 42,
                            Color::White().WithAlpha(0.88f));

    GameObject* loading =
        WindowFactory::CreatePlaced("Loading", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {420, 110});
    for (int i = 0; i < 4; ++i)
    {
        // Centres fall at -144, -48, 48 and 144: subtracting 1.5 balances the four suits around
        // the middle.
        GameObject* suit =
            WindowFactory::CreatePlaced(std::string("Suit ") + std::to_string(i), loading, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {(static_cast<float>(i) - 1.5f) * 96, 0}, {90, 100});
        WindowFactory::AddLabel(suit, SUITS[i], 76, Color::White().WithAlpha(0.28f));
    }
    // On the parent, not on the suits, because SuitsLoading walks the children of the object it is
    // given.
    loading->AddComponent<Animator>()->SetController(SuitsLoading());

    // Hangs from the safe area, not from Content, so it keeps its place 48 units above the lower
    // edge whatever ContentFit does to the content.
    GameObject* version = WindowFactory::CreatePlaced("Version", safeArea, {0.5f, 0}, {0.5f, 0}, {0, 48}, {600, 50});
    WindowFactory::AddLabel(version, "Version " + Application::Version(), 30, Color::White().WithAlpha(0.5f));

    auto* transition = root->AddComponent<Controller::SceneTransition>();
    transition->scene = "Home";
    transition->duration = SceneFade::SECONDS;
    transition->color = SceneFade::COLOR;
    auto* splash = root->AddComponent<Controller::SplashScene>();
    splash->canvas = root;
    splash->transition = transition;
}

} // namespace Kerrowan
