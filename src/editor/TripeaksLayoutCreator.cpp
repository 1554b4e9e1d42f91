/*
 * Turns the editor's buttons and card clicks into edits of one layout that lives in Container.
 * CreateNewLayout or LoadLayout points _tempLayoutData at that layout, and the slot commands
 * refuse to run before this. Cards holds the editor cards that stand for its slots, and _lastCard
 * the one that typed values and overlap updates apply to. Layer and position changes go through
 * the tools, and the overlaps are refreshed after them. SaveContainer and ExportContainer share
 * WriteContainer, which checks the layouts that have cards before it touches a file.
 */
#include "editor/TripeaksLayoutCreator.h"

#include "editor/TripeaksEditorSlots.h"
#include "editor/TripeaksLayoutCheck.h"
#include "platform/core/Application.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/storage/Folders.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "table/Public.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Kerrowan
{

using Model::TripeaksCardPositionInfo;
using Model::TripeaksLayoutData;

Platform::Ref<TripeaksLayoutCreator> TripeaksLayoutCreator::Instance;

namespace
{

// Text of nothing but blanks gives an empty string. Once a first non-blank is found, the search
// for the last one cannot fail.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string CardName(int id)
{
    return "Card " + std::to_string(id);
}

// Typing into a field must not take a preview at each "p".
bool TypingInAField()
{
    const Platform::GameObject* focused = Platform::EventSystem::Selected();
    return focused != nullptr && focused->GetComponent<Platform::InputField>() != nullptr;
}

} // namespace

// std::from_chars takes a minus but no plus and skips no blanks, so the text is trimmed and one
// plus removed first. "+7" gives 7, while "+-7" keeps its plus and is refused. "12.5" stops at the
// point, short of the end, and a number too large for int comes back as an error; both give
// nothing.
std::optional<int> TripeaksLayoutCreator::ParseInteger(const std::string& text)
{
    std::string digits = Trimmed(text);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
    {
        digits.erase(0, 1);
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return value;
}

// The fallback stands in for a missing field as well as for text that is no integer, so callers
// cannot tell the two apart.
int TripeaksLayoutCreator::FieldInteger(const Platform::Ref<Platform::InputField>& field, int fallback)
{
    if (!field)
    {
        return fallback;
    }
    return ParseInteger(field->GetText()).value_or(fallback);
}

// Has to run before Awake for the deselect area to work, since Awake adds the click listener just
// once, to the button it finds then.
void TripeaksLayoutCreator::SetControls(const TripeaksLayoutCreatorControls& controls)
{
    _xInput = controls.XInput;
    _yInput = controls.YInput;
    _layerInput = controls.LayerInput;
    _layoutIdInput = controls.LayoutIdInput;
    _exportPathInput = controls.ExportPathInput;
    _currentLayoutText = controls.CurrentLayoutText;
    _removeCardBtn = controls.RemoveCardBtn;
    _deselectAreaBtn = controls.DeselectAreaBtn;
}

// --- Lifecycle

void TripeaksLayoutCreator::Awake()
{
    Instance = this;
    _tempLayoutData = nullptr;
    SetCurrentPuzzleId(-1);
    if (_deselectAreaBtn)
    {
        // The listener captures this, so OnDestroy must remove it before the editor is gone.
        _deselectListener = _deselectAreaBtn->OnClick().AddListener([this] { DeselectCard(); });
    }
}

void TripeaksLayoutCreator::OnDestroy()
{
    // A listener id of 0 means that Awake registered none.
    if (_deselectAreaBtn && _deselectListener != 0)
    {
        _deselectAreaBtn->OnClick().RemoveListener(_deselectListener);
    }
    _deselectListener = 0;
    // Another editor may have put itself into Instance since; only the own entry is cleared.
    if (Instance.Get() == this)
    {
        Instance = nullptr;
    }
}

void TripeaksLayoutCreator::Update()
{
    UpdateLastCardInfo();
    UpdateLastCardDependencies();
    if (Platform::Input::GetKeyDown(Platform::KeyCode::P) && !TypingInAField())
    {
        MakeLayoutPreview();
    }
}

void TripeaksLayoutCreator::UpdateLastCardInfo()
{
    if (!CardInfo)
    {
        return;
    }
    const TripeaksLayoutCard* card = LastCard();
    CardInfo->SetText(card != nullptr && card->CardInfo != nullptr ? card->CardInfo->ToOneLineFormat()
                                                                   : std::string(NO_CARD_CHOSEN));
}

void TripeaksLayoutCreator::UpdateLastCardDependencies()
{
    const bool selected = LastCard() != nullptr;
    // Written only when the state changes, though this runs every frame.
    if (_removeCardBtn && _removeCardBtn->Interactable() != selected)
    {
        _removeCardBtn->SetInteractable(selected);
    }
}

void TripeaksLayoutCreator::SetCurrentPuzzleId(int id)
{
    _currentPuzzleId = id;
    if (_currentLayoutText)
    {
        _currentLayoutText->SetText("CURRENT LAYOUT: " + std::to_string(id));
    }
}

// --- Selection and dragging

void TripeaksLayoutCreator::SelectCard(TripeaksLayoutCard* card)
{
    if (card == nullptr)
    {
        return;
    }
    // A click on the selected card works as a toggle, and the input fields keep their last values.
    if (card == LastCard())
    {
        DeselectCard();
        return;
    }
    // The tool lets go of the old card before _lastCard changes, so that two cards are not
    // selected at once.
    if (LastCard() != nullptr && Select)
    {
        Select->DeselectCard();
    }
    // Set before UpdateInputsValues, which reads the card back through LastCard.
    _lastCard = card;
    if (Select)
    {
        Select->SelectCard(card);
    }
    UpdateInputsValues();
}

void TripeaksLayoutCreator::DeselectCard()
{
    if (Select)
    {
        Select->DeselectCard();
    }
    _lastCard = nullptr;
}

// Shows the selected slot's values, or "0" in each field when no card is selected or the card has
// no slot.
void TripeaksLayoutCreator::UpdateInputsValues()
{
    const TripeaksLayoutCard* card = LastCard();
    const TripeaksCardPositionInfo* slot = card != nullptr ? card->CardInfo : nullptr;
    const auto fill = [](const Platform::Ref<Platform::InputField>& field, const std::string& text)
    {
        if (field)
        {
            field->SetText(text);
        }
    };
    fill(_xInput, slot != nullptr ? TripeaksCardPositionInfo::FormatCoordinate(slot->AnchoredPos.X) : "0");
    fill(_yInput, slot != nullptr ? TripeaksCardPositionInfo::FormatCoordinate(slot->AnchoredPos.Y) : "0");
    fill(_layerInput, slot != nullptr ? std::to_string(slot->Layer) : "0");
}

// Makes the card the current one without the toggle of SelectCard. The index handed to the tool is
// that of the last card in Cards on the same layer: with layers 0, 1, 1, 2 and a card on layer 1
// it is 2.
void TripeaksLayoutCreator::SetTransport(TripeaksLayoutCard* card)
{
    _lastCard = card;
    int index = 0;
    const int layer = TripeaksEditorSlots::LayerOf(card);
    for (std::size_t i = 0; i < Cards.size(); ++i)
    {
        if (TripeaksEditorSlots::LayerOf(Cards[i]) == layer)
        {
            index = static_cast<int>(i);
        }
    }
    if (Transport)
    {
        Transport->SetCard(card, index);
    }
}

// The card stays in _lastCard after the transport ends, and both the input fields and the overlap
// update below depend on that.
void TripeaksLayoutCreator::ResetTransport()
{
    if (Transport)
    {
        Transport->ResetCard();
    }
    UpdateInputsValues();
    UpdateOverlaping();
    // Puts the sibling order back in step with Cards, whatever place the cards had during the
    // transport.
    for (std::size_t i = 0; i < Cards.size(); ++i)
    {
        Cards[i]->Owner()->SetSiblingIndex(static_cast<int>(i));
    }
}

// Works for the selected card and does nothing without one. The order matters: its id is handed to
// the removal first, then the overlaps are worked out anew, and the drawing comes last so that it
// shows the new result.
void TripeaksLayoutCreator::UpdateOverlaping()
{
    const TripeaksLayoutCard* card = LastCard();
    if (card == nullptr || !Overlaping)
    {
        return;
    }
    Overlaping->RemoveCardOverlaping(Cards, TripeaksEditorSlots::IdOf(card));
    Overlaping->UpdateOverlapsForCard(Cards);
    Overlaping->VisualizeOverlappedCards(Cards);
}

// --- Layouts

void TripeaksLayoutCreator::CreateNewLayout()
{
    if (!Container)
    {
        Platform::Debug::LogError("The editor has no layout container.");
        return;
    }
    // The pointer moves to the new layout before ResetLayout runs, so the layout edited until now
    // loses its editor cards but keeps its slots.
    _tempLayoutData = &Container->CreateNewPuzzle();
    SetCurrentPuzzleId(_tempLayoutData->LayoutId);
    ResetLayout();
}

void TripeaksLayoutCreator::ResetLayout()
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    // The cards go first because they point at slots, and the emplace below destroys the old slot
    // list. When there are no cards, ClearLayout only logs a line and the reset goes on.
    ClearLayout();
    // Leaves a list that is present but empty, which is not the same as no list at all.
    _tempLayoutData->Infos.emplace();
    _tempLayoutData->Preview.clear();
}

void TripeaksLayoutCreator::ClearLayout()
{
    if (Cards.empty())
    {
        Platform::Debug::LogError(NO_CARDS_TO_CLEAR);
        return;
    }
    // The selection is dropped while the cards still exist, so neither the select tool nor
    // _lastCard is left with a destroyed card.
    DeselectCard();
    for (TripeaksLayoutCard* card : Cards)
    {
        Platform::GameObject::Destroy(card->Owner());
    }
    Cards.clear();
}

// The card gets a pointer to the slot and not a copy, so the slot must outlive the card or be
// detached from it. The card comes back inactive and outside Cards; activating and adding it is up
// to the caller.
TripeaksLayoutCard* TripeaksLayoutCreator::MakeCard(TripeaksCardPositionInfo* slot)
{
    TripeaksLayoutCard* card = Card && CardsContainer ? Card(CardsContainer.Get()) : nullptr;
    if (card == nullptr)
    {
        Platform::Debug::LogError("The editor card cannot be made.");
        return nullptr;
    }
    card->Init(slot);
    card->UpdateInfo();
    card->Owner()->SetName(CardName(slot->Id));
    return card;
}

void TripeaksLayoutCreator::LoadLayout()
{
    // A missing field or text that is no integer becomes -1, the same value that stands for no
    // current layout.
    const int id = FieldInteger(_layoutIdInput, -1);
    TripeaksLayoutData* layout = Container ? Container->LoadLayout(id) : nullptr;
    // Checked before anything is cleared, so a wrong id leaves the present layout and its cards as
    // they were.
    if (layout == nullptr)
    {
        Platform::Debug::LogError("Can't find layout with given id: " + std::to_string(id) + ".");
        return;
    }
    if (_tempLayoutData != nullptr)
    {
        ClearLayout();
    }
    _tempLayoutData = layout;
    SetCurrentPuzzleId(id);
    if (layout->Infos)
    {
        // Taken by reference, since each card has to point at the slot in the layout itself.
        for (TripeaksCardPositionInfo& slot : *layout->Infos)
        {
            TripeaksLayoutCard* card = MakeCard(&slot);
            if (card == nullptr)
            {
                continue;
            }
            const Platform::Vector3Int whole = slot.AnchoredPos.VectorPosInt();
            // The tools are called directly here. InternalSetPosition and InternalSetLayer would
            // also clear the card's overlaps, and InternalSetLayer would reorganize the slots
            // while this loop walks them.
            if (Transport)
            {
                Transport->SetPosition(card, {whole.x, whole.y});
            }
            if (Layer)
            {
                Layer->SetLayer(card, slot.Layer);
            }
            card->Owner()->SetActive(true);
            Cards.push_back(card);
        }
    }
    // Drawn once, after the loop, when all the cards are in Cards.
    if (Overlaping)
    {
        Overlaping->VisualizeOverlappedCards(Cards);
    }
}

// --- Slots

void TripeaksLayoutCreator::AddCard()
{
    const int limit = Model::Config::Public::TRIPEAKS_CARD_NUMS;
    if (static_cast<int>(Cards.size()) >= limit)
    {
        Platform::Debug::LogError("Cards limit reached. Maximum cards ampunt = " + std::to_string(limit) + ".");
        return;
    }
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    // One above the highest id in use, so gaps are not filled: ids 1, 2 and 5 give 6, and an empty
    // layout gives 1.
    int id = 1;
    for (const TripeaksLayoutCard* card : Cards)
    {
        id = std::max(id, TripeaksEditorSlots::IdOf(card) + 1);
    }
    // The slot has to exist before its card, because MakeCard binds the card to it; if that fails,
    // the slot is taken out again by its id.
    TripeaksCardPositionInfo* slot = TripeaksEditorSlots::Append(*_tempLayoutData, Cards, TripeaksCardPositionInfo(id));
    TripeaksLayoutCard* card = MakeCard(slot);
    if (card == nullptr)
    {
        TripeaksEditorSlots::RemoveId(*_tempLayoutData, Cards, id);
        return;
    }
    card->Owner()->SetActive(true);
    // Added before the layer is set, as Reorganize works on Cards and must find the new card
    // there.
    Cards.push_back(card);
    // With no layer given, the new card takes the one typed in the layer field, or 0. Both calls
    // leave out the refresh, which then happens once at the end.
    InternalSetLayer(card, std::nullopt, false);
    InternalSetPosition(card, NEW_CARD_POSITION, false);
    UpdateOverlaping();
}

void TripeaksLayoutCreator::RemoveCard()
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    TripeaksLayoutCard* card = LastCard();
    if (card == nullptr)
    {
        Platform::Debug::LogError(NO_CARD_TO_REMOVE);
        return;
    }
    // Runs while the card is still selected and in Cards; after the removal there would be nothing
    // to work from.
    UpdateOverlaping();
    // Read before RemoveId, after which the card no longer has its slot.
    const int id = TripeaksEditorSlots::IdOf(card);
    TripeaksEditorSlots::RemoveId(*_tempLayoutData, Cards, id);
    // Cards of a loaded layout may share an id; each of them stands for a slot that is gone now.
    TripeaksLayoutCards removed;
    std::erase_if(Cards,
                  [&](TripeaksLayoutCard* other)
                  {
                      const bool gone = other == card || other->CardInfo == nullptr;
                      if (gone)
                      {
                          removed.push_back(other);
                      }
                      return gone;
                  });
    // Deselected after leaving Cards but before being destroyed, so the select tool still has a
    // live card to release.
    DeselectCard();
    for (TripeaksLayoutCard* gone : removed)
    {
        Platform::GameObject::Destroy(gone->Owner());
    }
}

void TripeaksLayoutCreator::SetPosition()
{
    InternalSetPosition(LastCard(), std::nullopt, true);
}

void TripeaksLayoutCreator::SetLayer()
{
    InternalSetLayer(LastCard(), std::nullopt, true);
}

// Without a layer the typed one is used, with 0 for a field that is missing or no integer. Callers
// that change several things pass refresh as false and call UpdateOverlaping once themselves.
void TripeaksLayoutCreator::InternalSetLayer(TripeaksLayoutCard* card, std::optional<int> layer, bool refresh)
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    if (!Layer)
    {
        return;
    }
    // The tool is called even for a null card; only the steps after it need one.
    Layer->SetLayer(card, layer.value_or(FieldInteger(_layerInput, 0)));
    if (card == nullptr)
    {
        return;
    }
    // Follows the layer change, because the order of slots and cards depends on the layers.
    Layer->Reorganize(*_tempLayoutData, Cards);
    if (Overlaping)
    {
        Overlaping->ClearCardOverlaps(card);
    }
    if (refresh)
    {
        UpdateOverlaping();
    }
}

// Works like InternalSetLayer, with typed x and y, but has no need to reorganize, since moving a
// card leaves its layer as it was. A field that is no integer counts as 0 on its own: "abc" and
// "40" give 0, 40.
void TripeaksLayoutCreator::InternalSetPosition(TripeaksLayoutCard* card, std::optional<Platform::Vector2Int> position,
                                                bool refresh)
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    if (!Transport)
    {
        return;
    }
    Transport->SetPosition(card,
                           position.value_or(Platform::Vector2Int{FieldInteger(_xInput, 0), FieldInteger(_yInput, 0)}));
    if (card == nullptr)
    {
        return;
    }
    if (Overlaping)
    {
        Overlaping->ClearCardOverlaps(card);
    }
    if (refresh)
    {
        UpdateOverlaping();
    }
}

// Does for each card what UpdateOverlaping does for the selected one, so no selection is needed.
// This is the step that Fault asks for when a cover list names a card on the wrong layer.
void TripeaksLayoutCreator::ValidateLayers()
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CHOOSE_LAYOUT_FIRST);
        return;
    }
    if (!Layer || !Overlaping)
    {
        return;
    }
    // Re-sorting with unchanged layers keeps the order, so walking by index visits every card once.
    for (std::size_t i = 0; i < Cards.size(); ++i)
    {
        TripeaksLayoutCard* card = Cards[i];
        Layer->SetLayer(card, TripeaksEditorSlots::LayerOf(card));
        Layer->Reorganize(*_tempLayoutData, Cards);
        Overlaping->ClearCardOverlaps(card);
        Overlaping->RemoveCardOverlaping(Cards, TripeaksEditorSlots::IdOf(card));
        Overlaping->UpdateOverlapsForCard(Cards);
        Overlaping->VisualizeOverlappedCards(Cards);
    }
}

// --- Pictures and files

void TripeaksLayoutCreator::MakeLayoutPreview()
{
    if (_tempLayoutData == nullptr)
    {
        Platform::Debug::LogError(CREATE_LAYOUT_FIRST);
        return;
    }
    if (!Preview)
    {
        return;
    }
    const int layoutId = _tempLayoutData->LayoutId;
    // For layout 7 and the default folders the file ends in
    // "/Sprites/Tripeaks/Previews/Preview_7.png", while the resource is
    // "Sprites/Tripeaks/Previews/Preview_7", with neither a leading slash nor an extension.
    const std::filesystem::path file = Platform::Application::PersistentDataPath().string() +
                                       RelativePreviewsFolderPath + "Preview_" + std::to_string(layoutId) + ".png";
    // Copied to a local, so the callback writes to the layout the picture was made for even if
    // another one is being edited by then.
    TripeaksLayoutData* layout = _tempLayoutData;
    const std::string resource = PreviewsResourcesFolderPath + "Preview_" + std::to_string(layoutId);
    // The container keeps its layouts where they are, and lives as long as this callback does.
    Preview->MakePreview(Cards, file,
                         [layout, resource, container = Container](const LayoutPreviewPicture&)
                         { layout->Preview = Platform::Resources::Exists(resource) ? resource : std::string(); });
}

void TripeaksLayoutCreator::SaveContainer()
{
    const std::filesystem::path file = Controller::TripeaksLayoutContainer::SavedFile();
    // The folder is made here when needed, whereas ExportContainer refuses a typed path whose
    // folder does not exist.
    Platform::Folders::Create(file.parent_path());
    if (WriteContainer(file))
    {
        Platform::Debug::Log("The layouts are saved to " + file.string() + "; the TriPeaks table deals them.");
    }
}

void TripeaksLayoutCreator::ExportContainer()
{
    const std::string typed = _exportPathInput ? Trimmed(_exportPathInput->GetText()) : std::string();
    if (typed.empty())
    {
        Platform::Debug::LogError("Type the file to export the layouts to.");
        return;
    }
    const std::filesystem::path file = Platform::Folders::Absolute(typed);
    if (file.empty() || !Platform::Folders::Exists(file.parent_path()))
    {
        Platform::Debug::LogError("Cannot export the layouts: the folder " + file.parent_path().string() +
                                  " does not exist.");
        return;
    }
    if (WriteContainer(file))
    {
        Platform::Debug::Log("The layouts are exported to " + file.string() + ".");
    }
}

bool TripeaksLayoutCreator::WriteContainer(const std::filesystem::path& file)
{
    if (!Container)
    {
        Platform::Debug::LogError("The editor has no layout container.");
        return false;
    }
    // Layouts are gathered in a separate container, so a fault in a later one stops the write
    // before the file is touched, and the container being edited keeps its empty layouts.
    Controller::TripeaksLayoutContainer written;
    for (const TripeaksLayoutData& layout : Container->Layouts)
    {
        if (layout.SlotCount() == 0)
        {
            Platform::Debug::LogWarning("Layout " + std::to_string(layout.LayoutId) +
                                        " has no cards and is left out of the file.");
            continue;
        }
        if (const std::string fault = TripeaksLayoutCheck::Fault(layout); !fault.empty())
        {
            Platform::Debug::LogError("Layout " + std::to_string(layout.LayoutId) + " cannot be dealt: " + fault +
                                      ". Nothing was written.");
            return false;
        }
        // Cards past the area are only reported; the layout is still written.
        for (int id : TripeaksLayoutCheck::SlotsOutsideArea(layout))
        {
            Platform::Debug::LogWarning("Layout " + std::to_string(layout.LayoutId) + ": card " + std::to_string(id) +
                                        " reaches past the table's layout area.");
        }
        written.Layouts.push_back(layout);
    }
    if (written.Layouts.empty())
    {
        Platform::Debug::LogError("No layout has cards. Nothing was written.");
        return false;
    }
    return written.SaveToFile(file);
}

} // namespace Kerrowan
