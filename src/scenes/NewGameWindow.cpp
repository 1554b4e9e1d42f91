#include "scenes/NewGameWindow.h"

#include "game/GameManager.h"

namespace Kerrowan
{

using namespace Platform;
using Controller::GameManager;

namespace
{

constexpr Vector2 DEAL_BUTTON_SIZE{380, 124};
constexpr float DEAL_BUTTON_X = 200;
constexpr float DEAL_BUTTON_Y = 64;

} // namespace

WindowParts NewGameWindow::Create(GameObject* windows, const std::string& text, float height)
{
    return WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME", text, height);
}

void NewGameWindow::AddDealButtons(const WindowParts& w, GameManager* gm)
{
    Button* replay = WindowFactory::CreateButton(
        "ModalReplay", w.Panel, "REPLAY", Palette::Secondary, [gm] { gm->OnClickModalReplay(); }, DEAL_BUTTON_SIZE);
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-DEAL_BUTTON_X, DEAL_BUTTON_Y}, DEAL_BUTTON_SIZE);
    Button* random = WindowFactory::CreateButton(
        "ModalRandom", w.Panel, "NEW DEAL", Palette::Accent, [gm] { gm->OnClickModalRandom(); }, DEAL_BUTTON_SIZE);
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {DEAL_BUTTON_X, DEAL_BUTTON_Y}, DEAL_BUTTON_SIZE);

    GameObject* close = WindowFactory::CreatePlaced("ModalClose", w.Panel, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {88, 88});
    Image* closeCircle = WindowFactory::AddImage(close, "Sprites/UI/circle", Palette::Neutral);
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(closeCircle);
    WindowFactory::Bind(closeButton, [gm] { gm->OnClickModalClose(); });
}

std::vector<Toggle*> NewGameWindow::CreateToggleRow(const WindowParts& w, const std::string& name, float y,
                                                    Vector2 groupSize,
                                                    const std::vector<std::pair<std::string, std::string>>& choices,
                                                    Vector2 toggleSize, float margin)
{
    GameObject* group = WindowFactory::CreatePlaced(name, w.Panel, {0.5f, 1}, {0.5f, 1}, {0, y}, groupSize);
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    const float last = static_cast<float>(choices.size() > 1 ? choices.size() - 1 : 1);
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const float across = static_cast<float>(i) / last;
        Toggle* toggle =
            WindowFactory::CreateToggle(choices[i].first, group, choices[i].second, toggleGroup, toggleSize);
        toggle->Owner()->Transform().Place({across, 0.5f}, {across, 0.5f}, {margin * (1 - 2 * across), 0}, toggleSize);
        toggles.push_back(toggle);
    }
    return toggles;
}

} // namespace Kerrowan
