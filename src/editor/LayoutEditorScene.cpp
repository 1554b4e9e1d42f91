/*
 * Builds the layout editor scene from two panels, one with the layout area and one with the
 * commands and fields, and wires them to a single TripeaksLayoutCreator. The panels stand side by
 * side in a wide window and one above the other otherwise. The editor component is created before
 * the panels are filled, because the command buttons bind to it. The handles gathered while
 * building then go to the editor, and the tools come last, since they need the finished area and
 * the final scale. The work of editing is done by the creator and its tools, not here.
 */
#include "editor/LayoutEditorScene.h"

#include "editor/EditorWidgets.h"
#include "editor/LayerTool.h"
#include "editor/OverlapingTool.h"
#include "editor/PreviewTool.h"
#include "editor/SelectTool.h"
#include "editor/TransportTool.h"
#include "editor/TripeaksLayoutCard.h"
#include "editor/TripeaksLayoutCreator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"
#include "variants/tripeaks/TripeaksTableSize.h"

#include <algorithm>
#include <memory>

namespace Kerrowan
{

using namespace Platform;
using Model::Config::TripeaksTableSize;

namespace
{

constexpr Vector2 CARD_SIZE{TripeaksTableSize::CARD_WIDTH, TripeaksTableSize::CARD_HEIGHT};
constexpr Vector2 AREA_SIZE{TripeaksTableSize::LAYOUT_WIDTH, TripeaksTableSize::LAYOUT_HEIGHT};
constexpr float PANEL_WIDTH = 1080;
// Centres the layout area in the panel; the header, the tray, the status line and the controls use
// the same left edge.
constexpr float MARGIN = (PANEL_WIDTH - TripeaksTableSize::LAYOUT_WIDTH) / 2;
constexpr float HEADER_HEIGHT = 100;
// New cards appear 500 units above the area's centre: the tray holds them with a margin.
constexpr float TRAY_HEIGHT = 235;
constexpr float STATUS_GAP = 16;
constexpr float STATUS_HEIGHT = 84;
// The editing panel from top to bottom, 435 units plus the height of the layout area.
// BuildEditingPanel adds up the same parts for its offsets, so a new strip has to be entered in
// both places.
constexpr float EDITING_HEIGHT =
    HEADER_HEIGHT + TRAY_HEIGHT + TripeaksTableSize::LAYOUT_HEIGHT + STATUS_GAP + STATUS_HEIGHT;
// Must match the rows used in BuildControlsPanel, 0 to 6: the panel height comes from this number,
// not from the controls placed.
constexpr int CONTROL_ROWS = 7;
constexpr float ROW_HEIGHT = 92;
constexpr float ROW_GAP = 12;
constexpr float CELL_GAP = 20;
// Three cells and the two gaps between them fill the width of the layout area exactly.
constexpr float CELL_WIDTH = (TripeaksTableSize::LAYOUT_WIDTH - 2 * CELL_GAP) / 3;
// With 7 rows this is 7 * 92 + 6 * 12 = 716.
constexpr float CONTROLS_HEIGHT = CONTROL_ROWS * ROW_HEIGHT + (CONTROL_ROWS - 1) * ROW_GAP;
constexpr float PANELS_GAP = 30;
constexpr float SIDE_BY_SIDE_GAP = 60;
constexpr float FILL = 0.94f; // of the window, at most, when the editor is shown larger
const std::string PANEL_SPRITE = "Sprites/UI/panel";
constexpr float PANEL_BORDER = 64;
constexpr float CARD_CORNER_SCALE = 0.25f; // the panel's corners at card size

// Top-left corner of a control in the controls panel, with row and column counted from 0. Row 2
// starts at 2 * (92 + 12) = 208, and row 6 at 624, so that it ends at the panel's height of 716.
Vector2 Cell(int row, int column)
{
    return {MARGIN + static_cast<float>(column) * (CELL_WIDTH + CELL_GAP),
            static_cast<float>(row) * (ROW_HEIGHT + ROW_GAP)};
}

// A wider control also covers the gaps it spans: 2 cells are 2 * CELL_WIDTH + 20 wide, and 3 cells
// are as wide as the layout area.
Vector2 CellSize(int span = 1)
{
    return {CELL_WIDTH * static_cast<float>(span) + CELL_GAP * static_cast<float>(span - 1), ROW_HEIGHT};
}

// The template of an editor card: a white card (open) or a card back (covered), its slot in four lines on a dark
// chip, and a gold frame while selected.
TripeaksLayoutCard* BuildEditorCard(GameObject* parent)
{
    GameObject* root = GameObject::Create("Card", parent);
    // The card is handed back inactive, so the code that asks for one has to activate it.
    root->SetActive(false);
    root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CARD_SIZE);
    auto* card = root->AddComponent<TripeaksLayoutCard>();
    Image* picture = EditorWidgets::Picture(root, PANEL_SPRITE, Color::White(), PANEL_BORDER);
    picture->SetPixelsPerUnit(CARD_CORNER_SCALE);

    // The chip and the selection frame hang under one CanvasGroup, so they can be faded together
    // while the card's own picture on the root stays as it is.
    GameObject* content = EditorWidgets::Fill("Content", root);
    auto* group = content->AddComponent<CanvasGroup>();
    GameObject* chip = EditorWidgets::Fill("Chip", content);
    chip->Transform().Stretch(8, 12, 8, 12);
    EditorWidgets::Picture(chip, "Sprites/UI/button", Color::Hex(0x141B22, 0.82f), 40)->SetRaycastTarget(false);
    Text* info = EditorWidgets::Label("Info", chip, "", 23, EditorPalette::Gold, true);
    info->SetWrap(false);
    info->Transform().Stretch(2, 4, 2, 4);

    GameObject* selected = EditorWidgets::Fill("Selected", content);
    // Negative insets push this object 7 units past the card on each side. The bars are 6 thick
    // and lie inside its edges, which leaves 1 unit between the frame and the card.
    selected->Transform().Stretch(-7, -7, -7, -7);
    EditorWidgets::Frame(selected, 6, EditorPalette::Gold);
    selected->SetActive(false);

    card->Rect = root;
    card->Img = picture;
    card->ContentGroup = group;
    card->Selected = selected;
    card->Info = info;
    return card;
}

// The pieces of the editing panel that Build and AddTools still have to connect. The pointers own
// nothing; the objects belong to the scene's hierarchy.
struct EditingParts
{
    GameObject* Area = nullptr;
    // Kept apart from Area so that the background can take taps and be handed to the preview tool
    // without the cards, which are its siblings.
    GameObject* AreaView = nullptr;
    GameObject* Cards = nullptr;
    GameObject* DragRect = nullptr;
    Text* CurrentLayout = nullptr;
    Text* Status = nullptr;
};

EditingParts BuildEditingPanel(GameObject* panel)
{
    EditingParts parts;
    GameObject* header = EditorWidgets::Box("Header", panel, {MARGIN, 0}, {AREA_SIZE.x, HEADER_HEIGHT});
    EditorWidgets::Label("Title", header, "TRIPEAKS LAYOUT EDITOR", 44, Color::White(), true, TextAnchor::MiddleLeft)
        ->Transform()
        .Stretch(0, 0, 420, 0);
    parts.CurrentLayout =
        EditorWidgets::Label("CurrentLayoutText", header, "", 38, EditorPalette::Gold, true, TextAnchor::MiddleRight);
    parts.CurrentLayout->Transform().Stretch(660, 0, 0, 0);

    // The tray is drawn 10 units shorter than the strip reserved for it, which leaves a gap above
    // the layout area.
    GameObject* tray = EditorWidgets::Box("Tray", panel, {MARGIN, HEADER_HEIGHT}, {AREA_SIZE.x, TRAY_HEIGHT - 10});
    EditorWidgets::Picture(tray, "Sprites/UI/button", Color::Black().WithAlpha(0.22f), 40)->SetRaycastTarget(false);
    GameObject* trayCaption = EditorWidgets::Box("Caption", tray, {24, 14}, {260, 40});
    EditorWidgets::Label("Text", trayCaption, "NEW CARDS", 26, Color::White().WithAlpha(0.55f), true,
                         TextAnchor::MiddleLeft);

    // The layout area: the preview's picture, the parent frame of the cards and of the transport tool's rectangle.
    parts.Area = EditorWidgets::Box("EditingArea", panel, {MARGIN, HEADER_HEIGHT + TRAY_HEIGHT}, AREA_SIZE);
    // This picture stays a raycast target, unlike the cross lines and the frame bars, because
    // Build puts the deselect button on this object.
    parts.AreaView = EditorWidgets::Fill("AreaView", parts.Area);
    EditorWidgets::Picture(parts.AreaView, "", Color::White().WithAlpha(0.06f));
    EditorWidgets::Frame(parts.AreaView, 3, Color::White().WithAlpha(0.5f));
    GameObject* cross = EditorWidgets::Fill("Centre", parts.AreaView);
    GameObject* across = GameObject::Create("Across", cross);
    across->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {AREA_SIZE.x, 2});
    EditorWidgets::Picture(across, "", Color::White().WithAlpha(0.14f))->SetRaycastTarget(false);
    GameObject* up = GameObject::Create("Up", cross);
    up->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2, AREA_SIZE.y});
    EditorWidgets::Picture(up, "", Color::White().WithAlpha(0.14f))->SetRaycastTarget(false);
    // Siblings are drawn in the order they are created, so the cards lie over the area's
    // background and the transport rectangle lies over the cards.
    parts.Cards = EditorWidgets::Fill("CardsContainer", parts.Area);
    GameObject* transportFrame = EditorWidgets::Fill("TransportFrame", parts.Area);
    parts.DragRect = GameObject::Create("DragRect", transportFrame);
    parts.DragRect->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CARD_SIZE);

    const float statusTop = HEADER_HEIGHT + TRAY_HEIGHT + AREA_SIZE.y + STATUS_GAP;
    GameObject* status = EditorWidgets::Box("Status", panel, {MARGIN, statusTop}, {AREA_SIZE.x, STATUS_HEIGHT});
    EditorWidgets::Picture(status, "Sprites/UI/button", EditorPalette::Shade, 40)->SetRaycastTarget(false);
    // The caption runs from 28 to 220 units, and the card's details start at 220, so long details
    // do not run under the word.
    EditorWidgets::Label("Caption", status, "SELECTED", 28, EditorPalette::Gold, true, TextAnchor::MiddleLeft)
        ->Transform()
        .Stretch(28, 0, AREA_SIZE.x - 220, 0);
    parts.Status = EditorWidgets::Label("CardInfo", status, "", 38, Color::White(), true, TextAnchor::MiddleLeft);
    parts.Status->Transform().Stretch(220, 0, 28, 0);
    return parts;
}

// Fills a grid of 7 rows and 3 columns. Fields are returned through the controls struct because
// the editor has to read and write them; most buttons need no handle, since their click already
// calls the editor.
TripeaksLayoutCreatorControls BuildControlsPanel(GameObject* panel, TripeaksLayoutCreator* editor)
{
    TripeaksLayoutCreatorControls controls;
    // The inner lambda copies the editor pointer and the method pointer, because it runs on a
    // click, long after this function and its locals are gone. The editor must therefore outlive
    // the buttons.
    const auto command = [&](const std::string& name, int row, int column, const std::string& caption, Color color,
                             void (TripeaksLayoutCreator::*run)(), int span = 1)
    {
        return EditorWidgets::Command(name, panel, Cell(row, column), CellSize(span), caption, color,
                                      [editor, run] { (editor->*run)(); });
    };
    const auto field = [&](const std::string& name, int row, int column, const std::string& caption, int span = 1)
    {
        // A field of one cell keeps 120 units for its caption; the wider export field has a longer
        // caption and gets 190.
        const float captionWidth = span == 1 ? 120 : 190;
        return EditorWidgets::Field(name, panel, Cell(row, column), CellSize(span), caption, captionWidth);
    };

    controls.LayoutIdInput = field("LayoutIdInput", 0, 0, "ID");
    command("LoadLayout", 0, 1, "LOAD LAYOUT", EditorPalette::Create, &TripeaksLayoutCreator::LoadLayout);
    command("CreateNewLayout", 0, 2, "NEW LAYOUT", EditorPalette::Create, &TripeaksLayoutCreator::CreateNewLayout);
    command("ResetLayout", 1, 0, "RESET LAYOUT", EditorPalette::Danger, &TripeaksLayoutCreator::ResetLayout);
    command("ClearLayout", 1, 1, "CLEAR LAYOUT", EditorPalette::Quiet, &TripeaksLayoutCreator::ClearLayout);
    command("ValidateLayers", 1, 2, "VALIDATE LAYERS", EditorPalette::Change, &TripeaksLayoutCreator::ValidateLayers);
    command("AddCard", 2, 0, "ADD CARD", EditorPalette::Create, &TripeaksLayoutCreator::AddCard);
    // This button is kept in the controls as well as bound to its command, so that the editor can
    // reach it later.
    controls.RemoveCardBtn =
        command("RemoveCard", 2, 1, "REMOVE CARD", EditorPalette::Danger, &TripeaksLayoutCreator::RemoveCard);
    command("DeselectCard", 2, 2, "DESELECT", EditorPalette::Quiet, &TripeaksLayoutCreator::DeselectCard);
    controls.XInput = field("XInput", 3, 0, "X");
    controls.YInput = field("YInput", 3, 1, "Y");
    command("SetPosition", 3, 2, "SET POSITION", EditorPalette::Change, &TripeaksLayoutCreator::SetPosition);
    controls.LayerInput = field("LayerInput", 4, 0, "LAYER");
    command("SetLayer", 4, 1, "SET LAYER", EditorPalette::Change, &TripeaksLayoutCreator::SetLayer);
    command("MakeLayoutPreview", 4, 2, "PREVIEW (P)", EditorPalette::Picture,
            &TripeaksLayoutCreator::MakeLayoutPreview);
    // A span of 3 gives saving a row of its own, from the first column to the end of the last.
    command("SaveContainer", 5, 0, "SAVE LAYOUTS FOR THE GAME", EditorPalette::Keep,
            &TripeaksLayoutCreator::SaveContainer, 3);
    controls.ExportPathInput = field("ExportPathInput", 6, 0, "EXPORT TO", 2);
    command("ExportContainer", 6, 2, "EXPORT", EditorPalette::Picture, &TripeaksLayoutCreator::ExportContainer);
    return controls;
}

void AddTools(GameObject* root, TripeaksLayoutCreator* editor, const EditingParts& editing, float scale)
{
    // The tools stand outside the scaled content, so they are given the card size already
    // multiplied by the scale. At a scale of 1.5 a card counts as one and a half times its table
    // size in both directions.
    const Vector2 cardOnScreen = CARD_SIZE * scale;
    GameObject* tools = GameObject::Create("Tools", root);
    auto* select = GameObject::Create("SelectTool", tools)->AddComponent<SelectTool>();
    auto* transport = GameObject::Create("TransportTool", tools)->AddComponent<TransportTool>();
    transport->Rect = editing.DragRect;
    transport->FitBordersTo(editing.Area, cardOnScreen);
    auto* layer = GameObject::Create("LayerTool", tools)->AddComponent<LayerTool>();
    auto* overlaping = GameObject::Create("OverlapingTool", tools)->AddComponent<OverlapingTool>();
    // The cover rule measures on world positions.
    overlaping->DeckWidth = cardOnScreen.x;
    overlaping->DeckHeight = cardOnScreen.y;
    // A covered card shows a card back and an open one the same panel sprite that BuildEditorCard
    // starts with; the text colours change along with them.
    overlaping->OverlappedSprite = Resources::LoadSprite("Sprites/Cards/Backs/Blue");
    overlaping->NotOverlappedSprite = Resources::LoadSprite(PANEL_SPRITE);
    overlaping->OverlappedInfoColor = Color::Hex(0xD6E4F5);
    overlaping->NotOverlappedInfoColor = EditorPalette::Gold;
    auto* preview = GameObject::Create("PreviewTool", tools)->AddComponent<PreviewTool>();
    preview->SetArea(editing.Area, editing.AreaView);

    editor->Select = select;
    editor->Transport = transport;
    editor->Layer = layer;
    editor->Overlaping = overlaping;
    editor->Preview = preview;
}

} // namespace

void LayoutEditorScene::Build(Scene& /*scene*/)
{
    GameObject* root = EditorWidgets::SceneRoot("LayoutEditor");

    const Vector2 canvas = Canvas::Size();
    const bool sideBySide = canvas.x > canvas.y;
    // Side by side the content is 2 * 1080 + 60 = 2220 wide and as high as the editing panel.
    // Stacked it is 1080 wide, and the gap of 30 and the controls' 716 add to the height.
    const Vector2 contentSize = sideBySide ? Vector2{2 * PANEL_WIDTH + SIDE_BY_SIDE_GAP, EDITING_HEIGHT}
                                           : Vector2{PANEL_WIDTH, EDITING_HEIGHT + PANELS_GAP + CONTROLS_HEIGHT};
    GameObject* content = GameObject::Create("Content", root);
    content->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, contentSize);
    // Wide or large windows show the editor larger; slot positions stay in table units, card sizes follow.
    const float scale = std::max(1.0f, FILL * std::min(canvas.x / contentSize.x, canvas.y / contentSize.y));
    // The scale is 0.94 times the smaller ratio of canvas to content, but at least 1: a ratio of
    // 1.5 gives 1.41, while 1.05 gives 0.987 and so stays 1. AddTools needs this same value.
    content->Transform().SetLocalScale({scale, scale, 1});
    GameObject* editingPanel = EditorWidgets::Box("EditingPanel", content, {0, 0}, {PANEL_WIDTH, EDITING_HEIGHT});
    // Beside the editing panel the shorter controls are centred in its height; below it they start
    // at the left edge, after the gap.
    const Vector2 controlsAt = sideBySide
                                   ? Vector2{PANEL_WIDTH + SIDE_BY_SIDE_GAP, (EDITING_HEIGHT - CONTROLS_HEIGHT) / 2}
                                   : Vector2{0, EDITING_HEIGHT + PANELS_GAP};
    GameObject* controlsPanel =
        EditorWidgets::Box("ControlsPanel", content, controlsAt, {PANEL_WIDTH, CONTROLS_HEIGHT});

    // The editor object first: its Awake runs before the cards and tools wake.
    GameObject* editorObject = GameObject::Create("LayoutCreator", root);
    auto* editor = editorObject->AddComponent<TripeaksLayoutCreator>();
    editor->Container =
        std::shared_ptr<Controller::TripeaksLayoutContainer>(Controller::TripeaksLayoutContainer::LoadInPlay());
    // The editor gets the function, not a finished card, so each call gives it a new card under
    // the parent it names.
    editor->Card = &BuildEditorCard;

    const EditingParts editing = BuildEditingPanel(editingPanel);
    TripeaksLayoutCreatorControls controls = BuildControlsPanel(controlsPanel, editor);
    controls.CurrentLayoutText = editing.CurrentLayout;
    // The button sits on the background behind the cards, so a tap that meets no card lands here.
    auto* deselect = editing.AreaView->AddComponent<Button>();
    controls.DeselectAreaBtn = deselect;
    // The struct is filled from both panels first: the layout caption and the deselect button have
    // to be in it before it is handed over.
    editor->SetControls(controls);
    editor->CardsContainer = editing.Cards;
    editor->CardInfo = editing.Status;
    AddTools(root, editor, editing, scale);
}

} // namespace Kerrowan
