/*
 * Lays out a fixed sheet of pictures in captioned rows, from the top down. One running y is moved
 * on by each section's height, so changing a row's size means changing the step after it as well.
 * Positions count from the top-left with y growing downwards, and the two helpers turn them into
 * anchored positions.
 */
#include "scenes/GalleryScene.h"

#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/WindowFactory.h"

#include <array>
#include <string>

namespace Kerrowan
{
namespace
{
using Platform::GameObject;
using Platform::Vector2;

// Places a picture with its top-left corner at (x, y) from the canvas' top-left.
void Picture(GameObject* root, const std::string& path, float x, float y, Vector2 size)
{
    GameObject* object = GameObject::Create(path, root);
    // Anchor and pivot are both the top-left corner, where the layout's own y grows upwards, so
    // the downward y is negated.
    object->Transform().Place({0, 1}, {0, 1}, {x, -y}, size);
    auto* image = object->AddComponent<Platform::Image>();
    image->SetSprite(Platform::Resources::LoadSprite(path));
    // A picture that fails to load is logged and shown as a magenta block, and the rest of the
    // sheet is still built.
    if (!image->GetSprite())
    {
        Platform::Debug::LogError("GALLERY: missing picture " + path);
        image->SetColor(Platform::Color::Hex(0xFF00FF));
    }
}

void Caption(GameObject* root, const std::string& text, float y)
{
    GameObject* object = GameObject::Create("Caption", root);
    object->Transform().Place({0, 1}, {0, 1}, {20, -y}, {1040, 40});
    auto* label = object->AddComponent<Platform::Text>();
    label->SetText(text);
    label->SetFontSize(28);
    label->SetBold(true);
    label->SetAlignment(Platform::TextAnchor::MiddleLeft);
}
} // namespace

void GalleryScene::Build(Platform::Scene&)
{
    GameObject* root = GameObject::Create("Gallery");
    root->Transform().Stretch();
    root->AddComponent<Platform::Image>()->SetSprite(Platform::Resources::LoadSprite("Sprites/Backgrounds/Green"));
    root = WindowFactory::CreateSafeArea(root); // the pictures keep clear of cut-outs

    // These words are parts of file names: suit 0 with rank 1 loads Sprites/Cards/Classic/spade1.
    static const std::array<const char*, 4> SUITS{"spade", "heart", "club", "diamond"};
    const Vector2 face{76, 106};
    float y = 20;
    Caption(root, "Classic", y);
    y += 44;
    for (int suit = 0; suit < 4; ++suit)
    {
        for (int rank = 1; rank <= 13; ++rank)
        {
            const std::string path = std::string("Sprites/Cards/Classic/") + SUITS[suit] + std::to_string(rank);
            // Columns are 80.5 apart for faces 76 wide, so the thirteenth starts at 986 and ends
            // at 1062.
            Picture(root, path, 20 + (rank - 1) * 80.5f, y + suit * 112, face);
        }
    }
    y += 4 * 112 + 10;
    Caption(root, "Large and FourColor", y);
    y += 44;
    int column = 0;
    // The column runs on across both fronts, which puts all 16 faces in one row; the last starts
    // at 20 + 15 * 65 = 995.
    for (const char* front : {"Large", "FourColor"})
    {
        for (int suit = 0; suit < 4; ++suit)
        {
            for (int rank : {1, 12})
            {
                const std::string path =
                    std::string("Sprites/Cards/") + front + "/" + SUITS[suit] + std::to_string(rank);
                Picture(root, path, 20 + column * 65, y, {62, 87});
                ++column;
            }
        }
    }
    y += 97;
    Caption(root, "Backs and piles", y);
    y += 44;
    column = 0;
    for (const char* back : {"Blue", "Red", "Green", "Pattern"})
    {
        Picture(root, std::string("Sprites/Cards/Backs/") + back, 20 + column * 80.5f, y, face);
        ++column;
    }
    // The column is not reset here, so the piles follow the four backs in the same row, the first
    // of them at 20 + 4 * 80.5 = 342.
    for (const char* pile : {"pack_deck_rotate", "pack_deck_none", "slot_foundation", "slot_foundation_spade",
                             "slot_foundation_heart", "slot_column", "slot_freecell", "slot_waste"})
    {
        Picture(root, std::string("Sprites/Decks/") + pile, 20 + column * 80.5f, y, face);
        ++column;
    }
    y += 116;
    Caption(root, "Icons", y);
    y += 44;
    column = 0;
    for (const char* icon : {"hint", "undo", "settings", "new_game", "exit", "auto_complete", "layouts", "statistics",
                             "rules", "sound_on", "sound_off", "check", "home", "close", "replay", "random"})
    {
        // Twelve icons fit in a row: number 12 wraps to column 0, 86 lower. Sixteen icons need two
        // rows, which the step after the loop allows for.
        Picture(root, std::string("Sprites/UI/icon_") + icon, 20 + (column % 12) * 86, y + (column / 12) * 86,
                {72, 72});
        ++column;
    }
    y += 2 * 86 + 10;
    Caption(root, "Controls", y);
    y += 44;
    Picture(root, "Sprites/UI/switch_on", 20, y, {120, 66});
    Picture(root, "Sprites/UI/switch_off", 160, y, {120, 66});
    Picture(root, "Sprites/UI/toggle_on", 300, y, {66, 66});
    Picture(root, "Sprites/UI/toggle_off", 380, y, {66, 66});
    Picture(root, "Sprites/UI/checkmark_badge", 460, y, {66, 66});
    Picture(root, "Sprites/UI/star", 540, y, {66, 66});
    Picture(root, "Sprites/UI/logo", 640, y - 20, {400, 200});
}

} // namespace Kerrowan
