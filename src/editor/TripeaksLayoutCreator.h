#pragma once

#include "editor/LayerTool.h"
#include "editor/OverlapingTool.h"
#include "editor/PreviewTool.h"
#include "editor/SelectTool.h"
#include "editor/TransportTool.h"
#include "editor/TripeaksLayoutCard.h"
#include "editor/TripeaksLayoutCreatorControls.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"
#include "variants/tripeaks/TripeaksLayoutData.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kerrowan
{

// The TriPeaks layout editor: creates or loads a layout of the container, adds, places and layers its slots, works
// out which slots cover which, writes preview pictures, and saves or exports the container. Every edit changes the
// container's own layout object in memory; the tools do the detailed work. Refusals are error lines in the log.
class TripeaksLayoutCreator : public Platform::Component
{
public:
    // Makes a new editor card, inactive, under the given parent; null when it cannot.
    using CardTemplate = std::function<TripeaksLayoutCard*(Platform::GameObject* parent)>;

    static constexpr const char* CREATE_LAYOUT_FIRST = "Create layout at first.";
    static constexpr const char* CHOOSE_LAYOUT_FIRST = "Choose layout first.";
    static constexpr const char* NO_CARDS_TO_CLEAR = "Has no cards for refreshing.";
    static constexpr const char* NO_CARD_TO_REMOVE = "Has no card for remove.";
    static constexpr const char* NO_CARD_CHOSEN = "Please choose a card.";
    static constexpr Platform::Vector2Int NEW_CARD_POSITION{0, 500};

    static Platform::Ref<TripeaksLayoutCreator> Instance; // the cards reach the editor through it

    // Preview files go to the user data folder followed by this; the same folder as a resource path, where the
    // TriPeaks layouts window finds the picture of a layout that has none among the game's assets.
    std::string RelativePreviewsFolderPath = "/Sprites/Tripeaks/Previews/";
    std::string PreviewsResourcesFolderPath = "Sprites/Tripeaks/Previews/";
    std::shared_ptr<Controller::TripeaksLayoutContainer> Container;
    CardTemplate Card;
    Platform::Ref<Platform::GameObject> CardsContainer; // the editing area, parent of every editor card
    TripeaksLayoutCards Cards;                          // in the order of the layout's slots
    Platform::Ref<Platform::Text> CardInfo;             // status line
    Platform::Ref<TransportTool> Transport;
    Platform::Ref<SelectTool> Select;
    Platform::Ref<LayerTool> Layer;
    Platform::Ref<PreviewTool> Preview;
    Platform::Ref<OverlapingTool> Overlaping;

    void SetControls(const TripeaksLayoutCreatorControls& controls);
    TripeaksLayoutCard* LastCard() const { return _lastCard.Get(); } // the selected (or dragged) card
    Model::TripeaksLayoutData* EditedLayout() const { return _tempLayoutData; }
    int CurrentPuzzleId() const { return _currentPuzzleId; }

    // --- Commands (buttons) -----------------------------------------------------------------------------------
    void CreateNewLayout();
    void LoadLayout(); // the id typed in the layout field
    void ResetLayout();
    void ClearLayout(); // the editor cards go; the layout keeps its slots
    void AddCard();
    void RemoveCard();
    void SetPosition(); // the typed x and y, to the selected card
    void SetLayer();    // the typed layer, to the selected card
    void ValidateLayers();
    void MakeLayoutPreview(); // also the P key
    void DeselectCard();      // also the area around the cards
    // The whole container, written whole or not at all: into the user data folder, where the TriPeaks table reads
    // it, or to the file typed in the export field. Layouts without slots are left out.
    void SaveContainer();
    void ExportContainer();

    // --- From the editor cards --------------------------------------------------------------------------------
    void SelectCard(TripeaksLayoutCard* card); // a second click on the selected card deselects it
    void SetTransport(TripeaksLayoutCard* card);
    void ResetTransport();

    // --- Every frame ------------------------------------------------------------------------------------------
    void UpdateLastCardInfo();
    void UpdateLastCardDependencies();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The whole text as a 32-bit integer (spaces around it and a sign allowed), else nothing: "12.5" is no integer.
    static std::optional<int> ParseInteger(const std::string& text);

private:
    void SetCurrentPuzzleId(int id);
    void UpdateInputsValues();
    void UpdateOverlaping();
    void InternalSetLayer(TripeaksLayoutCard* card, std::optional<int> layer, bool refresh);
    void InternalSetPosition(TripeaksLayoutCard* card, std::optional<Platform::Vector2Int> position, bool refresh);
    TripeaksLayoutCard* MakeCard(Model::TripeaksCardPositionInfo* slot);
    bool WriteContainer(const std::filesystem::path& file);
    static int FieldInteger(const Platform::Ref<Platform::InputField>& field, int fallback);

    Platform::Ref<Platform::InputField> _xInput;
    Platform::Ref<Platform::InputField> _yInput;
    Platform::Ref<Platform::InputField> _layerInput;
    Platform::Ref<Platform::InputField> _layoutIdInput;
    Platform::Ref<Platform::InputField> _exportPathInput;
    Platform::Ref<Platform::Text> _currentLayoutText;
    Platform::Ref<Platform::Button> _removeCardBtn;
    Platform::Ref<Platform::Button> _deselectAreaBtn;
    int _deselectListener = 0;
    Model::TripeaksLayoutData* _tempLayoutData = nullptr; // into Container->Layouts, which never moves its layouts
    int _currentPuzzleId = -1;
    Platform::Ref<TripeaksLayoutCard> _lastCard;
};

} // namespace Kerrowan
