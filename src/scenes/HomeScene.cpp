#include "scenes/HomeScene.h"

#include "game/DailyDeal.h"
#include "game/DealRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "scenes/ThemesWindow.h"
#include "scenes/WindowFactory.h"
#include "table/Public.h"

#include <algorithm>
#include <string>

namespace Kerrowan
{

using namespace Platform;

namespace
{

constexpr Vector2 TILE_SIZE{470, 420};
constexpr float TILE_GAP = 40;
const std::string BEST_SCORE_KEY = "WinBestScore";

struct GameTile
{
    const char* Scene;
    const char* Game; // the game's name in its preferences and deal requests
    const char* Title;
    const char* Subtitle;
    const char* LeftCard;
    const char* RightCard;
    Color Accent;
};

const GameTile TILES[] = {
    {"Klondike", "Klondike", "KLONDIKE", "Draw 1 or 3", "Sprites/Cards/Classic/heart1", "Sprites/Cards/Classic/spade13",
     Color::Hex(0x2E9E5B)},
    {"Spider", "Spider", "SPIDER", "1, 2 or 4 suits", "Sprites/Cards/Classic/spade1", "Sprites/Cards/Classic/spade12",
     Color::Hex(0x3B7DD8)},
    {"FreeCell", "Freecell", "FREECELL", "Every card open", "Sprites/Cards/Classic/diamond1",
     "Sprites/Cards/Classic/club11", Color::Hex(0xD9822B)},
    {"TriPeaks", "Tripeaks", "TRIPEAKS", "Clear the peaks", "Sprites/Cards/Classic/club1",
     "Sprites/Cards/Classic/heart13", Color::Hex(0x8E5BD9)},
};

void CreateTile(GameObject* grid, const GameTile& tile, Vector2 position)
{
    const bool available = SceneManager::HasScene(tile.Scene);
    GameObject* object = WindowFactory::CreatePlaced(std::string(tile.Scene) + "Button", grid, {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, position, TILE_SIZE);
    Image* panel = WindowFactory::AddImage(object, "Sprites/UI/panel", Color::White(), 64);

    GameObject* band = WindowFactory::CreatePlaced("Band", object, {0.5f, 0}, {0.5f, 0}, {0, 24}, {420, 130});
    WindowFactory::AddImage(band, "Sprites/UI/button", tile.Accent, 40)->SetRaycastTarget(false);
    GameObject* title = WindowFactory::CreatePlaced("Title", band, {0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 66});
    WindowFactory::AddLabel(title, tile.Title, 50, Color::White(), true);
    GameObject* subtitle = WindowFactory::CreatePlaced("Subtitle", band, {0.5f, 0}, {0.5f, 0}, {0, 10}, {400, 44});
    WindowFactory::AddLabel(subtitle, tile.Subtitle, 30, Color::White().WithAlpha(0.9f));

    const Vector2 cardSize{140, 196};
    GameObject* left = WindowFactory::CreatePlaced("LeftCard", object, {0.5f, 1}, {0.5f, 1}, {-50, -34}, cardSize);
    left->Transform().SetLocalRotation(8);
    WindowFactory::AddImage(left, tile.LeftCard)->SetRaycastTarget(false);
    GameObject* right = WindowFactory::CreatePlaced("RightCard", object, {0.5f, 1}, {0.5f, 1}, {50, -40}, cardSize);
    right->Transform().SetLocalRotation(-8);
    WindowFactory::AddImage(right, tile.RightCard)->SetRaycastTarget(false);

    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(panel);
    if (!available)
    {
        button->SetInteractable(false);
        GameObject* soon = WindowFactory::CreateObject("ComingSoon", object);
        WindowFactory::AddImage(soon, "Sprites/UI/panel", Color::Hex(0x1B1F24, 0.45f), 64)->SetRaycastTarget(false);
        GameObject* soonLabel =
            WindowFactory::CreatePlaced("Label", soon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {380, 76});
        WindowFactory::AddImage(soonLabel, "Sprites/UI/button", Color::Hex(0x1B1F24, 0.8f), 36)
            ->SetRaycastTarget(false);
        WindowFactory::AddLabel(soonLabel, "COMING SOON", 36, Color::White(), true);
        return;
    }
    const std::string scene = tile.Scene;
    WindowFactory::Bind(button, [scene] { SceneManager::LoadScene(scene); });
}

// Today's deal of one game: its name, and whether it is still to play or won already. A tap opens the game on it.
void CreateDailyChip(GameObject* strip, const GameTile& tile, std::uint32_t today, float x)
{
    constexpr Vector2 CHIP_SIZE{235, 104};
    const bool won = Controller::DailyDeal::IsWon(tile.Game, today);
    GameObject* chip = WindowFactory::CreatePlaced(std::string("Daily") + tile.Scene + "Button", strip, {0.5f, 0},
                                                   {0.5f, 0}, {x, 0}, CHIP_SIZE);
    Image* background =
        WindowFactory::AddImage(chip, "Sprites/UI/button", won ? tile.Accent.WithAlpha(0.55f) : tile.Accent, 40);
    GameObject* name = WindowFactory::CreatePlaced("Title", chip, {0.5f, 1}, {0.5f, 1}, {0, -10}, {215, 44});
    WindowFactory::AddLabel(name, tile.Title, 30, Color::White(), true);
    GameObject* state = WindowFactory::CreatePlaced("State", chip, {0.5f, 0}, {0.5f, 0}, {0, 12}, {215, 40});
    WindowFactory::AddLabel(state, won ? "\u2713 WON" : "PLAY", 28,
                            won ? Palette::Gold : Color::White().WithAlpha(0.9f), won);
    if (!SceneManager::HasScene(tile.Scene))
    {
        return;
    }
    auto* button = chip->AddComponent<Button>();
    button->SetTargetGraphic(background);
    const std::string scene = tile.Scene;
    const std::string game = tile.Game;
    WindowFactory::Bind(button,
                        [scene, game, today]
                        {
                            Controller::DealRequest::Set({Controller::DailyDeal::DealNumberOf(today), true, game});
                            SceneManager::LoadScene(scene);
                        });
}

// The daily deals: one a day per game, the same for everyone.
void CreateDailyStrip(GameObject* content)
{
    const std::uint32_t today = Controller::DailyDeal::Today();
    GameObject* strip = WindowFactory::CreatePlaced("DailyDeals", content, {0.5f, 0}, {0.5f, 0}, {0, 250}, {1000, 172});
    GameObject* heading = WindowFactory::CreatePlaced("Heading", strip, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 56});
    WindowFactory::AddLabel(heading, "DAILY DEALS  \u00B7  " + Controller::DailyDeal::DateText(today), 34,
                            Color::White().WithAlpha(0.85f), true);
    constexpr float STEP = 249;
    for (int i = 0; i < 4; ++i)
    {
        CreateDailyChip(strip, TILES[i], today, STEP * (static_cast<float>(i) - 1.5f));
    }
}

// The table background the player chose in a game scene; the default for none or an unknown name.
std::string ChosenBackground()
{
    const std::vector<std::string>& themes = ThemesWindow::BackgroundThemes();
    const std::string key = Controller::CardShirtManager::BACKGROUND_KEY;
    if (!PlayerPrefs::HasKey(key))
    {
        return themes.front();
    }
    const std::string chosen = PlayerPrefs::GetString(key);
    if (std::find(themes.begin(), themes.end(), chosen) == themes.end())
    {
        Debug::LogWarning("HomeScene: unknown background \"" + chosen + "\", showing " + themes.front());
        return themes.front();
    }
    return chosen;
}

} // namespace

void HomeScene::Build(Scene& /*scene*/)
{
    GameObject* root = GameObject::Create("HomeScene");
    root->Transform().Stretch();

    GameObject* audio = WindowFactory::CreateObject("AudioController", root);
    audio->AddComponent<Controller::AudioController>()->LoadDefaultClips();

    GameObject* background = WindowFactory::CreateObject("Background", root);
    WindowFactory::AddImage(background, Model::Config::Public::PATH_TO_BG_IN_RESOURCES + ChosenBackground())
        ->SetRaycastTarget(false);

    // The reference area, centred: tall phones and landscape windows show more background around it.
    GameObject* content = WindowFactory::CreatePlaced("Content", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                      {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});

    GameObject* logo = WindowFactory::CreatePlaced("Logo", content, {0.5f, 1}, {0.5f, 1}, {0, -90}, {700, 350});
    WindowFactory::AddImage(logo, "Sprites/UI/logo")->SetRaycastTarget(false);
    GameObject* tagline = WindowFactory::CreatePlaced("Tagline", content, {0.5f, 1}, {0.5f, 1}, {0, -450}, {1000, 60});
    WindowFactory::AddLabel(tagline, "Four classic games, one deck", 40, Color::White().WithAlpha(0.8f));

    GameObject* grid = WindowFactory::CreatePlaced("Games", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60},
                                                   {2 * TILE_SIZE.x + TILE_GAP, 2 * TILE_SIZE.y + TILE_GAP});
    const float dx = (TILE_SIZE.x + TILE_GAP) / 2;
    const float dy = (TILE_SIZE.y + TILE_GAP) / 2;
    const Vector2 positions[] = {{-dx, dy}, {dx, dy}, {-dx, -dy}, {dx, -dy}};
    for (int i = 0; i < 4; ++i)
    {
        CreateTile(grid, TILES[i], positions[i]);
    }

    CreateDailyStrip(content);

    if (PlayerPrefs::HasKey(BEST_SCORE_KEY))
    {
        GameObject* best = WindowFactory::CreatePlaced("BestScore", content, {0.5f, 0}, {0.5f, 0}, {0, 110}, {800, 90});
        WindowFactory::AddImage(best, "Sprites/UI/button", Color::Black().WithAlpha(0.35f), 40)
            ->SetRaycastTarget(false);
        WindowFactory::AddLabel(best, "BEST SCORE: " + std::to_string(PlayerPrefs::GetInt(BEST_SCORE_KEY)), 48,
                                Palette::Gold, true);
    }
}

} // namespace Kerrowan
