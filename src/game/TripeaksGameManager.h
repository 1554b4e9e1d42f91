#pragma once

#include "game/GameManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kerrowan::Model
{
class TripeaksLayoutData;
}

namespace Kerrowan::Controller
{

class TripeaksCardLogic;
class TripeaksLayoutContainer;
class VisualiseElement;

// The TriPeaks game controller: the common controller plus the layouts window, reached from the new-game window,
// in which the player switches layouts on and off for the next random deals. The last active layout stays on.
class TripeaksGameManager : public GameManager
{
public:
    // Makes one picture tile (picture, check mark, button) as the last child of the given parent.
    using LayoutTileBuilder = std::function<VisualiseElement*(Platform::GameObject* parent)>;

    TripeaksGameManager();

    // --- Layouts window
    void OnClickLayoutSettingBtn();
    void OnClickLayoutsSettingsLayerCloseBtn();
    void GenerateLayoutsPreviews();
    void OnLayoutClicked(VisualiseElement* layoutVisual, const Model::TripeaksLayoutData& layoutInfo);
    void OnLayoutSettingsAppearing();

    // The picture tiles, in layout order.
    const std::vector<Platform::Ref<VisualiseElement>>& LayoutTiles() const { return _layoutTiles; }

    // Scene wiring.
    void SetLayoutsWindow(Platform::GameObject* layoutsSettings, Platform::GameObject* layoutsContent,
                          std::shared_ptr<TripeaksLayoutContainer> layoutsContainer, LayoutTileBuilder layout);

protected:
    void InitializeGame() override;
    void InitCardLogic() override;
    void OnModalLayerDisappeared() override;

private:
    TripeaksCardLogic* _tripeaksCardLogic() const;

    Platform::Ref<Platform::GameObject> _layoutsSettings;
    Platform::Ref<Platform::GameObject> _layoutsContent;
    std::shared_ptr<TripeaksLayoutContainer> _layoutsContainer;
    LayoutTileBuilder _layout;
    std::vector<Platform::Ref<VisualiseElement>> _layoutTiles;
};

} // namespace Kerrowan::Controller
